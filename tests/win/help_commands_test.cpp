// The Help menu, F1 and the homepage on the real main window. The help viewer
// and the browser are replaced by a recorder for the paths formed; one test
// opens the real viewer on the built help file.

#include "mainwindow/help_commands.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/program_folder.h"
#include "mainwindow/main_dialog.h"
#include "resources/resource.h"
#include "store/messages.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/help_call_recorder.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/working_directory.h"

using namespace quillon;

namespace {

// Compared with what the watcher recorded when a command must show no message box at all.
const std::vector<ShownMessageBox> kNoBoxes;
// The one box the Homepage command must show; the answer given to it decides whether an address is
// opened.
const ShownMessageBox kHomepageBox{"Quillon Unit Converter - Visit Homepage",
                                   "You must be connected to Internet before continue!"};

// Members are destroyed in reverse order, so the dialog goes before the database, the help
// recorder, the box watcher and, last, the temporary folder.
class HelpCommandsTest : public testing::Test {
   protected:
    // A basic category, a derived one, and the main window on them.
    HWND Open() {
        // Written under a relative name, so it lands in the working directory that the fixture's
        // folder holds; the window reads it into db only when Create runs.
        UnitDatabase source;
        AddUnit(source, AddCategory(source, "Length"), "metre", true);
        AddCategory(source, "Speed", false);
        EXPECT_TRUE(WriteDatabaseFile(source, "data.qvx"));
        dialog = std::make_unique<CQuillonDlg>(db);
        EXPECT_TRUE(dialog->Create());
        hwnd = dialog->GetSafeHwnd();
        dialog->ShowWindow(SW_SHOW);
        PumpMessages();
        return hwnd;
    }

    // The path every recorded help call is checked against: the help file in the fixture's folder,
    // whatever the working directory is when the command runs.
    std::string HelpFile() const { return folder.Path() + "\\quillonconverter.chm"; }

    TemporaryWorkingDirectory folder;
    MessageBoxWatcher boxes;
    HelpCallRecorder help;
    UnitDatabase db;
    std::unique_ptr<CQuillonDlg> dialog;
    HWND hwnd = nullptr;
};

// Started from another folder that holds a database and a help file of its
// own (a shortcut's "Start in"), the window reads its database and opens its
// help from the program's folder.
TEST_F(HelpCommandsTest, TheWorkingDirectoryDecidesNeitherDatabaseNorHelp) {
    // The real database goes in the fixture's folder; the decoy folder gets a database with
    // another category and a file under the help file's name.
    UnitDatabase own;
    AddUnit(own, AddCategory(own, "Length"), "metre", true);
    ASSERT_TRUE(WriteDatabaseFile(own, folder.Path() + "\\data.qvx"));
    const std::string decoys = folder.Path() + "\\decoys";
    ASSERT_TRUE(::CreateDirectoryA(decoys.c_str(), nullptr));
    UnitDatabase decoy;
    AddUnit(decoy, AddCategory(decoy, "Decoy"), "decoy", true);
    ASSERT_TRUE(WriteDatabaseFile(decoy, decoys + "\\data.qvx"));
    ASSERT_TRUE(WriteDatabaseFile(decoy, decoys + "\\quillonconverter.chm"));
    // The working directory is moved to the decoys before Create, so a combo showing "Length"
    // rather than "Decoy" shows which folder the database came from.
    ASSERT_TRUE(::SetCurrentDirectoryA(decoys.c_str()));

    dialog = std::make_unique<CQuillonDlg>(db);
    ASSERT_TRUE(dialog->Create());
    hwnd = dialog->GetSafeHwnd();
    PumpMessages();
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), std::vector<std::string>{"Length"});
    // Both commands are sent before one pump; the recorder keeps their calls in the order sent.
    SendCommand(hwnd, ID_HELP_CONTENTS, 0);
    SendCommand(hwnd, ID_HELP_CONTEXT, 0);
    PumpMessages();
    EXPECT_EQ(help.HelpCalls(),
              (std::vector<HelpCall>{{hwnd, HelpFile()},
                                     {hwnd, HelpFile() + "::Main Window - Simple Mode.htm"}}));
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
    // Puts the working directory back on the fixture's folder before the fixture is torn down.
    ASSERT_TRUE(::SetCurrentDirectoryA(folder.Path().c_str()));
}

TEST_F(HelpCommandsTest, HelpMenuOpensItsTopicsFromTheStartDirectory) {
    Open();
    // The file dialogs may move the working directory; help stays beside the program.
    TemporaryWorkingDirectory elsewhere;
    struct Case {
        int command;
        std::string path;
    };
    const Case cases[] = {
        {ID_HELP_CONTENTS, HelpFile()},
        {ID_HELP_INTRODUCTION, HelpFile() + "::Introduction.htm"},
        {ID_HELP_WHATS_NEW, HelpFile() + "::What's New.htm"},
    };
    // The recorder is cleared for each case so that its list holds exactly the one call this
    // command made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        help.Clear();
        SendCommand(hwnd, c.command, 0);
        PumpMessages();
        EXPECT_EQ(help.HelpCalls(), (std::vector<HelpCall>{{hwnd, c.path}}));
    }
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
    // No help command may open a browser address.
    EXPECT_TRUE(help.Addresses().empty());
}

TEST_F(HelpCommandsTest, ContextHelpFollowsTheKindOfTheSelectedCategory) {
    Open();
    const std::string simple = HelpFile() + "::Main Window - Simple Mode.htm";
    const std::string compound = HelpFile() + "::Main Window - Compound Mode.htm";
    struct Case {
        int category;  // -1: none selected
        std::string path;
    };
    // The window starts with no category chosen; then index 1, the second category Open made, is
    // expected to give the compound topic, and index 0 gives the simple topic again, so the switch
    // is seen both ways.
    const Case cases[] = {{-1, simple}, {1, compound}, {0, simple}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // For -1 nothing is chosen, and the assertion below checks that the window really has no
        // selection.
        if (c.category >= 0) ChooseComboItem(hwnd, IDC_CATEGORY, c.category);
        ASSERT_EQ(ComboSelection(hwnd, IDC_CATEGORY), c.category);
        help.Clear();

        // The menu command and a WM_HELP for the category box each make one call, so two equal
        // calls are expected.
        SendCommand(hwnd, ID_HELP_CONTEXT, 0);
        HELPINFO info{};
        info.cbSize = sizeof info;
        info.iContextType = HELPINFO_WINDOW;
        info.iCtrlId = IDC_CATEGORY;
        info.hItemHandle = ::GetDlgItem(hwnd, IDC_CATEGORY);
        // A dialog's WM_HELP reply of TRUE says the message was handled.
        LRESULT handled = ::SendMessageA(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        PumpMessages();

        EXPECT_EQ(handled, TRUE);
        EXPECT_EQ(help.HelpCalls(), (std::vector<HelpCall>{{hwnd, c.path}, {hwnd, c.path}}));
    }
}

TEST_F(HelpCommandsTest, F1KeyInTheMainWindowOpensTheContextTopic) {
    Open();
    HWND category = ::GetDlgItem(hwnd, IDC_CATEGORY);
    ::SetForegroundWindow(hwnd);
    ::SetFocus(category);
    PumpMessages();
    // The key goes through the real input queue, so the window must be in front with the category
    // box focused beforehand.
    INPUT keys[2] = {};
    keys[0].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_F1;
    keys[1] = keys[0];
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(::SendInput(2, keys, sizeof(INPUT)), 2u);
    // Waits up to 50 rounds of 10 ms, about half a second, for the key to reach the window and
    // produce a call.
    for (int i = 0; i < 50 && help.HelpCalls().empty(); ++i) {
        ::Sleep(10);
        PumpMessages();
    }
    // Pressing F1 must leave the focus where it was.
    EXPECT_EQ(::GetFocus(), category);
    EXPECT_EQ(help.HelpCalls(),
              (std::vector<HelpCall>{{hwnd, HelpFile() + "::Main Window - Simple Mode.htm"}}));
}

TEST_F(HelpCommandsTest, HomepageOpensOnlyAfterTheUserSaysOk) {
    Open();
    struct Case {
        int answer;
        std::vector<std::string> opened;
    };
    // Cancel must open nothing; OK opens exactly the homepage address.
    const Case cases[] = {
        {IDCANCEL, {}},
        {IDOK, {"http://www.quillon-converter.example/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        boxes.Clear();
        boxes.SetAnswer(c.answer);
        help.Clear();

        SendCommand(hwnd, ID_HELP_HOMEPAGE, 0);
        PumpMessages();

        EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kHomepageBox});
        EXPECT_EQ(help.Addresses(), c.opened);
        // The homepage never goes through the help viewer.
        EXPECT_TRUE(help.HelpCalls().empty());
    }
}

// A library that cannot be loaded gives null; the system's own viewer library gives a function.
TEST(HelpViewer, AMissingViewerLibraryGivesNoFunction) {
    EXPECT_EQ(LoadHtmlHelp("no-such-help-viewer.ocx"), nullptr);
    EXPECT_NE(LoadHtmlHelp("hhctrl.ocx"), nullptr);
}

// EnumThreadWindows callback: the LPARAM carries the vector to fill, and returning TRUE keeps the
// enumeration going.
BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

// EnumThreadWindows lists this thread's top-level windows; keeping the visible ones lets a
// before-and-after comparison find the window a command opened.
std::vector<HWND> VisibleThreadWindows() {
    std::vector<HWND> all, visible;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&all));
    for (HWND hwnd : all) {
        if (::IsWindowVisible(hwnd)) visible.push_back(hwnd);
    }
    return visible;
}

// The real viewer on the built help file, started as the program would be:
// from the folder that holds the program, its database and its help file.
TEST(HelpViewer, IntroductionOpensTheViewerOnTheBuiltHelpFile) {
    // Without this variable the test fails rather than skips, since it needs the built help file.
    const char* dist = std::getenv("QUILLON_DIST_WIN");
    ASSERT_NE(dist, nullptr) << "QUILLON_DIST_WIN names the folder the program runs from";
    ASSERT_NE(::GetFileAttributesA((std::string(dist) + "\\quillonconverter.chm").c_str()),
              INVALID_FILE_ATTRIBUTES)
        << "no help file in " << dist;
    MessageBoxWatcher boxes;
    UnitDatabase db;
    CQuillonDlg dialog(db);
    // The window takes its folder, where it finds its files, as it opens.
    SetProgramFolder(quillon::WideFromWindows1252(dist));
    const bool created = dialog.Create();
    // Cleared straight after Create so that later tests do not start from this folder.
    SetProgramFolder("");
    ASSERT_TRUE(created);
    HWND hwnd = dialog.GetSafeHwnd();
    std::vector<HWND> before = VisibleThreadWindows();

    SendCommand(hwnd, ID_HELP_INTRODUCTION, 0);
    PumpMessages();

    // Windows present now but not in the snapshot taken before the command; the viewer must be the
    // only one.
    std::vector<HWND> opened;
    for (HWND window : VisibleThreadWindows()) {
        if (std::find(before.begin(), before.end(), window) == before.end()) {
            opened.push_back(window);
        }
    }
    ASSERT_EQ(opened.size(), 1u) << "the help viewer did not open";
    // The viewer must be owned by the main window.
    EXPECT_EQ(::GetWindow(opened[0], GW_OWNER), hwnd);
    EXPECT_EQ(WindowTextWithTimeout(opened[0]), "Quillon Unit Converter Help");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
    ::DestroyWindow(opened[0]);
    PumpMessages();
}

}  // namespace
