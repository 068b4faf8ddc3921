#pragma once
// "Add New Item" > "Simple" and "Compound": the main window opens the unit
// editor or the compound unit editor on its current category, and shows the
// database as the editor left it when it closes.

#include "editors/editor_state.h"

class MainWindowCommands;

// The help topic of both editors (F1 in them).
inline constexpr const char* kEditorHelpTopic = "Add_Modify_Delete Unit.htm";

enum class EditorKind { kSimple, kCompound };

// The program's one editor state, kept between the editors' runs and shared
// by both of them.
quillon::EditorState& ProgramEditorState();

// Hands the editor the category list's current position, runs it modally,
// then reads the current file again and reloads the main window's lists.
void OpenEditor(MainWindowCommands& window, EditorKind kind, quillon::EditorState& state);

// The two menu commands (32777 and 32778); false when id is neither.
bool RunEditorCommand(MainWindowCommands& window, int id);
