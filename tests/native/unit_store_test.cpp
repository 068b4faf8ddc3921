/*
 * Exercises the in-memory unit store, where a database holds an ordered list of categories, each
 * category a list of units, and each unit a list of variants. Appends and inserts number the nodes
 * in each list by position. Nodes are built through the store_test helpers, then the insert,
 * delete, lookup and name-copying functions are checked against the ids and names the lists hold.
 * One test builds a database's byte image and reads it back, so that stored ids which are not
 * positions can be checked. Each test starts from its own UnitDatabase, so no state passes between
 * tests.
 */
#include <gtest/gtest.h>

#include "store/component_names.h"
#include "store/factory_file.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using store_test::AddCategory;
using store_test::AddUnit;
using store_test::AddVariant;
using store_test::CategoryIds;
using store_test::CategoryNames;
using Names = std::vector<std::string>;
using Ids = std::vector<int32_t>;

// Appending gives ids 0, 1, 2. Inserting before id 1 gives the new node id 1 and moves b and c to
// 2 and 3, so ids still equal positions after the insert.
TEST(UnitStore, AppendNumbersFromZeroAndInsertBeforeRenumbers) {
    UnitDatabase db;
    for (const char* name : {"a", "b", "c"}) AddCategory(db, name);
    EXPECT_EQ(CategoryIds(db), (Ids{0, 1, 2}));
    EXPECT_EQ(db.categoryCount(), 3);

    CategoryNode* inserted = InsertCategoryBefore(db, 1);
    ASSERT_NE(inserted, nullptr);
    inserted->name = "new";
    EXPECT_EQ(inserted->id, 1);
    EXPECT_EQ(CategoryNames(db), (Names{"a", "new", "b", "c"}));
    EXPECT_EQ(CategoryIds(db), (Ids{0, 1, 2, 3}));
    EXPECT_EQ(db.categoryCount(), 4);

    // Inserting before id 0 makes the new node the head of the list, and the four earlier ids 0 to
    // 3 become 1 to 4.
    CategoryNode* head = InsertCategoryBefore(db, 0);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head, db.categories.front().get());
    EXPECT_EQ(CategoryIds(db), (Ids{0, 1, 2, 3, 4}));
}

// InsertUnitFirst also works on an empty category, where the lone unit gets id 0. A second call
// takes id 0 itself and pushes the earlier unit to id 1 at the back of the list.
TEST(UnitStore, InsertFirstMakesHeadAndRenumbers) {
    UnitDatabase db;
    CategoryNode& category = AddCategory(db, "c");
    UnitNode* only = InsertUnitFirst(category);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->id, 0);
    EXPECT_EQ(category.unitCount(), 1);

    only->name = "second";
    UnitNode* first = InsertUnitFirst(category);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 0);
    EXPECT_EQ(only->id, 1);
    EXPECT_EQ(category.units.front().get(), first);
    EXPECT_EQ(category.units.back().get(), only);

    // Variants follow the same rule: with variant x already at id 0, the head insertion takes 0
    // and x moves to 1.
    UnitNode& unit = *only;
    AddVariant(db, unit, "x");
    VariantNode* variant = InsertVariantFirst(unit);
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->id, 0);
    EXPECT_EQ(unit.variants.back()->id, 1);
    EXPECT_EQ(unit.variantCount(), 2);
}

// With one node in each list, ids -1, 1 and 7 are all missing. Each inserter then returns nullptr
// and leaves its list as it was, including the existing node's name.
TEST(UnitStore, InsertBeforeAMissingIdChangesNothing) {
    UnitDatabase db;
    CategoryNode& category = AddCategory(db, "c");
    UnitNode& unit = AddUnit(db, category, "u");
    AddVariant(db, unit, "v");
    // SCOPED_TRACE tags any failure with the id that was being tried.
    for (int32_t missing : {-1, 1, 7}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(InsertCategoryBefore(db, missing), nullptr);
        EXPECT_EQ(InsertUnitBefore(category, missing), nullptr);
        EXPECT_EQ(InsertVariantBefore(unit, missing), nullptr);
    }
    EXPECT_EQ(db.categoryCount(), 1);
    EXPECT_EQ(category.unitCount(), 1);
    EXPECT_EQ(unit.variantCount(), 1);
    EXPECT_EQ(unit.variants[0]->name, "v");
}

// Deleting renumbers the remaining nodes by position. Removing the tail must leave a usable tail,
// which the next append shows by taking id 2 after a and c.
TEST(UnitStore, DeleteRenumbersAndIgnoresMissingIds) {
    UnitDatabase db;
    for (const char* name : {"a", "b", "c", "d"}) AddCategory(db, name);

    DeleteCategory(db, 1);
    EXPECT_EQ(CategoryNames(db), (Names{"a", "c", "d"}));
    EXPECT_EQ(CategoryIds(db), (Ids{0, 1, 2}));

    DeleteCategory(db, 2);  // the tail: the one before it becomes the tail
    EXPECT_EQ(CategoryNames(db), (Names{"a", "c"}));
    AddCategory(db, "e");
    EXPECT_EQ(CategoryIds(db), (Ids{0, 1, 2}));

    // With three categories left, ids 3 and -1 name no node, so both deletes leave the list
    // unchanged.
    DeleteCategory(db, 3);
    DeleteCategory(db, -1);
    EXPECT_EQ(CategoryNames(db), (Names{"a", "c", "e"}));

    // Deleting id 0 three times empties the list, and an append afterwards starts numbering from 0
    // again.
    for (int i = 0; i < 3; ++i) DeleteCategory(db, 0);
    EXPECT_TRUE(db.categories.empty());
    EXPECT_EQ(db.categoryCount(), 0);
    EXPECT_EQ(AppendCategory(db)->id, 0);
}

// Two units are built, each with a definition, a defined variant and a bare variant. Memory is
// then released at every level: one variant, one unit, all variants, all units and finally the
// whole database. After each removal the survivor is renumbered to 0.
TEST(UnitStore, DeletingReleasesEverythingBelow) {
    UnitDatabase db;
    CategoryNode& category = AddCategory(db, "c");
    for (const char* name : {"u0", "u1"}) {
        UnitNode& unit = AddUnit(db, category, name);
        unit.definition = CopyDefinition("a unit");
        AddVariant(db, unit, "v0").definition = CopyDefinition("a variant");
        AddVariant(db, unit, "v1");
    }
    DeleteVariant(*category.units[0], 0);
    EXPECT_EQ(category.units[0]->variants[0]->name, "v1");
    EXPECT_EQ(category.units[0]->variants[0]->id, 0);
    DeleteUnit(category, 0);
    EXPECT_EQ(category.units[0]->name, "u1");
    EXPECT_EQ(category.units[0]->id, 0);
    FreeVariants(*category.units[0]);
    EXPECT_EQ(category.units[0]->variantCount(), 0);
    FreeUnits(category);
    EXPECT_EQ(category.unitCount(), 0);
    ClearDatabase(db);
    EXPECT_EQ(db.categoryCount(), 0);
    // What was released is checked by the sanitizer build's leak detector.
}

// The finders that take an owner pointer return nullptr for a null owner. FindCategory takes the
// database by reference, so only missing ids apply to it.
TEST(UnitStore, LookupsOnNullOwnersAndMissingIds) {
    UnitDatabase db;
    CategoryNode& category = AddCategory(db, "c");
    UnitNode& unit = AddUnit(db, category, "metre (m)");
    AddVariant(db, unit, "kilo");

    EXPECT_EQ(FindUnit(nullptr, 0), nullptr);
    EXPECT_EQ(FindVariant(nullptr, 0), nullptr);
    EXPECT_EQ(FindUnitName(nullptr, 0), nullptr);
    EXPECT_EQ(FindCategory(db, 1), nullptr);
    EXPECT_EQ(FindCategory(db, -1), nullptr);
    EXPECT_EQ(FindUnit(&category, 1), nullptr);
    EXPECT_EQ(FindVariant(&unit, 1), nullptr);

    EXPECT_EQ(FindCategory(db, 0), &category);
    EXPECT_EQ(FindUnit(&category, 0), &unit);
    EXPECT_STREQ(FindUnitName(&category, 0), "metre (m)");
    EXPECT_EQ(FindVariant(&unit, 0)->name, "kilo");
}

// Matching is exact in case and trailing space, and an empty name finds nothing. Of the two
// categories named Length, the one with the lower id, 0, is returned.
TEST(UnitStore, FindCategoryIdByNameIsExactAndTakesTheFirst) {
    UnitDatabase db;
    for (const char* name : {"Length", "Temperature", "Length"}) AddCategory(db, name);
    EXPECT_EQ(FindCategoryIdByName(db, "Length"), 0);
    EXPECT_EQ(FindCategoryIdByName(db, "Temperature"), 1);
    EXPECT_EQ(FindCategoryIdByName(db, "temperature"), -1);
    EXPECT_EQ(FindCategoryIdByName(db, "Length "), -1);
    EXPECT_EQ(FindCategoryIdByName(db, ""), -1);
}

// A file may store any ids; they are kept as they stand, and lookups then
// give the first node in list order that carries the id.
TEST(UnitStore, LookupsOnStoredIdsThatAreNotPositions) {
    // The ids are overwritten to 2, 0, 2 before the image is taken. That leaves two categories and
    // two units carrying id 2, and none carrying 1.
    UnitDatabase source;
    for (const char* name : {"first", "second", "third"}) AddCategory(source, name);
    CategoryNode& withUnits = *source.categories[0];
    for (const char* name : {"u0", "u1", "u2"}) AddUnit(source, withUnits, name);
    const Ids storedIds{2, 0, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        source.categories[i]->id = storedIds[i];
        withUnits.units[i]->id = storedIds[i];
    }
    const std::string image = DatabaseImage(source);

    UnitDatabase db;
    // A result of 1 means the read succeeded. The ids come back as stored rather than renumbered.
    ASSERT_EQ(ReadDatabaseFromBytes(db, reinterpret_cast<const unsigned char*>(image.data()),
                                    image.size()),
              1);
    EXPECT_EQ(CategoryIds(db), storedIds);
    EXPECT_EQ(FindCategory(db, 2)->name, "first");
    EXPECT_EQ(FindCategory(db, 0)->name, "second");
    EXPECT_EQ(FindCategory(db, 1), nullptr);
    EXPECT_EQ(FindUnit(db.categories[0].get(), 2)->name, "u0");
    EXPECT_EQ(FindUnit(db.categories[0].get(), 1), nullptr);

    EXPECT_EQ(AppendCategory(db)->id, 3);  // the counter is the list's length
    DeleteCategory(db, 2);                 // the first carrying 2
    // Once a node is deleted the whole list is renumbered by position, so the stored ids are lost
    // and second, third and the appended node become 0, 1 and 2. The appended category still has
    // an empty name.
    EXPECT_EQ(CategoryNames(db), (Names{"second", "third", ""}));
    EXPECT_EQ(CategoryIds(db), (Ids{0, 1, 2}));
    EXPECT_EQ(FindCategory(db, 1)->name, "third");
}

// CopyName cuts the text to 40 characters and copies bytes above 0x7F unchanged. It stops at an
// embedded NUL, and it overwrites the old content even when the source is empty.
TEST(UnitStore, CopyNameKeepsFortyCharacters) {
    std::string field = "old";
    const std::string fortyFive(45, 'x');
    CopyName(fortyFive, field);
    EXPECT_EQ(field, std::string(40, 'x'));
    CopyName(
        "R\xE9"
        "aumur (\xB0r)",
        field);
    EXPECT_EQ(field,
              "R\xE9"
              "aumur (\xB0r)");
    // This 5-byte source has a NUL at index 2, so only "ab" is copied.
    CopyName(std::string("ab\0cd", 5), field);
    EXPECT_EQ(field, "ab");
    CopyName("", field);
    EXPECT_EQ(field, "");
}

// Fresh nodes start with isBasic or isPlain at 1, factor 1.0, isDefault and reservedWord at 0, and
// no definition. definitionLength counts one terminating byte, so no definition gives 1, " " gives
// 2 and the 20-character text gives 21.
TEST(UnitStore, FreshNodesAndDefinitions) {
    UnitDatabase db;
    CategoryNode& category = AddCategory(db, "c");
    UnitNode& unit = AddUnit(db, category, "u");
    VariantNode& variant = AddVariant(db, unit, "v");

    EXPECT_EQ(category.isBasic, 1);
    EXPECT_TRUE(category.firstCategoryName.empty());
    EXPECT_EQ(category.definitionLength(), 1);
    EXPECT_EQ(unit.factor, 1.0);
    EXPECT_EQ(unit.isPlain, 1);
    EXPECT_EQ(unit.isDefault, 0);
    EXPECT_FALSE(unit.definition.has_value());
    EXPECT_EQ(unit.definitionLength(), 1);
    EXPECT_TRUE(unit.refUnitName.empty());
    EXPECT_EQ(variant.reservedWord, 0);
    EXPECT_EQ(variant.factor, 1.0);
    EXPECT_EQ(variant.isPlain, 1);
    EXPECT_EQ(variant.definitionLength(), 1);

    unit.definition = CopyDefinition(" ");
    EXPECT_EQ(unit.definitionLength(), 2);
    unit.definition = CopyDefinition("One thousand metres.");
    EXPECT_EQ(*unit.definition, "One thousand metres.");
    EXPECT_EQ(unit.definitionLength(), 21);
}

}  // namespace

namespace {

// A unit without variants carries its own component names; a unit with
// variants leaves them to the variant in question, and carries none without it.
TEST(UnitStore, ComponentNamesComeFromTheUnitOrItsVariant) {
    UnitDatabase db;
    CategoryNode& category = AddCategory(db, "speed");
    UnitNode& plain = AddUnit(db, category, "m/s");
    plain.firstCategoryName = "length";
    plain.secondCategoryName = "time";
    UnitNode& varied = AddUnit(db, category, "knot");
    varied.firstCategoryName = "unit's own";
    VariantNode& first = AddVariant(db, varied, "a");
    first.firstCategoryName = "distance";
    first.secondCategoryName = "duration";

    const ComponentNames own = ComponentNamesOf(&plain, nullptr);
    ASSERT_NE(own.first, nullptr);
    EXPECT_EQ(*own.first, "length");
    EXPECT_EQ(*own.second, "time");
    const ComponentNames fromVariant = ComponentNamesOf(&varied, &first);
    ASSERT_NE(fromVariant.first, nullptr);
    EXPECT_EQ(*fromVariant.first, "distance");
    EXPECT_EQ(*fromVariant.second, "duration");
    // Without a variant, a unit that has variants yields null names, even though its own
    // firstCategoryName is set.
    EXPECT_EQ(ComponentNamesOf(&varied, nullptr).first, nullptr);
    EXPECT_EQ(ComponentNamesOf(nullptr, nullptr).first, nullptr);
}

// An empty unit gives nullptr. When both variant a and variant c are flagged, the later one, c, is
// returned.
TEST(UnitStore, LastDefaultVariantIsTheLastFlagged) {
    UnitDatabase db;
    CategoryNode& category = AddCategory(db, "c");
    UnitNode& unit = AddUnit(db, category, "u");
    EXPECT_EQ(LastDefaultVariant(unit), nullptr);
    AddVariant(db, unit, "a").isDefault = 1;
    AddVariant(db, unit, "b");
    VariantNode& last = AddVariant(db, unit, "c");
    last.isDefault = 1;
    EXPECT_EQ(LastDefaultVariant(unit), &last);
}

// An absent path counts as the factory database. So does a path containing data.qvx, even inside a
// longer name such as mydata.qvx.bak.
TEST(UnitStore, FactoryDatabaseIsAnAbsentPathOrOneNamingDataQvx) {
    EXPECT_TRUE(IsFactoryDatabasePath(std::nullopt));
    EXPECT_TRUE(IsFactoryDatabasePath(std::string("C:\\units\\data.qvx")));
    EXPECT_TRUE(IsFactoryDatabasePath(std::string("mydata.qvx.bak")));
    EXPECT_FALSE(IsFactoryDatabasePath(std::string("C:\\units\\mine.qvx")));
}

// The match is case-sensitive, and of the two categories named b the one appended first is
// returned.
TEST(UnitStore, CategoryNamedFindsTheFirstOfThatName) {
    UnitDatabase db;
    AddCategory(db, "a");
    CategoryNode& firstB = AddCategory(db, "b");
    AddCategory(db, "b");
    EXPECT_EQ(CategoryNamed(db, "b"), &firstB);
    EXPECT_EQ(CategoryNamed(db, "B"), nullptr);
}

}  // namespace
