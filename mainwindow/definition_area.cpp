/*
 * Builds the definition area's text. ShowDefinition reads the controls into the dialog's members,
 * finds the category, unit or variant that m_focusedField names in the current selections, stores
 * its label and definition, and for a category the info line, then writes the members back to the
 * controls. The FocusedField helpers split a field into side, row and whether it names a variant,
 * so main fields are resolved through FindChoice and component fields through ComponentChoice.
 * Simple and compound categories get differently worded info lines, counted from their units and
 * variants.
 */
#include "mainwindow/definition_area.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "convert/compound.h"
#include "convert/shown_text.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/window_conversion.h"
#include "store/component_names.h"

namespace {

// What the definition area shows for one item.
struct ItemText {
    std::string label;
    // Points into the node itself, so an ItemText must not outlive the unit, variant or category
    // it was made from.
    const std::optional<std::string>* definition = nullptr;
};

ItemText UnitText(const UnitNode& unit) {
    return {unit.name, &unit.definition};
}

// A variant is named together with its unit: "kilo metre".
ItemText VariantText(const UnitNode& unit, const VariantNode& variant) {
    return {variant.name + ' ' + unit.name, &variant.definition};
}

std::optional<ItemText> ChoiceText(UnitChoice choice, bool variant) {
    if (!choice.unit) return std::nullopt;
    if (!variant) return UnitText(*choice.unit);
    // A requested variant that cannot be found gives nothing rather than the unit, so the
    // definition area is left unchanged.
    if (!choice.variant) return std::nullopt;
    return VariantText(*choice.unit, *choice.variant);
}

// Units without variants count once, units with variants once per variant.
int EntryCount(const CategoryNode* category) {
    if (!category) return 0;
    int entries = 0;
    for (const auto& unit : category->units) {
        // Example: one unit without variants, one with 2 and one with 3 give 1 + 2 + 3 = 6
        // entries.
        entries += unit->variants.empty() ? 1 : unit->variantCount();
    }
    return entries;
}

int VariantTotal(const CategoryNode& category) {
    int variants = 0;
    for (const auto& unit : category.units) variants += unit->variantCount();
    return variants;
}

std::string Format(const char* format, auto... values) {
    // A first call with a null buffer only measures the formatted length.
    const int size = std::snprintf(nullptr, 0, format, values...);
    // A formatting error or an empty result gives an empty string.
    if (size <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    // One extra char leaves room for the terminator; the string built next leaves it out.
    std::snprintf(buffer.data(), buffer.size(), format, values...);
    return std::string(buffer.data(), static_cast<size_t>(size));
}

// Example: 3 units, variants 0, 2 and 3, in a category named Length: "Info: 3 main units with 5
// variants, a total of 6 entries in Length category. ".
std::string SimpleCategoryInfo(const CategoryNode& category) {
    return Format("Info: %d main units with %d variants, a total of %d entries in %s category. ",
                  category.unitCount(), VariantTotal(category), EntryCount(&category),
                  category.name.c_str());
}

// The first combined unit names the component categories; when it has
// variants, its default variant does (the last one flagged).
std::string CompoundCategoryInfo(const UnitDatabase& db, const CategoryNode& category) {
    const UnitNode* combined = nullptr;
    for (const auto& unit : category.units) {
        // A category without a combined unit gets no names, 0 combinations and an empty unit name.
        if (unit->isPlain == 0) {
            combined = unit.get();
            break;
        }
    }
    const ComponentNames names =
        combined ? ComponentNamesOf(combined, LastDefaultVariant(*combined)) : ComponentNames{};
    int combinations = 0;
    if (names.first) {
        // Each entry of the first category pairs with each of the second: 6 and 4 entries give 24
        // combinations, and the total adds the category's variants; a name that matches no
        // category counts 0.
        combinations = EntryCount(CategoryNamed(db, *names.first)) *
                       EntryCount(CategoryNamed(db, *names.second));
    }
    const int variants = VariantTotal(category);
    const std::string unitName = combined ? combined->name : std::string();
    return Format(
        "Info: %d main units, %d variants and %d combined units in %s unit, a total of %d units "
        "in %s category. ",
        category.unitCount(), variants, combinations, unitName.c_str(), combinations + variants,
        category.name.c_str());
}

// ShowDefinition deals with Category and None itself, so only component fields reach here; every
// field not of a first row is taken as the second row.
ComponentRow RowOf(FocusedField field) {
    switch (field) {
        case FocusedField::InputFirstUnit:
        case FocusedField::InputFirstVariant:
        case FocusedField::OutputFirstUnit:
        case FocusedField::OutputFirstVariant:
            return ComponentRow::First;
        default:
            return ComponentRow::Second;
    }
}

ConversionSide SideOf(FocusedField field) {
    switch (field) {
        case FocusedField::OutputUnit:
        case FocusedField::OutputVariant:
        case FocusedField::OutputFirstUnit:
        case FocusedField::OutputFirstVariant:
        case FocusedField::OutputSecondUnit:
        case FocusedField::OutputSecondVariant:
            return ConversionSide::Output;
        default:
            return ConversionSide::Input;
    }
}

bool NamesVariant(FocusedField field) {
    switch (field) {
        case FocusedField::InputVariant:
        case FocusedField::OutputVariant:
        case FocusedField::InputFirstVariant:
        case FocusedField::InputSecondVariant:
        case FocusedField::OutputFirstVariant:
        case FocusedField::OutputSecondVariant:
            return true;
        default:
            return false;
    }
}

// The unit or variant that field names, in the selectors as they are now.
std::optional<ItemText> FocusedItemText(const UnitDatabase& db, const ConversionFields& fields,
                                        FocusedField field) {
    const CategoryNode* category = FindCategory(db, fields.category);
    switch (field) {
        case FocusedField::InputUnit:
        case FocusedField::InputVariant:
            return ChoiceText(FindChoice(category, fields.input), NamesVariant(field));
        case FocusedField::OutputUnit:
        case FocusedField::OutputVariant:
            return ChoiceText(FindChoice(category, fields.output), NamesVariant(field));
        // All remaining fields are component fields, resolved in the side's rows.
        default:
            return ChoiceText(ComponentChoice(db, fields, SideOf(field), RowOf(field)),
                              NamesVariant(field));
    }
}

void ShowItem(CQuillonDlg& dialog, const ItemText& item) {
    dialog.m_definitionlabel = item.label;
    // Every ItemText built in this file sets definition, so it can be dereferenced here.
    const std::optional<std::string>& definition = *item.definition;
    if (definition && !definition->empty()) {
        dialog.m_definitiontext = ShownDefinition(*definition);
    } else {
        // An absent or empty definition becomes a single blank instead of keeping the previous
        // text.
        dialog.m_definitiontext.assign(1, ' ');
    }
}

}  // namespace

std::string CategoryInfoText(const UnitDatabase& db, const CategoryNode& category) {
    // A non-zero isBasic marks a simple category.
    return category.isBasic ? SimpleCategoryInfo(category) : CompoundCategoryInfo(db, category);
}

void ComposeCategoryInfo(CQuillonDlg& dialog, const CategoryNode& category) {
    dialog.m_infotext = CategoryInfoText(dialog.Database(), category);
}

void ShowDefinition(CQuillonDlg& dialog) {
    dialog.m_definitionedit.Invalidate();
    // Pulls the controls into the members first, so that writing back at the end does not
    // overwrite what the user entered with stale values.
    dialog.UpdateData(TRUE);
    const FocusedField field = dialog.m_focusedField;
    const ConversionFields fields = SelectedFields(dialog);
    const UnitDatabase& db = dialog.Database();

    // Only the category refreshes the info line; unit and variant fields leave it as it was.
    if (field == FocusedField::Category) {
        if (const CategoryNode* category = FindCategory(db, fields.category)) {
            ShowItem(dialog, {category->name, &category->definition});
            ComposeCategoryInfo(dialog, *category);
        }
    } else if (field != FocusedField::None) {
        if (const std::optional<ItemText> item = FocusedItemText(db, fields, field)) {
            ShowItem(dialog, *item);
        }
    }
    // Runs even when no item was found, writing the members back unchanged.
    dialog.UpdateData(FALSE);
}
