#pragma once
// The list of all results: the input value converted into every unit and every
// variant of the selected simple category, narrowed by a name filter, with the
// window's category, header and count lines. Portable: the results window and
// `qvx all` show what this builds.

#include <optional>
#include <string>
#include <vector>

#include "convert/conversion.h"

struct ResultEntry {
    std::string unitName;
    std::string variantName;  // empty for a unit without variants
    double value = 0.0;
    // False when value is no number to stand behind: NaN or infinite, or
    // reached through a unit or variant whose factor is not a finite number.
    bool isNumber = true;
};

// What a line shows in place of a value that is not a number.
inline constexpr const char* kNotANumberText = "not a number";

struct ResultsList {
    std::string categoryLine;  // "Category selected: %s"
    std::string headerLine;    // "%G %s %s =" or "%G %s"
    std::string countLine;     // "Found no items", "Found: %d item", "Found: %d items"
    std::vector<ResultEntry> entries;
};

enum class ResultsStatus {
    Built,
    NoCategory,  // nothing selected: the list is emptied, the lines stay
    Compound,    // compound categories are not listed: the window closes
};

struct ResultsOutcome {
    ResultsStatus status = ResultsStatus::NoCategory;
    ResultsList list;  // filled when Built
};

// Converts fields.inputValue from the selected input unit and variant into each
// entry whose unit or variant name contains filter (bytes, case-sensitive; an
// empty filter lists everything), one explicit-mode conversion per entry. A
// unit with variants lists its variants only. Without an input unit the list
// is empty. An entry whose value is not a number is listed with isNumber
// false. hooks.cache, when null, is replaced by one for this run. An entry
// that cannot be stored is left out after kNoMemoryMessage has gone to
// hooks.messages.
ResultsOutcome BuildResultsList(const UnitDatabase& db, ConversionFields& fields,
                                const std::string& filter, const ConversionHooks& hooks);
// The same into outcome, whose entries keep their room: a window that rebuilds
// the list on every keystroke then does not take 100,000 entries' worth of
// fresh memory from the system each time.
void BuildResultsList(const UnitDatabase& db, ConversionFields& fields, const std::string& filter,
                      const ConversionHooks& hooks, ResultsOutcome& outcome);

// One line of the list: "%G " and then "  unit" or " - variant - unit"; a
// value that is not a number reads kNotANumberText.
std::string FormatResultEntry(const ResultEntry& entry);

// One row for a spreadsheet: the value as the line shows it, a tab, the unit
// as the line names it ("unit" or "variant - unit"), and CRLF.
std::string FormatResultRow(const ResultEntry& entry);
