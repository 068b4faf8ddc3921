// qvx dump [--json] FILE: prints a database readably, or as JSON.

#include "store/unit_database.h"
#include "tools/qvx/commands.h"
#include "tools/qvx/database_json.h"
#include "tools/qvx/database_loading.h"
#include "tools/qvx/database_text.h"
#include "tools/qvx/stream_message_sink.h"

namespace quillon {

namespace {
constexpr const char* kUsage = "qvx dump [--json] FILE";
}

int RunDump(const std::vector<std::string>& args, CommandIo& io) {
    bool json = false;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            json = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError(io, "dump", "unknown option '" + arg + "'", kUsage);
        } else {
            files.push_back(arg);
        }
    }
    // No file and two or more files both end here, before any file is opened.
    if (files.size() != 1) return UsageError(io, "dump", "expected one FILE", kUsage);

    StreamMessageSink messages(io.err);
    UnitDatabase db;
    db.messages = &messages;
    if (!LoadDatabaseForCommand("dump", files[0], db, io.err)) return kExitError;
    if (json) {
        // Pretty-printed with two-space indents, in the shape DatabaseFromJson reads back for qvx
        // build.
        io.out << DatabaseToJson(db).dump(2) << '\n';
    } else {
        PrintDatabase(db, io.out);
    }
    return kExitOk;
}

}  // namespace quillon
