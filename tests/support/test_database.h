#pragma once
// Small unit databases built in code, and their files: the one builder the
// native tests, the Windows tests, the fuzzer's seeds and the benchmarks use.
// Portable C++ (no <windows.h>, no test framework).

#include <optional>
#include <string>

#include "store/unit_database.h"

namespace quillon {

namespace test_database {

// How a unit or variant stands: one of it equals factor refUnit (refVariant);
// the default of its list when isDefault. Fields left out keep a fresh node's
// values (the definition stays absent unless given).
struct Relation {
    double factor = 1.0;
    std::string refUnit;
    std::string refVariant;
    bool isDefault = false;
    std::optional<std::string> definition;
};

// One of it equals factor refUnit (refVariant); the default of its list when
// isDefault; no definition.
Relation Equals(double factor, const std::string& refUnit, const std::string& refVariant = "",
                bool isDefault = false);

// Each appends a node through the store, as the program does (ids are
// positions), names it and links it to its owner by name. They throw
// std::runtime_error when the store cannot make the node.
CategoryNode& AddCategory(UnitDatabase& db, const std::string& name, bool isBasic = true,
                          const std::optional<std::string>& definition = std::nullopt);
UnitNode& AddUnit(UnitDatabase& db, CategoryNode& category, const std::string& name,
                  const Relation& relation = {});
VariantNode& AddVariant(UnitDatabase& db, UnitNode& unit, const std::string& name,
                        const Relation& relation = {});

// A combined unit or variant of a compound category: first per second.
void MakeCombined(UnitNode& unit, const std::string& first, const std::string& second);
void MakeCombined(VariantNode& variant, const std::string& first, const std::string& second);

// Factors that are not numbers, as a damaged or hand-made file can hold them.
// Length: metre (default); inch (0.0254 metre); broken (NaN metre); endless
// (infinitely many metres); via broken (2 broken); gauge with the variants
// fine (0.5 metre, default) and lost (NaN metre).
CategoryNode& AddNonFiniteLength(UnitDatabase& db);

// Writes bytes to path, replacing it. True when every byte and the close went well.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// Writes db's file image to path directly, without the writer's refusal to
// replace "data.qvx" (a fixture often is the factory file). True on success.
bool WriteDatabaseFile(const UnitDatabase& db, const std::string& path);

}  // namespace test_database

}  // namespace quillon
