#include "editors/unit_editor_dialog.h"

#include "framework/controls.h"
#include "framework/message_box.h"
#include "framework/user_number_format.h"

namespace {

bool IsListRole(EditorControl control) {
    switch (control) {
        case EditorControl::Category:
        case EditorControl::Unit:
        case EditorControl::Prefix:
        case EditorControl::ReferenceUnit:
        case EditorControl::ReferencePrefix:
        case EditorControl::FirstCategory:
        case EditorControl::SecondCategory:
            return true;
        default:
            return false;
    }
}

bool IsEditRole(EditorControl control) {
    return control == EditorControl::Value || control == EditorControl::Definition;
}

std::optional<EditorNotification> ListNotification(int code) {
    switch (code) {
        case CBN_SETFOCUS:
            return EditorNotification::Focus;
        case CBN_SELENDOK:
            return EditorNotification::Chosen;
        case CBN_SELCHANGE:
            return EditorNotification::SelectionChanged;
        case CBN_EDITCHANGE:
            return EditorNotification::Changed;
        default:
            return std::nullopt;
    }
}

std::optional<EditorNotification> EditNotification(int code) {
    switch (code) {
        case EN_SETFOCUS:
            return EditorNotification::Focus;
        case EN_CHANGE:
            return EditorNotification::Changed;
        default:
            return std::nullopt;
    }
}

std::vector<std::string> ItemsOf(const CComboBox& box) {
    std::vector<std::string> items;
    const int count = box.GetCount();
    for (int i = 0; i < count; ++i) items.push_back(box.GetLBText(i));
    return items;
}

}  // namespace

void CUnitEditorDialog::DialogMessages::ShowMessage(const std::string& text,
                                                    const std::string& caption) {
    ShowMessageBox(m_owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

bool CUnitEditorDialog::DialogMessages::AskYesNo(const std::string& text,
                                                 const std::string& caption) {
    return ShowMessageBox(m_owner, text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}

CUnitEditorDialog::CUnitEditorDialog(UINT templateId, const EditorControlIds& ids,
                                     const EditorRules& rules, UnitDatabase& db, EditorState& state,
                                     int handedCategory, CWnd* parent)
    : CDialog(templateId, parent),
      m_ids(ids),
      m_roles{{ids.category, EditorControl::Category},
              {ids.unit, EditorControl::Unit},
              {ids.prefix, EditorControl::Prefix},
              {ids.unitDefault, EditorControl::UnitDefault},
              {ids.prefixDefault, EditorControl::PrefixDefault},
              {ids.deleteCategory, EditorControl::DeleteCategory},
              {ids.deleteUnit, EditorControl::DeleteUnit},
              {ids.deletePrefix, EditorControl::DeletePrefix},
              {ids.value, EditorControl::Value},
              {ids.referenceUnit, EditorControl::ReferenceUnit},
              {ids.referencePrefix, EditorControl::ReferencePrefix},
              {ids.firstCategory, EditorControl::FirstCategory},
              {ids.secondCategory, EditorControl::SecondCategory},
              {ids.combined, EditorControl::Combined},
              {ids.definition, EditorControl::Definition},
              {ids.addModify, EditorControl::AddModify},
              {ids.insert, EditorControl::Insert}},
      m_model(db, state, m_messages, rules),
      m_handedCategory(handedCategory) {}

BOOL CUnitEditorDialog::OnInitDialog() {
    m_busy = true;
    CDialog::OnInitDialog();
    m_messages.SetOwner(m_hWnd);
    if (const int limit = m_model.Rules().nameTextLimit; limit > 0) {
        for (int id : {m_ids.category, m_ids.unit, m_ids.prefix}) {
            ::SendDlgItemMessageA(m_hWnd, id, CB_LIMITTEXT, static_cast<WPARAM>(limit), 0);
        }
    }
    m_model.Open(m_handedCategory);
    WriteView();
    m_busy = false;
    return TRUE;
}

void CUnitEditorDialog::DoDataExchange(DataExchange& exchange) {
    exchange.Text(m_ids.value, m_value);
}

void CUnitEditorDialog::OnCancel() {
    if (m_busy) return;
    Run([this] { m_model.Exit(); });
    EndDialog(IDCANCEL);
}

std::optional<CUnitEditorDialog::Action> CUnitEditorDialog::Translate(int id, int code) const {
    for (const auto& [controlId, control] : m_roles) {
        if (controlId == 0 || controlId != id) continue;
        std::optional<EditorNotification> notification;
        if (IsListRole(control)) {
            notification = ListNotification(code);
        } else if (IsEditRole(control)) {
            notification = EditNotification(code);
        } else if (code == BN_CLICKED) {
            notification = EditorNotification::Clicked;
        }
        if (!notification) return std::nullopt;
        return Action{control, *notification};
    }
    return std::nullopt;
}

BOOL CUnitEditorDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const std::optional<Action> action = Translate(id, HIWORD(wParam));
    if (!action) return CDialog::OnCommand(wParam, lParam);
    if (m_busy) return TRUE;
    const auto [control, notification] = *action;
    // Add/Modify and Insert read the value first; one that is not a number
    // is asked for again and nothing is done.
    if ((control == EditorControl::AddModify || control == EditorControl::Insert) &&
        !UpdateData(TRUE)) {
        return TRUE;
    }
    Run([this, control, notification] { HandleNotification(m_model, control, notification); });
    return TRUE;
}

INT_PTR CUnitEditorDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HELP) {
        if (m_showHelp) m_showHelp(m_hWnd);
        SetMessageResult(TRUE);
        return TRUE;
    }
    return CDialog::DialogProc(message, wParam, lParam);
}

void CUnitEditorDialog::Run(const std::function<void()>& handler) {
    m_busy = true;
    const LocaleNumberSeparators locale = UserNumberSeparators();
    m_model.SetNumberSeparators({locale.decimal, locale.grouping});
    ReadView();
    handler();
    WriteView();
    m_busy = false;
}

// What the user can change: the texts and selections of the boxes, the
// ticks, the value and the definition.
void CUnitEditorDialog::ReadView() {
    EditorView& view = m_model.View();
    const std::pair<int, ComboState*> lists[] = {{m_ids.category, &view.category},
                                                 {m_ids.unit, &view.unit},
                                                 {m_ids.prefix, &view.prefix},
                                                 {m_ids.referenceUnit, &view.refUnit},
                                                 {m_ids.referencePrefix, &view.refPrefix},
                                                 {m_ids.firstCategory, &view.firstCategory},
                                                 {m_ids.secondCategory, &view.secondCategory}};
    for (const auto& [id, list] : lists) {
        if (id == 0) continue;
        CComboBox box;
        box.Attach(::GetDlgItem(m_hWnd, id));
        list->selection = box.GetCurSel();
        list->text = box.GetWindowText();
    }
    const std::pair<int, bool*> checks[] = {{m_ids.unitDefault, &view.unitDefault},
                                            {m_ids.prefixDefault, &view.prefixDefault},
                                            {m_ids.combined, &view.combined}};
    for (const auto& [id, checked] : checks) {
        if (id != 0) *checked = ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
    }
    view.valueText = GetDlgItemText(m_ids.value);
    view.definition = GetDlgItemText(m_ids.definition);
}

void CUnitEditorDialog::WriteView() {
    const EditorView& view = m_model.View();
    WriteCombo(m_ids.category, view.category);
    WriteCombo(m_ids.unit, view.unit);
    WriteCombo(m_ids.prefix, view.prefix);
    WriteCombo(m_ids.referenceUnit, view.refUnit);
    WriteCombo(m_ids.referencePrefix, view.refPrefix);
    WriteCombo(m_ids.firstCategory, view.firstCategory);
    WriteCombo(m_ids.secondCategory, view.secondCategory);
    WriteCheck(m_ids.unitDefault, view.unitDefault, view.unitDefaultEnabled);
    WriteCheck(m_ids.prefixDefault, view.prefixDefault, view.prefixDefaultEnabled);
    WriteCheck(m_ids.combined, view.combined, view.combinedEnabled);
    WriteText(m_ids.value, view.valueText);
    WriteEnabled(m_ids.value, view.valueEnabled);
    WriteText(m_ids.label, view.label);
    WriteText(m_ids.definition, view.definition);
    WriteEnabled(m_ids.definition, view.definitionEnabled);
    WriteEnabled(m_ids.addModify, view.addModifyEnabled);
    WriteEnabled(m_ids.insert, view.insertEnabled);
    WriteEnabled(m_ids.deleteUnit, view.deleteUnitEnabled);
    WriteEnabled(m_ids.deletePrefix, view.deletePrefixEnabled);
}

// Only what differs is written, so that a box the user is typing in keeps
// its text and caret.
void CUnitEditorDialog::WriteCombo(int id, const ComboState& state) {
    if (id == 0) return;
    CComboBox box;
    box.Attach(::GetDlgItem(m_hWnd, id));
    if (ItemsOf(box) != state.items) {
        box.ResetContent();
        for (const std::string& item : state.items) box.AddString(item);
    }
    if (box.GetCurSel() != state.selection) box.SetCurSel(state.selection);
    if (box.GetWindowText() != state.text) box.SetWindowText(state.text);
    WriteEnabled(id, state.enabled);
}

void CUnitEditorDialog::WriteCheck(int id, bool checked, bool enabled) {
    if (id == 0) return;
    const UINT state = checked ? BST_CHECKED : BST_UNCHECKED;
    if (::IsDlgButtonChecked(m_hWnd, id) != state) ::CheckDlgButton(m_hWnd, id, state);
    WriteEnabled(id, enabled);
}

void CUnitEditorDialog::WriteText(int id, const std::string& text) {
    if (id != 0 && GetDlgItemText(id) != text) SetDlgItemText(id, text);
}

void CUnitEditorDialog::WriteEnabled(int id, bool enabled) {
    if (id == 0) return;
    CWnd control = GetDlgItem(id);
    if ((control.IsWindowEnabled() != FALSE) != enabled) control.EnableWindow(enabled);
}
