/*
 * Tests the qvx reader on byte images and on files written to disk. It checks that a read followed
 * by a write reproduces the fields even when the unused bytes are junk, and that bad magic,
 * truncation and impossible counts or lengths are refused. It also tests the outline reader, which
 * builds a category's units only on request. Images come from DatabaseImage, are damaged at fixed
 * offsets, and are then read whole, read in outline with a callback that accepts categories, or
 * read through a DatabaseFileReader. That reader must be opened before ReadOutline, and
 * ReadCategoryUnits is then called once per position. A failed read is expected to leave the store
 * empty; only a file that cannot be opened leaves it as it was.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "store/qvx_file.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using namespace store_test;

// Passes the string's bytes, viewed as unsigned char, together with their exact size.
int ReadImage(UnitDatabase& db, const std::string& image) {
    return ReadDatabaseFromBytes(db, reinterpret_cast<const unsigned char*>(image.data()),
                                 image.size());
}

// A store with something in it, to see that a failed read empties it.
void Prefill(UnitDatabase& db) {
    AddUnit(db, AddCategory(db, "before"), "old unit");
}

// The outline of a file written to disk, read in pieces; every category left
// without units.
ReadResult ReadOutlineOfFile(DatabaseFileReader& file, const std::string& path,
                             const std::string& image, UnitDatabase& db) {
    // Writes the image, opens it, and requires that the reader can read it in pieces before
    // reading the outline.
    WriteBytes(path, image);
    EXPECT_TRUE(file.Open(path));
    EXPECT_TRUE(file.CanReadInPieces());
    return file.ReadOutline(db);
}

// Where each record image starts, found by walking the image independently of
// the reader: 'c', 'u' or 'v' and the offset of the image (after any count word).
struct RecordAt {
    char kind;
    std::size_t offset;
};

// Walks the image using the offsets named elsewhere in this file. The category count is at 19.
// Each category has a unit-count word before it and its definition after its fixed image, with the
// definition's length at 184. Units follow the same pattern with the length at 244. Variants have
// no count word, and their length is at 284.
std::vector<RecordAt> RecordOffsets(const std::string& image) {
    std::vector<RecordAt> records;
    std::size_t at = kHeader;
    for (int32_t c = Int32At(image, 19); c > 0; --c) {
        const int32_t units = Int32At(image, at);
        records.push_back({'c', at + 4});
        at += 4 + kCategoryImage + Int32At(image, at + 4 + 184);
        for (int32_t u = units; u > 0; --u) {
            const int32_t variants = Int32At(image, at);
            records.push_back({'u', at + 4});
            at += 4 + kUnitImage + Int32At(image, at + 4 + 244);
            for (int32_t v = variants; v > 0; --v) {
                // A variant has no count word before it, so its image starts at the current
                // offset.
                records.push_back({'v', at});
                at += kVariantImage + Int32At(image, at + 284);
            }
        }
    }
    return records;
}

// Fills the link slots and alignment gaps of every record, and the bytes after
// the NUL of every text field, with junk.
std::string WithJunkInUnusedBytes(std::string image) {
    struct Span {
        std::size_t offset, size;
    };
    // Each span is relative to the start of its record image, as returned by RecordOffsets.
    const std::vector<Span> categoryUnused = {{50, 2}, {60, 16}, {180, 4}};
    const std::vector<Span> unitUnused = {{100, 4}, {120, 16}, {240, 4}};
    const std::vector<Span> variantUnused = {{150, 2}, {156, 4}, {172, 4}, {280, 4}};
    const std::vector<std::size_t> categoryTexts = {0, 80, 130};
    const std::vector<std::size_t> unitTexts = {0, 50, 140, 190, 252, 302, 352, 402, 452, 502};
    const std::vector<std::size_t> variantTexts = {0,   50,  100, 180, 230, 292,
                                                   342, 392, 442, 492, 542};
    for (const RecordAt& record : RecordOffsets(image)) {
        const auto& unused = record.kind == 'c'   ? categoryUnused
                             : record.kind == 'u' ? unitUnused
                                                  : variantUnused;
        const auto& texts = record.kind == 'c'   ? categoryTexts
                            : record.kind == 'u' ? unitTexts
                                                 : variantTexts;
        for (const Span& span : unused) {
            image.replace(record.offset + span.offset, span.size, span.size, '\xAA');
        }
        for (std::size_t text : texts) {
            const std::size_t start = record.offset + text;
            const std::size_t length = std::strlen(image.c_str() + start);
            // Fills from just past the NUL up to start plus 50. For example, a 3-byte text gets 46
            // bytes of 'Z'; a text of 49 bytes or more gets none.
            if (length < 49) image.replace(start + length + 1, 49 - length, 49 - length, 'Z');
        }
    }
    return image;
}

TEST(QvxFileRead, ReadThenWriteGivesTheSameFields) {
    UnitDatabase source;
    FillRichDatabase(source);
    const std::string clean = DatabaseImage(source);
    const std::string junk = WithJunkInUnusedBytes(clean);
    // Guards against the junk changing nothing, which would make the round trip prove nothing.
    ASSERT_NE(junk, clean);

    UnitDatabase db;
    ASSERT_EQ(ReadImage(db, junk), 1);
    // Writing the read store back gives the clean image, so the reader takes none of the junk
    // bytes into its fields.
    EXPECT_EQ(DatabaseImage(db), clean);
    // An id is kept as stored, even when it is not the unit's position.
    EXPECT_EQ(db.categories[0]->units[1]->id, 7);
    EXPECT_EQ(db.categories[0]->units[1]->name,
              "R\xE9"
              "aumur (\xB0r)");
    // A definition of a single blank is kept as it is and is not treated as missing.
    EXPECT_EQ(*db.categories[0]->units[0]->definition, " ");
}

TEST(QvxFileRead, FormatWordIsIgnored) {
    UnitDatabase source;
    FillRichDatabase(source);
    std::string image = DatabaseImage(source);
    // Offset 23 holds the format word, which the test name says the reader ignores.
    PutInt32At(image, 23, 7);
    UnitDatabase db;
    ASSERT_EQ(ReadImage(db, image), 1);
    EXPECT_EQ(DatabaseImage(db), DatabaseImage(source));
}

TEST(QvxFileRead, WrongMagicIsRefusedAfterClearing) {
    UnitDatabase empty;
    const std::string good = DatabaseImage(empty);
    std::string changed = good;
    changed[17] = 'E';
    std::string unterminated = good;
    unterminated[18] = 'X';
    // Two images with a header byte changed, a short text and an empty string must each return 0
    // and clear the store that was filled beforehand.
    for (const std::string& image :
         {changed, unterminated, std::string("This is a qvx"), std::string()}) {
        UnitDatabase db;
        Prefill(db);
        EXPECT_EQ(ReadImage(db, image), 0);
        EXPECT_EQ(db.categoryCount(), 0);
    }
}

TEST(QvxFileRead, AnUnopenableFileLeavesTheStoreUntouched) {
    ScratchFolder folder;
    UnitDatabase db;
    Prefill(db);
    // A missing file fails with kCannotOpen and keeps "before" in the store, unlike the failures
    // on damaged bytes above.
    EXPECT_EQ(ReadDatabase(db, folder.File("missing.qvx")), 0);
    EXPECT_EQ(ReadDatabaseExplained(db, folder.File("missing.qvx")).failure,
              ReadFailure::kCannotOpen);
    EXPECT_EQ(CategoryNames(db), std::vector<std::string>{"before"});
}

TEST(QvxFileRead, AbsentPathReadsDataQvxInTheWorkingDirectory) {
    ScratchFolder folder;
    UnitDatabase source;
    FillRichDatabase(source);
    WriteBytes(folder.File("data.qvx"), DatabaseImage(source));
    const auto previous = std::filesystem::current_path();
    // The process's working directory is changed, then restored before any expectation, so that
    // later tests run in the original directory.
    std::filesystem::current_path(folder.Path());
    UnitDatabase db;
    const int result = ReadDatabase(db, std::nullopt);
    std::filesystem::current_path(previous);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(DatabaseImage(db), DatabaseImage(source));
}

// The program names its own folder's data.qvx: a data.qvx in the working
// directory is then never read.
TEST(QvxFileRead, AbsentPathReadsTheFactoryPathTheDatabaseNames) {
    ScratchFolder folder;
    UnitDatabase source;
    FillRichDatabase(source);
    WriteBytes(folder.File("factory.qvx"), DatabaseImage(source));
    UnitDatabase decoy;
    AddCategory(decoy, "decoy");
    WriteBytes(folder.File("data.qvx"), DatabaseImage(decoy));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    UnitDatabase db;
    // With factoryPath set, the decoy data.qvx in the working directory is not read.
    db.factoryPath = folder.File("factory.qvx");
    const int result = ReadDatabase(db, std::nullopt);
    UnitDatabase nowhere;
    nowhere.factoryPath = "";
    // An empty factory path fails with kCannotOpen, even though a data.qvx exists in the working
    // directory.
    const ReadFailure failure = ReadDatabaseExplained(nowhere, std::nullopt).failure;
    std::filesystem::current_path(previous);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(DatabaseImage(db), DatabaseImage(source));
    EXPECT_EQ(failure, ReadFailure::kCannotOpen);
    EXPECT_EQ(nowhere.categoryCount(), 0);
}

TEST(QvxFileRead, ReadsAFileWrittenToDisk) {
    ScratchFolder folder;
    UnitDatabase source;
    FillRichDatabase(source);
    ASSERT_EQ(WriteDatabase(source, folder.File("units.qvx")), 1);
    UnitDatabase db;
    EXPECT_EQ(ReadDatabase(db, folder.File("units.qvx")), 1);
    EXPECT_EQ(DatabaseImage(db), DatabaseImage(source));
}

// One category, one unit, one variant, each with a definition: small enough
// to cut at every byte.
std::string SmallImage() {
    UnitDatabase db;
    CategoryNode& category = AddCategory(db, "c");
    category.definition = CopyDefinition("cd");
    UnitNode& unit = AddUnit(db, category, "u");
    unit.definition = CopyDefinition("ud");
    AddVariant(db, unit, "v").definition = CopyDefinition("vd");
    return DatabaseImage(db);
}

TEST(QvxFileRead, ATruncatedFileGivesZeroAndAnEmptyStore) {
    const std::string image = SmallImage();
    // Every length from 0 up to one byte short of the full image must fail.
    for (std::size_t size = 0; size < image.size(); ++size) {
        SCOPED_TRACE(size);
        UnitDatabase db;
        Prefill(db);
        // A copy of exactly size bytes, so the sanitizer sees any read past it.
        const std::vector<unsigned char> cut(image.begin(), image.begin() + size);
        EXPECT_EQ(ReadDatabaseFromBytes(db, cut.data(), cut.size()), 0);
        EXPECT_EQ(db.categoryCount(), 0);
    }
}

TEST(QvxFileRead, ImpossibleCountsAndLengthsGiveZero) {
    const std::string image = SmallImage();
    // categoryAt skips the header and the unit-count word. The 3 after each fixed image is the
    // length of "cd" or "ud" plus its NUL, and variants have no count word, so variantAt follows
    // the unit directly.
    const std::size_t categoryAt = kHeader + 4;
    const std::size_t unitCountAt = categoryAt + kCategoryImage + 3;
    const std::size_t unitAt = unitCountAt + 4;
    const std::size_t variantAt = unitAt + kUnitImage + 3;
    struct Damage {
        const char* what;
        std::size_t offset;
        int32_t value;
    };
    // The unit count of the only category sits at kHeader, just before its image. "vd" with its
    // NUL is 3 bytes, so a length of 4 runs one byte past the end.
    const Damage damages[] = {
        {"negative category count", 19, -1},
        {"huge category count", 19, INT_MAX},
        {"one category too many", 19, 2},
        {"negative unit count", kHeader, INT_MIN},
        {"huge unit count", kHeader, INT_MAX},
        {"one unit too many", kHeader, 2},
        {"negative variant count", unitCountAt, -5},
        {"huge variant count", unitCountAt, INT_MAX},
        {"negative definition length", categoryAt + 184, -1},
        {"huge definition length", categoryAt + 184, INT_MAX},
        {"unit definition past the end", unitAt + 244, 2000},
        {"variant definition one byte too long", variantAt + 284, 4},
    };
    ScratchFolder folder;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::string damaged = image;
        PutInt32At(damaged, damage.offset, damage.value);
        UnitDatabase db;
        Prefill(db);
        const ReadResult result = ReadDatabaseFromBytesExplained(
            db, reinterpret_cast<const unsigned char*>(damaged.data()), damaged.size());
        EXPECT_EQ(result.failure, ReadFailure::kDamaged);
        EXPECT_EQ(db.categoryCount(), 0);

        // Skipping the units checks them just as strictly, at the same byte.
        UnitDatabase outline;
        Prefill(outline);
        // A callback that accepts no category must still check every count and length, and must
        // fail at the same offset as the full read.
        const ReadResult skipped = ReadDatabaseOutlineFromBytes(
            outline, reinterpret_cast<const unsigned char*>(damaged.data()), damaged.size(),
            [](std::size_t) { return false; });
        EXPECT_EQ(skipped.failure, ReadFailure::kDamaged);
        EXPECT_EQ(skipped.offset, result.offset);
        EXPECT_EQ(outline.categoryCount(), 0);

        // So does a file read in pieces.
        DatabaseFileReader file;
        UnitDatabase pieces;
        Prefill(pieces);
        const ReadResult inPieces =
            ReadOutlineOfFile(file, folder.File("damaged.qvx"), damaged, pieces);
        EXPECT_EQ(inPieces.failure, ReadFailure::kDamaged);
        EXPECT_EQ(inPieces.offset, result.offset);
        EXPECT_EQ(pieces.categoryCount(), 0);
    }
}

TEST(QvxFileRead, AnOutlineBuildsTheUnitsOfTheAcceptedCategoriesOnly) {
    UnitDatabase full;
    CategoryNode& first = AddCategory(full, "first");
    AddVariant(full, AddUnit(full, first, "a"), "a1");
    CategoryNode& second = AddCategory(full, "second");
    AddUnit(full, second, "b");
    AddVariant(full, AddUnit(full, second, "c"), "c1");
    const std::string image = DatabaseImage(full);

    UnitDatabase outline;
    const ReadResult result = ReadDatabaseOutlineFromBytes(
        outline, reinterpret_cast<const unsigned char*>(image.data()), image.size(),
        [](std::size_t position) { return position == 1; });
    ASSERT_EQ(result.failure, ReadFailure::kNone);
    ASSERT_EQ(outline.categoryCount(), 2);
    EXPECT_EQ(outline.categories[0]->name, "first");
    EXPECT_TRUE(outline.categories[0]->units.empty());
    // The accepted category is as a full read gives it.
    UnitDatabase secondOnly;
    ASSERT_EQ(ReadImage(secondOnly, image), 1);
    secondOnly.categories.erase(secondOnly.categories.begin());
    outline.categories.erase(outline.categories.begin());
    // After the first category is dropped from both, the outline and the full read must write
    // identical images.
    EXPECT_EQ(DatabaseImage(outline), DatabaseImage(secondOnly));
}

// A tool checks a file once and then builds the categories it needs one by one:
// each comes out as a full read gives it. Units big enough to cross the
// reader's window and a definition longer than the window are read alike.
TEST(QvxFileRead, CategoriesBuiltFromAFileInPiecesMatchAFullRead) {
    UnitDatabase full;
    CategoryNode& first = AddCategory(full, "first");
    AddVariant(full, AddUnit(full, first, "a"), "a1");
    AddCategory(full, "empty");
    CategoryNode& third = AddCategory(full, "third");
    for (int i = 0; i < 400; ++i) AddUnit(full, third, "unit " + std::to_string(i));
    AddVariant(full, AddUnit(full, third, "c"), "c1");
    // A definition of 200 KiB, which the comment above says is longer than the reader's window.
    third.units[7]->definition = std::string(200 * 1024, 'd');
    const std::string image = DatabaseImage(full);
    // Guards that the image is big enough to test reading across the window.
    ASSERT_GT(image.size(), 300u * 1024);

    ScratchFolder folder;
    DatabaseFileReader file;
    UnitDatabase db;
    ASSERT_EQ(ReadOutlineOfFile(file, folder.File("big.qvx"), image, db).failure,
              ReadFailure::kNone);
    ASSERT_EQ(db.categoryCount(), 3);
    // The categories are built out of order, and each must start empty before it is built.
    for (std::size_t position : {2u, 0u, 1u}) {
        EXPECT_TRUE(db.categories[position]->units.empty());
        ASSERT_EQ(file.ReadCategoryUnits(db, position).failure, ReadFailure::kNone);
    }
    EXPECT_EQ(DatabaseImage(db), image);

    // A category built twice and a position past the end are refused, and
    // leave nothing half built.
    for (std::size_t position : {0u, 3u}) {
        SCOPED_TRACE(position);
        UnitDatabase again;
        // A fresh outline is read from the same open reader for each case.
        ASSERT_EQ(file.ReadOutline(again).failure, ReadFailure::kNone);
        if (position == 0) {
            ASSERT_EQ(file.ReadCategoryUnits(again, 0).failure, ReadFailure::kNone);
        }
        // Building position 0 a second time, or building position 3 of three categories, fails
        // with kDamaged and empties the store.
        EXPECT_EQ(file.ReadCategoryUnits(again, position).failure, ReadFailure::kDamaged);
        EXPECT_EQ(again.categoryCount(), 0);
    }
}

// A file cut short, cut after the outline was read (by another program), or
// not a database at all, as the reader of whole files reports them.
TEST(QvxFileRead, AFileReadInPiecesFailsAsAWholeReadDoes) {
    UnitDatabase full;
    CategoryNode& category = AddCategory(full, "c");
    for (int i = 0; i < 300; ++i) AddUnit(full, category, "unit " + std::to_string(i));
    const std::string image = DatabaseImage(full);
    ScratchFolder folder;
    const std::string path = folder.File("cut.qvx");

    // Half of a valid image, a short text and 100 KiB of 'x' must fail with the same failure and
    // offset as a read of the whole bytes.
    for (const std::string& broken : {image.substr(0, image.size() / 2), std::string("not a db"),
                                      std::string(100 * 1024, 'x')}) {
        UnitDatabase whole;
        const ReadResult expected = ReadDatabaseFromBytesExplained(
            whole, reinterpret_cast<const unsigned char*>(broken.data()), broken.size());
        DatabaseFileReader file;
        UnitDatabase db;
        Prefill(db);
        const ReadResult result = ReadOutlineOfFile(file, path, broken, db);
        EXPECT_EQ(result.failure, expected.failure);
        EXPECT_EQ(result.offset, expected.offset);
        EXPECT_EQ(db.categoryCount(), 0);
    }

    DatabaseFileReader file;
    UnitDatabase db;
    ASSERT_EQ(ReadOutlineOfFile(file, path, image, db).failure, ReadFailure::kNone);
    // The file is truncated after its outline has been read, so the later build of category 0
    // fails and the store is cleared.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(image.size() / 2)), 0);
    EXPECT_EQ(file.ReadCategoryUnits(db, 0).failure, ReadFailure::kDamaged);
    EXPECT_EQ(db.categoryCount(), 0);
}

TEST(QvxFileRead, DefinitionsAreKeptUpToTheirNul) {
    std::string image = SmallImage();
    // "vd" and its NUL are the last three bytes, so the variant image starts kVariantImage + 3
    // bytes before the end.
    const std::size_t variantAt = image.size() - 3 - kVariantImage;

    std::string unterminated = image.substr(0, image.size() - 1);  // "vd" without its NUL
    // A length of 2 with no NUL still gives "vd".
    PutInt32At(unterminated, variantAt + 284, 2);
    UnitDatabase db;
    ASSERT_EQ(ReadImage(db, unterminated), 1);
    EXPECT_EQ(*db.categories[0]->units[0]->variants[0]->definition, "vd");
    EXPECT_EQ(DatabaseImage(db), image);  // written back with its NUL

    std::string trailing = image.substr(0, image.size() - 1) + std::string("\0junk", 5);
    // A length of 7 covers "vd", a NUL and "junk"; only the text up to the NUL is kept.
    PutInt32At(trailing, variantAt + 284, 7);
    ASSERT_EQ(ReadImage(db, trailing), 1);
    EXPECT_EQ(*db.categories[0]->units[0]->variants[0]->definition, "vd");
    EXPECT_EQ(DatabaseImage(db), image);

    std::string empty = image.substr(0, image.size() - 3);
    // With its three bytes removed and a length of 0, the definition is present and empty.
    PutInt32At(empty, variantAt + 284, 0);
    ASSERT_EQ(ReadImage(db, empty), 1);
    EXPECT_EQ(*db.categories[0]->units[0]->variants[0]->definition, "");
}

TEST(QvxFileRead, ExtraBytesAfterTheLastCategoryAreIgnored) {
    UnitDatabase db;
    // The four bytes of "tail" after the last category are ignored, and the single category is
    // read.
    EXPECT_EQ(ReadImage(db, SmallImage() + "tail"), 1);
    EXPECT_EQ(db.categoryCount(), 1);
}

}  // namespace
