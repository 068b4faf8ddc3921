/*
 * Builds the compound unit editor by handing the shared editor dialog its own template, its
 * control ids and the compound rules; all its behaviour then comes from CUnitEditorDialog.
 */
#include "editors/compound_dialog.h"

#include "resources/resource.h"

using namespace quillon;

namespace {

// Ties each role the editor logic knows to one control of this dialog, including the combined box
// and the two component category lists.
const EditorControlIds kCompoundControls{
    .category = IDC_EDITOR_CATEGORY,
    .unit = IDC_COMPOUND_UNIT,
    .prefix = IDC_COMPOUND_PREFIX,
    .unitDefault = IDC_COMPOUND_UNIT_DEFAULT,
    .prefixDefault = IDC_COMPOUND_PREFIX_DEFAULT,
    .deleteCategory = IDC_EDITOR_DELETE_CATEGORY,
    .deleteUnit = IDC_COMPOUND_DELETE_UNIT,
    .deletePrefix = IDC_COMPOUND_DELETE_PREFIX,
    .value = IDC_COMPOUND_VALUE,
    .referenceUnit = IDC_COMPOUND_REF_UNIT,
    .referencePrefix = IDC_COMPOUND_REF_PREFIX,
    .firstCategory = IDC_COMPOUND_FIRST_CATEGORY,
    .secondCategory = IDC_COMPOUND_SECOND_CATEGORY,
    .combined = IDC_COMPOUND_COMBINED,
    .label = IDC_EDITOR_DEFINITION_LABEL,
    .definition = IDC_EDITOR_DEFINITION,
    .addModify = IDC_EDITOR_ADD_MODIFY,
    .insert = IDC_EDITOR_INSERT,
};

}  // namespace

CaddC::CaddC(UnitDatabase& db, EditorState& state, int handedCategory, CWnd* parent)
    : CUnitEditorDialog(IDD_COMPOUND_EDITOR, kCompoundControls, kCompoundEditorRules, db, state,
                        handedCategory, parent) {}
