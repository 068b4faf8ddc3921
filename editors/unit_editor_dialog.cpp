#include "editors/unit_editor_dialog.h"

#include "framework/controls.h"
#include "framework/user_number_format.h"

using namespace quillon;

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
    const LocaleNumberSeparators locale = UserNumberSeparators();
    m_model.SetNumberSeparators({locale.decimal, locale.grouping});
    ReadView();
    handler();
    WriteView();
    m_busy = false;
}

// Where each control of the editor stands in the picture, by role: the lists,
// the boxes with a tick, the texts, and what is only enabled or disabled.
struct CUnitEditorDialog::PictureRoles {
    std::pair<int, ComboState EditorView::*> lists[7];
    // A box's tick and whether the box is enabled.
    std::tuple<int, bool EditorView::*, bool EditorView::*> checks[3];
    // Texts the user can change (the value, the definition) and the label.
    std::pair<int, std::string EditorView::*> texts[3];
    std::pair<int, bool EditorView::*> enabled[6];
};

CUnitEditorDialog::PictureRoles CUnitEditorDialog::Roles() const {
    using V = EditorView;
    return {{{m_ids.category, &V::category},
             {m_ids.unit, &V::unit},
             {m_ids.prefix, &V::prefix},
             {m_ids.referenceUnit, &V::refUnit},
             {m_ids.referencePrefix, &V::refPrefix},
             {m_ids.firstCategory, &V::firstCategory},
             {m_ids.secondCategory, &V::secondCategory}},
            {{m_ids.unitDefault, &V::unitDefault, &V::unitDefaultEnabled},
             {m_ids.prefixDefault, &V::prefixDefault, &V::prefixDefaultEnabled},
             {m_ids.combined, &V::combined, &V::combinedEnabled}},
            {{m_ids.value, &V::valueText},
             {m_ids.definition, &V::definition},
             {m_ids.label, &V::label}},
            {{m_ids.value, &V::valueEnabled},
             {m_ids.definition, &V::definitionEnabled},
             {m_ids.addModify, &V::addModifyEnabled},
             {m_ids.insert, &V::insertEnabled},
             {m_ids.deleteUnit, &V::deleteUnitEnabled},
             {m_ids.deletePrefix, &V::deletePrefixEnabled}}};
}

// What the user changed since the controls last showed the picture: the
// texts and selections of the boxes, the ticks, the value and the definition
// of the controls that notified. Every other control still shows what
// WriteView put there, so it is not read: each message to a control costs a
// round trip through the window hooks, and reading them all made every
// keystroke slow.
void CUnitEditorDialog::ReadView() {
    EditorView& view = m_model.View();
    const PictureRoles roles = Roles();
    const auto changed = [this](int id) { return id != 0 && m_changedControls.contains(id); };
    for (const auto& [id, list] : roles.lists) {
        if (!changed(id)) continue;
        CComboBox box;
        box.Attach(::GetDlgItem(m_hWnd, id));
        (view.*list).selection = box.GetCurSel();
        (view.*list).text = box.GetWindowText();
    }
    for (const auto& [id, checked, enabled] : roles.checks) {
        if (changed(id)) view.*checked = ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
    }
    for (const auto& [id, text] : roles.texts) {
        if (changed(id)) view.*text = GetDlgItemText(id);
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
    const PictureRoles roles = Roles();
    for (const auto& [id, list] : roles.lists) WriteCombo(id, view.*list, was(list));
    for (const auto& [id, checked, enabled] : roles.checks) {
        WriteCheck(id, view.*checked, was(checked));
        WriteEnabled(id, view.*enabled, was(enabled));
    }
    for (const auto& [id, text] : roles.texts) WriteText(id, view.*text, was(text));
    for (const auto& [id, enabled] : roles.enabled) WriteEnabled(id, view.*enabled, was(enabled));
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
    if (shown || GetDlgItemText(id) != text) SetDlgItemText(id, text);
}

void CUnitEditorDialog::WriteEnabled(int id, bool enabled, const bool* shown) {
    if (id == 0 || (shown && *shown == enabled)) return;
    GetDlgItem(id).EnableWindow(enabled);
}
