/*
 * Checks the bytes the database writer produces and how it puts them on disk. DatabaseImage turns
 * a tree built with AddCategory, AddUnit and AddVariant into bytes, and the layout tests read each
 * field back at a fixed offset in those bytes. The disk tests expect WriteDatabase to return 1
 * when the file is written and 0 when it is refused or fails. After every write they check that
 * the target holds either the new image or its old bytes, and that no other entry is left in the
 * folder. FailingFileOps goes through the FileOps interface to make one step of that write fail at
 * a time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "store/qvx_file.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using namespace store_test;

// The length argument keeps the trailing NUL; built from the pointer alone, the string would stop
// at that NUL and hold only 18 bytes.
const std::string kMagic("This is a qvx file\0", 19);

// True when the size bytes from offset are all NUL. If the range runs past the end, substr returns
// fewer bytes and the comparison is false; an offset beyond the end throws.
bool AllZero(const std::string& image, std::size_t offset, std::size_t size) {
    return image.substr(offset, size) == std::string(size, '\0');
}

// With no categories the image is the header alone: the 19 magic bytes, a zero category count at
// offset 19 and a 1 at offset 23, 27 bytes in all.
TEST(QvxFileWrite, EmptyStoreIsTheTwentySevenByteHeader) {
    UnitDatabase db;
    EXPECT_EQ(DatabaseImage(db), kMagic + std::string("\0\0\0\0\1\0\0\0", 8));
}

// Every field at its offset, and the slots, gaps and the bytes after each
// text's NUL written as zeros.
TEST(QvxFileWrite, RecordsLandAtTheirOffsets) {
    UnitDatabase db;
    CategoryNode& category = AddCategory(db, "Speed");
    category.isBasic = 0;
    category.firstCategoryName = "Length";
    category.secondCategoryName = "Time";
    category.definition = CopyDefinition("cat");
    UnitNode& unit = AddUnit(db, category, "length per time");
    unit.factor = 0.5;
    unit.isDefault = 1;
    unit.refUnitName = "ru";
    unit.refVariantName = "rv";
    unit.isPlain = 0;
    unit.firstCategoryName = "Length";
    unit.secondCategoryName = "Time";
    unit.reservedText = {"r0", "r1", "r2", "r3"};
    unit.definition = CopyDefinition("unit text");
    VariantNode& variant = AddVariant(db, unit, "kilo");
    variant.reservedWord = 9;
    variant.factor = -1e300;
    variant.isDefault = 1;
    variant.refUnitName = "vu";
    variant.refVariantName = "vv";
    variant.isPlain = 0;
    variant.firstCategoryName = "F";
    variant.secondCategoryName = "S";
    variant.reservedText = {"", "", "", "last"};

    const std::string image = DatabaseImage(db);
    const std::size_t categoryAt = kHeader + 4;
    // The unit record follows the category record, the category's 4-byte definition "cat\0" and
    // the unit's own 4-byte variant count.
    const std::size_t unitAt = categoryAt + kCategoryImage + 4 + 4;
    // "unit text\0" takes 10 bytes, and no count comes between it and the variant record.
    const std::size_t variantAt = unitAt + kUnitImage + 10;
    // The variant has no definition, so a single NUL byte closes the image.
    ASSERT_EQ(image.size(), variantAt + kVariantImage + 1);

    // Offset 19 holds the category count, 1 here; offset 23 holds 1, as it does in the empty
    // image.
    EXPECT_EQ(Int32At(image, 19), 1);
    EXPECT_EQ(Int32At(image, 23), 1);
    EXPECT_EQ(Int32At(image, kHeader), 1);  // the block's unit count
    EXPECT_EQ(TextAt(image, categoryAt), "Speed");
    // Name fields are 50 bytes long: "Speed" ends at +4, and the zeros from +5 to +51 cover the 45
    // unused bytes of the field plus a 2-byte gap before the 32-bit value at +52.
    EXPECT_TRUE(AllZero(image, categoryAt + 5, 47));  // rest of the name and the gap
    EXPECT_EQ(Int32At(image, categoryAt + 52), 0);
    EXPECT_EQ(Int32At(image, categoryAt + 56), 1);
    EXPECT_TRUE(AllZero(image, categoryAt + 60, 16));  // four link slots
    EXPECT_EQ(Int32At(image, categoryAt + 76), 0);
    EXPECT_EQ(TextAt(image, categoryAt + 80), "Length");
    EXPECT_EQ(TextAt(image, categoryAt + 130), "Time");
    EXPECT_TRUE(AllZero(image, categoryAt + 180, 4));
    // The stored length counts the NUL, so "cat" is written as 4 bytes straight after the record.
    EXPECT_EQ(Int32At(image, categoryAt + 184), 4);
    EXPECT_EQ(image.substr(categoryAt + kCategoryImage, 4), std::string("cat\0", 4));

    // Each unit record is preceded by its own variant count, placed after the previous definition.
    EXPECT_EQ(Int32At(image, unitAt - 4), 1);  // the block's variant count
    // Unit and variant records repeat their owners' names in their first 50-byte fields, so
    // "Speed" appears three times in the image.
    EXPECT_EQ(TextAt(image, unitAt), "Speed");
    EXPECT_EQ(TextAt(image, unitAt + 50), "length per time");
    EXPECT_TRUE(AllZero(image, unitAt + 100, 4));
    // The factor is an 8-byte double at +104, after the two 50-byte names and a 4-byte zero gap.
    EXPECT_EQ(DoubleAt(image, unitAt + 104), 0.5);
    EXPECT_EQ(Int32At(image, unitAt + 112), 0);
    EXPECT_EQ(Int32At(image, unitAt + 116), 1);
    EXPECT_TRUE(AllZero(image, unitAt + 120, 16));
    EXPECT_EQ(Int32At(image, unitAt + 136), 1);
    EXPECT_EQ(TextAt(image, unitAt + 140), "ru");
    EXPECT_EQ(TextAt(image, unitAt + 190), "rv");
    EXPECT_TRUE(AllZero(image, unitAt + 240, 4));
    // 10 is "unit text" plus its NUL, the same number of bytes that follow the record.
    EXPECT_EQ(Int32At(image, unitAt + 244), 10);
    EXPECT_EQ(Int32At(image, unitAt + 248), 0);
    EXPECT_EQ(TextAt(image, unitAt + 252), "Length");
    EXPECT_EQ(TextAt(image, unitAt + 302), "Time");
    // The four reserved texts fill 50-byte fields starting at +352, so text i sits at 352 + 50·i.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TextAt(image, unitAt + 352 + 50 * i), "r" + std::to_string(i));
    }
    EXPECT_EQ(image.substr(unitAt + kUnitImage, 10), std::string("unit text\0", 10));

    EXPECT_EQ(TextAt(image, variantAt), "Speed");
    EXPECT_EQ(TextAt(image, variantAt + 50), "length per time");
    EXPECT_EQ(TextAt(image, variantAt + 100), "kilo");
    EXPECT_TRUE(AllZero(image, variantAt + 150, 2));
    EXPECT_EQ(Int32At(image, variantAt + 152), 9);
    EXPECT_TRUE(AllZero(image, variantAt + 156, 4));
    EXPECT_EQ(DoubleAt(image, variantAt + 160), -1e300);
    EXPECT_EQ(Int32At(image, variantAt + 168), 0);
    EXPECT_TRUE(AllZero(image, variantAt + 172, 4));
    EXPECT_EQ(Int32At(image, variantAt + 176), 1);
    EXPECT_EQ(TextAt(image, variantAt + 180), "vu");
    EXPECT_EQ(TextAt(image, variantAt + 230), "vv");
    EXPECT_TRUE(AllZero(image, variantAt + 280, 4));
    EXPECT_EQ(Int32At(image, variantAt + 284), 1);  // no definition: a lone NUL
    EXPECT_EQ(Int32At(image, variantAt + 288), 0);
    EXPECT_EQ(TextAt(image, variantAt + 292), "F");
    EXPECT_EQ(TextAt(image, variantAt + 342), "S");
    // Three empty reserved texts make 150 zero bytes, which puts "last" at 392 + 150 = +542.
    EXPECT_TRUE(AllZero(image, variantAt + 392, 150));
    EXPECT_EQ(TextAt(image, variantAt + 542), "last");
    EXPECT_EQ(image.back(), '\0');
}

TEST(QvxFileWrite, CategoryWithoutUnitsIsFollowedByTheNextCategory) {
    UnitDatabase db;
    AddCategory(db, "empty");
    AddCategory(db, "next").definition = CopyDefinition(" ");

    const std::string image = DatabaseImage(db);
    // A category with no units still writes a zero unit count and a one-byte empty definition, so
    // the second category's unit count starts kCategoryImage + 1 bytes after the first record.
    const std::size_t second = kHeader + 4 + kCategoryImage + 1;
    ASSERT_EQ(image.size(), second + 4 + kCategoryImage + 2);
    EXPECT_EQ(Int32At(image, kHeader), 0);
    // The first category has no definition, so it is written as a single NUL.
    EXPECT_EQ(image[kHeader + 4 + kCategoryImage], '\0');
    EXPECT_EQ(Int32At(image, second), 0);
    EXPECT_EQ(TextAt(image, second + 4), "next");
    // The second category added carries id 1 at +52.
    EXPECT_EQ(Int32At(image, second + 4 + 52), 1);
    // A one-space definition: length 2, a space and a NUL.
    EXPECT_EQ(Int32At(image, second + 4 + 184), 2);
    EXPECT_EQ(image.substr(second + 4 + kCategoryImage), std::string(" \0", 2));
}

TEST(QvxFileWrite, TextsLongerThanTheirFieldAreCutToFit) {
    UnitDatabase db;
    CategoryNode& category = AddCategory(db, std::string(70, 'c'));
    AddUnit(db, category, "u").reservedText[3] = std::string(80, 'r');

    const std::string image = DatabaseImage(db);
    ASSERT_EQ(image.size(), kHeader + 4 + kCategoryImage + 1 + 4 + kUnitImage + 1);
    // A 70-character name keeps 49 characters and a NUL inside its 50-byte field, so the value at
    // +52 is not overwritten.
    EXPECT_EQ(TextAt(image, kHeader + 4), std::string(49, 'c'));
    EXPECT_EQ(Int32At(image, kHeader + 4 + 52), 0);  // the id after it is intact
    const std::size_t unitAt = kHeader + 4 + kCategoryImage + 1 + 4;
    EXPECT_EQ(TextAt(image, unitAt), std::string(49, 'c'));
    // The last reserved text, at 352 + 3·50 = +502, is cut from 80 characters to 49 in the same
    // way.
    EXPECT_EQ(TextAt(image, unitAt + 502), std::string(49, 'r'));
}

TEST(QvxFileWrite, PathsNamingTheFactoryFileAreRefused) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.Path() / "data.qvx");
    UnitDatabase db;
    MessageRecorder recorder;
    db.messages = &recorder;
    AddCategory(db, "c");

    // An absent path and each of these three paths, whether the name is the file itself, part of a
    // longer name or a folder above the file, gets the read-only message. The folder x does not
    // exist, yet the message is still shown.
    const std::optional<std::string> refused[] = {
        std::nullopt,
        folder.File("data.qvx"),
        folder.File("x/data.qvx.bak"),
        folder.File("data.qvx/y.qvx"),
    };
    for (const auto& path : refused) {
        SCOPED_TRACE(path.value_or("(absent)"));
        recorder.shown.clear();
        EXPECT_EQ(WriteDatabase(db, path), 0);
        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_EQ(recorder.shown[0].text,
                  "data.qvx is a read only file and could not be modified. Please save data "
                  "under other filename which could be freely modified.");
        EXPECT_EQ(recorder.shown[0].caption, "Read only File: 'data.qvx'");
    }
    // None of the four refusals created anything: the folder holds only the data.qvx directory,
    // and that directory stays empty.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"data.qvx"});
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "data.qvx"));

    recorder.shown.clear();
    EXPECT_EQ(WriteDatabase(db, folder.File("Data.qvx")), 1);  // the test is case-sensitive
    EXPECT_TRUE(recorder.shown.empty());
}

// Writing over an existing file leaves exactly the image in it and only that one entry in the
// folder, so any intermediate file is gone by the time WriteDatabase returns.
TEST(QvxFileWrite, WriteReplacesTheFileAndLeavesNoTemporary) {
    ScratchFolder folder;
    const std::string path = folder.File("units.qvx");
    WriteBytes(path, "old contents");
    UnitDatabase db;
    AddCategory(db, "c");

    EXPECT_EQ(WriteDatabase(db, path), 1);
    EXPECT_EQ(ReadBytes(path), DatabaseImage(db));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"units.qvx"});
}

// A file whose own name is at or near the longest a name may be: its
// temporary file cannot carry the name with a suffix, and the write must still
// go through (it used to fail, so a file that loaded could never be saved).
TEST(QvxFileWrite, AFileWhoseNameIsNearTheLimitIsWrittenToo) {
    // With a seven-character suffix such as ".~0.tmp", a 248-character name reaches 255 characters
    // exactly, and the two longer names go past that.
    for (const std::size_t length : {248u, 250u, 255u}) {
        SCOPED_TRACE(length);
        ScratchFolder folder;
        // length includes the ".qvx" ending, so the run of u is four characters shorter.
        const std::string name = std::string(length - 4, 'u') + ".qvx";
        const std::string path = folder.File(name);
        WriteBytes(path, "old contents");
        UnitDatabase db;
        AddCategory(db, "c");

        EXPECT_EQ(WriteDatabase(db, path), 1);
        EXPECT_EQ(ReadBytes(path), DatabaseImage(db));
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
    }
}

// File operations that fail where a test asks them to.
class FailingFileOps : public FileOps {
   public:
    // Names the one step of the write that fails: creating the file, writing, flushing, closing,
    // or replacing the target.
    enum class Fail { kOpen, kWrite, kFlush, kClose, kReplace };
    explicit FailingFileOps(Fail fail) : fail_(fail) {}

    Handle CreateNew(const quillon::FilePath& path) override {
        return fail_ == Fail::kOpen ? nullptr : FileOps::CreateNew(path);
    }
    bool Write(Handle file, const void* data, std::size_t size) override {
        if (fail_ != Fail::kWrite) return FileOps::Write(file, data, size);
        // A short write, as on a full disk: part of the data reaches the file.
        FileOps::Write(file, data, size / 2);
        return false;
    }
    bool Flush(Handle file) override { return fail_ != Fail::kFlush && FileOps::Flush(file); }
    // The real close runs before the failure is reported, so the handle is released even when
    // kClose makes the call return false.
    bool Close(Handle file) override {
        const bool closed = FileOps::Close(file);
        return fail_ != Fail::kClose && closed;
    }
    bool Replace(const quillon::FilePath& from, const quillon::FilePath& to) override {
        return fail_ != Fail::kReplace && FileOps::Replace(from, to);
    }

   private:
    Fail fail_;
};

TEST(QvxFileWrite, AFailedWriteKeepsTheOldFileWhole) {
    using Fail = FailingFileOps::Fail;
    // For each failing step WriteDatabase must return 0, the target must keep its old bytes and no
    // temporary file may remain, so the writer has to clean up after a failure at any point up to
    // the replace.
    for (Fail fail : {Fail::kOpen, Fail::kWrite, Fail::kFlush, Fail::kClose, Fail::kReplace}) {
        SCOPED_TRACE(static_cast<int>(fail));
        ScratchFolder folder;
        const std::string path = folder.File("units.qvx");
        WriteBytes(path, "the old database");
        UnitDatabase db;
        AddCategory(db, "c");
        FailingFileOps ops(fail);

        EXPECT_EQ(WriteDatabase(db, path, ops), 0);
        EXPECT_EQ(ReadBytes(path), "the old database");
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"units.qvx"});
    }
}

// A missing folder and a path through a plain file both give 0, and the plain file stays the
// folder's only entry.
TEST(QvxFileWrite, AnUnwritableFolderGivesZero) {
    ScratchFolder folder;
    WriteBytes(folder.File("plain-file"), "x");
    UnitDatabase db;
    EXPECT_EQ(WriteDatabase(db, folder.File("missing/units.qvx")), 0);
    EXPECT_EQ(WriteDatabase(db, folder.File("plain-file/units.qvx")), 0);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"plain-file"});
}

TEST(QvxFileWrite, ATemporaryNameNeverTakesAnExistingFile) {
    ScratchFolder folder;
    const std::string path = folder.File("units.qvx");
    // An existing file under a name the writer could pick for its temporary is left unchanged, and
    // the write still reaches the target.
    WriteBytes(path + ".~0.tmp", "someone's file");
    UnitDatabase db;
    EXPECT_EQ(WriteDatabase(db, path), 1);
    EXPECT_EQ(ReadBytes(path + ".~0.tmp"), "someone's file");
    EXPECT_EQ(ReadBytes(path), DatabaseImage(db));
}

}  // namespace
