#pragma once
// The Windows tests' way of using the shared test database builder
// (tests/support/test_database.h): a unit refers to itself unless a test sets
// its relation, and the default flag is the only other thing most tests set.

#include <string>

#include "store/unit_database.h"
#include "tests/support/test_database.h"

using test_database::AddCategory;
using test_database::WriteDatabaseFile;

inline UnitNode& AddUnit(UnitDatabase& db, CategoryNode& category, const std::string& name,
                         bool isDefault = false) {
    return test_database::AddUnit(db, category, name,
                                  test_database::Equals(1.0, name, "", isDefault));
}

inline VariantNode& AddVariant(UnitDatabase& db, UnitNode& unit, const std::string& name,
                               bool isDefault = false) {
    return test_database::AddVariant(db, unit, name, test_database::Equals(1.0, "", "", isDefault));
}
