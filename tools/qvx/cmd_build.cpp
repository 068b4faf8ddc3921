// qvx build SOURCE.json... -o FILE.qvx: writes a database from its JSON form.
// Several sources are taken as one, their categories in the order given, so a
// large database can keep each category in a file of its own. Nothing is
// written unless every source is good.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <new>
#include <sstream>

#include "store/file_system.h"
#include "store/qvx_file.h"
#include "tools/qvx/commands.h"
#include "tools/qvx/database_json.h"
#include "tools/qvx/platform.h"
#include "tools/qvx/stream_message_sink.h"

namespace quillon {

namespace {

constexpr const char* kUsage = "qvx build SOURCE.json... -o FILE.qvx";

struct BuildArguments {
    std::vector<std::string> sources;
    std::string output;
};

// Empty problem text when the arguments are good.
std::string ParseArguments(const std::vector<std::string>& args, BuildArguments& parsed) {
    std::vector<std::string> sources;
    bool haveOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 == args.size()) return "-o needs a FILE";
            if (haveOutput) return "-o given twice";
            parsed.output = args[++i];
            haveOutput = true;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return "unknown option '" + args[i] + "'";
        } else {
            sources.push_back(args[i]);
        }
    }
    if (sources.empty()) return "expected a SOURCE.json";
    if (!haveOutput) return "expected -o FILE.qvx";
    parsed.sources = std::move(sources);
    return {};
}

bool ReadSourceText(const std::string& utf8Path, std::string& text) {
    quillon::FilePath path;
    if (!FileSystemPath(utf8Path, path)) return false;
    file_system::OpenProblem problem;
    const file_system::UniqueFile file(file_system::OpenForReading(path, problem));
    if (file == nullptr) return false;
    char chunk[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) text.append(chunk, got);
    return std::ferror(file.get()) == 0;
}

// The JSON library starts its messages with "[json.exception.parse_error.101] ",
// which says nothing to a user.
std::string WithoutLibraryTag(const std::string& message) {
    const std::size_t end = message.rfind("] ", message.find(' '));
    return message.rfind('[', 0) == 0 && end != std::string::npos ? message.substr(end + 2)
                                                                  : message;
}

// nlohmann's own document builder, noting where the input went wrong: its
// error for a number too large for a double does not say where it stands.
class LocatingDocumentBuilder
    : public nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json> {
   public:
    using json_sax_dom_parser::json_sax_dom_parser;

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& error) {
        errorPosition = position;
        return json_sax_dom_parser::parse_error(position, lastToken, error);
    }

    std::size_t errorPosition = 0;
};

// "line L, column C" of a byte offset, counted as the JSON library counts them.
std::string LineAndColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart);
}

// The parsed source, or a message that says what is wrong with it and where.
bool ParseSource(const std::string& text, nlohmann::ordered_json& source, std::string& problem) {
    LocatingDocumentBuilder builder(source);
    try {
        nlohmann::ordered_json::sax_parse(text, &builder);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        problem = WithoutLibraryTag(e.what());  // it names the line and column itself
    } catch (const nlohmann::json::exception& e) {
        problem = WithoutLibraryTag(e.what()) + " at " + LineAndColumn(text, builder.errorPosition);
    }
    return false;
}

// Reads, parses and checks one source, so that a problem is reported with the
// file it is in; false after reporting it.
bool LoadSource(const std::string& name, nlohmann::ordered_json& source, CommandIo& io) {
    std::string text;
    if (!ReadSourceText(name, text)) {
        io.err << "qvx build: cannot read '" << name << "'\n";
        return false;
    }
    std::string parseProblem;
    if (!ParseSource(text, source, parseProblem)) {
        io.err << "qvx build: " << name << ": not valid JSON: " << parseProblem << '\n';
        return false;
    }
    StreamMessageSink messages(io.err);
    UnitDatabase scratch;
    scratch.messages = &messages;
    try {
        DatabaseFromJson(source, scratch);
    } catch (const SourceError& e) {
        io.err << "qvx build: " << name << ": " << e.what() << '\n';
        return false;
    }
    return true;
}

}  // namespace

int RunBuild(const std::vector<std::string>& args, CommandIo& io) {
    BuildArguments parsed;
    const std::string problem = ParseArguments(args, parsed);
    if (!problem.empty()) return UsageError(io, "build", problem, kUsage);

    // One source stands as it is; several become one list of categories, whose
    // ids (when absent) are then their positions in the whole list.
    nlohmann::ordered_json whole;
    for (const std::string& name : parsed.sources) {
        nlohmann::ordered_json source;
        if (!LoadSource(name, source, io)) return kExitError;
        if (parsed.sources.size() == 1) {
            whole = std::move(source);
            break;
        }
        for (auto& category : source["categories"]) {
            whole["categories"].push_back(std::move(category));
        }
    }

    StreamMessageSink messages(io.err);
    UnitDatabase db;
    db.messages = &messages;
    try {
        DatabaseFromJson(whole, db);
    } catch (const SourceError& e) {
        io.err << "qvx build: " << e.what() << '\n';
        return kExitError;
    }

    quillon::FilePath output;
    FileOps ops;
    if (!FileSystemPath(parsed.output, output) || !ReplaceWithDatabase(db, output, ops)) {
        io.err << "qvx build: could not write '" << parsed.output << "'\n";
        return kExitError;
    }
    return kExitOk;
}

}  // namespace quillon
