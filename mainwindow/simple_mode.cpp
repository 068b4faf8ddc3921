/*
 * Handles picks in the main window's category, unit and prefix selectors. Each handler resets what
 * depends on the pick and refills the lists below it for the affected side. It then converts
 * through ConvertCurrentSelection and records the focused field, so that ShowDefinition updates
 * the definition area. Category and input-side handlers also rebuild an open results window;
 * output-side handlers do not. SelectorsOf maps a ConversionSide to that side's unit and prefix
 * combo boxes, so one code path serves both sides.
 */
#include "mainwindow/simple_mode.h"

#include "convert/compound.h"
#include "mainwindow/compound_mode.h"
#include "mainwindow/definition_area.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/window_conversion.h"
#include "resources/resource.h"

namespace {

// May return null; callers that dereference the category check it first.
const CategoryNode* SelectedCategory(CQuillonDlg& dialog) {
    return FindCategory(dialog.Database(), dialog.m_categories.GetCurSel());
}

// The results list exists only for simple categories.
void EnableShowAllResults(CQuillonDlg& dialog, const CategoryNode& category) {
    HMENU menu = dialog.GetMenu();
    if (!menu) return;
    // Any nonzero isBasic enables the menu item; zero grays it.
    const UINT state = category.isBasic != 0 ? MF_ENABLED : MF_GRAYED;
    ::EnableMenuItem(menu, ID_MAIN_SHOW_ALL_RESULTS, MF_BYCOMMAND | state);
}

// Holds references into the dialog, so it must not outlive the dialog it came from.
struct SideSelectors {
    CComboBox& units;
    CComboBox& prefixes;
};

SideSelectors SelectorsOf(CQuillonDlg& dialog, ConversionSide side) {
    if (side == ConversionSide::Input) return {dialog.m_inputunits, dialog.m_inputprefixes};
    return {dialog.m_outputunits, dialog.m_outputprefixes};
}

// The unit selected on one side gets its prefixes (the default one selected)
// and, in a compound category, its component rows.
void FillBelowUnit(CQuillonDlg& dialog, const CategoryNode* category, ConversionSide side) {
    const SideSelectors selectors = SelectorsOf(dialog, side);
    const UnitNode* unit = FindUnit(category, selectors.units.GetCurSel());
    // With no unit found, the prefix list and component rows stay as they were reset.
    if (!unit) return;
    if (!unit->variants.empty()) dialog.LoadVariantList(unit, selectors.prefixes, 0);
    FillComponentRows(dialog, side, *unit);
}

void ShowFocused(CQuillonDlg& dialog, FocusedField field) {
    dialog.m_focusedField = field;
    ShowDefinition(dialog);
}

void OnUnitChosen(CQuillonDlg& dialog, ConversionSide side) {
    // Only this side's prefix list is reset; the unit lists keep the user's pick.
    if (side == ConversionSide::Input) {
        dialog.ResetInputPrefixes();
    } else {
        dialog.ResetOutputPrefixes();
    }
    if (const CategoryNode* category = SelectedCategory(dialog)) {
        FillBelowUnit(dialog, category, side);
    }
    ConvertCurrentSelection(dialog);
    ShowFocused(dialog,
                side == ConversionSide::Input ? FocusedField::InputUnit : FocusedField::OutputUnit);
}

void OnVariantChosen(CQuillonDlg& dialog, ConversionSide side) {
    const CategoryNode* category = SelectedCategory(dialog);
    // The prefix list is not reloaded here, so the user's prefix pick survives.
    const UnitNode* unit = FindUnit(category, SelectorsOf(dialog, side).units.GetCurSel());
    if (unit) FillComponentRows(dialog, side, *unit);
    ConvertCurrentSelection(dialog);
    ShowFocused(dialog, side == ConversionSide::Input ? FocusedField::InputVariant
                                                      : FocusedField::OutputVariant);
}

}  // namespace

void OnCategoryChosen(CQuillonDlg& dialog) {
    // The value and amounts return to 1 before the lists are rebuilt, so a new category's first
    // conversion starts from 1.
    dialog.m_inputvalue = 1.0;
    dialog.m_inputamount = 1.0;
    dialog.m_outputamount = 1.0;
    dialog.ResetAllLists();
    dialog.ResetInputUnits();
    dialog.ResetOutputUnits();

    const CategoryNode* category = SelectedCategory(dialog);
    if (category) {
        EnableShowAllResults(dialog, *category);
        // An empty category leaves both unit selectors as they were reset.
        if (!category->units.empty()) {
            dialog.LoadUnitList(category, dialog.m_inputunits, 0);
            dialog.LoadUnitList(category, dialog.m_outputunits, 0);
        }
        FillBelowUnit(dialog, category, ConversionSide::Input);
        FillBelowUnit(dialog, category, ConversionSide::Output);
    }
    ConvertCurrentSelection(dialog);
    ShowFocused(dialog, FocusedField::Category);
    // Comes last, so the results window sees the new category and its converted value.
    dialog.RefreshResultsIfOpen();
}

void OnInputUnitChosen(CQuillonDlg& dialog) {
    OnUnitChosen(dialog, ConversionSide::Input);
    dialog.RefreshResultsIfOpen();
}

// The results list does not depend on the output side.
void OnOutputUnitChosen(CQuillonDlg& dialog) {
    OnUnitChosen(dialog, ConversionSide::Output);
}

void OnInputVariantChosen(CQuillonDlg& dialog) {
    OnVariantChosen(dialog, ConversionSide::Input);
    dialog.RefreshResultsIfOpen();
}

void OnOutputVariantChosen(CQuillonDlg& dialog) {
    OnVariantChosen(dialog, ConversionSide::Output);
}

void OnConvertKey(CQuillonDlg& dialog) {
    ConvertCurrentSelection(dialog);
    dialog.RefreshResultsIfOpen();
}
