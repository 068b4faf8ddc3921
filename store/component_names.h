#pragma once
// Which node carries a combined unit's component category names, and the
// category a component name stands for.

#include <string>

#include "store/unit_database.h"

namespace quillon {

// The first and second component category names, or both null when the
// carrier is missing.
struct ComponentNames {
    const std::string* first = nullptr;
    const std::string* second = nullptr;
};

// The first category called name (null when there is none).
CategoryNode* CategoryNamed(const UnitDatabase& db, const std::string& name);

// A unit without variants carries its own names; a unit with variants leaves
// them to the variant in question (the selected one, or the default one for
// the category summary), and carries none when that variant is missing.
ComponentNames ComponentNamesOf(const UnitNode* unit, const VariantNode* variant);

// The unit's default variant as the category summary finds it: the last one
// flagged (null when none is).
const VariantNode* LastDefaultVariant(const UnitNode& unit);

}  // namespace quillon
