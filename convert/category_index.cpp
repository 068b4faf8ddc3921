#include "convert/category_index.h"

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
    : category_(category), units_(UnitNames(category)), variants_(category.units.size()) {}

std::span<const int32_t> CategoryIndex::UnitsNamed(std::string_view name) const {
    return units_.Find(name);
}

std::span<const int32_t> CategoryIndex::VariantsNamed(int32_t unitPosition,
                                                      std::string_view name) const {
    std::unique_ptr<NameTable>& table = variants_.at(unitPosition);
    if (!table) table = std::make_unique<NameTable>(VariantNames(*category_.units[unitPosition]));
    return table->Find(name);
}

const CategoryIndex& ConversionCache::IndexOf(const CategoryNode& category) {
    for (const auto& index : indexes_) {
        if (&index->category() == &category) return *index;
    }
    indexes_.push_back(std::make_unique<CategoryIndex>(category));
    return *indexes_.back();
}
