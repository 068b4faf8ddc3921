#include "mainwindow/editor_commands.h"

#include "editors/compound_dialog.h"
#include "editors/item_dialog.h"
#include "mainwindow/help_commands.h"
#include "mainwindow/main_window_commands.h"
#include "mainwindow/main_window_model.h"
#include "resources/resource.h"
#include "store/qvx_file.h"

using namespace quillon;

namespace {

// Runs the editor, then shows the database as it left it. Enter ends an
// editor with IDOK, which skips its Exit steps; the store may then differ from
// the lists the main window shows, so the window is reloaded after either way
// out: from the file, unless the editor holds changes the file could not take,
// which stay in memory for Save As. A file that cannot be read just now leaves
// memory as the editor left it.
void RunEditor(CUnitEditorDialog& editor, MainWindowCommands& window) {
    // The help viewer belongs to the main window, so that it stays open when
    // the editor closes.
    editor.SetHelp([&window](HWND) {
        ShowHelp(window.Window().GetSafeHwnd(),
                 HelpTopicPath(window.StartDirectory(), kEditorHelpTopic));
    });
    const INT_PTR result = editor.DoModal();
    if (result != IDCANCEL && result != IDOK) return;
    UnitDatabase& db = window.Database();
    if (!editor.Model().HasUnwrittenChanges()) ReloadDatabase(db, db.currentPath);
    window.Act([](MainWindowModel& model) { model.ReloadMainWindow(); });
}

}  // namespace

EditorState& ProgramEditorState() {
    static EditorState state;
    return state;
}

void OpenEditor(MainWindowCommands& window, EditorKind kind, EditorState& state) {
    // The category handed to the editor: the one the main window shows.
    const int category = window.Model().Picture().category.Selection();
    UnitDatabase& db = window.Database();
    if (kind == EditorKind::kSimple) {
        CItem editor(db, state, category, &window.Window());
        RunEditor(editor, window);
    } else {
        CaddC editor(db, state, category, &window.Window());
        RunEditor(editor, window);
    }
}

bool RunEditorCommand(MainWindowCommands& window, int id) {
    switch (id) {
        case ID_MAIN_ADD_SIMPLE:
            OpenEditor(window, EditorKind::kSimple, ProgramEditorState());
            return true;
        case ID_MAIN_ADD_COMPOUND:
            OpenEditor(window, EditorKind::kCompound, ProgramEditorState());
            return true;
        default:
            return false;
    }
}
