/*
 * Builds the unit editor dialog by handing the base dialog its template, this editor's control
 * identifiers and the unit editor rules, together with the database, the shared editor state and
 * the category passed in.
 */
#include "editors/item_dialog.h"

#include "resources/resource.h"

using namespace quillon;

namespace {

// The first-category, second-category and combined controls belong only to the compound editor, so
// their identifiers are zero here.
const EditorControlIds kItemControls{
    .category = IDC_EDITOR_CATEGORY,
    .unit = IDC_EDITOR_UNIT,
    .prefix = IDC_EDITOR_PREFIX,
    .unitDefault = IDC_EDITOR_UNIT_DEFAULT,
    .prefixDefault = IDC_EDITOR_PREFIX_DEFAULT,
    .deleteCategory = IDC_EDITOR_DELETE_CATEGORY,
    .deleteUnit = IDC_EDITOR_DELETE_UNIT,
    .deletePrefix = IDC_EDITOR_DELETE_PREFIX,
    .value = IDC_EDITOR_VALUE,
    .referenceUnit = IDC_EDITOR_REF_UNIT,
    .referencePrefix = IDC_EDITOR_REF_PREFIX,
    .firstCategory = 0,
    .secondCategory = 0,
    .combined = 0,
    .label = IDC_EDITOR_DEFINITION_LABEL,
    .definition = IDC_EDITOR_DEFINITION,
    .addModify = IDC_EDITOR_ADD_MODIFY,
    .insert = IDC_EDITOR_INSERT,
};

}  // namespace

CItem::CItem(UnitDatabase& db, EditorState& state, int handedCategory, CWnd* parent)
    : CUnitEditorDialog(IDD_UNIT_EDITOR, kItemControls, kUnitEditorRules, db, state, handedCategory,
                        parent) {}
