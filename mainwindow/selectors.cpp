// Showing the model's picture in the main window's controls.

#include <cmath>
#include <cstddef>

#include "framework/callback_barrier.h"
#include "framework/combo_box_fill.h"
#include "framework/message_box.h"
#include "mainwindow/main_dialog.h"
#include "resources/resource.h"

using namespace quillon;

namespace {

constexpr MainControl kSelectors[] = {
    MainControl::Category,           MainControl::InputUnit,         MainControl::InputPrefix,
    MainControl::OutputUnit,         MainControl::OutputPrefix,      MainControl::InputFirstUnit,
    MainControl::InputFirstPrefix,   MainControl::InputSecondUnit,   MainControl::InputSecondPrefix,
    MainControl::OutputFirstUnit,    MainControl::OutputFirstPrefix, MainControl::OutputSecondUnit,
    MainControl::OutputSecondPrefix,
};

bool SameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameValues(const TypedValues& a, const TypedValues& b) {
    return SameValue(a.inputValue, b.inputValue) && SameValue(a.outputValue, b.outputValue) &&
           SameValue(a.inputAmount, b.inputAmount) && SameValue(a.outputAmount, b.outputAmount);
}

std::size_t TextBytes(const std::vector<std::string>& texts) {
    std::size_t bytes = 0;
    for (const std::string& text : texts) bytes += text.size() + 1;
    return bytes;
}

}  // namespace

CComboBox& CQuillonDlg::SelectorControl(MainControl control) {
    switch (control) {
        case MainControl::Category:
            return m_categories;
        case MainControl::InputUnit:
            return m_inputunits;
        case MainControl::InputPrefix:
            return m_inputprefixes;
        case MainControl::OutputUnit:
            return m_outputunits;
        case MainControl::OutputPrefix:
            return m_outputprefixes;
        case MainControl::InputFirstUnit:
            return m_inputfirstunits;
        case MainControl::InputFirstPrefix:
            return m_inputfirstprefixes;
        case MainControl::InputSecondUnit:
            return m_inputsecondunits;
        case MainControl::InputSecondPrefix:
            return m_inputsecondprefixes;
        case MainControl::OutputFirstUnit:
            return m_outputfirstunits;
        case MainControl::OutputFirstPrefix:
            return m_outputfirstprefixes;
        case MainControl::OutputSecondUnit:
            return m_outputsecondunits;
        case MainControl::OutputSecondPrefix:
        case MainControl::InputAmount:
            break;
    }
    return m_outputsecondprefixes;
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
// its focus-lost notification, which must find them shown.
void CQuillonDlg::ShowPicture() {
    // Every fill goes through here, so one rule keeps the focus on a control
    // that can take it.
    const HWND focused = FocusedControl();
    const MainWindowView& view = m_model.Picture();
    const TypedValues values{view.inputValue, view.outputValue, view.inputAmount,
                             view.outputAmount};
    // The fields are written when the action read them (a value typed as
    // arithmetic then shows as the number it was read as) or changed them;
    // an action that did neither leaves alone what the user is typing.
    const bool fieldsToShow = m_valuesRead || !SameValues(values, m_values) ||
                              m_definitionlabel != view.definitionLabel ||
                              m_definitiontext != view.definitionText ||
                              m_infotext != view.infoText;
    m_valuesRead = false;
    if (fieldsToShow) {
        m_values = values;
        m_definitionlabel = view.definitionLabel;
        m_definitiontext = view.definitionText;
        m_infotext = view.infoText;
        UpdateData(FALSE);
    }
    // Through the wide call: the file's name may hold any letter.
    if (m_statustext != view.statusText) {
        m_statustext = view.statusText;
        ::SetDlgItemTextW(m_hWnd, IDC_STATUS, m_statustext.c_str());
    }
    bool everyEntryStored = true;
    for (MainControl selector : kSelectors) {
        everyEntryStored &= ShowSelector(SelectorControl(selector), *view.Selector(selector));
    }
    if (view.inputAmountEdit.Changed()) {
        m_inputamountedit.EnableWindow(view.inputAmountEdit.Enabled());
    }
    if (view.outputAmountEdit.Changed()) {
        m_outputamountedit.EnableWindow(view.outputAmountEdit.Enabled());
    }
    const bool resultsChanged = view.resultsChanged;
    // Shown before the focus moves on: a focus that arrives elsewhere is the
    // next action, and finds nothing of this one left to show.
    m_model.PictureShown();
    if (HMENU menu = GetMenu()) {
        const UINT state = view.showAllResultsEnabled ? MF_ENABLED : MF_GRAYED;
        ::EnableMenuItem(menu, ID_MAIN_SHOW_ALL_RESULTS, MF_BYCOMMAND | state);
    }
    m_definitionedit.Invalidate();
    KeepFocusOnAnEnabledControl(focused);
    // Told once the whole picture is up, so that the window behind the
    // message is complete.
    if (!everyEntryStored) callback_barrier::ReportNoMemory();
    // The results list converts what the window shows now.
    if (resultsChanged) m_resultsWindow.RefreshIfOpen();
}

bool CQuillonDlg::ShowSelector(CComboBox& control, const SelectorState& state) {
    const SelectorState::Changes changes = state.Pending();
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

// A message box sits over the window until it is answered: the window behind
// it shows the picture as the rule has it so far (an output with no number to
// stand behind is already empty).
void CQuillonDlg::ShowMessage(const std::string& text, const std::string& caption) {
    ShowPicture();
    ShowMessageBox(m_hWnd, text, caption, MB_OK);
}

void CQuillonDlg::ReadTypedValues(TypedValues& values) {
    m_values = values;
    UpdateData(TRUE);
    values = m_values;
    m_valuesRead = true;
}
