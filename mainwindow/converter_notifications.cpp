// Which notification of the converter's controls (selections, focus gained
// and focus lost) becomes which model call.

#include "mainwindow/main_dialog.h"
#include "resources/resource.h"

using namespace quillon;

namespace {

// The controls a user picks in or moves the focus to, by id.
struct ControlId {
    int id;
    MainControl control;
};

// ControlOf searches this table in order; ids not listed, such as the input value and output
// amount edits, give no control.
constexpr ControlId kControlIds[] = {
    {IDC_CATEGORY, MainControl::Category},
    {IDC_INPUT_UNIT, MainControl::InputUnit},
    {IDC_INPUT_PREFIX, MainControl::InputPrefix},
    {IDC_OUTPUT_UNIT, MainControl::OutputUnit},
    {IDC_OUTPUT_PREFIX, MainControl::OutputPrefix},
    {IDC_INPUT_FIRST_UNIT, MainControl::InputFirstUnit},
    {IDC_INPUT_FIRST_PREFIX, MainControl::InputFirstPrefix},
    {IDC_INPUT_SECOND_UNIT, MainControl::InputSecondUnit},
    {IDC_INPUT_SECOND_PREFIX, MainControl::InputSecondPrefix},
    {IDC_OUTPUT_FIRST_UNIT, MainControl::OutputFirstUnit},
    {IDC_OUTPUT_FIRST_PREFIX, MainControl::OutputFirstPrefix},
    {IDC_OUTPUT_SECOND_UNIT, MainControl::OutputSecondUnit},
    {IDC_OUTPUT_SECOND_PREFIX, MainControl::OutputSecondPrefix},
    {IDC_INPUT_AMOUNT, MainControl::InputAmount},
};

std::optional<MainControl> ControlOf(int id) {
    for (const ControlId& entry : kControlIds) {
        if (entry.id == id) return entry.control;
    }
    return std::nullopt;
}

// Leaving any of these three edits calls ValueLeft, whether or not it is in the control table.
bool IsValueEdit(int id) {
    return id == IDC_INPUT_VALUE || id == IDC_INPUT_AMOUNT || id == IDC_OUTPUT_AMOUNT;
}

}  // namespace

CQuillonDlg::TypedText CQuillonDlg::TypedIn(HWND control) const {
    // The focus sits in the edit field inside the box.
    HWND box = control;
    // An edit field inside a combo box reports that box as its parent, so one step up reaches the
    // box.
    if (box && ::GetParent(box) != m_hWnd) box = ::GetParent(box);
    // Anything that is still not a direct child of the dialog yields an empty result.
    if (!box || ::GetParent(box) != m_hWnd) return {};
    const std::optional<MainControl> selector = ControlOf(::GetDlgCtrlID(box));
    if (!selector || !MainWindowModel::IsComponentBox(*selector)) return {};
    return {selector, CWnd(box).GetWindowText()};
}

CQuillonDlg::TypedText CQuillonDlg::TypedInFocusedBox() const {
    return TypedIn(::GetFocus());
}

bool CQuillonDlg::OnConverterNotification(int id, int code) {
    const std::optional<MainControl> control = ControlOf(id);
    switch (code) {
        case CBN_SELENDOK: {
            // The input amount is an edit, so a selection notification for it is not taken.
            if (!control || control == MainControl::InputAmount) return false;
            const int picked = SelectorControl(*control).GetCurSel();
            Act([&control, picked](MainWindowModel& model) {
                model.SelectionMade(*control, picked);
            });
            return true;
        }
        case CBN_SETFOCUS:
        case EN_SETFOCUS:
            // The input amount is the one edit among them.
            if (!control || (control == MainControl::InputAmount) != (code == EN_SETFOCUS)) {
                return false;
            }
            Act([&control](MainWindowModel& model) { model.ControlFocused(*control); });
            return true;
        case CBN_KILLFOCUS: {
            if (!control || !MainWindowModel::IsComponentBox(*control)) return false;
            const TypedText typed = TypedIn(GetDlgItem(id).GetSafeHwnd());
            // Counted as handled even when no text was read, so the notification goes no further.
            if (!typed.box) return true;
            Act([&typed](MainWindowModel& model) {
                model.ComponentBoxLeft(*typed.box, typed.text);
            });
            return true;
        }
        case EN_KILLFOCUS:
            if (!IsValueEdit(id)) return false;
            Act([](MainWindowModel& model) { model.ValueLeft(); });
            return true;
        default:
            return false;
    }
}
