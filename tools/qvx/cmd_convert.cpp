// qvx convert: converts a value as the main window would, and prints the
// output field's text.

#include <cmath>

#include "convert/conversion.h"
#include "convert/non_finite_values.h"
#include "convert/number_text.h"
#include "store/unit_database.h"
#include "tools/qvx/commands.h"
#include "tools/qvx/counting_message_sink.h"
#include "tools/qvx/database_loading.h"
#include "tools/qvx/selection_options.h"
#include "tools/qvx/stream_message_sink.h"

namespace quillon {

namespace {

// Without --category, the one category that has both units is taken.
constexpr const char* kUsage =
    "qvx convert FILE [--category NAME] --value X --from UNIT [--from-variant V]\n"
    "                 --to UNIT [--to-variant V]\n"
    "                 [--in-first UNIT [--in-first-variant V] --in-second UNIT\n"
    "                  [--in-second-variant V] --in-amount A]\n"
    "                 [--out-first UNIT ... --out-amount A]\n"
    "X and A: a number or arithmetic, such as 2.5, 3/8, \"5 3/8\", \"2*(3+4)\"";

const std::vector<std::string> kOptions = {
    "category",
    "value",
    "from",
    "from-variant",
    "to",
    "to-variant",
    "in-first",
    "in-first-variant",
    "in-second",
    "in-second-variant",
    "in-amount",
    "out-first",
    "out-first-variant",
    "out-second",
    "out-second-variant",
    "out-amount",
};

// The output field: what the last move of the fields to the controls showed.
class OutputField : public FieldWriter {
   public:
    explicit OutputField(double shown) : shown(shown) {}
    void WriteFields(const ConversionFields& fields) override { shown = fields.outputValue; }
    double shown;
};

}  // namespace

int RunConvert(const std::vector<std::string>& args, CommandIo& io) {
    SelectionOptions options;
    std::string problem = ParseSelectionOptions(args, kOptions, options, false);
    if (problem.empty() && !options.to) problem = "expected --to UNIT";
    if (!problem.empty()) return UsageError(io, "convert", problem, kUsage);

    StreamMessageSink storeMessages(io.err);
    UnitDatabase db;
    db.messages = &storeMessages;
    // Only the chosen category and those it leads to are built: a one-shot
    // conversion should cost little more than starting the process. A name
    // that cannot be file text finds nothing here and is reported below.
    if (options.category.empty()) {
        if (!LoadDatabaseForCommand("convert", options.file, db, io.err)) return kExitError;
        problem = InferCategory(db, options);
        if (!problem.empty()) {
            io.err << "qvx convert: " << problem << '\n';
            return kExitError;
        }
    } else {
        std::string categoryName;
        std::string unused;
        if (!ToFileText(options.category, categoryName, unused)) categoryName.clear();
        if (!LoadCategoryForCommand("convert", options.file, categoryName, db, io.err)) {
            return kExitError;
        }
    }

    ConversionFields fields;
    problem = SelectionFromOptions(db, options, fields);
    if (!problem.empty()) {
        io.err << "qvx convert: " << problem << '\n';
        return kExitError;
    }

    CountingMessageSink messages(io.err);
    OutputField output(fields.outputValue);
    Convert(db, fields, ConversionHooks{&messages, &output, nullptr});
    if (!ResultIsANumber(db, fields, output.shown)) {
        // The window leaves its output empty and says why; so does this. A
        // conversion that gave no number (NaN) after saying why has said it.
        if (!std::isnan(output.shown) || messages.count == 0) {
            messages.ShowMessage(kValueNotANumberMessage, kAppName);
        }
        io.out << '\n';
        return kExitConversionFailed;
    }
    io.out << FormatValue(output.shown) << '\n';
    return messages.count > 0 ? kExitConversionFailed : kExitOk;
}

}  // namespace quillon
