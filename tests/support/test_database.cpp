/*
 * Builds test databases through the store's own append functions and writes them to disk. Each Add
 * helper appends a node and throws if the store gives back null. It then copies the owning nodes'
 * names into the new node and applies a Relation that sets the factor, reference names, default
 * flag and optional definition. AddNonFiniteLength makes a Length category whose units and
 * variants include NaN and infinite factors and a unit that refers to one of them.
 * WriteDatabaseFile serialises the database with DatabaseImage and writes the bytes in binary
 * mode.
 */
#include "tests/support/test_database.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

#include "store/qvx_file.h"

namespace quillon {

namespace test_database {

namespace {

// Turns a null result from the store's append into an exception, so the callers can return a
// reference.
template <typename Node>
Node& Made(Node* node) {
    if (!node) throw std::runtime_error("the store could not make a node");
    return *node;
}

template <typename Node>
void Relate(Node& node, const Relation& relation) {
    node.factor = relation.factor;
    node.refUnitName = relation.refUnit;
    node.refVariantName = relation.refVariant;
    node.isDefault = relation.isDefault ? 1 : 0;
    // When the relation carries no definition, the node keeps the one it was made with.
    if (relation.definition) node.definition = relation.definition;
}

}  // namespace

// The Relation made here never carries a definition.
Relation Equals(double factor, const std::string& refUnit, const std::string& refVariant,
                bool isDefault) {
    return {factor, refUnit, refVariant, isDefault, std::nullopt};
}

CategoryNode& AddCategory(UnitDatabase& db, const std::string& name, bool isBasic,
                          const std::optional<std::string>& definition) {
    CategoryNode& category = Made(AppendCategory(db));
    category.name = name;
    category.isBasic = isBasic ? 1 : 0;
    if (definition) category.definition = definition;
    return category;
}

UnitNode& AddUnit(UnitDatabase& db, CategoryNode& category, const std::string& name,
                  const Relation& relation) {
    UnitNode& unit = Made(AppendUnit(db, category));
    // The owner's name is copied when the node is created, so setting a name on the category or
    // unit later leaves the names already copied here as they are.
    unit.categoryName = category.name;
    unit.name = name;
    Relate(unit, relation);
    return unit;
}

VariantNode& AddVariant(UnitDatabase& db, UnitNode& unit, const std::string& name,
                        const Relation& relation) {
    VariantNode& variant = Made(AppendVariant(db, unit));
    variant.categoryName = unit.categoryName;
    variant.unitName = unit.name;
    variant.name = name;
    Relate(variant, relation);
    return variant;
}

void MakeCombined(UnitNode& unit, const std::string& first, const std::string& second) {
    unit.isPlain = 0;
    unit.firstCategoryName = first;
    unit.secondCategoryName = second;
}

void MakeCombined(VariantNode& variant, const std::string& first, const std::string& second) {
    variant.isPlain = 0;
    variant.firstCategoryName = first;
    variant.secondCategoryName = second;
}

// Besides plain metre and inch, the list holds a NaN factor, an infinite factor and a unit defined
// through the NaN one. It also holds a gauge unit whose default variant is finite and whose other
// variant is NaN.
CategoryNode& AddNonFiniteLength(UnitDatabase& db) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CategoryNode& length = AddCategory(db, "Length");
    AddUnit(db, length, "metre", Equals(1.0, "metre", "", true));
    AddUnit(db, length, "inch", Equals(0.0254, "metre"));
    AddUnit(db, length, "broken", Equals(nan, "metre"));
    AddUnit(db, length, "endless", Equals(std::numeric_limits<double>::infinity(), "metre"));
    AddUnit(db, length, "via broken", Equals(2.0, "broken"));
    UnitNode& gauge = AddUnit(db, length, "gauge");
    AddVariant(db, gauge, "fine", Equals(0.5, "metre", "", true));
    AddVariant(db, gauge, "lost", Equals(nan, "metre"));
    return length;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close result is checked as well as the write count, so true needs a full write and a
    // clean close.
    return std::fclose(file) == 0 && written;
}

bool WriteDatabaseFile(const UnitDatabase& db, const std::string& path) {
    return WriteFileBytes(path, DatabaseImage(db));
}

}  // namespace test_database

}  // namespace quillon
