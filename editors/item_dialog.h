#pragma once
// CItem: "Add/Modify/Delete Units - Quillon Unit Converter" (dialog 149), the
// editor of categories, units and prefixes/derivations.

#include "editors/unit_editor_dialog.h"

class CItem : public CUnitEditorDialog {
   public:
    CItem(quillon::UnitDatabase& db, quillon::EditorState& state, int handedCategory,
          CWnd* parent = nullptr);
};
