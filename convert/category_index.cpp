/*
 * Keeps per-category lookup state for unit walks. Unit names are found by a linear scan into a
 * reused buffer for the first kScansBeforeTable calls, then through one NameTable built on the
 * next call. Each unit's variant table is built on its first lookup and kept. States are numbered
 * from per-unit offsets, and each state's mark holds the number of the walk that last reached it,
 * so a new walk needs no clearing. ConversionCache owns one index per category, matched by
 * address.
 */
#include "convert/category_index.h"

#include <algorithm>

namespace quillon {

namespace {

std::vector<std::string_view> UnitNames(const CategoryNode& category) {
    std::vector<std::string_view> names;
    names.reserve(category.units.size());
    for (const auto& unit : category.units) names.emplace_back(unit->name);
    return names;
}

std::vector<std::string_view> VariantNames(const UnitNode& unit) {
    std::vector<std::string_view> names;
    names.reserve(unit.variants.size());
    for (const auto& variant : unit.variants) names.emplace_back(variant->name);
    return names;
}

}  // namespace

CategoryIndex::CategoryIndex(const CategoryNode& category)
    : category_(category), variants_(category.units.size()) {
    firstState_.reserve(category.units.size());
    int32_t states = 0;
    for (const auto& unit : category.units) {
        firstState_.push_back(states);
        // A unit without variants still takes one state. Units with 0, 3 and 2 variants give
        // firstState_ 0, 1, 4 and 6 states in all, so StateNumber(1, 2) is 3.
        states += unit->variants.empty() ? 1 : unit->variantCount();
    }
    visits_.assign(states, 0);
}

std::span<const int32_t> CategoryIndex::UnitsNamed(std::string_view name) const {
    if (!units_ && scans_ < kScansBeforeTable) {
        ++scans_;
        scanned_.clear();
        const auto& units = category_.units;
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (units[i]->name == name) scanned_.push_back(static_cast<int32_t>(i));
        }
        // The span views scanned_, which the next scan clears and refills.
        return scanned_;
    }
    if (!units_) units_.emplace(UnitNames(category_));
    return units_->Find(name);
}

std::span<const int32_t> CategoryIndex::VariantsNamed(int32_t unitPosition,
                                                      std::string_view name) const {
    std::unique_ptr<NameTable>& table = variants_.at(unitPosition);
    if (!table) table = std::make_unique<NameTable>(VariantNames(*category_.units[unitPosition]));
    return table->Find(name);
}

int32_t CategoryIndex::PositionOf(const UnitNode& unit) const {
    // Ids equal positions in a well-kept store; search only when they do not.
    const auto& units = category_.units;
    // The id is tried first as a position, and comparing addresses confirms it before the linear
    // search is skipped.
    if (unit.id >= 0 && unit.id < category_.unitCount() && units[unit.id].get() == &unit) {
        return unit.id;
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i].get() == &unit) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t CategoryIndex::PositionOf(const UnitNode& unit, const VariantNode& variant) {
    const auto& variants = unit.variants;
    if (variant.id >= 0 && variant.id < unit.variantCount() &&
        variants[variant.id].get() == &variant) {
        return variant.id;
    }
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (variants[i].get() == &variant) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t CategoryIndex::StateNumber(int32_t unitPosition, int32_t variantPosition) const {
    return firstState_.at(unitPosition) + (variantPosition < 0 ? 0 : variantPosition);
}

void CategoryIndex::StartWalk() const {
    if (++walk_ == 0) {  // the counter wrapped: old marks could look current
        std::fill(visits_.begin(), visits_.end(), 0);
        walk_ = 1;
    }
}

bool CategoryIndex::Visit(int32_t state) const {
    // A mark equal to the current walk number means this walk has already reached the state.
    if (visits_.at(state) == walk_) return false;
    visits_[state] = walk_;
    return true;
}

const CategoryIndex& ConversionCache::IndexOf(const CategoryNode& category) {
    for (const auto& index : indexes_) {
        if (&index->category() == &category) return *index;
    }
    indexes_.push_back(std::make_unique<CategoryIndex>(category));
    return *indexes_.back();
}

}  // namespace quillon
