#pragma once
// Which way round a compound category's plain units measure their rate: a
// speed's plain units are lengths per time, so a time per length unit of the
// same category converts to and from them through the reciprocal. The first
// combined unit in list order says which way (the unit the category's info
// line names); when it has variants, its default variant does.

#include "store/unit_database.h"

namespace quillon {

enum class OrientationStatus {
    Established,
    NoCombinedUnit,    // no unit of the category is combined
    NoDefaultVariant,  // the first combined unit has variants, none of them the default
    MissingCategory,   // it names a component category that no category bears
};

struct CompoundOrientation {
    OrientationStatus status = OrientationStatus::NoCombinedUnit;
    // The first combined unit, and its default variant when it has variants.
    const UnitNode* unit = nullptr;
    const VariantNode* variant = nullptr;
    // The component categories, both set only when Established: one plain unit
    // of the category is then one default unit of first per one of second.
    const CategoryNode* first = nullptr;
    const CategoryNode* second = nullptr;
};

CompoundOrientation FindOrientation(const UnitDatabase& db, const CategoryNode& category);

// How a combined unit's component categories stand to the orientation.
enum class RateOrder {
    Same,        // first per second, as the plain units
    Reciprocal,  // second per first
    Neither,     // other categories, a missing one, or no orientation at all
};

// first and second are the categories a combined unit names (null when none
// bears the name). A category per itself counts as the same order.
RateOrder OrderAgainst(const CompoundOrientation& orientation, const CategoryNode* first,
                       const CategoryNode* second);

}  // namespace quillon
