// qvx all: the list of all results, as the Show All Results window lists it,
// then its count line.

#include "convert/non_finite_values.h"
#include "convert/results_list.h"
#include "store/unit_database.h"
#include "tools/qvx/commands.h"
#include "tools/qvx/counting_message_sink.h"
#include "tools/qvx/database_loading.h"
#include "tools/qvx/selection_options.h"
#include "tools/qvx/stream_message_sink.h"
#include "tools/qvx/text_encoding.h"

namespace quillon {

namespace {

constexpr const char* kUsage =
    "qvx all FILE --category NAME --value X --from UNIT [--from-variant V] [--filter TEXT]";

const std::vector<std::string> kOptions = {"category", "value", "from", "from-variant", "filter"};

}  // namespace

// Runs in a fixed order: options, then the database, then the selection and filter, and only then
// the list, so each early failure returns before anything is printed to io.out.
int RunAll(const std::vector<std::string>& args, CommandIo& io) {
    SelectionOptions options;
    std::string problem = ParseSelectionOptions(args, kOptions, options);
    if (!problem.empty()) return UsageError(io, "all", problem, kUsage);

    StreamMessageSink storeMessages(io.err);
    UnitDatabase db;
    db.messages = &storeMessages;
    if (!LoadDatabaseForCommand("all", options.file, db, io.err)) return kExitError;

    ConversionFields fields;
    problem = SelectionFromOptions(db, options, fields);
    std::string filter;
    // The filter is converted into the database file's text, and a failure sets problem, which is
    // reported just below.
    if (problem.empty() && options.filter) ToFileText(*options.filter, filter, problem);
    if (!problem.empty()) {
        io.err << "qvx all: " << problem << '\n';
        return kExitError;
    }

    CountingMessageSink messages(io.err);
    const ResultsOutcome outcome =
        BuildResultsList(db, fields, filter, ConversionHooks{&messages, nullptr, nullptr});
    // A compound category yields no entries, so it ends here with an error instead of printing an
    // empty list.
    if (outcome.status == ResultsStatus::Compound) {
        io.err << "qvx all: '" << options.category
               << "' is a compound category, which has no list of all results\n";
        return kExitError;
    }
    bool allNumbers = true;
    for (const ResultEntry& entry : outcome.list.entries) {
        // Entries are formatted as file text (Windows-1252) and converted to UTF-8 for printing.
        io.out << Windows1252ToUtf8(FormatResultEntry(entry)) << '\n';
        allNumbers = allNumbers && entry.isNumber;
    }
    // Non-number entries trigger the message once for the whole list, not once per entry.
    if (!allNumbers) messages.ShowMessage(kValueNotANumberMessage, kAppName);
    io.out << outcome.list.countLine << '\n';
    // Any message counted during the build or shown above turns the exit code into a conversion
    // failure, even though the list was printed.
    return messages.count > 0 ? kExitConversionFailed : kExitOk;
}

}  // namespace quillon
