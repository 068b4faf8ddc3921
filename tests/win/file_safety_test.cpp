// The user's database file on a real PC, where other programs open it too:
// a helper process holds it without sharing (as backup, synchronisation and
// virus scanning programs do), a second copy of the program writes it while
// an editor is open, Load meets files it cannot take, and the file carries
// the read-only attribute. The real main window and editors run in this
// process; the second copy is the real QuillonConverter.exe.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editors/editor_messages.h"
#include "mainwindow/file_commands.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/message_box_sink.h"
#include "resources/resource.h"
#include "store/file_messages.h"
#include "store/messages.h"
#include "store/qvx_file.h"
#include "tests/win/editor_test_support.h"
#include "tests/win/main_window_on_file_fixture.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/file_dialog_answerer.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/remote_program.h"
#include "tests/win/support/working_directory.h"

using namespace quillon;

namespace {

constexpr const char* kUnitEditorCaption = "Add/Modify/Delete Units - Quillon Unit Converter";

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> UnitNames(const UnitDatabase& db, int category) {
    std::vector<std::string> names;
    if (const CategoryNode* node = FindCategory(db, category)) {
        for (const auto& unit : node->units) names.push_back(unit->name);
    }
    return names;
}

std::vector<std::string> FileUnitNames(const std::string& path, int category) {
    UnitDatabase file;
    if (!ReadDatabase(file, path)) return {"(unreadable)"};
    return UnitNames(file, category);
}

std::string HelperPath(const char* name) {
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder(module);
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

// Another process holds path open and shares it with nobody, until this ends.
class FileHeldElsewhere {
   public:
    explicit FileHeldElsewhere(const std::string& path) {
        const std::string event = "quillon-holder-" + std::to_string(::GetCurrentProcessId()) +
                                  "-" + std::to_string(::GetTickCount());
        m_release = ::CreateEventA(nullptr, TRUE, FALSE, event.c_str());
        std::string commandLine =
            "\"" + HelperPath("file_holder.exe") + "\" \"" + path + "\" " + event;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!m_release || !::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                            nullptr, nullptr, &startup, &m_process)) {
            return;
        }
        // Held once nobody else can open it.
        for (int i = 0; i < 200 && !m_held; ++i) {
            HANDLE probe =
                ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (probe != INVALID_HANDLE_VALUE) {
                ::CloseHandle(probe);
            } else {
                m_held = ::GetLastError() == ERROR_SHARING_VIOLATION;
            }
            if (!m_held) ::Sleep(50);
        }
    }
    ~FileHeldElsewhere() { Release(); }
    FileHeldElsewhere(const FileHeldElsewhere&) = delete;
    FileHeldElsewhere& operator=(const FileHeldElsewhere&) = delete;

    bool Held() const { return m_held; }
    void Release() {
        if (m_process.hProcess) {
            ::SetEvent(m_release);
            if (::WaitForSingleObject(m_process.hProcess, 10000) != WAIT_OBJECT_0) {
                ::TerminateProcess(m_process.hProcess, 1);
            }
            ::CloseHandle(m_process.hThread);
            ::CloseHandle(m_process.hProcess);
            m_process = {};
        }
        if (m_release) ::CloseHandle(m_release);
        m_release = nullptr;
        m_held = false;
    }

   private:
    HANDLE m_release = nullptr;
    PROCESS_INFORMATION m_process{};
    bool m_held = false;
};

ReadResult CannotOpen(file_system::OpenProblem problem) {
    ReadResult read;
    read.failure = ReadFailure::kCannotOpen;
    read.openProblem = problem;
    return read;
}

ReadResult Damaged() {
    ReadResult read;
    read.failure = ReadFailure::kDamaged;
    return read;
}

class FileSafetyTest : public MainWindowOnFileTest {
   protected:
    void SetUp() override {
        UnitDatabase fixture;
        BuildEditorFixture(fixture);
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow(fixture, "units.qvx"));
        ASSERT_EQ(ComboItems(hwnd, IDC_CATEGORY).size(), 4u);
        status = ControlText(hwnd, IDC_STATUS);
        boxes.Clear();
    }

    void TearDown() override { ::SetFileAttributesA(FilePath().c_str(), FILE_ATTRIBUTE_NORMAL); }

    std::string FilePath() const { return PathOf("units.qvx"); }

    // The main window still shows the database it had, from the file it had.
    void ExpectMainWindowAsItWas() {
        EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY),
                  (std::vector<std::string>{"Length", "Time", "Speed", "Rate"}));
        EXPECT_EQ(ControlText(hwnd, IDC_STATUS), status);
        EXPECT_EQ(db.currentPath, FilePath());
        EXPECT_EQ(UnitNames(db, 1), (std::vector<std::string>{"second", "minute"}));
    }

    std::string status;
};

// The editor re-reads the file as it opens. Held by another program, the read
// used to fail without a word, and Exit wrote the empty database over the file.
TEST_F(FileSafetyTest, AnEditorOnAFileAnotherProgramHoldsSaysSoAndWritesNothing) {
    const std::string before = FileBytes(FilePath());
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    FileHeldElsewhere holder(FilePath());
    ASSERT_TRUE(holder.Held()) << "file_holder.exe did not hold the file";
    std::vector<std::string> categoriesInEditor;
    ModalScript script(kUnitEditorCaption, [&](HWND editor) {
        categoriesInEditor = ComboItems(editor, IDC_EDITOR_CATEGORY);
        TypeText(editor, IDC_EDITOR_UNIT, "hour");
        ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
        // The other program lets go before Exit: still nothing is written.
        holder.Release();
        ClickButton(editor, IDCANCEL);
    });
    Menu(ID_MAIN_ADD_SIMPLE);
    ASSERT_TRUE(script.Ran());

    const ShownMessageBox notice{kAppName,
                                 quillon::Windows1252FromWide(editor_message::ReadFailedNotice(
                                     FilePath(), CannotOpen(file_system::OpenProblem::kInUse)))};
    const ShownMessageBox refused{
        kAppName, quillon::Windows1252FromWide(editor_message::WriteRefusedUnread(FilePath()))};
    EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{notice, refused, refused}));
    EXPECT_NE(notice.text.find("another program is using it"), std::string::npos);
    EXPECT_EQ(categoriesInEditor, (std::vector<std::string>{"Length", "Time", "Speed", "Rate"}));
    EXPECT_EQ(FileBytes(FilePath()), before);
    // The change the file could not take is still in memory, for Save As.
    EXPECT_EQ(UnitNames(db, 1), (std::vector<std::string>{"second", "minute", "hour"}));
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY).size(), 4u);
}

TEST_F(FileSafetyTest, AReadOnlyFileIsNamedAndKeptWithItsAttribute) {
    const std::string before = FileBytes(FilePath());
    ASSERT_TRUE(::SetFileAttributesA(FilePath().c_str(), FILE_ATTRIBUTE_READONLY));
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    ModalScript script(kUnitEditorCaption, [&](HWND editor) {
        TypeText(editor, IDC_EDITOR_UNIT, "hour");
        ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
        ClickButton(editor, IDCANCEL);
    });
    Menu(ID_MAIN_ADD_SIMPLE);
    ASSERT_TRUE(script.Ran());

    const ShownMessageBox readOnly{
        kAppName, quillon::Windows1252FromWide(file_message::ReadOnlyFile(FilePath()))};
    // Once for the change, once more for the last try at Exit.
    EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{readOnly, readOnly}));
    EXPECT_EQ(FileBytes(FilePath()), before);
    const DWORD attributes = ::GetFileAttributesA(FilePath().c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(UnitNames(db, 1), (std::vector<std::string>{"second", "minute", "hour"}));
}

// A Load that fails used to empty the lists (or keep them beside a status line
// naming nothing they held) and fall back to the factory file; a held file
// was called "not a QVXC data file".
TEST_F(FileSafetyTest, ALoadThatFailsKeepsTheDatabaseAndSaysWhy) {
    {
        std::ofstream out(PathOf("notes.qvx"), std::ios::binary);
        out << "These are notes, not units.\r\n";
    }
    std::string cut = FileBytes(FilePath());
    cut.resize(cut.size() - 100);
    {
        std::ofstream out(PathOf("cut.qvx"), std::ios::binary);
        out << cut;
    }
    // Over 2 GiB, all but its header a hole in the file: refused by its size.
    {
        std::ofstream out(PathOf("huge.qvx"), std::ios::binary);
        out.write("This is a qvx file\0\0\0\0\0\1\0\0\0", 27);
    }
    HANDLE huge = ::CreateFileA(PathOf("huge.qvx").c_str(), GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(huge, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size{};
    size.QuadPart = 0x8C000000LL;
    ASSERT_TRUE(::SetFilePointerEx(huge, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(huge));
    ::CloseHandle(huge);
    {
        std::ofstream out(PathOf("held.qvx"), std::ios::binary);
        out << FileBytes(FilePath());
    }
    FileHeldElsewhere holder(PathOf("held.qvx"));
    ASSERT_TRUE(holder.Held());

    const std::string kept = kDatabaseKept;
    struct Case {
        std::string name;
        std::string message;
    };
    const Case cases[] = {
        {"notes.qvx", kNotADatabaseFile},
        {"cut.qvx",
         quillon::Windows1252FromWide(file_message::ReadFailed(PathOf("cut.qvx"), Damaged())) +
             kept},
        {"huge.qvx",
         quillon::Windows1252FromWide(file_message::ReadFailed(PathOf("huge.qvx"), Damaged())) +
             kept},
        {"held.qvx", quillon::Windows1252FromWide(file_message::ReadFailed(
                         PathOf("held.qvx"), CannotOpen(file_system::OpenProblem::kInUse))) +
                         kept},
    };
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        files.Choose(PathOf(c.name));
        const auto started = std::chrono::steady_clock::now();

        Menu(ID_MAIN_LOAD);

        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
        EXPECT_EQ(ProgramBoxes(), (std::vector<ShownMessageBox>{{kAppName, c.message}}));
        ExpectMainWindowAsItWas();
        EXPECT_EQ(ComboSelection(hwnd, IDC_CATEGORY), 1);
    }
    // Edits still go to the file in use.
    EXPECT_EQ(WriteDatabase(db, db.currentPath), 1);
}

// --- The real program as the second copy ---------------------------------

// A common file dialog of the program answered with a full path.
bool AnswerRemoteFileDialog(const RemoteProgram& program, const std::string& caption,
                            const std::string& path) {
    HWND dialog = program.WaitForWindow(
        [&](HWND hwnd) { return IsFileDialogWindow(hwnd) && RemoteText(hwnd) == caption; });
    if (!dialog) return false;
    ::Sleep(300);
    // The "File name" box (0x47C), or the plain edit of older layouts (0x480):
    // the edit inside it takes the typed name.
    HWND edit = ::GetDlgItem(dialog, 0x480);
    if (HWND field = ::GetDlgItem(dialog, 0x47C); field && !edit) {
        std::vector<HWND> inside{field};
        ::EnumChildWindows(
            field,
            [](HWND child, LPARAM list) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&inside));
        for (HWND candidate : inside) {
            char name[32] = {};
            ::GetClassNameA(candidate, name, sizeof name);
            if (std::string(name) == "Edit") edit = candidate;
        }
    }
    if (!edit) return false;
    const std::wstring wide = FromWindows1252(path);
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                          SMTO_ABORTIFHUNG, 5000, &ignored);
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
    return true;
}

// The second copy: loads path, then adds a unit to Time in its unit editor,
// each step as the user's clicks and typing send it.
class SecondCopy {
   public:
    testing::AssertionResult Start(const std::string& path) {
        testing::AssertionResult started = StartFromDistribution(m_program, m_window);
        if (!started) return started;
        ::PostMessageA(m_window, WM_COMMAND, ID_MAIN_LOAD, 0);
        if (!AnswerRemoteFileDialog(m_program, "Load QVXC data", path)) {
            return testing::AssertionFailure()
                   << "the second copy's Load dialog did not come or had no name box";
        }
        HWND statusLine = ::GetDlgItem(m_window, IDC_STATUS);
        if (!WaitUntil([&] { return RemoteText(statusLine) == "Database: " + path; })) {
            return testing::AssertionFailure()
                   << "the second copy did not load " << path << ": " << RemoteText(statusLine);
        }
        return testing::AssertionSuccess();
    }

    testing::AssertionResult AddTimeUnit(const std::string& name) {
        ::PostMessageA(m_window, WM_COMMAND, ID_MAIN_ADD_SIMPLE, 0);
        HWND editor = m_program.WaitForCaption(kUnitEditorCaption);
        if (!editor) return testing::AssertionFailure() << "the second copy's editor did not open";
        if (!RemoteChoose(editor, IDC_EDITOR_CATEGORY, "Time")) {
            return testing::AssertionFailure() << "no Time in the second copy's editor";
        }
        HWND unit = ::GetDlgItem(editor, IDC_EDITOR_UNIT);
        const std::wstring wide = FromWindows1252(name);
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(unit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                              SMTO_ABORTIFHUNG, 5000, &ignored);
        ::SendMessageTimeoutW(editor, WM_COMMAND, MAKEWPARAM(IDC_EDITOR_UNIT, CBN_EDITCHANGE),
                              reinterpret_cast<LPARAM>(unit), SMTO_ABORTIFHUNG, 5000, &ignored);
        ::SendMessageTimeoutW(editor, WM_COMMAND, MAKEWPARAM(IDC_EDITOR_ADD_MODIFY, BN_CLICKED),
                              reinterpret_cast<LPARAM>(::GetDlgItem(editor, IDC_EDITOR_ADD_MODIFY)),
                              SMTO_ABORTIFHUNG, 10000, &ignored);
        ::PostMessageA(editor, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        if (!WaitUntil([&] { return !::IsWindow(editor); })) {
            return testing::AssertionFailure() << "the second copy's editor did not close";
        }
        return testing::AssertionSuccess();
    }

    void Close() {
        DWORD exitCode = 0;
        CloseAndWaitForExit(m_program, m_window, exitCode);
    }

   private:
    RemoteProgram m_program;
    HWND m_window = nullptr;
};

// Two copies of the program on one file: the copy whose editor is open
// (this one) must not put its old copy over what the other saved meanwhile.
TEST_F(FileSafetyTest, TwoCopiesOfTheProgramDoNotWriteOverEachOthersWork) {
    ASSERT_FALSE(DistributionFolder().empty())
        << "QUILLON_DIST_WIN names the folder the program runs from";
    SecondCopy other;
    ASSERT_TRUE(other.Start(FilePath()));
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);

    // This copy's editor is open, untouched, while the other adds "hour";
    // Exit used to write the stale copy back.
    std::string afterOther;
    ModalScript untouched(kUnitEditorCaption, [&](HWND editor) {
        EXPECT_TRUE(other.AddTimeUnit("hour"));
        afterOther = FileBytes(FilePath());
        ClickButton(editor, IDCANCEL);
    });
    Menu(ID_MAIN_ADD_SIMPLE);
    ASSERT_TRUE(untouched.Ran());
    EXPECT_EQ(FileUnitNames(FilePath(), 1), (std::vector<std::string>{"second", "minute", "hour"}));
    EXPECT_EQ(FileBytes(FilePath()), afterOther);
    EXPECT_EQ(ProgramBoxes(), std::vector<ShownMessageBox>{});
    EXPECT_EQ(UnitNames(db, 1), (std::vector<std::string>{"second", "minute", "hour"}));

    // Now this copy changes something after the other saved again: it asks,
    // and No (the default answer here) keeps the other's file.
    boxes.SetAnswer(IDNO);
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    ModalScript changed(kUnitEditorCaption, [&](HWND editor) {
        EXPECT_TRUE(other.AddTimeUnit("day"));
        afterOther = FileBytes(FilePath());
        TypeText(editor, IDC_EDITOR_UNIT, "week");
        ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
        ClickButton(editor, IDCANCEL);
    });
    Menu(ID_MAIN_ADD_SIMPLE);
    ASSERT_TRUE(changed.Ran());
    const ShownMessageBox question{
        kAppName, quillon::Windows1252FromWide(editor_message::FileChangedQuestion(FilePath()))};
    EXPECT_EQ(ProgramBoxes(), (std::vector<ShownMessageBox>{question, question}));
    EXPECT_EQ(FileBytes(FilePath()), afterOther);
    EXPECT_EQ(FileUnitNames(FilePath(), 1),
              (std::vector<std::string>{"second", "minute", "hour", "day"}));
    // This copy's change is kept in memory, for Save As.
    EXPECT_EQ(UnitNames(db, 1), (std::vector<std::string>{"second", "minute", "hour", "week"}));

    // Yes overwrites.
    boxes.Clear();
    boxes.SetAnswer(IDYES);
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    ModalScript overwrite(kUnitEditorCaption, [&](HWND editor) {
        EXPECT_TRUE(other.AddTimeUnit("year"));
        TypeText(editor, IDC_EDITOR_UNIT, "month");
        ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
        ClickButton(editor, IDCANCEL);
    });
    Menu(ID_MAIN_ADD_SIMPLE);
    ASSERT_TRUE(overwrite.Ran());
    EXPECT_EQ(ProgramBoxes(), std::vector<ShownMessageBox>{question});
    EXPECT_EQ(FileUnitNames(FilePath(), 1),
              (std::vector<std::string>{"second", "minute", "hour", "day", "month"}));
    other.Close();
}

}  // namespace
