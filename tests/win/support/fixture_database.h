#pragma once
// Small unit databases built in code, and their files.

#include <string>

#include "store/unit_database.h"

CategoryNode& AddCategory(UnitDatabase& db, const std::string& name, bool isBasic = true);
UnitNode& AddUnit(UnitDatabase& db, CategoryNode& category, const std::string& name,
                  bool isDefault = false);
VariantNode& AddVariant(UnitDatabase& db, UnitNode& unit, const std::string& name,
                        bool isDefault = false);

// Writes db's file image to path, bypassing the writer's refusal to write
// "data.qvx" (fixtures are the factory file). True on success.
bool WriteDatabaseFile(const UnitDatabase& db, const std::string& path);
