#pragma once
// The list of all results: the input value converted into every unit and every
// variant of the selected category (in a compound category, every plain unit
// and its variants), narrowed by a name filter, with the window's category,
// header and count lines. Portable: the results window and `qvx all` show
// what this builds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/category_name_text.h"
#include "convert/conversion.h"

namespace quillon {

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
    Compound,    // a compound category: BuildResultsList leaves it to
                 // BuildCompoundResultsList, which gives this status when
                 // the category has no plain unit (nothing to list: the
                 // window closes)
};

struct ResultsOutcome {
    ResultsStatus status = ResultsStatus::NoCategory;
    ResultsList list;  // filled when Built
};

// What a window that rebuilds the list on every filter keystroke keeps from one
// build to the next: the work that does not depend on the filter (the name
// index of the category, the input side's walk, all its names in one text to
// search) and which units the last filter matched, among which a longer
// filter only has to look.
//
// It holds pointers into the store and copies of its names. The build checks that the store object
// and the input (category, input unit and variant, value) are the ones the
// work was made for, and keeps nothing from a build that showed a message;
// whether the store's contents changed it cannot see, so its owner calls
// Forget() whenever they may have.
class ResultsWork {
   public:
    ResultsWork() = default;
    ResultsWork(const ResultsWork&) = delete;
    ResultsWork& operator=(const ResultsWork&) = delete;

    void Forget();

    // What one build made the work for; the next one may use it only for the same.
    struct Input {
        const UnitDatabase* db = nullptr;
        int32_t category = -1;
        int32_t unit = -1;
        int32_t variant = -1;
        uint64_t valueBits = 0;  // the value's bits: a NaN input matches itself
        bool operator==(const Input&) const = default;
    };

    // The category's name indexes, for the conversions of the build.
    ConversionCache& Conversions() { return m_conversions; }
    // Whether the input side meets a factor that is not a number, once known.
    std::optional<bool> inputMeetsNonFinite;

    // Prepares for a build of input: keeps the work when it was made for the
    // same input, else forgets it.
    void Begin(const Input& input);
    // Units (positions) of category that may hold entries matching filter:
    // among those the last filter matched when filter contains it, else those
    // with a name containing it; null for every unit.
    const std::vector<int32_t>* CandidateUnits(const CategoryNode& category,
                                               const std::string& filter);
    // The build is done: its filter matched these units. Kept only when
    // keep is true.
    void Finish(const std::string& filter, std::vector<int32_t>&& matchedUnits, bool keep);

   private:
    bool m_valid = false;
    Input m_input;
    ConversionCache m_conversions;
    bool m_hasMatches = false;
    std::string m_filter;
    std::vector<int32_t> m_matchedUnits;
    std::optional<CategoryNameText> m_names;  // made when first needed
    std::vector<int32_t> m_unitsFound;
};

// Converts fields.inputValue from the selected input unit and variant into each
// entry whose unit or variant name contains filter (bytes, case-sensitive; an
// empty filter lists everything), one explicit-mode conversion per entry. A
// unit with variants lists its variants only. Without an input unit the list
// is empty. An entry whose value is not a number is listed with isNumber
// false. The build indexes the category for itself (hooks.cache is not
// used): the store does not change while it runs. An entry that cannot be
// stored is left out after kNoMemoryMessage has gone to hooks.messages. A
// compound category gives the status Compound and no list.
ResultsOutcome BuildResultsList(const UnitDatabase& db, ConversionFields& fields,
                                const std::string& filter, const ConversionHooks& hooks);
// The same into outcome, whose entries keep their room: a window that rebuilds
// the list on every keystroke then does not take 100,000 entries' worth of
// fresh memory from the system each time.
void BuildResultsList(const UnitDatabase& db, ConversionFields& fields, const std::string& filter,
                      const ConversionHooks& hooks, ResultsOutcome& outcome);
// The same with the work kept from the build before, when it was made for the
// same store object and input. The lines are exactly those of a build without
// kept work.
void BuildResultsList(const UnitDatabase& db, ConversionFields& fields, const std::string& filter,
                      const ConversionHooks& hooks, ResultsOutcome& outcome, ResultsWork& work);

// Whether the list has something to list for category: a simple category, or
// a compound one with a plain unit (combined units are not listed).
bool ResultsListServes(const CategoryNode& category);

// The list for a compound category: the input (a plain unit, or a combined
// unit read through the input's component rows and amount) converted into
// every plain unit, and each variant of it, whose names contain filter, as the
// main window converts into that unit; combined units are not listed. The
// header reads the input as the main window holds it ("%G first per %G second
// =" for a combined unit). An entry whose conversion has no answer or meets a
// walk that fails reads kNotANumberText; each message goes to hooks.messages
// once per build. A simple category is left to BuildResultsList.
void BuildCompoundResultsList(const UnitDatabase& db, const ConversionFields& fields,
                              const std::string& filter, const ConversionHooks& hooks,
                              ResultsOutcome& outcome);

// One line of the list: "%G " and then "  unit" or " - variant - unit"; a
// value that is not a number reads kNotANumberText.
std::string FormatResultEntry(const ResultEntry& entry);

// One row for a spreadsheet: the value with 15 significant digits, as the
// main window shows values ("%.15g", not the line's six), or kNotANumberText,
// a tab, the unit as the line names it ("unit" or "variant - unit"), and CRLF.
std::string FormatResultRow(const ResultEntry& entry);

}  // namespace quillon
