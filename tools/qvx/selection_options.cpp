/*
 * Turns the options of `qvx convert` and `qvx all` into the ConversionFields the main window would
 * hold. ParseSelectionOptions reads the raw option text, and InferCategory fills in a missing
 * category from the unit names. SelectionFromOptions then starts from CategoryChosenFields, runs
 * one conversion to capture the output value the window would show, and applies the chosen units,
 * variants, component rows and numbers on top, in that order. Names typed in UTF-8 are turned into
 * the file's Windows-1252 by ToFileText before any comparison, and turned back with
 * Windows1252ToUtf8 for messages.
 */
#include "tools/qvx/selection_options.h"

#include <algorithm>
#include <map>

#include "convert/number_text.h"
#include "store/component_names.h"
#include "store/default_node.h"
#include "tools/qvx/text_encoding.h"
#include "tools/qvx/unit_names.h"

namespace quillon {

namespace {

// Position of the first node whose name matches byte for byte, -1 when none; with duplicate names
// the earliest one wins.
template <typename Node>
int32_t PositionNamed(const std::vector<std::unique_ptr<Node>>& nodes, const std::string& name) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

// A null category leaves the selection default-constructed; the variant is only set when FindUnit
// finds a unit at the default position.
UnitSelection DefaultUnitOf(const CategoryNode* category) {
    UnitSelection selection;
    if (!category) return selection;
    selection.unit = DefaultPosition(category->units);
    if (const UnitNode* unit = FindUnit(category, selection.unit)) {
        selection.variant = DefaultPosition(unit->variants);
    }
    return selection;
}

// The three selections of one side (input or output): the combined unit and its two component
// rows, written through these pointers by FillComponentRows.
struct Side {
    UnitSelection* combined;
    UnitSelection* first;
    UnitSelection* second;
};

// The component names that the side's combined unit (or its selected variant)
// carries.
ComponentNames SelectedComponentNames(const UnitNode* unit, const UnitSelection& combined) {
    return ComponentNamesOf(unit, FindVariant(unit, combined.variant));
}

// The component rows as the window fills them for a combined unit: each with
// its category's default unit and variant when both categories exist and have
// units; emptied for a unit without component names.
void FillComponentRows(const UnitDatabase& db, const CategoryNode* category, Side side) {
    // Basic categories (isBasic nonzero) have no component rows, so the side is left unchanged.
    if (!category || category->isBasic != 0) return;
    const ComponentNames names =
        SelectedComponentNames(FindUnit(category, side.combined->unit), *side.combined);
    // A null first name leaves the rows as they were; when it is present, the second name is read
    // as well.
    if (!names.first) return;
    if (names.first->empty() || names.second->empty()) {
        *side.first = *side.second = UnitSelection{};
        return;
    }
    const CategoryNode* first = CategoryNamed(db, *names.first);
    const CategoryNode* second = CategoryNamed(db, *names.second);
    // The rows are filled only when both named categories exist and each has units; otherwise they
    // keep their previous selections.
    if (first && second && !first->units.empty() && !second->units.empty()) {
        *side.first = DefaultUnitOf(first);
        *side.second = DefaultUnitOf(second);
    }
}

// A FieldWriter that keeps only the output value a conversion writes, so SelectionFromOptions can
// read what the output field would show.
class CapturedOutput : public FieldWriter {
   public:
    void WriteFields(const ConversionFields& fields) override { shown = fields.outputValue; }
    double shown = 0.0;
};

// The names in quotes, as UTF-8: "'a', 'b' or 'c'".
std::string QuotedNames(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // For three names, i=1 adds ", " and i=2 adds " or ", giving "'a', 'b' or 'c'"; two names
        // give "'a' or 'b'", and one name gets no separator.
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += "'" + Windows1252ToUtf8(names[i]) + "'";
    }
    return text;
}

// The hint is appended only when ClosestNames returns something, so an empty name list adds no
// suffix.
std::string DidYouMean(const std::vector<std::string>& names, const std::string& text) {
    const std::vector<std::string> closest = ClosestNames(names, text);
    return closest.empty() ? std::string() : "; did you mean " + QuotedNames(closest) + "?";
}

// The unit named by its exact name, else by its symbol or a prefixed
// variant's name where that is unique in the category. Fills selection
// (with the variant such a short name stands for) or says why not.
bool FindUnitNamed(const CategoryNode& category, const std::string& name, const std::string& given,
                   const std::string& what, UnitSelection& selection, std::string& error) {
    // name is the Windows-1252 text used for lookup; given is the user's UTF-8 text, kept only for
    // messages.
    selection.unit = PositionNamed(category.units, name);
    if (selection.unit >= 0) {
        selection.variant = DefaultPosition(category.units[selection.unit]->variants);
        return true;
    }
    // Symbols and names without the symbol are tried only after the exact unit name fails.
    const UnitNameMatch match = FindUnitByShortName(category, name);
    const std::string inCategory = " in category '" + Windows1252ToUtf8(category.name) + "'";
    switch (match.kind) {
        case UnitNameMatch::Kind::Found:
            selection.unit = match.unit;
            selection.variant = match.variant;
            return true;
        case UnitNameMatch::Kind::Ambiguous:
            error = "'" + given + "' names more than one " + what + " unit" + inCategory + ": " +
                    QuotedNames(match.candidates) + "; give the full name";
            return false;
        case UnitNameMatch::Kind::None:
            break;
    }
    // The did-you-mean list is drawn from every unit and variant name of the category.
    error = "no " + what + " unit named '" + given + "'" + inCategory +
            DidYouMean(UnitAndVariantNames(category), name);
    return false;
}

bool ChooseUnit(const CategoryNode* category, const std::optional<std::string>& unitName,
                const std::optional<std::string>& variantName, const std::string& what,
                UnitSelection& selection, std::string& error) {
    // With no unit given, the call succeeds unless a variant was given alone, which is an error
    // because a variant needs its unit.
    if (!unitName) {
        if (variantName) error = "a variant for the " + what + " needs its unit";
        return !variantName;
    }
    std::string name;
    if (!ToFileText(*unitName, name, error)) return false;
    if (!category) {
        error = "no " + what + " unit named '" + *unitName + "'";
        return false;
    }
    if (!FindUnitNamed(*category, name, *unitName, what, selection, error)) return false;
    // Without a variant option, the variant set by FindUnitNamed stays, which may be the one a
    // short name stood for.
    if (!variantName) return true;
    const UnitNode& unit = *category->units[selection.unit];
    // The variant name is looked up by exact name only, not by symbol, among the variants of the
    // unit already resolved.
    if (!ToFileText(*variantName, name, error)) return false;
    selection.variant = PositionNamed(unit.variants, name);
    if (selection.variant < 0) {
        std::vector<std::string> variants;
        for (const auto& variant : unit.variants) variants.push_back(variant->name);
        error = "the unit '" + Windows1252ToUtf8(unit.name) + "' has no variant named '" +
                *variantName + "'" + DidYouMean(variants, name);
        return false;
    }
    return true;
}

// Applies one of the in-first, in-second, out-first or out-second option pairs to a component row;
// when neither unit nor variant is given, the row keeps what FillComponentRows put there.
bool ChooseRow(const UnitDatabase& db, const CategoryNode* category, const UnitSelection& combined,
               bool firstRow, const RowOption& option, const std::string& what, UnitSelection& row,
               std::string& error) {
    if (!option.unit && !option.variant) return true;
    const UnitNode* unit =
        category && category->isBasic == 0 ? FindUnit(category, combined.unit) : nullptr;
    const ComponentNames names = SelectedComponentNames(unit, combined);
    // The option is accepted only for a non-plain combined unit in a non-basic category whose
    // selected unit or variant carries component names.
    if (!unit || unit->isPlain != 0 || !names.first) {
        error = "--" + what + " needs a combined unit of a compound category on that side";
        return false;
    }
    // firstRow picks which of the two component categories the row's unit and variant are looked
    // up in.
    const std::string& componentName = firstRow ? *names.first : *names.second;
    const CategoryNode* component = CategoryNamed(db, componentName);
    if (!component) {
        error = "the combined unit '" + Windows1252ToUtf8(unit->name) + "' names no category '" +
                Windows1252ToUtf8(componentName) + "'";
        return false;
    }
    return ChooseUnit(component, option.unit, option.variant, what, row, error);
}

bool ParseNumber(const std::string& text, const std::string& what, double& value,
                 std::string& error) {
    if (ParseValue(text, value)) return true;
    error = what + " '" + text + "' is not a number";
    return false;
}

}  // namespace

// Failure leaves the encoder's description in error, prefixed with the rejected UTF-8 text.
bool ToFileText(const std::string& utf8, std::string& bytes, std::string& error) {
    EncodingError problem;
    if (Utf8ToWindows1252(utf8, bytes, problem)) return true;
    error = "'" + utf8 + "' cannot be stored in a unit database: " + problem.problem;
    return false;
}

std::string ParseSelectionOptions(const std::vector<std::string>& args,
                                  const std::vector<std::string>& allowed,
                                  SelectionOptions& options, bool categoryRequired) {
    std::optional<std::string> category, value;
    std::map<std::string, std::optional<std::string>*> targets = {
        {"category", &category},
        {"value", &value},
        {"from", &options.from},
        {"from-variant", &options.fromVariant},
        {"to", &options.to},
        {"to-variant", &options.toVariant},
        {"in-first", &options.inFirst.unit},
        {"in-first-variant", &options.inFirst.variant},
        {"in-second", &options.inSecond.unit},
        {"in-second-variant", &options.inSecond.variant},
        {"in-amount", &options.inAmount},
        {"out-first", &options.outFirst.unit},
        {"out-first-variant", &options.outFirst.variant},
        {"out-second", &options.outSecond.unit},
        {"out-second-variant", &options.outSecond.variant},
        {"out-amount", &options.outAmount},
        {"filter", &options.filter},
    };
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An argument not starting with '-', or only one character long such as "-" itself, counts
        // as the file.
        if (arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        // A single-dash argument gives an empty name, which is not in targets, so it is reported
        // as unknown.
        const std::string name = arg.starts_with("--") ? arg.substr(2) : std::string();
        const auto target = targets.find(name);
        // An option that exists in targets but is not in allowed is also reported as unknown, so
        // one table serves both commands.
        if (target == targets.end() ||
            std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            return "unknown option '" + arg + "'";
        }
        // The value is always the next argument, whatever it looks like: "--value -5" takes "-5"
        // as the value.
        if (i + 1 == args.size()) return arg + " needs a value";
        if (target->second->has_value()) return arg + " given twice";
        *target->second = args[++i];
    }
    if (files.size() != 1) return "expected one FILE";
    if (!category && categoryRequired) return "expected --category NAME";
    if (!value) return "expected --value X";
    if (!options.from) return "expected --from UNIT";
    options.file = files[0];
    // The category stays empty when it was not given and was not required, for InferCategory to
    // fill later.
    options.category = category.value_or(std::string());
    options.value = *value;
    return {};
}

std::string InferCategory(const UnitDatabase& db, SelectionOptions& options) {
    std::vector<std::string> given = {*options.from};
    if (options.to) given.push_back(*options.to);
    std::vector<std::string> names(given.size());
    std::string error;
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (!ToFileText(given[i], names[i], error)) return error;
    }
    // A unit counts when it is an exact unit name or a short name resolving to exactly one unit or
    // variant; an ambiguous short name does not count.
    auto has = [](const CategoryNode& category, const std::string& name) {
        return PositionNamed(category.units, name) >= 0 ||
               FindUnitByShortName(category, name).kind == UnitNameMatch::Kind::Found;
    };
    // withAll gathers the categories that have every given unit; withEach[i] gathers those that
    // have given[i], used only for the error message.
    std::vector<std::string> withAll;
    std::vector<std::vector<std::string>> withEach(names.size());
    for (const auto& category : db.categories) {
        bool all = true;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const bool found = has(*category, names[i]);
            if (found) withEach[i].push_back(category->name);
            all = all && found;
        }
        if (all) withAll.push_back(category->name);
    }
    if (withAll.size() == 1) {
        options.category = Windows1252ToUtf8(withAll.front());
        return {};
    }
    // With --from km and --to kg the text is "'km' and 'kg'"; with only --from it is just "'km'".
    std::string units = "'" + given.front() + "'";
    if (given.size() > 1) units += " and '" + given.back() + "'";
    if (withAll.size() > 1) {
        return units + " are in more than one category: " + QuotedNames(withAll) +
               "; give --category NAME";
    }
    // The message then lists, for each given unit, where it was found, e.g. "no category has 'km'
    // and 'kg'; 'km' is in 'A'; 'kg' is in 'B'".
    std::string text = "no category has " + units;
    for (std::size_t i = 0; i < given.size(); ++i) {
        text += "; '" + given[i] + "' is in ";
        text += withEach[i].empty() ? std::string("no category") : QuotedNames(withEach[i]);
    }
    return text;
}

ConversionFields CategoryChosenFields(const UnitDatabase& db, int32_t categoryId) {
    ConversionFields fields;
    fields.category = categoryId;
    // Input value and both amounts start at 1; the output value is left at its default here.
    fields.inputValue = fields.inputAmount = fields.outputAmount = 1.0;
    const CategoryNode* category = FindCategory(db, categoryId);
    // Input and output both start on the same default unit and variant.
    fields.input = fields.output = DefaultUnitOf(category);
    FillComponentRows(db, category, {&fields.input, &fields.inputFirst, &fields.inputSecond});
    FillComponentRows(db, category, {&fields.output, &fields.outputFirst, &fields.outputSecond});
    return fields;
}

std::string SelectionFromOptions(const UnitDatabase& db, const SelectionOptions& options,
                                 ConversionFields& fields) {
    std::string error;
    std::string categoryName;
    if (!ToFileText(options.category, categoryName, error)) return error;
    // A negative id means no category has this name.
    const int32_t categoryId = FindCategoryIdByName(db, categoryName);
    if (categoryId < 0) {
        std::vector<std::string> names;
        for (const auto& each : db.categories) names.push_back(each->name);
        return "no category named '" + options.category + "'" + DidYouMean(names, categoryName);
    }
    const CategoryNode* category = FindCategory(db, categoryId);

    // Choosing the category converts its defaults once; that is what the output
    // field holds before the conversion asked for.
    fields = CategoryChosenFields(db, categoryId);
    CapturedOutput chosen;
    // Only the field writer hook is given; the other two hooks are null.
    Convert(db, fields, ConversionHooks{nullptr, &chosen, nullptr});
    // The output field thus holds what choosing the category shows, before the conversion asked
    // for is made.
    fields.outputValue = chosen.shown;

    // The first failing choice stops the rest, and error holds its message.
    if (!ChooseUnit(category, options.from, options.fromVariant, "input", fields.input, error) ||
        !ChooseUnit(category, options.to, options.toVariant, "output", fields.output, error)) {
        return error;
    }
    // The rows are refilled after the units change, since the chosen combined units may name other
    // component categories than the defaults did.
    FillComponentRows(db, category, {&fields.input, &fields.inputFirst, &fields.inputSecond});
    FillComponentRows(db, category, {&fields.output, &fields.outputFirst, &fields.outputSecond});

    // Row options come after the refill so that they override the default rows.
    if (!ChooseRow(db, category, fields.input, true, options.inFirst, "in-first", fields.inputFirst,
                   error) ||
        !ChooseRow(db, category, fields.input, false, options.inSecond, "in-second",
                   fields.inputSecond, error) ||
        !ChooseRow(db, category, fields.output, true, options.outFirst, "out-first",
                   fields.outputFirst, error) ||
        !ChooseRow(db, category, fields.output, false, options.outSecond, "out-second",
                   fields.outputSecond, error)) {
        return error;
    }
    // Numbers are parsed last; an amount that is not given keeps the 1 set by
    // CategoryChosenFields.
    if (!ParseNumber(options.value, "--value", fields.inputValue, error)) return error;
    if (options.inAmount &&
        !ParseNumber(*options.inAmount, "--in-amount", fields.inputAmount, error)) {
        return error;
    }
    if (options.outAmount &&
        !ParseNumber(*options.outAmount, "--out-amount", fields.outputAmount, error)) {
        return error;
    }
    return {};
}

}  // namespace quillon
