// The factory "data.qvx" built from resources/data: what it holds, and every
// "Equal to" relation leads to its category's default. Its conversions are
// checked in factory_conversions_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "store/qvx_file.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

#ifndef HELP_SOURCE_DIR
#error "HELP_SOURCE_DIR names the help sources"
#endif

namespace {

// Linear search by exact name that returns the first match, or null when no unit has that name; a
// later unit with a duplicate name is never found.
const UnitNode* UnitNamed(const CategoryNode& category, const std::string& name) {
    for (const auto& unit : category.units) {
        if (unit->name == name) return unit.get();
    }
    return nullptr;
}

// Same search over a unit's variants: the first variant with the exact name, or null.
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

    // When a variant is chosen, its factor and relation are used, not the unit's; the unit's own
    // relation is used only for a unit without variants.
    double Factor() const { return variant ? variant->factor : unit->factor; }
    const std::string& RefUnit() const {
        return variant ? variant->refUnitName : unit->refUnitName;
    }
    const std::string& RefVariant() const {
        return variant ? variant->refVariantName : unit->refVariantName;
    }
    // A variant is the default only when its unit is also the category default.
    bool IsDefault() const { return unit->isDefault && (!variant || variant->isDefault); }
};

// Follows the relations from start; the product of the factors on the way to
// the default, or a failure naming the broken link.
::testing::AssertionResult ReachesDefault(const CategoryNode& category, Step step,
                                          double& product) {
    // The starting factor counts before the first hop, so the product covers every link, including
    // the factor of 1 on the default itself.
    product = step.Factor();
    // The limit of eight hops per unit stands in for cycle detection. For example, with 5 units
    // the loop runs hops 0 to 40 (41 hops), and a chain still unfinished after that counts as a
    // circle.
    for (std::size_t hops = 0; hops <= category.units.size() * 8; ++hops) {
        const UnitNode* next = UnitNamed(category, step.RefUnit());
        if (next == nullptr) {
            return ::testing::AssertionFailure() << "no unit named " << step.RefUnit();
        }
        const VariantNode* variant = nullptr;
        // A unit with variants must be reached through a named variant. A unit without variants
        // must be referenced with an empty variant name.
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
            // On reaching the default, the default must relate to itself with factor 1 and its own
            // unit and variant names. That self-relation is what closes every chain.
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
    // FACTORY_DATABASE_PATH comes from the build; every test here fails at once if the read does
    // not return 1.
    void SetUp() override { ASSERT_EQ(ReadDatabase(db, std::string(FACTORY_DATABASE_PATH)), 1); }
    const CategoryNode& Category(const std::string& name) const {
        // The category is found by name, then by its id, and the result is dereferenced directly.
        // The name must be one the factory database holds.
        return *FindCategory(db, FindCategoryIdByName(db, name));
    }
    UnitDatabase db;
};

TEST_F(FactoryDatabase, CoversEverydayAndTechnicalCategoriesInAlphabeticalOrder) {
    int simple = 0;
    int compound = 0;
    // isBasic splits the categories into simple and compound; the counts are lower bounds only.
    for (const auto& category : db.categories) (category->isBasic ? simple : compound) += 1;
    EXPECT_GE(simple, 40);
    EXPECT_GE(compound, 10);

    const std::vector<std::string> names = store_test::CategoryNames(db);
    for (const char* expected : {"Length",
                                 "Area",
                                 "Volume",
                                 "Mass",
                                 "Time",
                                 "Speed",
                                 "Acceleration",
                                 "Temperature",
                                 "Pressure",
                                 "Energy",
                                 "Power",
                                 "Force",
                                 "Torque",
                                 "Angle",
                                 "Frequency",
                                 "Data storage",
                                 "Data rate",
                                 "Density",
                                 "Flow rate",
                                 "Fuel consumption",
                                 "Fuel economy",
                                 "Electric current",
                                 "Voltage",
                                 "Magnetic flux density",
                                 "Radioactivity",
                                 "Equivalent dose",
                                 "Illuminance",
                                 "Dynamic viscosity",
                                 "Mass concentration",
                                 "Absorbed dose rate",
                                 "Angular acceleration",
                                 "Count",
                                 "Current density",
                                 "Electric dipole moment",
                                 "Electrical conductivity",
                                 "Electrical resistivity",
                                 "Energy density",
                                 "Heat capacity and entropy",
                                 "Heat transfer coefficient (U-value)",
                                 "Momentum and impulse",
                                 "Thermal insulance (R-value)",
                                 "Thermal resistance",
                                 "Thermal resistivity",
                                 "Radiant exposure (energy per area)",
                                 "Specific fuel consumption",
                                 "Wavenumber"}) {
        // Each listed category must be present; the list does not limit which others may exist.
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    // A long drop-down list is found by its first letters.
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // The names are compared case-folded and strictly less than the previous name. Two names that
    // differ only in letter case therefore also fail, as do exact duplicates.
    for (std::size_t i = 1; i < names.size(); ++i) {
        EXPECT_LT(lower(names[i - 1]), lower(names[i])) << "out of order: " << names[i];
    }
}

TEST_F(FactoryDatabase, TemperatureHoldsExactlyTheFiveScales) {
    std::vector<std::string> scales;
    for (const auto& unit : Category("Temperature").units) {
        scales.push_back(unit->name);
        EXPECT_EQ(unit->factor, 1.0) << unit->name;  // the formulas take the value as typed
        EXPECT_TRUE(unit->variants.empty()) << unit->name;
    }
    // The names must match exactly and in the stored order; the degree bytes are spelled as
    // escapes split across literals.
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
        // SCOPED_TRACE adds the category name to every failure below. Each name is at most 40
        // bytes and each definition longer than 10.
        EXPECT_LE(category->name.size(), 40u);
        EXPECT_GT(category->definition.value_or("").size(), 10u) << "no definition";
        int defaults = 0;
        std::set<std::string> names;
        for (const auto& unit : category->units) {
            SCOPED_TRACE(unit->name);
            EXPECT_LE(unit->name.size(), 40u);
            // set::insert reports false on a second unit with the same name within this category.
            EXPECT_TRUE(names.insert(unit->name).second) << "duplicate unit name";
            EXPECT_GT(unit->definition.value_or("").size(), 10u) << "no definition";
            EXPECT_EQ(unit->categoryName, category->name);
            // isDefault is added as a number. The check after the loop needs exactly one default
            // unit per category.
            defaults += unit->isDefault;
            // ReachesDefault needs somewhere to put the product; this test only checks that every
            // chain ends at the default.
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
                EXPECT_GT(variant->definition.value_or("").size(), 10u) << "no definition";
                variantDefaults += variant->isDefault;
                EXPECT_TRUE(ReachesDefault(*category, {unit.get(), variant.get()}, product));
            }
            // Each unit that has variants needs exactly one default variant among them.
            EXPECT_EQ(variantDefaults, 1);
        }
        EXPECT_EQ(defaults, 1);
    }
}

// SI prefixes belong to the units the SI Brochure defines (and, for bits and
// bytes, to IEC 80000-13); a prefixed unit outside them, the millibar or the
// centipoise, says "with the prefix" instead.
TEST_F(FactoryDatabase, SiPrefixesOnlyOnUnitsTheSiDefines) {
    auto cites = [](const std::string& text, const char* source) {
        return text.find(source) != std::string::npos;
    };
    for (const auto& category : db.categories) {
        for (const auto& unit : category->units) {
            const std::string own = unit->definition.value_or("");
            // A unit counts as defined by the SI when its definition cites the SI Brochure but not
            // its 8th edition, or cites IEC 80000-13. Only then may its variants' definitions
            // mention an SI prefix.
            const bool ofTheSi = (cites(own, "SI Brochure") && !cites(own, "8th edition")) ||
                                 cites(own, "IEC 80000-13");
            for (const auto& variant : unit->variants) {
                EXPECT_TRUE(ofTheSi || !cites(variant->definition.value_or(""), "SI prefix"))
                    << category->name << ": " << variant->name << " of " << unit->name;
            }
        }
    }
}

// A help topic's text with every run of blanks and line breaks made one
// blank, so that a phrase can be found across the source's line breaks.
std::string HelpText(const std::string& topic) {
    // HELP_SOURCE_DIR must be defined when compiling, as the #error check near the top enforces.
    const std::string bytes = store_test::ReadBytes(std::string(HELP_SOURCE_DIR) + "/" + topic);
    std::string text;
    for (char c : bytes) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        // Tabs and line breaks become blanks, and a blank after a blank is dropped. For example,
        // "a\n\n b" becomes "a b"; a single leading blank can remain.
        if (c == ' ' && !text.empty() && text.back() == ' ') continue;
        text += c;
    }
    return text;
}

// The help tells how much the factory database holds; the figures follow the
// data.
TEST_F(FactoryDatabase, TheHelpStatesItsCounts) {
    int simple = 0;
    int compound = 0;
    int units = 0;
    int variants = 0;
    for (const auto& category : db.categories) {
        (category->isBasic ? simple : compound) += 1;
        for (const auto& unit : category->units) {
            ++units;
            variants += static_cast<int>(unit->variants.size());
        }
    }
    // The counts are computed from the loaded data, so the help must be updated whenever units or
    // prefixes are added.
    const std::string categories = std::to_string(simple + compound);
    const std::string factory = HelpText("Units and Conversions.htm");
    for (const std::string& phrase :
         {"holds " + categories + " categories in alphabetical order: " + std::to_string(simple) +
              " simple ones",
          "and " + std::to_string(compound) + " compound ones",
          "with " + std::to_string(units) + " units and " + std::to_string(variants) +
              " prefixes"}) {
        // Each phrase must appear word for word once blanks are collapsed; a difference in a
        // single number fails it.
        EXPECT_NE(factory.find(phrase), std::string::npos) << "no \"" << phrase << "\"";
    }
    const std::string news = categories + " categories, " + std::to_string(units) + " units and " +
                             std::to_string(variants) + " prefixes";
    EXPECT_NE(HelpText("What's New.htm").find(news), std::string::npos) << "no \"" << news << "\"";
}

// The symbol in a name is the text in its last, balanced pair of brackets,
// "pound-force per square inch (psi)" gives "psi"; empty when there is none.
std::string SymbolOf(const std::string& name) {
    // Only a name that ends in ')' can have a symbol.
    if (name.empty() || name.back() != ')') return {};
    int depth = 0;
    // The scan walks back from the end, counting closing brackets. In "joule (J/(kg K))", the two
    // ')' raise the depth to 2, the inner '(' brings it to 1 and the outer '(' to 0, which gives
    // "J/(kg K)". When the brackets are unbalanced the result is empty.
    for (std::size_t i = name.size(); i-- > 0;) {
        if (name[i] == ')') ++depth;
        if (name[i] == '(' && --depth == 0) return name.substr(i + 1, name.size() - i - 2);
    }
    return {};
}

// A symbol names one thing in a category: no two units, and no prefixed
// variant of another unit, share one (a unit's default variant repeats the
// unit's own name).
TEST_F(FactoryDatabase, NoTwoUnitsOfACategoryShareASymbol) {
    EXPECT_EQ(SymbolOf("pound-force per square inch (psi)"), "psi");
    EXPECT_EQ(SymbolOf("joule per kilogram kelvin (J/(kg\xB7K))"), "J/(kg\xB7K)");
    EXPECT_EQ(SymbolOf("length per time"), "");
    for (const auto& category : db.categories) {
        std::map<std::string, std::string> owners;
        for (const auto& unit : category->units) {
            // A variant with the same name as its unit is skipped, so that the default variant
            // does not clash with the unit it repeats.
            std::vector<std::string> names{unit->name};
            for (const auto& variant : unit->variants) {
                if (variant->name != unit->name) names.push_back(variant->name);
            }
            for (const std::string& name : names) {
                const std::string symbol = SymbolOf(name);
                if (symbol.empty()) continue;
                // emplace keeps the first owner of a symbol. A later name with the same symbol
                // fails, and the message names both owners.
                const auto [owner, fresh] = owners.emplace(symbol, name);
                EXPECT_TRUE(fresh) << category->name << ": " << name << " and " << owner->second
                                   << " share the symbol " << symbol;
            }
        }
    }
}

// Compound categories combine two simple ones; their plain units convert by
// factors like a simple category's, to a plain default.
TEST_F(FactoryDatabase, CompoundCategoriesCombineSimpleCategories) {
    for (const auto& category : db.categories) {
        if (category->isBasic) continue;
        SCOPED_TRACE(category->name);
        int combined = 0;
        for (const auto& unit : category->units) {
            if (unit->isDefault) {
                // The default unit of a compound category must be plain, so that relations by
                // factor can end at it.
                EXPECT_EQ(unit->isPlain, 1) << unit->name;
            }
            // A unit that is not plain combines two categories and must have no variants.
            if (unit->isPlain) continue;
            ++combined;
            EXPECT_TRUE(unit->variants.empty()) << unit->name;
            for (const std::string* name : {&unit->firstCategoryName, &unit->secondCategoryName}) {
                const CategoryNode* component = FindCategory(db, FindCategoryIdByName(db, *name));
                // ASSERT_NE ends this test at the first component category that cannot be found,
                // so that the next line never dereferences null.
                ASSERT_NE(component, nullptr) << unit->name << " names no category " << *name;
                EXPECT_EQ(component->isBasic, 1) << unit->name << " names " << *name;
            }
        }
        EXPECT_GE(combined, 1);
        // Besides the combined units, a compound category must hold at least one plain unit.
        EXPECT_GT(static_cast<int>(category->units.size()), combined) << "no plain units";
    }
}

}  // namespace
