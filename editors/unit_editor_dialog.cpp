#include "editors/unit_editor_dialog.h"

#include "framework/controls.h"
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

}  // namespace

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
    UnitEditorModel::ExitStep step = UnitEditorModel::ExitStep::Leave;
    Run([this, &step] { step = m_model.ExitRequested(); });
    if (step == UnitEditorModel::ExitStep::Stay) return;
    if (step == UnitEditorModel::ExitStep::StoreFirst) {
        // Stored as Add/Modify stores it: a value that is not a number is
        // asked for again, and the editor stays open until it is stored (a
        // refusal has told the user why).
        if (!UpdateData(TRUE)) return;
        Run([this] { m_model.AddModify(); });
        if (m_model.HasUnstoredEdits()) return;
    }
    Run([this] { m_model.Exit(); });
    EndDialog(IDCANCEL);
}

bool CUnitEditorDialog::IsRole(int id) const {
    for (const auto& [controlId, control] : m_roles) {
        if (controlId != 0 && controlId == id) return true;
    }
    return false;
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
    // Whatever a control of the editor says (a selection cancelled included),
    // it may now show something else than the picture; while a handler runs,
    // the changes are the handler's own.
    if (!m_busy && IsRole(id)) m_changedControls.insert(id);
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
    Run([this, control, notification] { m_model.Handle(control, notification); });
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
    m_model.SetNumberSeparators(UserNumberSeparators());
    ReadView();
    handler();
    WriteView();
    m_busy = false;
}

// What the user changed since the controls last showed the picture: the
// texts and selections of the boxes, the ticks, the value and the definition
// of the controls that notified. Every other control still shows what
// WriteView put there, so it is not read: each message to a control costs a
// round trip through the window hooks, and reading them all made every
// keystroke slow.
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
        if (id == 0 || !m_changedControls.contains(id)) continue;
        CComboBox box;
        box.Attach(::GetDlgItem(m_hWnd, id));
        list->selection = box.GetCurSel();
        list->text = box.GetWindowText();
    }
    const std::pair<int, bool*> checks[] = {{m_ids.unitDefault, &view.unitDefault},
                                            {m_ids.prefixDefault, &view.prefixDefault},
                                            {m_ids.combined, &view.combined}};
    for (const auto& [id, checked] : checks) {
        if (id != 0 && m_changedControls.contains(id)) {
            *checked = ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
        }
    }
    if (m_changedControls.contains(m_ids.value)) view.valueText = GetDlgItemText(m_ids.value);
    if (m_changedControls.contains(m_ids.definition)) {
        view.definition = GetDlgItemText(m_ids.definition);
    }
    m_changedControls.clear();
    m_shown = view;
}

// Writes what differs from what the controls show, so that a box the user is
// typing in keeps its text and caret. The first write, over the controls as
// the template made them, writes everything.
void CUnitEditorDialog::WriteView() {
    const EditorView& view = m_model.View();
    const EditorView* shown = m_shownValid ? &m_shown : nullptr;
    const auto was = [shown](auto member) { return shown ? &(shown->*member) : nullptr; };
    WriteCombo(m_ids.category, view.category, was(&EditorView::category));
    WriteCombo(m_ids.unit, view.unit, was(&EditorView::unit));
    WriteCombo(m_ids.prefix, view.prefix, was(&EditorView::prefix));
    WriteCombo(m_ids.referenceUnit, view.refUnit, was(&EditorView::refUnit));
    WriteCombo(m_ids.referencePrefix, view.refPrefix, was(&EditorView::refPrefix));
    WriteCombo(m_ids.firstCategory, view.firstCategory, was(&EditorView::firstCategory));
    WriteCombo(m_ids.secondCategory, view.secondCategory, was(&EditorView::secondCategory));
    WriteCheck(m_ids.unitDefault, view.unitDefault, was(&EditorView::unitDefault));
    WriteEnabled(m_ids.unitDefault, view.unitDefaultEnabled, was(&EditorView::unitDefaultEnabled));
    WriteCheck(m_ids.prefixDefault, view.prefixDefault, was(&EditorView::prefixDefault));
    WriteEnabled(m_ids.prefixDefault, view.prefixDefaultEnabled,
                 was(&EditorView::prefixDefaultEnabled));
    WriteCheck(m_ids.combined, view.combined, was(&EditorView::combined));
    WriteEnabled(m_ids.combined, view.combinedEnabled, was(&EditorView::combinedEnabled));
    WriteText(m_ids.value, view.valueText, was(&EditorView::valueText));
    WriteEnabled(m_ids.value, view.valueEnabled, was(&EditorView::valueEnabled));
    WriteText(m_ids.label, view.label, was(&EditorView::label));
    WriteText(m_ids.definition, view.definition, was(&EditorView::definition));
    WriteEnabled(m_ids.definition, view.definitionEnabled, was(&EditorView::definitionEnabled));
    WriteEnabled(m_ids.addModify, view.addModifyEnabled, was(&EditorView::addModifyEnabled));
    WriteEnabled(m_ids.insert, view.insertEnabled, was(&EditorView::insertEnabled));
    WriteEnabled(m_ids.deleteUnit, view.deleteUnitEnabled, was(&EditorView::deleteUnitEnabled));
    WriteEnabled(m_ids.deletePrefix, view.deletePrefixEnabled,
                 was(&EditorView::deletePrefixEnabled));
    m_shown = view;
    m_shownValid = true;
}

void CUnitEditorDialog::WriteCombo(int id, const ComboState& state, const ComboState* shown) {
    if (id == 0) return;
    CComboBox box;
    box.Attach(::GetDlgItem(m_hWnd, id));
    const bool refill = !shown || shown->items != state.items;
    if (refill) {
        box.ResetContent();
        for (const std::string& item : state.items) box.AddString(item);
    }
    // A refilled list selects nothing; a selection shows its entry's text.
    std::string textNow;
    if ((refill ? -1 : shown->selection) != state.selection) {
        box.SetCurSel(state.selection);
        if (state.selection >= 0) textNow = state.items[static_cast<std::size_t>(state.selection)];
    } else {
        textNow = refill ? box.GetWindowText() : shown->text;
    }
    if (textNow != state.text) box.SetWindowText(state.text);
    WriteEnabled(id, state.enabled, shown ? &shown->enabled : nullptr);
}

void CUnitEditorDialog::WriteCheck(int id, bool checked, const bool* shown) {
    if (id == 0 || (shown && *shown == checked)) return;
    ::CheckDlgButton(m_hWnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CUnitEditorDialog::WriteText(int id, const std::string& text, const std::string* shown) {
    if (id == 0 || (shown && *shown == text)) return;
    if (GetDlgItemText(id) != text) SetDlgItemText(id, text);
}

void CUnitEditorDialog::WriteEnabled(int id, bool enabled, const bool* shown) {
    if (id == 0 || (shown && *shown == enabled)) return;
    GetDlgItem(id).EnableWindow(enabled);
}
