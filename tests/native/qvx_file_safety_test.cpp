// What the store does with files other programs touch: a read that fails
// leaves the database as it was and says why, a file over the format's size
// is refused at once, a read-only file is not replaced, and a file changed by
// another program since this one read or wrote it is noticed.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "store/file_messages.h"
#include "store/qvx_file.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using store_test::AddCategory;
using store_test::AddUnit;
using store_test::CategoryNames;
using store_test::ReadBytes;
using store_test::WriteBytes;

void BuildSmall(UnitDatabase& db, const std::string& firstCategory = "Length") {
    CategoryNode& length = AddCategory(db, firstCategory);
    AddUnit(db, length, "metre");
    AddCategory(db, "Time");
}

// A file of size bytes that starts with the magic and a count of no
// categories; the rest is a hole that takes no disk space.
void MakeSparseDatabaseFile(const std::string& path, std::uint64_t size) {
    std::string header("This is a qvx file\0", 19);
    header.append(8, '\0');
    WriteBytes(path, header);
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
}

class FileSafetyTest : public ::testing::Test {
   protected:
    void SetUp() override {
        path = folder.File("units.qvx");
        db.messages = &messages;
        UnitDatabase source;
        BuildSmall(source);
        ASSERT_EQ(WriteDatabase(source, path), 1);
        ASSERT_EQ(ReadDatabase(db, path), 1);
    }

    store_test::ScratchFolder folder;
    store_test::MessageRecorder messages;
    std::string path;
    UnitDatabase db;
};

TEST_F(FileSafetyTest, AReloadThatFailsLeavesTheDatabaseAsItWasAndSaysWhy) {
    const std::string text = folder.File("notes.qvx");
    WriteBytes(text, "These are notes, not units.\r\n");
    std::string cut = ReadBytes(path);
    cut.resize(cut.size() - 10);
    const std::string damaged = folder.File("cut.qvx");
    WriteBytes(damaged, cut);
    struct Case {
        std::string file;
        ReadFailure failure;
        file_system::OpenProblem problem;
        std::string reason;
    };
    const Case cases[] = {
        {text, ReadFailure::kWrongMagic, file_system::OpenProblem::kNone,
         "it is not a QVXC data file."},
        {damaged, ReadFailure::kDamaged, file_system::OpenProblem::kNone, "the file is damaged."},
        {folder.File("ghost.qvx"), ReadFailure::kCannotOpen, file_system::OpenProblem::kNotFound,
         "it was not found."},
    };
    const std::optional<FileIdentity> known = db.knownFile;
    ASSERT_TRUE(known.has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ReadResult read = ReloadDatabase(db, c.file);
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(read.openProblem, c.problem);
        EXPECT_EQ(CategoryNames(db), (std::vector<std::string>{"Length", "Time"}));
        EXPECT_EQ(db.categories[0]->units.size(), 1u);
        EXPECT_EQ(db.knownFile->path, known->path);
        EXPECT_EQ(quillon::Windows1252FromWide(file_message::ReadFailed(c.file, read)),
                  "The database file \"" + c.file + "\" could not be read: " + c.reason);
    }
    // A reload that works replaces the database and keeps the current file.
    db.currentPath = path;
    UnitDatabase other;
    BuildSmall(other, "Mass");
    const std::string mass = folder.File("mass.qvx");
    ASSERT_EQ(WriteDatabase(other, mass), 1);
    ASSERT_EQ(ReloadDatabase(db, mass).failure, ReadFailure::kNone);
    EXPECT_EQ(CategoryNames(db), (std::vector<std::string>{"Mass", "Time"}));
    EXPECT_EQ(db.currentPath, path);
    EXPECT_EQ(db.knownFile->path, mass);
    EXPECT_EQ(db.messages, &messages);
}

TEST_F(FileSafetyTest, EveryReasonAFileCannotBeOpenedHasItsOwnWords) {
    using file_system::OpenProblem;
    const std::pair<OpenProblem, std::string> cases[] = {
        {OpenProblem::kInUse,
         "another program is using it (a backup, synchronisation or virus scanning program, or "
         "another copy of this program). Try again when that program has let go of it."},
        {OpenProblem::kAccessDenied, "access to it is denied."},
        {OpenProblem::kNotFound, "it was not found."},
        {OpenProblem::kOther, "it could not be opened."},
    };
    for (const auto& [problem, reason] : cases) {
        ReadResult read;
        read.failure = ReadFailure::kCannotOpen;
        read.openProblem = problem;
        EXPECT_EQ(quillon::Windows1252FromWide(file_message::ReadFailed("C:\\u.qvx", read)),
                  "The database file \"C:\\u.qvx\" could not be read: " + reason);
    }
}

// Over 2 GiB: the size alone refuses it, before any of it is read (the reader
// used to take it in, 64 KB more at a time).
TEST_F(FileSafetyTest, AFileLargerThanTheFormatHoldsIsRefusedAtOnceAsDamaged) {
    const std::string huge = folder.File("huge.qvx");
    MakeSparseDatabaseFile(huge, 0x8C000000ull);  // 2.2 GiB
    const auto started = std::chrono::steady_clock::now();

    const ReadResult read = ReloadDatabase(db, huge);
    EXPECT_EQ(read.failure, ReadFailure::kDamaged);
    EXPECT_EQ(CategoryNames(db), (std::vector<std::string>{"Length", "Time"}));
    FileImage image;
    EXPECT_EQ(ReadDatabaseFileBytes(huge, image).failure, ReadFailure::kDamaged);
    EXPECT_EQ(image.size, 0u);
    DatabaseFileReader pieces;
    ASSERT_TRUE(pieces.Open(huge));
    UnitDatabase outline;
    EXPECT_EQ(pieces.ReadOutline(outline).failure, ReadFailure::kDamaged);

    // Read whole, the three would have taken many seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
    // A file of that kind within the size the format holds is read as before.
    const std::string largest = folder.File("largest.qvx");
    MakeSparseDatabaseFile(largest, 27);
    EXPECT_EQ(ReloadDatabase(db, largest).failure, ReadFailure::kNone);
}

TEST_F(FileSafetyTest, AReadOnlyFileIsNotReplacedAndTheUserIsToldWhichOne) {
    const std::string before = ReadBytes(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    AddCategory(db, "Volume");

    FileOps ops;
    EXPECT_EQ(WriteDatabaseExplained(db, path, ops), WriteOutcome::kRefusedReadOnly);
    EXPECT_EQ(WriteDatabase(db, path), 0);

    EXPECT_EQ(ReadBytes(path), before);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0444u);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"units.qvx"});
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text,
              quillon::Windows1252FromWide(file_message::ReadOnlyFile(path)));
    EXPECT_EQ(messages.shown[0].caption, kAppName);
    EXPECT_NE(messages.shown[0].text.find(path), std::string::npos);
}

TEST_F(FileSafetyTest, AFileAnotherProgramChangedIsToldFromOneThisProgramWrote) {
    EXPECT_FALSE(FileChangedSinceKnown(db, path));
    // This program's own write is what it knows of the file from then on.
    AddCategory(db, "Volume");
    ASSERT_EQ(WriteDatabase(db, path), 1);
    EXPECT_FALSE(FileChangedSinceKnown(db, path));

    // Another copy of the program writes the same number of bytes, changed.
    UnitDatabase other;
    ASSERT_EQ(ReadDatabase(other, path), 1);
    other.categories[2]->name = "Width!";
    ASSERT_EQ(WriteDatabase(other, path), 1);
    EXPECT_TRUE(FileChangedSinceKnown(db, path));
    // ... or a longer file.
    AddCategory(other, "Mass");
    ASSERT_EQ(WriteDatabase(other, path), 1);
    EXPECT_TRUE(FileChangedSinceKnown(db, path));
    // Nothing is known of other files, and a file that is gone replaces nobody's work.
    EXPECT_FALSE(FileChangedSinceKnown(db, folder.File("other.qvx")));
    std::filesystem::remove(path);
    EXPECT_FALSE(FileChangedSinceKnown(db, path));
}

TEST_F(FileSafetyTest, AFileTouchedWithoutAChangeIsNotTakenForAChangedOne) {
    // A synchronisation client may write the same bytes again.
    WriteBytes(path, ReadBytes(path));
    const timespec later[2] = {{0, UTIME_NOW}, {1893456000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_FALSE(FileChangedSinceKnown(db, path));
}

}  // namespace
