#include "convert/results_list.h"

#include <cmath>
#include <new>

#include "convert/found_count_line.h"
#include "convert/non_finite_values.h"
#include "convert/number_text.h"
#include "store/no_memory_message.h"

namespace {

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

// Whether the walks of a conversion in category meet a factor that is not a
// number; the input side is the same for every entry and is walked once.
class NonFiniteCheck {
   public:
    NonFiniteCheck(const CategoryNode& category, const UnitChoice& input, ConversionCache& cache)
        : m_category(category),
          m_byFactors(ConvertsByFactors(category)),
          m_cache(cache),
          m_inputMeets(m_byFactors && WalkMeetsNonFiniteValue(cache.IndexOf(category), input)) {}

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

}  // namespace

ResultsOutcome BuildResultsList(const UnitDatabase& db, ConversionFields& fields,
                                const std::string& filter, const ConversionHooks& hooks) {
    ResultsOutcome outcome;
    BuildResultsList(db, fields, filter, hooks, outcome);
    return outcome;
}

void BuildResultsList(const UnitDatabase& db, ConversionFields& fields, const std::string& filter,
                      const ConversionHooks& hooks, ResultsOutcome& outcome) {
    outcome.status = ResultsStatus::NoCategory;
    outcome.list.categoryLine.clear();
    outcome.list.headerLine.clear();
    outcome.list.countLine.clear();
    outcome.list.entries.clear();
    const CategoryNode* category = FindCategory(db, fields.category);
    if (!category) return;
    if (category->isBasic == 0) {
        outcome.status = ResultsStatus::Compound;
        return;
    }
    outcome.status = ResultsStatus::Built;

    // The store does not change while the list is built, so one set of name
    // indexes serves every conversion.
    ConversionCache runCache;
    ConversionHooks runHooks = hooks;
    if (!runHooks.cache) runHooks.cache = &runCache;

    const UnitNode* inputUnit = FindUnit(category, fields.input.unit);
    const VariantNode* inputVariant = FindVariant(inputUnit, fields.input.variant);
    ExplicitConversion target;
    target.category = category;
    target.input = {inputUnit, inputVariant};

    ResultsList& list = outcome.list;
    if (inputUnit) {
        const NonFiniteCheck check(*category, target.input, *runHooks.cache);
        for (const auto& unitNode : category->units) {
            const UnitNode& unit = *unitNode;
            target.output.unit = &unit;
            if (unit.variants.empty()) {
                if (!Contains(unit.name, filter)) continue;
                target.output.variant = nullptr;
                const double value = Convert(db, fields, target, runHooks);
                AppendEntry(list.entries, unit.name, "", value,
                            check.IsANumber(value, target.output), hooks.messages);
                continue;
            }
            for (const auto& variantNode : unit.variants) {
                const VariantNode& variant = *variantNode;
                if (!Contains(unit.name, filter) && !Contains(variant.name, filter)) continue;
                target.output.variant = &variant;
                const double value = Convert(db, fields, target, runHooks);
                AppendEntry(list.entries, unit.name, variant.name, value,
                            check.IsANumber(value, target.output), hooks.messages);
            }
        }
    }

    list.headerLine = HeaderLine(fields.inputValue, inputUnit, inputVariant);
    list.categoryLine = "Category selected: " + category->name;
    list.countLine = FoundCountLine(list.entries.size());
}

std::string FormatResultEntry(const ResultEntry& entry) {
    const std::string separator = entry.variantName.empty() ? "  " : "  - ";
    return ShownValue(entry) + separator + ShownUnit(entry);
}

std::string FormatResultRow(const ResultEntry& entry) {
    return ShownValue(entry) + "\t" + ShownUnit(entry) + "\r\n";
}
