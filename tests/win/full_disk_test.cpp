// Writes onto a disk that fills up, for real: a small tmpfs is mounted, filled
// to a chosen level, and the program's writes are made onto it. At every level
// (no room at all, room for part of the first block, room for every whole
// block but not the last part, room for all but the last bytes) the write is
// refused with the command's message and the file that was there stays byte
// for byte as it was; with room enough the same write succeeds.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editors/editor_messages.h"
#include "editors/item_dialog.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/message_box_sink.h"
#include "resources/resource.h"
#include "store/messages.h"
#include "store/qvx_file.h"
#include "tests/win/editor_test_support.h"
#include "tests/win/small_filesystem.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/file_dialog_answerer.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/qvx_process.h"
#include "tests/win/support/working_directory.h"

using namespace quillon;

namespace {

const ShownMessageBox kCouldNotBeSavedBox{kAppName, "File could not be saved!"};
const std::vector<ShownMessageBox> kNoBoxes;

constexpr std::uint64_t kFilesystemSize = 2 * 1024 * 1024;
constexpr std::uint64_t kPage = 4096;
// The writer hands the file blocks of this size; the new file is three whole
// blocks and a part, so that a disk can fail in the last part only.
constexpr std::uint64_t kBlock = 64 * 1024;
constexpr std::size_t kNewFileSize = 3 * kBlock + 30000;

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

// A database whose file is exactly size bytes: most of it one long definition.
void BuildBigDatabase(UnitDatabase& db, std::size_t size) {
    CategoryNode& length = AddCategory(db, "Length");
    length.definition = " ";
    UnitNode& metre = AddUnit(db, length, "metre", true);
    metre.refUnitName = "metre";
    const std::size_t without = DatabaseImage(db).size();
    length.definition = std::string(size - without + 1, 'd');
}

std::string OldDatabaseBytes() {
    UnitDatabase old;
    AddCategory(old, "Old");
    return DatabaseImage(old);
}

struct FillLevel {
    std::string name;
    std::uint64_t free;
};

std::uint64_t PagesBelow(std::uint64_t bytes) {
    return bytes / kPage * kPage;
}

// The levels at which writing newSize bytes must fail (a small file has
// fewer of them).
std::vector<FillLevel> FailingLevels(std::uint64_t newSize) {
    const FillLevel candidates[] = {
        {"no room at all", 0},
        {"room for part of the first block", kPage},
        {"room for the whole blocks, not the last part", newSize / kBlock * kBlock},
        {"room for all but the last bytes", PagesBelow(newSize)}};
    std::vector<FillLevel> levels;
    for (const FillLevel& level : candidates) {
        if (level.free >= newSize) continue;
        if (!levels.empty() && levels.back().free >= level.free) continue;
        levels.push_back(level);
    }
    return levels;
}

std::uint64_t RoomEnough(std::uint64_t newSize) {
    return PagesBelow(newSize) + 2 * kPage;
}

class FullDiskTest : public testing::Test {
   protected:
    void SetUp() override {
        disk = std::make_unique<SmallFilesystem>(kFilesystemSize);
        if (!disk->Mounted()) GTEST_SKIP() << "full-disk tests skipped: " << disk->Why();
        target = disk->PathOf("units.qvx");
        oldBytes = OldDatabaseBytes();
    }

    // Puts the old file in place and leaves free bytes on the disk.
    void Prepare(const FillLevel& level) {
        ASSERT_TRUE(WriteBytes(target, oldBytes));
        ASSERT_TRUE(disk->LeaveFree(level.free))
            << "free " << disk->FreeBytes() << ", wanted " << level.free;
    }

    void ExpectOldFileWhole() {
        EXPECT_EQ(FileBytes(target), oldBytes);
        EXPECT_EQ(FolderEntries(disk->Path()), (std::vector<std::string>{"filler", "units.qvx"}));
    }

    std::unique_ptr<SmallFilesystem> disk;
    std::string target;
    std::string oldBytes;
};

// ---- The main window's Save As and Create New --------------------------------

class FullDiskMainWindowTest : public FullDiskTest {
   protected:
    void SetUp() override {
        FullDiskTest::SetUp();
        if (IsSkipped()) return;
        BuildBigDatabase(big, kNewFileSize);
        bigBytes = DatabaseImage(big);
        ASSERT_EQ(bigBytes.size(), kNewFileSize);
        // The program starts on the big database as its factory file.
        ASSERT_TRUE(WriteDatabaseFile(big, folder.Path() + "\\data.qvx"));
        db.messages = &sink;
        dialog = std::make_unique<CQuillonDlg>(db);
        ASSERT_TRUE(dialog->Create());
        hwnd = dialog->GetSafeHwnd();
        dialog->ShowWindow(SW_SHOW);
        PumpMessages();
    }

    // Runs the command with the target chosen in its dialog, the replace
    // question answered yes; gives the boxes the program showed.
    std::vector<ShownMessageBox> SaveOverTarget(int command) {
        boxes.Clear();
        boxes.SetAnswer(IDYES);
        files.Choose(target);
        SendCommand(hwnd, command, 0);
        PumpMessages();
        std::vector<ShownMessageBox> shown;
        for (const ShownMessageBox& box : boxes.Shown()) {
            if (box.caption == kAppName) shown.push_back(box);
        }
        return shown;
    }

    TemporaryWorkingDirectory folder;
    MessageBoxWatcher boxes;
    FileDialogAnswerer files;
    MessageBoxSink sink;
    UnitDatabase big;
    std::string bigBytes;
    UnitDatabase db;
    std::unique_ptr<CQuillonDlg> dialog;
    HWND hwnd = nullptr;
};

TEST_F(FullDiskMainWindowTest, SaveAsOntoAFullDiskSaysSoAndKeepsTheOldFile) {
    for (const FillLevel& level : FailingLevels(kNewFileSize)) {
        SCOPED_TRACE(level.name);
        Prepare(level);

        EXPECT_EQ(SaveOverTarget(ID_MAIN_SAVE_AS),
                  std::vector<ShownMessageBox>{kCouldNotBeSavedBox});

        ExpectOldFileWhole();
        EXPECT_FALSE(db.currentPath.has_value());
        EXPECT_EQ(db.categoryCount(), 1);
        if (HasFailure()) return;
    }
    Prepare({"room enough", RoomEnough(kNewFileSize)});
    EXPECT_EQ(SaveOverTarget(ID_MAIN_SAVE_AS), kNoBoxes);
    EXPECT_EQ(FileBytes(target), bigBytes);
    EXPECT_EQ(db.currentPath, target);
}

TEST_F(FullDiskMainWindowTest, CreateNewOntoAFullDiskSaysSoAndKeepsTheOldFile) {
    // Create New writes the empty database, 27 bytes: only a full disk refuses it.
    constexpr std::uint64_t kEmptyFileSize = 27;
    for (const FillLevel& level : FailingLevels(kEmptyFileSize)) {
        SCOPED_TRACE(level.name);
        Prepare(level);

        EXPECT_EQ(SaveOverTarget(ID_MAIN_CREATE_NEW),
                  std::vector<ShownMessageBox>{kCouldNotBeSavedBox});

        ExpectOldFileWhole();
        EXPECT_FALSE(db.currentPath.has_value());
        EXPECT_EQ(db.categoryCount(), 1);
        EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), std::vector<std::string>{"Length"});
        if (HasFailure()) return;
    }
    Prepare({"room enough", RoomEnough(kEmptyFileSize)});
    EXPECT_EQ(SaveOverTarget(ID_MAIN_CREATE_NEW), kNoBoxes);
    EXPECT_EQ(FileBytes(target).size(), 27u);
    EXPECT_EQ(db.currentPath, target);
}

// ---- An editor's write after a change ----------------------------------------

class FullDiskEditorTest : public FullDiskTest {
   protected:
    void SetUp() override {
        FullDiskTest::SetUp();
        if (IsSkipped()) return;
        // Here the user's own database is the big one, and the edit grows it.
        UnitDatabase big;
        BuildBigDatabase(big, kNewFileSize);
        oldBytes = DatabaseImage(big);
        db.currentPath = target;
        db.messages = &sink;
    }

    // Opens the unit editor on the file, adds a unit with Add/Modify and
    // closes the editor again without its Exit steps.
    void AddUnitInTheEditor() {
        EditorState state;
        CItem editor(db, state, 0);
        ASSERT_TRUE(editor.Create());
        const HWND hwnd = editor.GetSafeHwnd();
        editor.ShowWindow(SW_SHOW);
        PumpMessages();
        TypeText(hwnd, IDC_EDITOR_UNIT, "furlong");
        TypeText(hwnd, IDC_EDITOR_VALUE, "201.168");
        ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
        PumpMessages();
        editor.DestroyWindow();
        PumpMessages();
    }

    MessageBoxWatcher boxes;
    MessageBoxSink sink;
    UnitDatabase db;
};

TEST_F(FullDiskEditorTest, AnEditorChangeOntoAFullDiskKeepsTheOldFile) {
    // The unit's block (count word, image, a one-space definition) is what the
    // change adds to the file.
    const std::uint64_t newSize = kNewFileSize + 4 + 552 + 2;
    for (const FillLevel& level : FailingLevels(newSize)) {
        SCOPED_TRACE(level.name);
        Prepare(level);

        AddUnitInTheEditor();

        EXPECT_EQ(
            boxes.Shown(),
            (std::vector<ShownMessageBox>{
                {kAppName, quillon::Windows1252FromWide(editor_message::WriteFailed(target))}}));
        boxes.Clear();
        ExpectOldFileWhole();
        if (HasFailure()) return;
    }
    Prepare({"room enough", RoomEnough(newSize)});
    AddUnitInTheEditor();
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
    UnitDatabase written;
    ASSERT_EQ(ReadDatabase(written, target), 1);
    EXPECT_EQ(FileBytes(target).size(), newSize);
    ASSERT_EQ(written.categories[0]->unitCount(), 2);
    EXPECT_EQ(written.categories[0]->units[1]->name, "furlong");
}

// ---- qvx.exe build ----------------------------------------------------------

TEST_F(FullDiskTest, QvxBuildOntoAFullDiskFailsAndKeepsTheOldFile) {
    TemporaryWorkingDirectory folder;
    UnitDatabase big;
    BuildBigDatabase(big, kNewFileSize);
    ASSERT_TRUE(WriteDatabaseFile(big, folder.Path() + "\\big.qvx"));
    const std::string source = folder.Path() + "\\big.json";
    ASSERT_EQ(RunQvxProcess("dump --json \"" + folder.Path() + "\\big.qvx\"", source), 0);
    const std::string build = "build \"" + source + "\" -o \"" + target + "\"";
    const std::string messages = folder.Path() + "\\messages.txt";

    for (const FillLevel& level : FailingLevels(kNewFileSize)) {
        SCOPED_TRACE(level.name);
        Prepare(level);

        EXPECT_EQ(RunQvxProcess(build, messages), 2);

        EXPECT_EQ(FileBytes(messages), "qvx build: could not write '" + target + "'\r\n");
        ExpectOldFileWhole();
        if (HasFailure()) return;
    }
    Prepare({"room enough", RoomEnough(kNewFileSize)});
    EXPECT_EQ(RunQvxProcess(build, messages), 0);
    EXPECT_EQ(FileBytes(target), DatabaseImage(big));
}

}  // namespace
