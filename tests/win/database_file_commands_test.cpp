// Load, Save As and Create New on the real main window, with real file dialogs
// answered by a second thread: what each dialog shows, the files written, the
// status line, the lists, and what a later write (as the editors make after
// every change) does.

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/system_libraries.h"
#include "mainwindow/file_commands.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/message_box_sink.h"
#include "resources/resource.h"
#include "store/messages.h"
#include "store/qvx_file.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/file_dialog_answerer.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/working_directory.h"

using namespace quillon;

namespace {

// The read-only box carries its own caption rather than kAppName, so ProgramBoxes has to match
// this caption as well to keep it.
const ShownMessageBox kReadOnlyBox{
    "Read only File: 'data.qvx'",
    "data.qvx is a read only file and could not be modified. Please save data under other "
    "filename which could be freely modified."};
const ShownMessageBox kNotADatabaseBox{kAppName, "This is not a QVXC data file"};
const ShownMessageBox kCouldNotBeSavedBox{kAppName, "File could not be saved!"};
// An empty list, compared with the shown boxes wherever a step must show no message at all.
const std::vector<ShownMessageBox> kNoBoxes;
// This is the status text while the factory file is in use. At startup and after a refused or
// cancelled command, db.currentPath is empty alongside it.
constexpr const char* kOriginal = "Database: Original( data.qvx)";
constexpr const char* kFilterName = "Quillon Unit Converter And Calculator";

// The combo is expected to list these names in this order, because SetUp adds the categories in
// this order.
const std::vector<std::string> kFactoryCategories{"Length", "Mass", "Temp\xE9rature"};

// Reads the whole file as raw bytes. A stream that failed to open yields an empty string, so
// comparing with factoryBytes fails instead of throwing.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only a failed attribute lookup counts as absence, so this is also true for a folder.
bool FileExists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Keeps the text after the last backslash, so "C:\\Users\\a\\Documents" gives "Documents". With no
// backslash, npos + 1 wraps to 0 and the whole string comes back. The tests compare a file
// dialog's folder with a name cut down this way.
std::string FolderName(const std::string& path) {
    return path.substr(path.find_last_of('\\') + 1);
}

class DatabaseFileCommandsTest : public testing::Test {
   protected:
    // The sink is attached before anything can report, so every program message becomes a box that
    // the watcher records.
    void SetUp() override {
        db.messages = &sink;
        // The factory database has three categories: Length with metre and inch, Mass with gram,
        // and a third one left empty.
        UnitDatabase factory;
        CategoryNode& length = AddCategory(factory, kFactoryCategories[0]);
        AddUnit(factory, length, "metre", true);
        AddUnit(factory, length, "inch");
        CategoryNode& mass = AddCategory(factory, kFactoryCategories[1]);
        AddUnit(factory, mass, "gram", true);
        AddCategory(factory, kFactoryCategories[2]);
        ASSERT_TRUE(WriteDatabaseFile(factory, FactoryPath()));
        // These bytes are kept so that every test can prove the factory file was never rewritten.
        factoryBytes = FileBytes(FactoryPath());

        // The window is built only after data.qvx exists in the fixture folder. The tests then
        // expect it to show the factory categories with no current path.
        dialog = std::make_unique<CQuillonDlg>(db);
        ASSERT_TRUE(dialog->Create());
        hwnd = dialog->GetSafeHwnd();
        dialog->ShowWindow(SW_SHOW);
        // Lets the window finish showing, so any box raised on start would already be recorded.
        PumpMessages();
        ASSERT_EQ(boxes.Shown(), kNoBoxes);
    }

    // The fixture folder holds the factory data.qvx, and the tests treat it as the program's own
    // folder.
    std::string PathOf(const std::string& name) const { return folder.Path() + "\\" + name; }
    std::string FactoryPath() const { return PathOf("data.qvx"); }

    // A menu command: the file dialog runs inside it, answered by the other thread.
    void Menu(int id) {
        // The answerer has to be armed with Choose or Cancel before this call. The command's file
        // dialog runs inside the handler and is answered from the other thread while this thread
        // waits.
        SendCommand(hwnd, id, 0);
        PumpMessages();
    }

    // Boxes shown by the program, without the file dialogs' own questions
    // (which carry the dialog's caption).
    std::vector<ShownMessageBox> ProgramBoxes() const {
        std::vector<ShownMessageBox> shown;
        for (const ShownMessageBox& box : boxes.Shown()) {
            // Keeps boxes with the app caption or the read-only caption. It drops the file
            // dialog's replace question, which is why three boxes are shown when two are expected
            // from the program.
            if (box.caption == kAppName || box.caption == kReadOnlyBox.caption) {
                shown.push_back(box);
            }
        }
        return shown;
    }

    // What an editor does after every change: write the store to the current file.
    int WriteAsAnEditorDoes() { return WriteDatabase(db, db.currentPath); }

    // The state expected after a database is swapped in: no category, an empty and disabled input
    // unit list, and an input value of "1".
    void ExpectNoCategorySelectedAndValuesOne() {
        EXPECT_EQ(ComboSelection(hwnd, IDC_CATEGORY), CB_ERR);
        EXPECT_TRUE(ComboItems(hwnd, IDC_INPUT_UNIT).empty());
        EXPECT_FALSE(IsControlEnabled(hwnd, IDC_INPUT_UNIT));
        EXPECT_EQ(ControlText(hwnd, IDC_INPUT_VALUE), "1");
    }

    // Members are destroyed in reverse order. The window, built over db, goes first. db goes
    // before the sink that db.messages points to. The folder goes last, after everything that
    // wrote into it.
    TemporaryWorkingDirectory folder;
    MessageBoxWatcher boxes;
    FileDialogAnswerer files;
    MessageBoxSink sink;
    UnitDatabase db;
    std::string factoryBytes;
    std::unique_ptr<CQuillonDlg> dialog;
    HWND hwnd = nullptr;
};

TEST_F(DatabaseFileCommandsTest, CancellingADialogShowsWhyAndChangesNothing) {
    struct Case {
        int command;
        const char* caption;
        const char* message;
    };
    const Case cases[] = {
        {ID_MAIN_LOAD, "Load QVXC data", "File not loaded!"},
        {ID_MAIN_SAVE_AS, "Save as", "File not saved!"},
        {ID_MAIN_CREATE_NEW, "New data file name", "File not saved!"},
    };
    // Choosing category 1 first lets each case prove that a cancel leaves the selection alone.
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        boxes.Clear();
        // Counting the dialogs before each command checks that exactly one new dialog opened.
        size_t dialogsBefore = files.Shown().size();
        files.Cancel();

        Menu(c.command);

        std::vector<ShownFileDialog> shown = files.Shown();
        ASSERT_EQ(shown.size(), dialogsBefore + 1);
        // Each dialog lists database files. With the factory file in use it
        // starts in the user's Documents, never in the program's folder.
        EXPECT_EQ(shown.back().caption, c.caption);
        EXPECT_EQ(shown.back().fileType, kFilterName);
        EXPECT_EQ(
            shown.back().folder,
            FolderName(quillon::Windows1252FromWide(system_libraries::DocumentsFolder().native())));
        // Exactly one box appears, with the app caption and the command's own message.
        EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{{kAppName, c.message}}));
        EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), kFactoryCategories);
        EXPECT_EQ(ComboSelection(hwnd, IDC_CATEGORY), 1);
        EXPECT_EQ(ControlText(hwnd, IDC_STATUS), kOriginal);
        EXPECT_FALSE(db.currentPath.has_value());
        EXPECT_EQ(db.categoryCount(), 3);
    }
    // After all three cancels, the factory file is still byte for byte the same.
    EXPECT_EQ(FileBytes(FactoryPath()), factoryBytes);
}

TEST_F(DatabaseFileCommandsTest,
       TheDialogsStartBesideTheDatabaseInUseUnlessThatIsTheProgramsFolder) {
    // "own files" receives the saved copy. "elsewhere" becomes the working directory, so a start
    // folder that followed the current directory would show up.
    const std::string own = PathOf("own files");
    ASSERT_TRUE(::CreateDirectoryA(own.c_str(), nullptr));
    // The working directory decides nothing: it is neither of the two.
    const std::string elsewhere = PathOf("elsewhere");
    ASSERT_TRUE(::CreateDirectoryA(elsewhere.c_str(), nullptr));
    ASSERT_TRUE(::SetCurrentDirectoryA(elsewhere.c_str()));
    // Save As into "own files" makes mine.qvx the current path.
    files.Choose(own + "\\mine.qvx");
    Menu(ID_MAIN_SAVE_AS);
    ASSERT_EQ(db.currentPath, own + "\\mine.qvx");

    files.Cancel();
    // A cancelled Load shows only where its dialog opens. It is the second dialog shown, in "own
    // files".
    Menu(ID_MAIN_LOAD);
    ASSERT_EQ(files.Shown().size(), 2u);
    EXPECT_EQ(files.Shown()[1].folder, "own files");

    // A copy kept in the program's own folder: back to Documents.
    files.Choose(PathOf("beside the program.qvx"));
    Menu(ID_MAIN_SAVE_AS);
    ASSERT_EQ(db.currentPath, PathOf("beside the program.qvx"));
    files.Cancel();
    Menu(ID_MAIN_SAVE_AS);
    ASSERT_EQ(files.Shown().size(), 4u);
    EXPECT_EQ(
        files.Shown()[3].folder,
        FolderName(quillon::Windows1252FromWide(system_libraries::DocumentsFolder().native())));
    // Puts the working directory back to the fixture folder, where the test began.
    ASSERT_TRUE(::SetCurrentDirectoryA(folder.Path().c_str()));
}

TEST_F(DatabaseFileCommandsTest, SaveAsWritesACopyThatLaterChangesGoTo) {
    // A category and a value are set so the test can show that Save As resets both.
    ChooseComboItem(hwnd, IDC_CATEGORY, 0);
    SetControlText(hwnd, IDC_INPUT_VALUE, "5");
    // Typed without an extension: the file gets ".qvx", so Load lists it.
    files.Choose(PathOf("mine"));

    Menu(ID_MAIN_SAVE_AS);

    const std::string mine = PathOf("mine.qvx");
    EXPECT_EQ(ProgramBoxes(), kNoBoxes);
    ASSERT_TRUE(FileExists(mine));
    // Only the name with ".qvx" exists; nothing is written under the typed name alone.
    EXPECT_FALSE(FileExists(PathOf("mine")));
    EXPECT_EQ(db.currentPath, mine);
    EXPECT_EQ(ControlText(hwnd, IDC_STATUS), "Database: " + mine);
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), kFactoryCategories);
    // The category names are the same, but the selection and the value are reset as after any
    // change of database.
    ExpectNoCategorySelectedAndValuesOne();

    // An edit now goes to the copy; the factory file is left alone.
    AddCategory(db, "Volume");
    EXPECT_EQ(WriteAsAnEditorDoes(), 1);
    UnitDatabase copy;
    // Reading the copy back gives four categories, with the new one last.
    ASSERT_EQ(ReadDatabase(copy, mine), 1);
    EXPECT_EQ(copy.categoryCount(), 4);
    EXPECT_EQ(copy.categories.back()->name, "Volume");
    EXPECT_EQ(FileBytes(FactoryPath()), factoryBytes);
    EXPECT_EQ(ProgramBoxes(), kNoBoxes);
}

TEST_F(DatabaseFileCommandsTest, LoadingAfterAConversionLeavesNoOldResultOrDefinition) {
    // These texts are taken before any choice, so the load can be shown to restore them all.
    const int shownAtStart[] = {IDC_INPUT_VALUE, IDC_OUTPUT_VALUE, IDC_DEFINITION_LABEL,
                                IDC_DEFINITION};
    std::vector<std::string> atStart;
    for (int id : shownAtStart) atStart.push_back(ControlText(hwnd, id));
    ChooseComboItem(hwnd, IDC_CATEGORY, 0);
    SetControlText(hwnd, IDC_INPUT_VALUE, "5");
    SendCommand(hwnd, IDOK);  // Enter: converts
    ::SetFocus(::GetDlgItem(hwnd, IDC_OUTPUT_UNIT));
    PumpMessages();
    ASSERT_EQ(ControlText(hwnd, IDC_OUTPUT_VALUE), "5");
    ASSERT_EQ(ControlText(hwnd, IDC_DEFINITION_LABEL), "metre");
    files.Choose(FactoryPath());

    Menu(ID_MAIN_LOAD);

    EXPECT_EQ(ProgramBoxes(), kNoBoxes);
    ExpectNoCategorySelectedAndValuesOne();
    // The control id is streamed on failure to say which control kept an old text.
    for (size_t i = 0; i < atStart.size(); ++i) {
        EXPECT_EQ(ControlText(hwnd, shownAtStart[i]), atStart[i]) << shownAtStart[i];
    }
}

TEST_F(DatabaseFileCommandsTest, LoadingTheFactoryFileAgainMakesItReadOnlyAgain) {
    // A saved copy with a fourth category is loaded first, so the later switch back to the factory
    // file is visible in both the list and the status.
    files.Choose(PathOf("mine.qvx"));
    Menu(ID_MAIN_SAVE_AS);
    ASSERT_EQ(db.currentPath, PathOf("mine.qvx"));
    AddCategory(db, "Volume");
    ASSERT_EQ(WriteAsAnEditorDoes(), 1);
    files.Choose(PathOf("mine.qvx"));
    Menu(ID_MAIN_LOAD);
    ASSERT_EQ(ComboItems(hwnd, IDC_CATEGORY).size(), 4u);
    ASSERT_EQ(ControlText(hwnd, IDC_STATUS), "Database: " + PathOf("mine.qvx"));

    // After this load the status is kOriginal again, but db.currentPath now holds the factory
    // path, whereas at startup it was empty.
    files.Choose(PathOf("data.qvx"));
    Menu(ID_MAIN_LOAD);

    EXPECT_EQ(ProgramBoxes(), kNoBoxes);
    EXPECT_EQ(ControlText(hwnd, IDC_STATUS), kOriginal);
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), kFactoryCategories);
    ExpectNoCategorySelectedAndValuesOne();
    EXPECT_EQ(db.currentPath, FactoryPath());

    AddCategory(db, "Volume");
    // The write is refused with 0 and shows the read-only box. The factory bytes stay the same.
    EXPECT_EQ(WriteAsAnEditorDoes(), 0);
    EXPECT_EQ(ProgramBoxes(), std::vector<ShownMessageBox>{kReadOnlyBox});
    EXPECT_EQ(FileBytes(FactoryPath()), factoryBytes);
}

TEST_F(DatabaseFileCommandsTest, CreateNewStartsAnEmptyDatabaseInTheNewFile) {
    // A category is selected first so the emptied lists show that Create New cleared it.
    ChooseComboItem(hwnd, IDC_CATEGORY, 0);
    files.Choose(PathOf("fresh.qvx"));

    Menu(ID_MAIN_CREATE_NEW);

    const std::string fresh = PathOf("fresh.qvx");
    EXPECT_EQ(ProgramBoxes(), kNoBoxes);
    EXPECT_EQ(files.Shown().back().caption, "New data file name");
    // The new file is written at once by the command, not only at the first edit, and has this
    // exact size.
    EXPECT_EQ(FileBytes(fresh).size(), 27u);
    // Both the in-memory database and the window are emptied, and both unit lists are disabled.
    EXPECT_EQ(db.categoryCount(), 0);
    EXPECT_TRUE(ComboItems(hwnd, IDC_CATEGORY).empty());
    EXPECT_TRUE(ComboItems(hwnd, IDC_INPUT_UNIT).empty());
    EXPECT_FALSE(IsControlEnabled(hwnd, IDC_INPUT_UNIT));
    EXPECT_FALSE(IsControlEnabled(hwnd, IDC_OUTPUT_UNIT));
    EXPECT_EQ(ControlText(hwnd, IDC_STATUS), "Database: " + fresh);
    EXPECT_EQ(db.currentPath, fresh);
    EXPECT_EQ(FileBytes(FactoryPath()), factoryBytes);

    // The new file takes the first category of the new database.
    AddCategory(db, "Length");
    // The write goes to the new file, not to the factory file.
    EXPECT_EQ(WriteAsAnEditorDoes(), 1);
    UnitDatabase reread;
    ASSERT_EQ(ReadDatabase(reread, fresh), 1);
    EXPECT_EQ(reread.categoryCount(), 1);
}

TEST_F(DatabaseFileCommandsTest, SavingOverTheFactoryFileIsRefusedAndChangesNothing) {
    // Both commands that write to a chosen file are tried against the factory file.
    for (int command : {ID_MAIN_SAVE_AS, ID_MAIN_CREATE_NEW}) {
        SCOPED_TRACE(command);
        boxes.Clear();
        // The dialog asks before replacing the existing file; the answer is yes.
        boxes.SetAnswer(IDYES);
        files.Choose(PathOf("data.qvx"));

        Menu(command);

        // The program shows the read-only box and then the could-not-be-saved box. Together with
        // the dialog's replace question, three boxes are shown in all.
        EXPECT_EQ(ProgramBoxes(),
                  (std::vector<ShownMessageBox>{kReadOnlyBox, kCouldNotBeSavedBox}));
        EXPECT_EQ(boxes.Shown().size(), 3u) << "the replace question comes first";
        EXPECT_EQ(FileBytes(FactoryPath()), factoryBytes);
        EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), kFactoryCategories);
        EXPECT_EQ(db.categoryCount(), 3);
        EXPECT_FALSE(db.currentPath.has_value());
        EXPECT_EQ(ControlText(hwnd, IDC_STATUS), kOriginal);
    }
}

TEST_F(DatabaseFileCommandsTest, AFileThatCannotBeReplacedIsReportedAndKeptAsItWas) {
    // Known bytes, so the test can show the failed save left the file as it was.
    const std::string locked = PathOf("locked.qvx");
    {
        std::ofstream out(locked, std::ios::binary);
        out << "keep me";
    }
    // Another program holds the file open and shares nothing.
    HANDLE holder = ::CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    for (int command : {ID_MAIN_SAVE_AS, ID_MAIN_CREATE_NEW}) {
        SCOPED_TRACE(command);
        boxes.Clear();
        boxes.SetAnswer(IDYES);
        files.Choose(PathOf("locked.qvx"));

        Menu(command);

        // Only the could-not-be-saved box appears. The read-only box belongs to the factory file,
        // and this is not it.
        EXPECT_EQ(ProgramBoxes(), std::vector<ShownMessageBox>{kCouldNotBeSavedBox});
        EXPECT_EQ(db.categoryCount(), 3);
        EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), kFactoryCategories);
        EXPECT_FALSE(db.currentPath.has_value());
        EXPECT_EQ(ControlText(hwnd, IDC_STATUS), kOriginal);
    }
    ::CloseHandle(holder);
    EXPECT_EQ(FileBytes(locked), "keep me");
}

// A file that is not a database is named so, and the program goes on with
// the database and the file it had: it used to empty its lists and fall back
// to the factory file, refusing every edit from then on.
TEST_F(DatabaseFileCommandsTest, LoadingATextFileSaysSoAndKeepsTheDatabaseInUse) {
    // A saved copy is made current and category 1 is selected, so both can be seen to survive the
    // failed load.
    files.Choose(PathOf("mine.qvx"));
    Menu(ID_MAIN_SAVE_AS);
    ASSERT_EQ(ControlText(hwnd, IDC_STATUS), "Database: " + PathOf("mine.qvx"));
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    {
        std::ofstream out(PathOf("notes.txt"), std::ios::binary);
        out << "These are notes, not units.\r\n";
    }
    // A typed name with another extension is taken as it stands.
    files.Choose(PathOf("notes.txt"));

    Menu(ID_MAIN_LOAD);

    // The only box names the file as not a database; nothing else changes.
    EXPECT_EQ(ProgramBoxes(), std::vector<ShownMessageBox>{kNotADatabaseBox});
    EXPECT_EQ(db.currentPath, PathOf("mine.qvx"));
    EXPECT_EQ(db.categoryCount(), 3);
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), kFactoryCategories);
    EXPECT_EQ(ComboSelection(hwnd, IDC_CATEGORY), 1);
    EXPECT_EQ(ControlText(hwnd, IDC_STATUS), "Database: " + PathOf("mine.qvx"));

    // Edits still go to the file in use.
    boxes.Clear();
    AddCategory(db, "Volume");
    EXPECT_EQ(WriteAsAnEditorDoes(), 1);
    EXPECT_EQ(ProgramBoxes(), kNoBoxes);
    EXPECT_EQ(FileBytes(FactoryPath()), factoryBytes);
}

TEST_F(DatabaseFileCommandsTest, LoadOnlyAcceptsFilesThatExist) {
    // The name points to a file that does not exist.
    files.Choose(PathOf("ghost.qvx"));

    Menu(ID_MAIN_LOAD);

    ASSERT_EQ(files.Shown().size(), 1u);
    // The dialog itself refuses the name. The program then reports the load as not done, as it
    // does for a cancel.
    EXPECT_TRUE(files.Shown()[0].refusedName);
    EXPECT_EQ(ProgramBoxes(), (std::vector<ShownMessageBox>{{kAppName, "File not loaded!"}}));
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), kFactoryCategories);
}

}  // namespace
