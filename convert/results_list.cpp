#include "convert/results_list.h"

#include <bit>
#include <cmath>
#include <new>

#include "convert/compound.h"
#include "convert/found_count_line.h"
#include "convert/non_finite_values.h"
#include "convert/number_text.h"
#include "store/no_memory_message.h"

namespace quillon {

namespace {

// The units the last filter matched are gone through one by one when they are
// at most this share of all; more, and the category's name text is searched.
constexpr std::size_t kNarrowingShare = 4;

bool Contains(const std::string& name, const std::string& filter) {
    return name.find(filter) != std::string::npos;
}

std::string HeaderLine(double inputValue, const UnitNode* inputUnit,
                       const VariantNode* inputVariant) {
    const std::string unitName = inputUnit ? inputUnit->name : std::string();
    if (inputVariant)
        return FormatResult(inputValue) + " " + inputVariant->name + " " + unitName + " =";
    return FormatResult(inputValue) + " " + unitName;
}

// Stores one entry; when its names or the list's room cannot be had, the user
// is told and the list goes on without it.
void AppendEntry(std::vector<ResultEntry>& entries, const std::string& unitName,
                 const std::string& variantName, double value, bool isNumber,
                 MessageSink* messages) {
    try {
        entries.push_back({unitName, variantName, value, isNumber});
    } catch (const std::bad_alloc&) {
        if (messages) messages->ShowMessage(kNoMemoryMessage, kNoMemoryCaption);
    }
}

std::string ShownValue(const ResultEntry& entry) {
    return entry.isNumber ? FormatResult(entry.value) : std::string(kNotANumberText);
}

// "unit", or "variant - unit".
std::string ShownUnit(const ResultEntry& entry) {
    if (entry.variantName.empty()) return entry.unitName;
    return entry.variantName + " - " + entry.unitName;
}

// Passes messages on and counts them: a build that showed one keeps no work,
// since the user may have changed the store while the box was open.
class CountingSink : public MessageSink {
   public:
    explicit CountingSink(MessageSink* next) : m_next(next) {}
    void ShowMessage(const std::string& text, const std::string& caption) override {
        ++m_count;
        if (m_next) m_next->ShowMessage(text, caption);
    }
    int Count() const { return m_count; }

   private:
    MessageSink* m_next;
    int m_count = 0;
};

bool InputMeetsNonFiniteValue(const CategoryNode& category, const UnitChoice& input,
                              ConversionCache& cache) {
    return ConvertsByFactors(category) && WalkMeetsNonFiniteValue(cache.IndexOf(category), input);
}

// Whether the walks of a conversion in category meet a factor that is not a
// number; the input side is the same for every entry and is walked once.
class NonFiniteCheck {
   public:
    NonFiniteCheck(const CategoryNode& category, bool inputMeets, ConversionCache& cache)
        : m_category(category),
          m_byFactors(ConvertsByFactors(category)),
          m_cache(cache),
          m_inputMeets(inputMeets) {}

    bool IsANumber(double value, const UnitChoice& output) const {
        if (!std::isfinite(value) || m_inputMeets) return false;
        // The index is asked for each time: a conversion that showed a
        // message dropped the cache's indexes.
        return !m_byFactors || !WalkMeetsNonFiniteValue(m_cache.IndexOf(m_category), output);
    }

   private:
    const CategoryNode& m_category;
    const bool m_byFactors;
    ConversionCache& m_cache;
    const bool m_inputMeets;
};

// One pass over the units of the category: converts into every entry whose
// names contain the filter.
class EntryLister {
   public:
    EntryLister(const UnitDatabase& db, ConversionFields& fields, const ExplicitConversion& target,
                const ConversionHooks& hooks, const NonFiniteCheck& check,
                std::vector<ResultEntry>& entries)
        : m_db(db),
          m_fields(fields),
          m_target(target),
          m_hooks(hooks),
          m_check(check),
          m_entries(entries) {}

    // Lists unit's entries that match filter; true when any did. A unit with
    // variants gives its variants only.
    bool ListUnit(const UnitNode& unit, const std::string& filter) {
        m_target.output.unit = &unit;
        if (unit.variants.empty()) {
            if (!Contains(unit.name, filter)) return false;
            Add(unit, nullptr);
            return true;
        }
        const bool unitMatches = Contains(unit.name, filter);
        bool any = false;
        for (const auto& variantNode : unit.variants) {
            if (!unitMatches && !Contains(variantNode->name, filter)) continue;
            Add(unit, variantNode.get());
            any = true;
        }
        return any;
    }

   private:
    void Add(const UnitNode& unit, const VariantNode* variant) {
        m_target.output.variant = variant;
        const double value = Convert(m_db, m_fields, m_target, m_hooks);
        AppendEntry(m_entries, unit.name, variant ? variant->name : std::string(), value,
                    m_check.IsANumber(value, m_target.output), m_hooks.messages);
    }

    const UnitDatabase& m_db;
    ConversionFields& m_fields;
    ExplicitConversion m_target;
    const ConversionHooks& m_hooks;
    const NonFiniteCheck& m_check;
    std::vector<ResultEntry>& m_entries;
};

// Lists the candidate units (positions), or every unit when there are none,
// and notes which units gave entries.
void ListEntries(const CategoryNode& category, const std::string& filter,
                 const std::vector<int32_t>* candidates, EntryLister& lister,
                 std::vector<int32_t>& matchedUnits) {
    const auto& units = category.units;
    const auto listUnit = [&](std::size_t position) {
        if (lister.ListUnit(*units[position], filter)) {
            matchedUnits.push_back(static_cast<int32_t>(position));
        }
    };
    if (!candidates) {
        for (std::size_t position = 0; position < units.size(); ++position) listUnit(position);
        return;
    }
    for (const int32_t position : *candidates) {
        if (position >= 0 && static_cast<std::size_t>(position) < units.size()) listUnit(position);
    }
}

// Passes each text on once and counts every message: the entries of a compound
// list share their input side, whose failure would otherwise be told once per
// entry.
class OncePerTextSink : public MessageSink {
   public:
    explicit OncePerTextSink(MessageSink* next) : m_next(next) {}
    void ShowMessage(const std::string& text, const std::string& caption) override {
        ++m_count;
        for (const std::string& shown : m_shown) {
            if (shown == text) return;
        }
        m_shown.push_back(text);
        if (m_next) m_next->ShowMessage(text, caption);
    }
    int Count() const { return m_count; }

   private:
    MessageSink* m_next;
    std::vector<std::string> m_shown;
    int m_count = 0;
};

// The header of a compound list: a combined input reads through its rows.
std::string CompoundHeaderLine(const UnitDatabase& db, const ConversionFields& fields,
                               const UnitNode* inputUnit, const VariantNode* inputVariant) {
    const std::string rate =
        RateText(db, fields, ConversionSide::Input, FormatResult(fields.inputValue),
                 FormatResult(fields.inputAmount));
    if (!rate.empty()) return rate + " =";
    return HeaderLine(fields.inputValue, inputUnit, inputVariant);
}

void ResetOutcome(ResultsOutcome& outcome) {
    outcome.status = ResultsStatus::NoCategory;
    outcome.list.categoryLine.clear();
    outcome.list.headerLine.clear();
    outcome.list.countLine.clear();
    outcome.list.entries.clear();
}

}  // namespace

void ResultsWork::Forget() {
    m_valid = false;
    m_input = {};
    m_conversions.Clear();
    inputMeetsNonFinite.reset();
    m_hasMatches = false;
    m_filter.clear();
    m_matchedUnits.clear();
    m_names.reset();
    m_unitsFound.clear();
}

void ResultsWork::Begin(const Input& input) {
    if (!m_valid || !(m_input == input)) {
        Forget();
        m_input = input;
    }
    // Until Finish: a build that does not get there keeps nothing.
    m_valid = false;
}

const std::vector<int32_t>* ResultsWork::CandidateUnits(const CategoryNode& category,
                                                        const std::string& filter) {
    // Every name that contains filter contains the last filter too. Going
    // through the units that filter matched pays when they are few; the
    // name text is searched at a few bytes a unit.
    const bool narrows = m_hasMatches && filter.find(m_filter) != std::string::npos;
    if (narrows && m_matchedUnits.size() <= category.units.size() / kNarrowingShare) {
        return &m_matchedUnits;
    }
    if (!m_names) m_names.emplace(category);
    if (m_names->UnitsContaining(filter, m_unitsFound)) return &m_unitsFound;
    return narrows ? &m_matchedUnits : nullptr;
}

void ResultsWork::Finish(const std::string& filter, std::vector<int32_t>&& matchedUnits,
                         bool keep) {
    if (!keep) {
        Forget();
        return;
    }
    m_filter = filter;
    m_matchedUnits = std::move(matchedUnits);
    m_hasMatches = true;
    m_valid = true;
}

ResultsOutcome BuildResultsList(const UnitDatabase& db, ConversionFields& fields,
                                const std::string& filter, const ConversionHooks& hooks) {
    ResultsOutcome outcome;
    BuildResultsList(db, fields, filter, hooks, outcome);
    return outcome;
}

void BuildResultsList(const UnitDatabase& db, ConversionFields& fields, const std::string& filter,
                      const ConversionHooks& hooks, ResultsOutcome& outcome) {
    ResultsWork work;
    BuildResultsList(db, fields, filter, hooks, outcome, work);
}

void BuildResultsList(const UnitDatabase& db, ConversionFields& fields, const std::string& filter,
                      const ConversionHooks& hooks, ResultsOutcome& outcome, ResultsWork& work) {
    ResetOutcome(outcome);
    const CategoryNode* category = FindCategory(db, fields.category);
    if (!category || category->isBasic == 0) {
        work.Forget();
        if (category) outcome.status = ResultsStatus::Compound;
        return;
    }
    outcome.status = ResultsStatus::Built;

    const UnitNode* inputUnit = FindUnit(category, fields.input.unit);
    const VariantNode* inputVariant = FindVariant(inputUnit, fields.input.variant);
    work.Begin({&db, fields.category, fields.input.unit, fields.input.variant,
                std::bit_cast<uint64_t>(fields.inputValue)});
    CountingSink messages(hooks.messages);
    const ConversionHooks runHooks{&messages, hooks.writer, &work.Conversions()};

    ResultsList& list = outcome.list;
    std::vector<int32_t> matchedUnits;
    if (inputUnit) {
        ExplicitConversion target;
        target.category = category;
        target.input = {inputUnit, inputVariant};
        if (!work.inputMeetsNonFinite) {
            work.inputMeetsNonFinite =
                InputMeetsNonFiniteValue(*category, target.input, work.Conversions());
        }
        const NonFiniteCheck check(*category, *work.inputMeetsNonFinite, work.Conversions());
        EntryLister lister(db, fields, target, runHooks, check, list.entries);
        ListEntries(*category, filter, work.CandidateUnits(*category, filter), lister,
                    matchedUnits);
    }

    list.headerLine = HeaderLine(fields.inputValue, inputUnit, inputVariant);
    list.categoryLine = "Category selected: " + category->name;
    list.countLine = FoundCountLine(list.entries.size());
    work.Finish(filter, std::move(matchedUnits), inputUnit && messages.Count() == 0);
}

bool ResultsListServes(const CategoryNode& category) {
    if (category.isBasic != 0) return true;
    for (const auto& unit : category.units) {
        if (unit->isPlain == 1) return true;
    }
    return false;
}

void BuildCompoundResultsList(const UnitDatabase& db, const ConversionFields& fields,
                              const std::string& filter, const ConversionHooks& hooks,
                              ResultsOutcome& outcome) {
    ResetOutcome(outcome);
    const CategoryNode* category = FindCategory(db, fields.category);
    if (!category) return;
    if (category->isBasic != 0) {
        ConversionFields simpleFields = fields;
        BuildResultsList(db, simpleFields, filter, hooks, outcome);
        return;
    }
    if (!ResultsListServes(*category)) {
        outcome.status = ResultsStatus::Compound;
        return;
    }
    outcome.status = ResultsStatus::Built;
    const UnitNode* inputUnit = FindUnit(category, fields.input.unit);
    const VariantNode* inputVariant = FindVariant(inputUnit, fields.input.variant);

    ResultsList& list = outcome.list;
    if (inputUnit) {
        OncePerTextSink messages(hooks.messages);
        ConversionCache cache;
        const ConversionHooks runHooks{&messages, nullptr, &cache};
        // Each entry is the main window's conversion with that unit chosen
        // as the output: compound conversions read the window's selections.
        ConversionFields entryFields = fields;
        const auto add = [&](const UnitNode& unit, const VariantNode* variant) {
            entryFields.output = {unit.id, variant ? variant->id : -1};
            const int before = messages.Count();
            const double value = Convert(db, entryFields, runHooks);
            const bool isNumber = std::isfinite(value) && messages.Count() == before;
            AppendEntry(list.entries, unit.name, variant ? variant->name : std::string(), value,
                        isNumber, hooks.messages);
        };
        for (const auto& unitNode : category->units) {
            const UnitNode& unit = *unitNode;
            if (unit.isPlain != 1) continue;
            const bool unitMatches = Contains(unit.name, filter);
            if (unit.variants.empty()) {
                if (unitMatches) add(unit, nullptr);
                continue;
            }
            for (const auto& variant : unit.variants) {
                if (unitMatches || Contains(variant->name, filter)) add(unit, variant.get());
            }
        }
    }

    list.headerLine = CompoundHeaderLine(db, fields, inputUnit, inputVariant);
    list.categoryLine = "Category selected: " + category->name;
    list.countLine = FoundCountLine(list.entries.size());
}

std::string FormatResultEntry(const ResultEntry& entry) {
    const std::string separator = entry.variantName.empty() ? "  " : "  - ";
    return ShownValue(entry) + separator + ShownUnit(entry);
}

std::string FormatResultRow(const ResultEntry& entry) {
    // The line keeps six digits to stay readable; a pasted table is to lose
    // none of the precision that the main window shows.
    const std::string value =
        entry.isNumber ? FormatValue(entry.value) : std::string(kNotANumberText);
    return value + "\t" + ShownUnit(entry) + "\r\n";
}

}  // namespace quillon
