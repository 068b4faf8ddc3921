#include "convert/results_list.h"

#include <new>

#include "convert/found_count_line.h"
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
                 const std::string& variantName, double value, MessageSink* messages) {
    try {
        entries.push_back({unitName, variantName, value});
    } catch (const std::bad_alloc&) {
        if (messages) messages->ShowMessage(kNoMemoryMessage, kNoMemoryCaption);
    }
}

}  // namespace

ResultsOutcome BuildResultsList(const UnitDatabase& db, ConversionFields& fields,
                                const std::string& filter, const ConversionHooks& hooks) {
    ResultsOutcome outcome;
    const CategoryNode* category = FindCategory(db, fields.category);
    if (!category) return outcome;
    if (category->isBasic == 0) {
        outcome.status = ResultsStatus::Compound;
        return outcome;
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
        for (const auto& unitNode : category->units) {
            const UnitNode& unit = *unitNode;
            target.output.unit = &unit;
            if (unit.variants.empty()) {
                if (!Contains(unit.name, filter)) continue;
                target.output.variant = nullptr;
                const double value = Convert(db, fields, target, runHooks);
                AppendEntry(list.entries, unit.name, "", value, hooks.messages);
                continue;
            }
            for (const auto& variantNode : unit.variants) {
                const VariantNode& variant = *variantNode;
                if (!Contains(unit.name, filter) && !Contains(variant.name, filter)) continue;
                target.output.variant = &variant;
                const double value = Convert(db, fields, target, runHooks);
                AppendEntry(list.entries, unit.name, variant.name, value, hooks.messages);
            }
        }
    }

    list.headerLine = HeaderLine(fields.inputValue, inputUnit, inputVariant);
    list.categoryLine = "Category selected: " + category->name;
    list.countLine = FoundCountLine(list.entries.size());
    return outcome;
}

std::string FormatResultEntry(const ResultEntry& entry) {
    std::string line = FormatResult(entry.value) + " ";
    if (entry.variantName.empty()) return line + " " + entry.unitName;
    return line + " - " + entry.variantName + " - " + entry.unitName;
}
