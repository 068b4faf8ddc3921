#pragma once

namespace quillon {

// The editor state that outlives a dialog: one set for the whole program,
// shared by the unit editor and the compound unit editor.

// Which item the "Definition for" group shows and edits.
enum class DefinitionTarget { None, Category, Unit, Prefix };

// List positions of the category, unit and prefix lists as the last handler
// that changed them left them; -1 when the list had no selection.
struct SavedSelection {
    int category = -1;
    int unit = -1;
    int prefix = -1;
};

struct EditorState {
    SavedSelection saved;
    DefinitionTarget target = DefinitionTarget::None;
};

}  // namespace quillon
