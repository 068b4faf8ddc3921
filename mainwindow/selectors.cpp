// Showing the model's picture in the main window's controls, and the model's
// selector calls for callers that name a selector by its control.

#include <cstddef>

#include "framework/callback_barrier.h"
#include "framework/combo_box_fill.h"
#include "framework/message_box.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/selector_controls.h"
#include "resources/resource.h"

namespace {

constexpr SelectorControl kSelectorControls[] = {
    {IDC_CATEGORY, &CQuillonDlg::m_categories, &MainWindowView::category},
    {IDC_INPUT_UNIT, &CQuillonDlg::m_inputunits, &MainWindowView::inputUnit},
    {IDC_INPUT_PREFIX, &CQuillonDlg::m_inputprefixes, &MainWindowView::inputPrefix},
    {IDC_OUTPUT_UNIT, &CQuillonDlg::m_outputunits, &MainWindowView::outputUnit},
    {IDC_OUTPUT_PREFIX, &CQuillonDlg::m_outputprefixes, &MainWindowView::outputPrefix},
    {IDC_INPUT_FIRST_UNIT, &CQuillonDlg::m_inputfirstunits, &MainWindowView::inputFirstUnit},
    {IDC_INPUT_FIRST_PREFIX, &CQuillonDlg::m_inputfirstprefixes, &MainWindowView::inputFirstPrefix},
    {IDC_INPUT_SECOND_UNIT, &CQuillonDlg::m_inputsecondunits, &MainWindowView::inputSecondUnit},
    {IDC_INPUT_SECOND_PREFIX, &CQuillonDlg::m_inputsecondprefixes,
     &MainWindowView::inputSecondPrefix},
    {IDC_OUTPUT_FIRST_UNIT, &CQuillonDlg::m_outputfirstunits, &MainWindowView::outputFirstUnit},
    {IDC_OUTPUT_FIRST_PREFIX, &CQuillonDlg::m_outputfirstprefixes,
     &MainWindowView::outputFirstPrefix},
    {IDC_OUTPUT_SECOND_UNIT, &CQuillonDlg::m_outputsecondunits, &MainWindowView::outputSecondUnit},
    {IDC_OUTPUT_SECOND_PREFIX, &CQuillonDlg::m_outputsecondprefixes,
     &MainWindowView::outputSecondPrefix},
};

std::size_t TextBytes(const std::vector<std::string>& texts) {
    std::size_t bytes = 0;
    for (const std::string& text : texts) bytes += text.size() + 1;
    return bytes;
}

}  // namespace

std::span<const SelectorControl> SelectorControls() {
    return kSelectorControls;
}

const SelectorControl* FindSelectorControl(int id) {
    for (const SelectorControl& selector : kSelectorControls) {
        if (selector.id == id) return &selector;
    }
    return nullptr;
}

void CQuillonDlg::Run(const std::function<void()>& call, ReadValues read) {
    // While a conversion runs, the fields hold what it wrote.
    if (read == ReadValues::kYes && !m_model.Converting()) UpdateData(TRUE);
    call();
    ShowPicture();
}

// The dialog's own control that holds the focus (the edit inside a combo box
// counts as its box).
HWND CQuillonDlg::FocusedControl() const {
    HWND focus = ::GetFocus();
    while (focus && ::GetParent(focus) != m_hWnd) focus = ::GetParent(focus);
    return focus;
}

void CQuillonDlg::KeepFocusOnAnEnabledControl(HWND focused) {
    if (!focused || !::IsWindow(focused) || ::IsWindowEnabled(focused)) return;
    HWND next = ::GetNextDlgTabItem(m_hWnd, focused, FALSE);
    if (!next || next == focused || !::IsWindowEnabled(next)) return;
    // As Tab moves it: the dialog manager also marks the default button.
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
}

// Only what a rule changed is written: a list is refilled only when its
// entries were set, and a control's enabled state only when a rule set it.
// The values go first: disabling the field that has the focus makes it send
// its focus-lost conversion, which reads them.
void CQuillonDlg::ShowPicture() {
    // Every fill goes through here, so one rule keeps the focus on a control
    // that can take it.
    const HWND focused = FocusedControl();
    UpdateData(FALSE);
    MainWindowView& view = m_model.View();
    bool everyEntryStored = true;
    for (const SelectorControl& selector : kSelectorControls) {
        everyEntryStored &= ShowSelector(this->*selector.control, view.*selector.state);
    }
    if (view.inputAmountEdit.TakeChange()) {
        m_inputamountedit.EnableWindow(view.inputAmountEdit.Enabled());
    }
    if (view.outputAmountEdit.TakeChange()) {
        m_outputamountedit.EnableWindow(view.outputAmountEdit.Enabled());
    }
    if (HMENU menu = GetMenu()) {
        const UINT state = view.showAllResultsEnabled ? MF_ENABLED : MF_GRAYED;
        ::EnableMenuItem(menu, ID_MAIN_SHOW_ALL_RESULTS, MF_BYCOMMAND | state);
    }
    m_definitionedit.Invalidate();
    KeepFocusOnAnEnabledControl(focused);
    // Told once the whole picture is up, so that the window behind the
    // message is complete.
    if (!everyEntryStored) callback_barrier::ReportNoMemory();
}

bool CQuillonDlg::ShowSelector(CComboBox& control, SelectorState& state) {
    const SelectorState::Changes changes = state.TakeChanges();
    bool entriesStored = true;
    if (changes.items && state.Items().empty()) {
        // Emptying a list that is empty already (as every list is while the
        // window starts) costs one question instead of a refill.
        if (control.GetCount() > 0) control.ResetContent();
    } else if (changes.items) {
        ComboBoxFill fill(control, state.Items().size(), TextBytes(state.Items()));
        for (const std::string& item : state.Items()) {
            // The list stops at an entry it cannot store: the entries after
            // it would sit one place early, and a pick would then choose the
            // item after the one the user sees.
            if (!fill.Add(item)) {
                entriesStored = false;
                break;
            }
        }
    }
    // A refilled list has nothing selected yet.
    const bool selectionToShow = changes.items ? state.Selection() >= 0 : changes.selection;
    if (selectionToShow) control.SetCurSel(state.Selection());
    if (changes.enabled) control.EnableWindow(state.Enabled());
    return entriesStored;
}

void CQuillonDlg::ShowMessage(const std::string& text, const std::string& caption) {
    ShowMessageBox(m_hWnd, text, caption, MB_OK);
}

void CQuillonDlg::RefreshResults() {
    RefreshResultsIfOpen();
}

SelectorState* CQuillonDlg::SelectorOf(const CComboBox& control) {
    for (const SelectorControl& selector : kSelectorControls) {
        if (&(this->*selector.control) == &control) return &(m_model.View().*selector.state);
    }
    return nullptr;
}

void CQuillonDlg::ResetAllLists() {
    m_model.ResetAllLists();
    ShowPicture();
}

int CQuillonDlg::LoadUnitList(const CategoryNode* category, CComboBox& list, int fallback) {
    SelectorState* state = SelectorOf(list);
    if (!state) return fallback;
    const int selection = m_model.LoadUnitList(category, *state, fallback);
    ShowPicture();
    return selection;
}

int CQuillonDlg::LoadVariantList(const UnitNode* unit, CComboBox& list, int fallback) {
    SelectorState* state = SelectorOf(list);
    if (!state) return fallback;
    const int selection = m_model.LoadVariantList(unit, *state, fallback);
    ShowPicture();
    return selection;
}

void CQuillonDlg::ReloadMainWindow() {
    m_model.ReloadMainWindow();
    ShowPicture();
}

void CQuillonDlg::EmptyMainWindow() {
    m_model.EmptyMainWindow();
    ShowPicture();
}
