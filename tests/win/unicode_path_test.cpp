// Folders and files named in letters outside Windows-1252 (Cyrillic,
// Japanese, fullwidth Latin): the real main window loads and saves them
// through the file dialogs under their real names, names them in the status
// line and in its messages, and finds its own database and help in such a
// folder; qvx.exe takes such names on its command line.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/program_folder.h"
#include "mainwindow/file_commands.h"
#include "mainwindow/main_dialog.h"
#include "resources/resource.h"
#include "store/file_messages.h"
#include "store/file_path.h"
#include "store/qvx_file.h"
#include "tests/win/main_window_on_file_fixture.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/help_call_recorder.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/qvx_process.h"
#include "tests/win/support/wide_files.h"
#include "tests/win/support/working_directory.h"

using namespace quillon;

namespace {

const std::wstring kCyrillic = L"\x0418\x0432\x0430\x043D";              // Иван
const std::wstring kJapanese = L"\x30C7\x30FC\x30BF";                    // データ
const std::wstring kJapaneseCopy = L"\x30B3\x30D4\x30FC.qvx";            // コピー.qvx
const std::wstring kFullwidthUnits = L"\xFF55\xFF4E\xFF49\xFF54\xFF53";  // ｕｎｉｔｓ

std::wstring Wide(const std::string& text) {
    return WideFromWindows1252(text);
}

std::wstring WideControlText(HWND dialog, int id) {
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(dialog, id, text, static_cast<int>(std::size(text)));
    return text;
}

void BuildFixture(UnitDatabase& db) {
    CategoryNode& length = AddCategory(db, "Length");
    AddUnit(db, length, "metre", true);
    AddUnit(db, length, "foot");
    AddUnit(db, AddCategory(db, "Time"), "second", true);
}

// The main window on a database in the test's folder, with a folder named in
// other letters beside it.
class UnicodePathTest : public MainWindowOnFileTest {
   protected:
    void SetUp() override {
        BuildFixture(fixture);
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow(fixture));
        boxes.Clear();
    }

    std::wstring NewFolder(const std::wstring& name) {
        const std::wstring path = Wide(folder.Path()) + L"\\" + name;
        EXPECT_TRUE(::CreateDirectoryW(path.c_str(), nullptr));
        return path;
    }

    UnitDatabase fixture;
};

TEST_F(UnicodePathTest, LoadAndSaveAsWorkInFoldersNamedInCyrillicAndJapanese) {
    for (const std::wstring& name : {kCyrillic, kJapanese}) {
        SCOPED_TRACE(Utf8FromWide(name));
        const std::wstring place = NewFolder(name);
        const std::wstring path = place + L"\\" + name + L".qvx";
        ASSERT_TRUE(PutFile(path, DatabaseImage(fixture)));

        files.Choose(path);
        Menu(ID_MAIN_LOAD);
        EXPECT_EQ(WideControlText(hwnd, IDC_STATUS), L"Database: " + path);
        EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), (std::vector<std::string>{"Length", "Time"}));
        ASSERT_TRUE(db.currentPath);
        EXPECT_EQ(db.currentPath->native(), path);

        const std::wstring copy = place + L"\\" + kJapaneseCopy;
        files.Choose(copy);
        Menu(ID_MAIN_SAVE_AS);
        EXPECT_EQ(WideControlText(hwnd, IDC_STATUS), L"Database: " + copy);
        EXPECT_EQ(FileBytes(copy), DatabaseImage(db));
        EXPECT_EQ(FileBytes(path), DatabaseImage(fixture));
        std::vector<std::wstring> both{name + L".qvx", kJapaneseCopy};
        std::sort(both.begin(), both.end());
        EXPECT_EQ(FilesIn(place), both);
        EXPECT_EQ(ProgramBoxes(), std::vector<ShownMessageBox>{});
    }
}

// Windows' best-fit mapping would turn the fullwidth letters into "units":
// the file of that name must stay as it was, and no overwrite is asked.
TEST_F(UnicodePathTest, SavingUnderFullwidthLettersMakesThatFileAndLeavesTheLatinOneAlone) {
    const std::wstring place = NewFolder(L"fullwidth");
    UnitDatabase other;
    AddUnit(other, AddCategory(other, "Mass"), "gram", true);
    const std::wstring latin = place + L"\\units.qvx";
    ASSERT_TRUE(PutFile(latin, DatabaseImage(other)));
    const std::wstring fullwidth = place + L"\\" + kFullwidthUnits + L".qvx";

    files.Choose(fullwidth);
    Menu(ID_MAIN_SAVE_AS);

    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{});
    EXPECT_EQ(FileBytes(latin), DatabaseImage(other));
    EXPECT_EQ(FileBytes(fullwidth), DatabaseImage(fixture));
    EXPECT_EQ(FilesIn(place), (std::vector<std::wstring>{L"units.qvx", kFullwidthUnits + L".qvx"}));
    EXPECT_EQ(WideControlText(hwnd, IDC_STATUS), L"Database: " + fullwidth);
}

// A message about a file names it as it is written, Japanese letters and all.
TEST_F(UnicodePathTest, AMessageNamesAFileInJapaneseAsItIsWritten) {
    const std::wstring place = NewFolder(kJapanese);
    const std::wstring damaged = place + L"\\" + kJapanese + L".qvx";
    const std::string image = DatabaseImage(fixture);
    ASSERT_TRUE(PutFile(damaged, image.substr(0, image.size() / 2)));

    files.Choose(damaged);
    Menu(ID_MAIN_LOAD);

    ASSERT_EQ(ProgramBoxes().size(), 1u);
    ReadResult read;
    read.failure = ReadFailure::kDamaged;
    EXPECT_EQ(boxes.Shown()[0].wideText,
              file_message::ReadFailed(damaged, read) + Wide(kDatabaseKept));
    EXPECT_NE(boxes.Shown()[0].wideText.find(L"\"" + damaged + L"\""), std::wstring::npos);
    EXPECT_EQ(WideControlText(hwnd, IDC_STATUS), L"Database: Original( data.qvx)");
}

// A portable copy unpacked under a folder named in Cyrillic and Japanese:
// its own database is read from there and its help is asked for there.
TEST(UnicodeProgramFolderTest, TheProgramsOwnDatabaseAndHelpAreFoundInSuchAFolder) {
    TemporaryWorkingDirectory scratch;
    const std::wstring unpacked = Wide(scratch.Path()) + L"\\" + kCyrillic + L" " + kJapanese;
    ASSERT_TRUE(::CreateDirectoryW(unpacked.c_str(), nullptr));
    UnitDatabase own;
    AddUnit(own, AddCategory(own, "Own category"), "own unit", true);
    ASSERT_TRUE(PutFile(unpacked + L"\\data.qvx", DatabaseImage(own)));
    SetProgramFolder(unpacked);

    MessageBoxWatcher boxes;
    HelpCallRecorder help;
    UnitDatabase db;
    CQuillonDlg dialog(db);
    ASSERT_TRUE(dialog.Create());
    const HWND hwnd = dialog.GetSafeHwnd();
    PumpMessages();
    SendCommand(hwnd, ID_HELP_CONTENTS, 0);
    PumpMessages();

    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{});
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), std::vector<std::string>{"Own category"});
    EXPECT_EQ(WideControlText(hwnd, IDC_STATUS), L"Database: Original( data.qvx)");
    ASSERT_EQ(help.HelpCalls().size(), 1u);
    EXPECT_EQ(help.HelpCalls()[0].widePath, unpacked + L"\\quillonconverter.chm");
}

// ---- qvx.exe ----------------------------------------------------------------

TEST(UnicodeQvxTest, QvxDumpsAndConvertsAFileWithAJapaneseName) {
    TemporaryWorkingDirectory scratch;
    const std::wstring place = Wide(scratch.Path()) + L"\\" + kJapanese;
    ASSERT_TRUE(::CreateDirectoryW(place.c_str(), nullptr));
    UnitDatabase db;
    CategoryNode& length = AddCategory(db, "Length");
    AddUnit(db, length, "metre", true);
    test_database::AddUnit(db, length, "foot", test_database::Equals(0.3048, "metre", "", false));
    AddUnit(db, AddCategory(db, "Time"), "second", true);
    const std::wstring file = place + L"\\" + kJapanese + L".qvx";
    ASSERT_TRUE(PutFile(file, DatabaseImage(db)));
    const std::wstring output = place + L"\\output.txt";

    ASSERT_EQ(RunQvxProcess(L"dump \"" + file + L"\"", output), 0)
        << FileBytes(output).value_or("");
    const std::string dump = FileBytes(output).value_or("");
    EXPECT_NE(dump.find("Length"), std::string::npos) << dump;
    EXPECT_NE(dump.find("second"), std::string::npos) << dump;

    ASSERT_EQ(RunQvxProcess(
                  L"convert \"" + file + L"\" --category Length --value 10 --from foot --to metre",
                  output),
              0)
        << FileBytes(output).value_or("");
    EXPECT_EQ(FileBytes(output).value_or("").find("3.048"), 0u) << FileBytes(output).value_or("");

    // Built under a Japanese name too, from the dump's JSON.
    ASSERT_EQ(RunQvxProcess(L"dump --json \"" + file + L"\"", place + L"\\source.json"), 0);
    const std::wstring built = place + L"\\" + kJapaneseCopy;
    ASSERT_EQ(RunQvxProcess(L"build \"" + place + L"\\source.json\" -o \"" + built + L"\"", output),
              0)
        << FileBytes(output).value_or("");
    UnitDatabase read;
    ASSERT_EQ(ReadDatabase(read, FilePath(built)), 1);
    ASSERT_EQ(read.categories.size(), 2u);
    EXPECT_EQ(read.categories[0]->name, "Length");
    EXPECT_EQ(read.categories[0]->units.size(), 2u);
}

}  // namespace
