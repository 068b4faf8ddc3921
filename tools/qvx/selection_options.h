#pragma once
// What `qvx convert` and `qvx all` select, read from their options the way the
// main window's selectors would hold it: names (UTF-8 on the command line) pick
// the first category, unit or variant of that name in list order; what is not
// given is what choosing the category selects (default units, default
// variants, component rows filled with their categories' defaults).

#include <optional>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "store/unit_database.h"

namespace quillon {

struct RowOption {
    std::optional<std::string> unit;
    std::optional<std::string> variant;
};

struct SelectionOptions {
    std::string file;
    std::string category;
    std::string value;
    std::optional<std::string> from, fromVariant, to, toVariant;
    RowOption inFirst, inSecond, outFirst, outSecond;
    std::optional<std::string> inAmount, outAmount;
    std::optional<std::string> filter;
};

// Parses args into options. allowed names the options the command takes
// (without the leading "--"); --value and --from are required, and
// --category unless categoryRequired is false (options.category is then
// empty when it is not given). Empty text when the arguments are good, else
// the problem.
std::string ParseSelectionOptions(const std::vector<std::string>& args,
                                  const std::vector<std::string>& allowed,
                                  SelectionOptions& options, bool categoryRequired = true);

// For options without a category: the one category that has a unit named as
// --from and one named as --to (by name, or by a short name unique in the
// category) goes into options.category. Empty text on success, else the
// categories that have them.
std::string InferCategory(const UnitDatabase& db, SelectionOptions& options);

// The window's fields right after choosing the category with this id: values
// and amounts 1, default units and variants, component rows filled.
ConversionFields CategoryChosenFields(const UnitDatabase& db, int32_t categoryId);

// The window's fields for the options: the category chosen, then the units,
// variants, rows, amounts and value given. The output value is what the
// output field shows after choosing the category. Empty text on success, else
// what was not found.
std::string SelectionFromOptions(const UnitDatabase& db, const SelectionOptions& options,
                                 ConversionFields& fields);

// UTF-8 to the file's Windows-1252, or an explanation in error.
bool ToFileText(const std::string& utf8, std::string& bytes, std::string& error);

}  // namespace quillon
