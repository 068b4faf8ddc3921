#pragma once
// Name lookups over one category: its units by name, and the variants of each
// of its units by name, each in list order. A walk step then costs a hash
// lookup instead of a scan of the unit list (after the first few steps).
//
// The index holds views of the names in the store, so it is valid only while
// the category's lists and names stay as they were when it was built.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/name_table.h"
#include "store/unit_database.h"

namespace quillon {

class CategoryIndex {
   public:
    explicit CategoryIndex(const CategoryNode& category);
    CategoryIndex(const CategoryIndex&) = delete;
    CategoryIndex& operator=(const CategoryIndex&) = delete;

    const CategoryNode& category() const { return category_; }

    // Positions in the unit list of every unit with this name; valid until the
    // next call.
    std::span<const int32_t> UnitsNamed(std::string_view name) const;
    // Positions in that unit's variant list of every variant with this name.
    std::span<const int32_t> VariantsNamed(int32_t unitPosition, std::string_view name) const;

    // Position of a unit of this category in its list, of a variant in its
    // unit's list; -1 when it is not there.
    int32_t PositionOf(const UnitNode& unit) const;
    static int32_t PositionOf(const UnitNode& unit, const VariantNode& variant);

    // The states a walk can be in, numbered densely: a unit without variants
    // (variantPosition -1), or one variant of a unit.
    int32_t StateNumber(int32_t unitPosition, int32_t variantPosition) const;
    // Marks kept per state so that a walk notices the first time it comes back
    // to a state. StartWalk forgets the marks of the walk before.
    void StartWalk() const;
    // Marks the state for the walk in progress; false when it was marked already.
    bool Visit(int32_t state) const;

   private:
    // The first few unit lookups scan the list; later ones use a table of
    // every name, built then. A conversion or two over a category of 100,000
    // units (one line of a filtered results list) so costs a few scans rather
    // than a table of every name.
    static constexpr int kScansBeforeTable = 8;

    const CategoryNode& category_;
    mutable std::optional<NameTable> units_;
    mutable int scans_ = 0;
    mutable std::vector<int32_t> scanned_;
    std::vector<int32_t> firstState_;       // per unit position
    mutable std::vector<uint32_t> visits_;  // per state: the walk that last reached it
    mutable uint32_t walk_ = 0;
    // Built for a unit the first time its variants are looked up: most walks
    // touch only a few units, and a results list reuses what one walk built.
    mutable std::vector<std::unique_ptr<NameTable>> variants_;
};

// Indexes reused over a run of conversions during which the store does not
// change (one rebuild of the results list, say). A Convert call without a cache
// indexes afresh, so that whatever editors did before it is seen.
class ConversionCache {
   public:
    ConversionCache() = default;
    ConversionCache(const ConversionCache&) = delete;
    ConversionCache& operator=(const ConversionCache&) = delete;

    const CategoryIndex& IndexOf(const CategoryNode& category);
    // Drops every index. A conversion does this after it has shown a message,
    // since the user may change the store while a message box is open.
    void Clear() { indexes_.clear(); }

   private:
    std::vector<std::unique_ptr<CategoryIndex>> indexes_;
};

}  // namespace quillon
