#pragma once
// The dialog half of both unit editors: it copies what the user changed in
// the controls into the editor's picture (EditorView), runs the handler of
// the editor logic, and shows the picture again. The logic itself is
// UnitEditorModel; CItem and CaddC only say which template and controls they
// have and which rules hold.

#include <windows.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editors/editor_actions.h"
#include "editors/editor_message_boxes.h"
#include "editors/unit_editor_model.h"
#include "framework/dialog.h"

// A dialog's control ids by role; 0 where the dialog has no such control.
struct EditorControlIds {
    int category;
    int unit;
    int prefix;
    int unitDefault;
    int prefixDefault;
    int deleteCategory;
    int deleteUnit;
    int deletePrefix;
    int value;
    int referenceUnit;
    int referencePrefix;
    int firstCategory;
    int secondCategory;
    int combined;
    int label;
    int definition;
    int addModify;
    int insert;
};

class CUnitEditorDialog : public CDialog {
   public:
    // Reloads db from its current file: the editor starts from what the file
    // holds. handedCategory is the category list position of the main window.
    CUnitEditorDialog(UINT templateId, const EditorControlIds& ids,
                      const quillon::EditorRules& rules, quillon::UnitDatabase& db,
                      quillon::EditorState& state, int handedCategory, CWnd* parent = nullptr);

    // What F1 does; it gets the dialog's window.
    void SetHelp(std::function<void(HWND)> showHelp) { m_showHelp = std::move(showHelp); }
    quillon::UnitEditorModel& Model() { return m_model; }

   protected:
    BOOL OnInitDialog() override;
    // "Exit", Escape and the close box.
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Only the value: reading it asks for a number when it holds none.
    void DoDataExchange(DataExchange& exchange) override;

   private:
    using Action = std::pair<quillon::EditorControl, quillon::EditorNotification>;
    std::optional<Action> Translate(int id, int code) const;
    // Runs the logic between reading the controls and showing the result.
    void Run(const std::function<void()>& handler);
    struct PictureRoles;
    PictureRoles Roles() const;
    void ReadView();
    void WriteView();
    // Each writes the new state where it differs from shown (null: the
    // control's state is not known yet, and it is written).
    void WriteCombo(int id, const quillon::ComboState& state, const quillon::ComboState* shown);
    void WriteCheck(int id, bool checked, const bool* shown);
    void WriteText(int id, const std::string& text, const std::string* shown);
    void WriteEnabled(int id, bool enabled, const bool* shown);
    bool IsRole(int id) const;

    const EditorControlIds& m_ids;
    std::vector<std::pair<int, quillon::EditorControl>> m_roles;
    EditorMessageBoxes m_messages;
    quillon::UnitEditorModel m_model;
    int m_handedCategory;
    double m_value = 0.0;
    // While a handler runs, the notifications that come back (from the
    // controls it writes, or from focus returning after a message box) are
    // not the user's and are not handled.
    bool m_busy = false;
    std::function<void(HWND)> m_showHelp;
    // What the controls show: the picture as last written, with what the
    // user changed since read back. Only this dialog writes its controls.
    quillon::EditorView m_shown;
    bool m_shownValid = false;
    // Controls that notified since the picture was last read.
    std::set<int> m_changedControls;
};
