/*
 * Fills, enables and reacts to the two component rows under each side's unit when the category is
 * compound. FillComponentRows takes the component category names from the side's selected unit and
 * prefix, then either empties and disables both rows or loads each row from its named category,
 * and finally lets EnableAmountEdits set both amount edits from each side's current selection. The
 * two OnComponent handlers store the field in m_focusedField before ShowDefinition, which reads it
 * to pick the item it describes, and convert last. The unnamed helpers map a side and row to the
 * dialog's combo boxes and focus values.
 */
#include "mainwindow/compound_mode.h"

#include "mainwindow/definition_area.h"
#include "mainwindow/list_reset.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/window_conversion.h"
#include "store/component_names.h"

namespace {

// Holds references to the dialog's own combo boxes, so a value is only good while that dialog
// lives.
struct RowSelectors {
    CComboBox& units;
    CComboBox& prefixes;
};

// Any side other than Input is taken as the output side.
RowSelectors SelectorsOf(CQuillonDlg& dialog, ConversionSide side, ComponentRow row) {
    const bool first = row == ComponentRow::First;
    if (side == ConversionSide::Input) {
        return first ? RowSelectors{dialog.m_inputfirstunits, dialog.m_inputfirstprefixes}
                     : RowSelectors{dialog.m_inputsecondunits, dialog.m_inputsecondprefixes};
    }
    return first ? RowSelectors{dialog.m_outputfirstunits, dialog.m_outputfirstprefixes}
                 : RowSelectors{dialog.m_outputsecondunits, dialog.m_outputsecondprefixes};
}

CEdit& AmountEditOf(CQuillonDlg& dialog, ConversionSide side) {
    return side == ConversionSide::Input ? dialog.m_inputamountedit : dialog.m_outputamountedit;
}

// The row's units with the default selected, and the selected unit's
// variants when it has any.
void FillRow(CQuillonDlg& dialog, const CategoryNode& category, RowSelectors selectors) {
    // The value LoadUnitList returns is used as the unit index for FindUnit, so the variant list
    // follows whatever unit it left selected.
    const int selected = dialog.LoadUnitList(&category, selectors.units, 0);
    const UnitNode* unit = FindUnit(&category, selected);
    // A unit without variants leaves the row's prefix list untouched.
    if (unit && !unit->variants.empty()) dialog.LoadVariantList(unit, selectors.prefixes, 0);
}

// The component names of a side's unit with the variant selected in its
// prefix list.
ComponentNames SelectedNamesOf(const UnitNode& unit, int selectedVariant) {
    return ComponentNamesOf(&unit, FindVariant(&unit, selectedVariant));
}

// An amount edit is live exactly when its side's unit is combined.
void EnableAmountEdits(CQuillonDlg& dialog) {
    const CategoryNode* category = FindCategory(dialog.Database(), dialog.m_categories.GetCurSel());
    const UnitNode* input = FindUnit(category, dialog.m_inputunits.GetCurSel());
    const UnitNode* output = FindUnit(category, dialog.m_outputunits.GetCurSel());
    // When either side's unit cannot be found, neither amount edit is changed.
    if (!input || !output) return;
    const ComponentNames in = SelectedNamesOf(*input, dialog.m_inputprefixes.GetCurSel());
    // No component names leave the edit as it was; a non-empty first name enables it, an empty one
    // disables it.
    if (in.first) dialog.m_inputamountedit.EnableWindow(!in.first->empty());
    const ComponentNames out = SelectedNamesOf(*output, dialog.m_outputprefixes.GetCurSel());
    if (!out.first) return;
    dialog.m_outputamountedit.EnableWindow(!out.first->empty());
}

CComboBox& PrefixListOf(CQuillonDlg& dialog, ConversionSide side) {
    return side == ConversionSide::Input ? dialog.m_inputprefixes : dialog.m_outputprefixes;
}

FocusedField UnitField(ConversionSide side, ComponentRow row) {
    const bool first = row == ComponentRow::First;
    if (side == ConversionSide::Input) {
        return first ? FocusedField::InputFirstUnit : FocusedField::InputSecondUnit;
    }
    return first ? FocusedField::OutputFirstUnit : FocusedField::OutputSecondUnit;
}

FocusedField VariantField(ConversionSide side, ComponentRow row) {
    const bool first = row == ComponentRow::First;
    if (side == ConversionSide::Input) {
        return first ? FocusedField::InputFirstVariant : FocusedField::InputSecondVariant;
    }
    return first ? FocusedField::OutputFirstVariant : FocusedField::OutputSecondVariant;
}

// Refills the row's prefix list from the unit now selected in the row; this
// never disables the list. A unit that cannot be found leaves it as it was.
void RefillComponentPrefixes(CQuillonDlg& dialog, ConversionSide side, ComponentRow row) {
    const UnitChoice choice = ComponentChoice(dialog.Database(), SelectedFields(dialog), side, row);
    if (!choice.unit) return;
    // The list is reloaded with position 0 passed, dropping the earlier prefix choice.
    dialog.LoadVariantList(choice.unit, SelectorsOf(dialog, side, row).prefixes, 0);
}

}  // namespace

void FillComponentRows(CQuillonDlg& dialog, ConversionSide side, const UnitNode& unit) {
    const UnitDatabase& db = dialog.Database();
    const CategoryNode* category = FindCategory(db, dialog.m_categories.GetCurSel());
    // A simple category returns before EnableAmountEdits, so its amount edits keep their state.
    if (!category || category->isBasic != 0) return;

    const ComponentNames names = SelectedNamesOf(unit, PrefixListOf(dialog, side).GetCurSel());
    // Both amount edits are disabled here, not only this side's; the EnableAmountEdits call at the
    // end then sets each one again by its side's selection.
    if (names.first && (names.first->empty() || names.second->empty())) {
        for (ComponentRow row : {ComponentRow::First, ComponentRow::Second}) {
            const RowSelectors selectors = SelectorsOf(dialog, side, row);
            EmptyAndDisable(selectors.units);
            EmptyAndDisable(selectors.prefixes);
        }
        dialog.m_inputamountedit.EnableWindow(FALSE);
        dialog.m_outputamountedit.EnableWindow(FALSE);
    } else if (names.first) {
        const CategoryNode* first = CategoryNamed(db, *names.first);
        const CategoryNode* second = CategoryNamed(db, *names.second);
        // An unknown category name on either side changes neither the rows nor the edit.
        if (first && second) {
            // The rows are refilled only when both categories have units, yet the side's amount
            // edit is enabled whenever both categories exist.
            if (!first->units.empty() && !second->units.empty()) {
                FillRow(dialog, *first, SelectorsOf(dialog, side, ComponentRow::First));
                FillRow(dialog, *second, SelectorsOf(dialog, side, ComponentRow::Second));
            }
            AmountEditOf(dialog, side).EnableWindow(TRUE);
        }
    }
    // Runs in every compound case, also when the unit names no components.
    EnableAmountEdits(dialog);
}

void OnComponentUnitChosen(CQuillonDlg& dialog, ConversionSide side, ComponentRow row) {
    // Only the second row's prefix list is cleared; if the unit cannot be found, the refill
    // returns early and the list stays empty and disabled.
    if (row == ComponentRow::Second) EmptyAndDisable(SelectorsOf(dialog, side, row).prefixes);
    // Must precede ShowDefinition, which reads m_focusedField to choose the item to describe.
    dialog.m_focusedField = UnitField(side, row);
    RefillComponentPrefixes(dialog, side, row);
    ShowDefinition(dialog);
    ConvertCurrentSelection(dialog);
}

void OnComponentVariantChosen(CQuillonDlg& dialog, ConversionSide side, ComponentRow row) {
    dialog.m_focusedField = VariantField(side, row);
    ShowDefinition(dialog);
    ConvertCurrentSelection(dialog);
}
