// qvx search FILE TEXT: the lines of the search list, as the Search Box lists
// them for a search over the whole database, then its count line.

#include "convert/search_list.h"
#include "store/unit_database.h"
#include "tools/qvx/commands.h"
#include "tools/qvx/database_loading.h"
#include "tools/qvx/selection_options.h"
#include "tools/qvx/stream_message_sink.h"
#include "tools/qvx/text_encoding.h"

namespace quillon {

namespace {

constexpr const char* kUsage = "qvx search FILE TEXT";

}  // namespace

int RunSearch(const std::vector<std::string>& args, CommandIo& io) {
    // TEXT is taken as it stands, so that any text (even one starting with
    // "--", or an empty one, which lists everything) can be searched for.
    if (args.size() != 2) return UsageError(io, "search", "expected FILE and TEXT", kUsage);

    std::string text;
    std::string problem;
    if (!ToFileText(args[1], text, problem)) {
        io.err << "qvx search: " << problem << '\n';
        return kExitError;
    }

    StreamMessageSink messages(io.err);
    UnitDatabase db;
    db.messages = &messages;
    if (!LoadDatabaseForCommand("search", args[0], db, io.err)) return kExitError;

    const std::vector<SearchHit> hits = SearchDatabase(db, text, &messages);
    for (const SearchHit& hit : hits) {
        const std::string line = FormatSearchHit(hit);
        if (!line.empty()) io.out << Windows1252ToUtf8(line) << '\n';
    }
    io.out << FoundCountLine(hits.size()) << '\n';
    return kExitOk;
}

}  // namespace quillon
