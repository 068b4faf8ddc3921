// Database files deep in folders, with full paths near and beyond the 260
// characters of Windows' old path limit: Load, an editor's change and its
// Exit, Save As and Create New on the real main window and file dialogs.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/message_box.h"
#include "mainwindow/file_commands.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/message_box_sink.h"
#include "resources/resource.h"
#include "store/messages.h"
#include "store/qvx_file.h"
#include "tests/win/editor_test_support.h"
#include "tests/win/main_window_on_file_fixture.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/file_dialog_answerer.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/wide_files.h"
#include "tests/win/support/working_directory.h"

using namespace quillon;

namespace {

constexpr const char* kUnitEditorCaption = "Add/Modify/Delete Units - Quillon Unit Converter";

// The test's own way to long paths, apart from the program's: the
// extended-length form of an absolute ASCII path.
std::wstring Extended(const std::string& path) {
    return L"\\\\?\\" + std::wstring(path.begin(), path.end());
}

bool PutFile(const std::string& path, const std::string& bytes) {
    return ::PutFile(Extended(path), bytes);
}

// The files in folder, by name.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::wstring& name : ::FilesIn(Extended(folder)))
        names.emplace_back(name.begin(), name.end());
    return names;
}

std::vector<std::string> TimeUnitsInFile(const std::string& path) {
    UnitDatabase file;
    if (!ReadDatabase(file, path)) return {"(unreadable)"};
    std::vector<std::string> names;
    if (const CategoryNode* time = FindCategory(file, 1)) {
        for (const auto& unit : time->units) names.push_back(unit->name);
    }
    return names;
}

class LongPathTest : public MainWindowOnFileTest {
   protected:
    void SetUp() override {
        BuildEditorFixture(fixture);
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow(fixture));
    }

    // A new folder under the test's own, nested so that its full path is
    // length characters long.
    std::string DeepFolder(size_t length) {
        std::string path = folder.Path();
        while (path.size() < length) {
            const size_t room = length - path.size() - 1;
            // No folder name of one character or of more than 100: Linux
            // takes 255 bytes a name, and the last one must not be tiny.
            size_t part = room > 100 ? (room - 100 < 10 ? 80 : 100) : room;
            path += "\\" + std::string(part, static_cast<char>('a' + folders++ % 26));
            if (!::CreateDirectoryW(Extended(path).c_str(), nullptr)) {
                ADD_FAILURE() << "cannot make " << path;
                return {};
            }
        }
        return path;
    }

    // Adds a unit to Time in the unit editor and leaves it with Exit.
    void AddTimeUnitInEditor(const std::string& name) {
        ChooseComboItem(hwnd, IDC_CATEGORY, 1);
        ModalScript script(kUnitEditorCaption, [&](HWND editor) {
            TypeText(editor, IDC_EDITOR_UNIT, name);
            ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
            ClickButton(editor, IDCANCEL);
        });
        Menu(ID_MAIN_ADD_SIMPLE);
        EXPECT_TRUE(script.Ran());
    }

    UnitDatabase fixture;
    int folders = 0;
};

// A file whose own path fits the old limit, but not the temporary file's
// beside it: it loads, and every later write must reach it too.
TEST_F(LongPathTest, AFileJustInsideTheOldLimitLoadsAndSaves) {
    for (size_t length : {255u, 259u}) {
        SCOPED_TRACE(length);
        const std::string deep = DeepFolder(length - 10);
        ASSERT_FALSE(deep.empty());
        const std::string path = deep + "\\units.qvx";
        ASSERT_EQ(path.size(), length);
        ASSERT_TRUE(PutFile(path, DatabaseImage(fixture)));
        boxes.Clear();

        files.Choose(path);
        Menu(ID_MAIN_LOAD);
        ASSERT_EQ(ControlText(hwnd, IDC_STATUS), "Database: " + path);
        AddTimeUnitInEditor("hour");
        EXPECT_EQ(TimeUnitsInFile(path), (std::vector<std::string>{"second", "minute", "hour"}));

        const std::string copy = deep + "\\copy.qvx";
        files.Choose(copy);
        Menu(ID_MAIN_SAVE_AS);
        EXPECT_EQ(ControlText(hwnd, IDC_STATUS), "Database: " + copy);
        EXPECT_EQ(TimeUnitsInFile(copy), (std::vector<std::string>{"second", "minute", "hour"}));

        EXPECT_EQ(ProgramBoxes(), std::vector<ShownMessageBox>{});
        EXPECT_EQ(FilesIn(deep), (std::vector<std::string>{"copy.qvx", "units.qvx"}));
    }
}

// Beyond the old limit. Wine's own file dialog cannot take such a name, so
// the file is opened as Load opens it; the writes are the program's own.
TEST_F(LongPathTest, AFileBeyondTheOldLimitIsWrittenByTheEditors) {
    const std::string deep = DeepFolder(290);
    ASSERT_FALSE(deep.empty());
    const std::string path = deep + "\\units.qvx";
    ASSERT_TRUE(PutFile(path, DatabaseImage(fixture)));
    ASSERT_EQ(ReloadDatabase(db, path).failure, ReadFailure::kNone);
    db.currentPath = path;

    AddTimeUnitInEditor("hour");

    EXPECT_EQ(ProgramBoxes(), std::vector<ShownMessageBox>{});
    EXPECT_EQ(TimeUnitsInFile(path), (std::vector<std::string>{"second", "minute", "hour"}));
    EXPECT_EQ(FilesIn(deep), std::vector<std::string>{"units.qvx"});
    // Written through a path with "." and ".." in it too.
    const std::string roundabout =
        deep + "\\.\\..\\" + deep.substr(deep.rfind('\\') + 1) + "\\units.qvx";
    AddUnit(db, *db.categories[1], "day");
    EXPECT_EQ(WriteDatabase(db, roundabout), 1);
    EXPECT_EQ(TimeUnitsInFile(path), (std::vector<std::string>{"second", "minute", "hour", "day"}));
    EXPECT_EQ(FilesIn(deep), std::vector<std::string>{"units.qvx"});

    // The dialogs cannot start in so deep a folder (Wine's crashed): they
    // start in the nearest folder above it that they can take.
    std::string start = deep;
    while (start.size() > 247) start.resize(start.rfind('\\'));
    boxes.Clear();
    files.Cancel();
    Menu(ID_MAIN_SAVE_AS);
    ASSERT_EQ(files.Shown().size(), 1u);
    EXPECT_EQ(files.Shown()[0].folder, start.substr(start.rfind('\\') + 1));
    EXPECT_EQ(ProgramBoxes(), (std::vector<ShownMessageBox>{{kAppName, kFileNotSaved}}));
}

}  // namespace
