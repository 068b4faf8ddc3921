/*
 * Builds unit databases for tests. Each Add function appends a node through the store and copies
 * its parents' names into it: a unit copies its category's name, and a variant copies its unit's
 * category and name. WriteDatabaseFile stores the bytes that DatabaseImage produces.
 */
#include "tests/win/support/fixture_database.h"

#include <cstdio>
#include <stdexcept>

#include "store/qvx_file.h"

namespace {

template <typename Node>
Node& Made(Node* node) {
    // A null node from the store becomes an exception instead of a null reference.
    if (!node) throw std::runtime_error("the store could not make a node");
    return *node;
}

}  // namespace

CategoryNode& AddCategory(UnitDatabase& db, const std::string& name, bool isBasic) {
    CategoryNode& category = Made(AppendCategory(db));
    category.name = name;
    category.isBasic = isBasic ? 1 : 0;
    return category;
}

UnitNode& AddUnit(UnitDatabase& db, CategoryNode& category, const std::string& name,
                  bool isDefault) {
    UnitNode& unit = Made(AppendUnit(db, category));
    unit.categoryName = category.name;
    unit.name = name;
    unit.isDefault = isDefault ? 1 : 0;
    // A new unit refers to itself until a test sets another reference unit.
    unit.refUnitName = name;
    return unit;
}

VariantNode& AddVariant(UnitDatabase& db, UnitNode& unit, const std::string& name, bool isDefault) {
    VariantNode& variant = Made(AppendVariant(db, unit));
    variant.categoryName = unit.categoryName;
    variant.unitName = unit.name;
    variant.name = name;
    variant.isDefault = isDefault ? 1 : 0;
    return variant;
}

bool WriteDatabaseFile(const UnitDatabase& db, const std::string& path) {
    std::string image = DatabaseImage(db);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    // fclose is checked too, because buffered bytes may fail to reach the file only on close. The
    // result is false if either step fails.
    return std::fclose(file) == 0 && written;
}
