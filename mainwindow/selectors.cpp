// Emptying, disabling and filling the main window's lists from the store.

#include "framework/combo_box_fill.h"
#include "mainwindow/list_reset.h"
#include "mainwindow/main_dialog.h"

void EmptyAndDisable(CComboBox& list) {
    list.ResetContent();
    list.EnableWindow(FALSE);
}

void CQuillonDlg::ClearList(CComboBox& list) {
    list.ResetContent();
}

void CQuillonDlg::ResetInputUnits() {
    EmptyAndDisable(m_inputunits);
}

void CQuillonDlg::ResetOutputUnits() {
    EmptyAndDisable(m_outputunits);
}

void CQuillonDlg::ResetInputPrefixes() {
    EmptyAndDisable(m_inputprefixes);
}

void CQuillonDlg::ResetOutputPrefixes() {
    EmptyAndDisable(m_outputprefixes);
}

void CQuillonDlg::ResetInputSecondComponent() {
    EmptyAndDisable(m_inputsecondunits);
    m_inputamountedit.EnableWindow(FALSE);
}

void CQuillonDlg::ResetOutputSecondComponent() {
    EmptyAndDisable(m_outputsecondunits);
    m_outputamountedit.EnableWindow(FALSE);
}

void CQuillonDlg::ResetInputSecondPrefix() {
    EmptyAndDisable(m_inputsecondprefixes);
}

void CQuillonDlg::ResetOutputSecondPrefix() {
    EmptyAndDisable(m_outputsecondprefixes);
}

void CQuillonDlg::ResetInputFirstComponent() {
    EmptyAndDisable(m_inputfirstunits);
    EmptyAndDisable(m_inputfirstprefixes);
}

void CQuillonDlg::ResetOutputFirstComponent() {
    EmptyAndDisable(m_outputfirstunits);
    EmptyAndDisable(m_outputfirstprefixes);
}

void CQuillonDlg::ResetAllLists() {
    m_infotext.assign(1, ' ');  // one blank (assigning a literal trips a GCC 12 false warning)
    UpdateData(FALSE);
    ResetInputPrefixes();
    ResetOutputPrefixes();
    ResetInputSecondComponent();
    ResetOutputSecondComponent();
    ResetInputSecondPrefix();
    ResetOutputSecondPrefix();
    ResetOutputFirstComponent();
    ResetInputFirstComponent();
}

void CQuillonDlg::LoadCategoryList() {
    ComboBoxFill fill(m_categories, m_db.categories.size(), NameBytes(m_db.categories));
    for (const auto& category : m_db.categories) fill.Add(category->name);
}

int CQuillonDlg::LoadUnitList(const CategoryNode* category, CComboBox& list, int fallback) {
    if (!category) {
        ClearList(list);
        return fallback;
    }
    int selection = fallback;
    {
        ComboBoxFill fill(list, category->units.size(), NameBytes(category->units));
        for (const auto& unit : category->units) {
            fill.Add(unit->name);
            if (unit->isDefault) selection = unit->id;
        }
    }
    list.SetCurSel(selection);
    if (!category->units.empty()) list.EnableWindow(TRUE);
    return selection;
}

int CQuillonDlg::LoadVariantList(const UnitNode* unit, CComboBox& list, int fallback) {
    if (!unit) {
        ClearList(list);
        return fallback;
    }
    int selection = fallback;
    {
        ComboBoxFill fill(list, unit->variants.size(), NameBytes(unit->variants));
        for (const auto& variant : unit->variants) {
            fill.Add(variant->name);
            if (variant->isDefault) selection = variant->id;
        }
    }
    list.SetCurSel(selection);
    if (!unit->variants.empty()) list.EnableWindow(TRUE);
    return selection;
}

void CQuillonDlg::ReloadMainWindow() {
    ResetAllLists();
    ResetInputUnits();
    ResetOutputUnits();
    LoadCategoryList();
    m_inputvalue = 1.0;
    m_inputamount = 1.0;
    m_outputamount = 1.0;
    UpdateData(FALSE);
}
