#pragma once
// The Windows tests' way of using the shared test database builder
// (tests/support/test_database.h): a unit refers to itself unless a test sets
// its relation, and the default flag is the only other thing most tests set.

#include <string>

#include "store/unit_database.h"
#include "tests/support/test_database.h"

using quillon::test_database::AddCategory;
using quillon::test_database::WriteDatabaseFile;

inline quillon::UnitNode& AddUnit(quillon::UnitDatabase& db, quillon::CategoryNode& category,
                                  const std::string& name, bool isDefault = false) {
    return quillon::test_database::AddUnit(
        db, category, name, quillon::test_database::Equals(1.0, name, "", isDefault));
}

inline quillon::VariantNode& AddVariant(quillon::UnitDatabase& db, quillon::UnitNode& unit,
                                        const std::string& name, bool isDefault = false) {
    return quillon::test_database::AddVariant(
        db, unit, name, quillon::test_database::Equals(1.0, "", "", isDefault));
}
