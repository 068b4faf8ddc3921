// The factory "data.qvx" built from resources/data: it reads back, and every
// "Equal to" relation leads to its category's default.

#include <gtest/gtest.h>

#include <set>

#include "store/qvx_file.h"
#include "tests/native/store_test_support.h"

namespace {

const UnitNode* UnitNamed(const CategoryNode& category, const std::string& name) {
    for (const auto& unit : category.units) {
        if (unit->name == name) return unit.get();
    }
    return nullptr;
}

const VariantNode* VariantNamed(const UnitNode& unit, const std::string& name) {
    for (const auto& variant : unit.variants) {
        if (variant->name == name) return variant.get();
    }
    return nullptr;
}

// One unit (or variant of a unit) of a category and the relation it carries.
struct Step {
    const UnitNode* unit;
    const VariantNode* variant;  // null for a unit without variants

    double Factor() const { return variant ? variant->factor : unit->factor; }
    const std::string& RefUnit() const {
        return variant ? variant->refUnitName : unit->refUnitName;
    }
    const std::string& RefVariant() const {
        return variant ? variant->refVariantName : unit->refVariantName;
    }
    bool IsDefault() const { return unit->isDefault && (!variant || variant->isDefault); }
};

// Follows the relations from start; the product of the factors on the way to
// the default, or a failure naming the broken link.
::testing::AssertionResult ReachesDefault(const CategoryNode& category, Step step,
                                          double& product) {
    product = step.Factor();
    for (std::size_t hops = 0; hops <= category.units.size() * 8; ++hops) {
        const UnitNode* next = UnitNamed(category, step.RefUnit());
        if (next == nullptr) {
            return ::testing::AssertionFailure() << "no unit named " << step.RefUnit();
        }
        const VariantNode* variant = nullptr;
        if (!next->variants.empty()) {
            variant = VariantNamed(*next, step.RefVariant());
            if (variant == nullptr) {
                return ::testing::AssertionFailure()
                       << next->name << " has no variant named '" << step.RefVariant() << "'";
            }
        } else if (!step.RefVariant().empty()) {
            return ::testing::AssertionFailure() << next->name << " has no variants";
        }
        step = {next, variant};
        product *= step.Factor();
        if (step.IsDefault()) {
            if (step.Factor() != 1.0 || step.RefUnit() != next->name ||
                (variant && step.RefVariant() != variant->name)) {
                return ::testing::AssertionFailure() << "the default does not relate to itself";
            }
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "the relations go round in a circle";
}

class FactoryDatabase : public ::testing::Test {
   protected:
    void SetUp() override { ASSERT_EQ(ReadDatabase(db, std::string(FACTORY_DATABASE_PATH)), 1); }
    const CategoryNode& Category(const std::string& name) const {
        return *FindCategory(db, FindCategoryIdByName(db, name));
    }
    UnitDatabase db;
};

TEST_F(FactoryDatabase, HoldsTheExpectedCategoriesAndTemperatureScales) {
    EXPECT_EQ(store_test::CategoryNames(db),
              (std::vector<std::string>{"Length", "Mass", "Time", "Temperature", "Speed"}));
    std::vector<std::string> scales;
    for (const auto& unit : Category("Temperature").units) scales.push_back(unit->name);
    EXPECT_EQ(scales, (std::vector<std::string>{"Celsius(\xB0"
                                                "C)",
                                                "Fahrenheit (\xB0"
                                                "F)",
                                                "kelvin (K)", "Rankine (\xB0R)",
                                                "R\xE9"
                                                "aumur (\xB0r)"}));
}

TEST_F(FactoryDatabase, EveryRelationReachesItsCategoryDefault) {
    for (const auto& category : db.categories) {
        SCOPED_TRACE(category->name);
        EXPECT_LE(category->name.size(), 40u);
        int defaults = 0;
        std::set<std::string> names;
        for (const auto& unit : category->units) {
            SCOPED_TRACE(unit->name);
            EXPECT_LE(unit->name.size(), 40u);
            EXPECT_TRUE(names.insert(unit->name).second) << "duplicate unit name";
            EXPECT_GT(unit->definition.value_or("").size(), 10u) << "no definition";
            EXPECT_EQ(unit->categoryName, category->name);
            defaults += unit->isDefault;
            double product = 0;
            if (unit->variants.empty()) {
                EXPECT_TRUE(ReachesDefault(*category, {unit.get(), nullptr}, product));
                continue;
            }
            int variantDefaults = 0;
            for (const auto& variant : unit->variants) {
                SCOPED_TRACE(variant->name);
                EXPECT_LE(variant->name.size(), 40u);
                EXPECT_EQ(variant->unitName, unit->name);
                variantDefaults += variant->isDefault;
                EXPECT_TRUE(ReachesDefault(*category, {unit.get(), variant.get()}, product));
            }
            EXPECT_EQ(variantDefaults, 1);
        }
        EXPECT_EQ(defaults, 1);
    }
}

TEST_F(FactoryDatabase, ChainsMultiplyToTheExactFactors) {
    struct Expected {
        const char* category;
        const char* unit;
        const char* variant;
        double product;
    };
    const Expected expectations[] = {
        {"Length", "mile (mi)", nullptr, 1609.344},
        {"Length", "metre (m)", "kilometre (km)", 1000},
        {"Mass", "ounce (oz)", nullptr, 0.028349523125},
        {"Mass", "gram (g)", "gram (g)", 0.001},
        {"Time", "week (wk)", nullptr, 604800},
        {"Speed", "knot (kn)", nullptr, 1852.0 / 3600.0},
    };
    for (const Expected& e : expectations) {
        SCOPED_TRACE(e.unit);
        const CategoryNode& category = Category(e.category);
        const UnitNode* unit = UnitNamed(category, e.unit);
        ASSERT_NE(unit, nullptr);
        const VariantNode* variant = e.variant ? VariantNamed(*unit, e.variant) : nullptr;
        double product = 0;
        ASSERT_TRUE(ReachesDefault(category, {unit, variant}, product));
        EXPECT_DOUBLE_EQ(product, e.product);
    }
}

TEST_F(FactoryDatabase, SpeedCombinesLengthPerTime) {
    const CategoryNode& speed = Category("Speed");
    EXPECT_EQ(speed.isBasic, 0);
    int combined = 0;
    for (const auto& unit : speed.units) {
        if (unit->isPlain) continue;
        ++combined;
        EXPECT_EQ(unit->firstCategoryName, "Length");
        EXPECT_EQ(unit->secondCategoryName, "Time");
        EXPECT_GE(FindCategoryIdByName(db, unit->firstCategoryName), 0);
        EXPECT_GE(FindCategoryIdByName(db, unit->secondCategoryName), 0);
    }
    EXPECT_GE(combined, 1);
}

}  // namespace
