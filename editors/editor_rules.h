#pragma once
// Where the unit editor and the compound unit editor differ. Both run the same
// logic (UnitEditorModel); these values select its variations.

#include <cstdint>

#include "store/unit_database.h"

namespace quillon {

struct EditorRules {
    // The isBasic value of the categories the editor edits: 1 for the unit
    // editor, 0 for the compound one. Choosing a category of the other kind
    // leaves only the category box usable, and Add/Modify gives the category
    // this kind.
    int32_t editedKind;
    // Box 1070 and the two category lists: units and variants may be combined
    // units, first category per second category.
    bool combinedUnits;
    // The unit-text rule enables and disables the value box as well.
    bool unitTextRuleGovernsValue;
    // Insert into a category of the other (compound) kind checks the
    // category's component names instead of adding units.
    bool insertChecksComponentCategories;
    // A category that Insert could not create is reported.
    bool reportsFailedCategoryInsert;
    // Exit writes the file and reads it back; otherwise it only closes.
    bool exitWritesAndRereads;
};

inline constexpr EditorRules kUnitEditorRules{
    .editedKind = 1,
    .combinedUnits = false,
    .unitTextRuleGovernsValue = true,
    .insertChecksComponentCategories = true,
    .reportsFailedCategoryInsert = false,
    .exitWritesAndRereads = true,
};

inline constexpr EditorRules kCompoundEditorRules{
    .editedKind = 0,
    .combinedUnits = true,
    .unitTextRuleGovernsValue = false,
    .insertChecksComponentCategories = false,
    .reportsFailedCategoryInsert = true,
    .exitWritesAndRereads = false,
};

}  // namespace quillon
