#pragma once
// CaddC: "Add/Modify/Delete Compound Units - Quillon Unit Converter" (dialog
// 162), the editor of compound categories and their combined units. It runs
// the unit editor's logic with the compound rules and its own controls.

#include "editors/unit_editor_dialog.h"

class CaddC : public CUnitEditorDialog {
   public:
    CaddC(quillon::UnitDatabase& db, quillon::EditorState& state, int handedCategory,
          CWnd* parent = nullptr);
};
