// The real program where a user's PC puts it: a copy of the distribution
// folder somewhere else, started from another working directory (a shortcut's
// "Start in", a command prompt), with libraries planted beside it under
// Windows' own search order (the application's folder first). It opens only
// its own files and loads libraries only from the system folder.

#include <gtest/gtest.h>
#include <windows.h>
// psapi.h needs what windows.h declares.
#include <psapi.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/remote_program.h"
#include "tests/win/support/working_directory.h"

using namespace quillon;

namespace {

constexpr const char* kProgramFiles[] = {"QuillonConverter.exe", "data.qvx",
                                         "quillonconverter.chm"};
// The libraries the program loads at run time by name, each planted as a probe.
constexpr const char* kPlantedLibraries[] = {"UXTheme.dll", "msimg32.dll", "hhctrl.ocx"};
// Windows' search order forced in Wine for the programs started here: for
// these names a library found on the search path (the application's folder
// first) wins over Wine's own.
constexpr const char* kNativeFirstNames[] = {"uxtheme", "msimg32", "hhctrl.ocx"};
constexpr const char* kForcedPrograms[] = {"QuillonConverter.exe", "library_loader.exe"};

constexpr int kFileNameField = 0x47C;

bool Exists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(::tolower(c)); });
    return text;
}

std::string TestProgramFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

// A program folder and a working directory beside it, inside a scratch folder.
class ProgramFolderTest : public testing::Test {
   protected:
    void SetUp() override {
        dist = DistributionFolder();
        ASSERT_FALSE(dist.empty()) << "QUILLON_DIST_WIN names the folder the program runs from";
        factoryCategories = FactoryCategoryNames(dist);
        ASSERT_FALSE(factoryCategories.empty()) << "no readable data.qvx in " << dist;
        program = scratch.Path() + "\\Quillon portable";
        elsewhere = scratch.Path() + "\\Start in";
        ASSERT_TRUE(::CreateDirectoryA(program.c_str(), nullptr));
        ASSERT_TRUE(::CreateDirectoryA(elsewhere.c_str(), nullptr));
        for (const char* file : kProgramFiles) {
            ASSERT_TRUE(
                ::CopyFileA((dist + "\\" + file).c_str(), (program + "\\" + file).c_str(), FALSE))
                << file;
        }
    }

    // A database and a help file of someone else's in the working directory.
    void PlaceDecoys() {
        UnitDatabase decoy;
        AddUnit(decoy, AddCategory(decoy, "Decoy category"), "decoy unit", true);
        ASSERT_TRUE(WriteDatabaseFile(decoy, elsewhere + "\\data.qvx"));
        ASSERT_TRUE(::CopyFileA((dist + "\\quillonconverter.chm").c_str(),
                                (elsewhere + "\\quillonconverter.chm").c_str(), FALSE));
    }

    TemporaryWorkingDirectory scratch;
    std::string dist;
    std::string program;
    std::string elsewhere;
    std::vector<std::string> factoryCategories;
};

TEST_F(ProgramFolderTest, TheDatabaseComesFromTheProgramsFolderNotTheWorkingDirectory) {
    PlaceDecoys();
    RemoteProgram converter;
    HWND window = nullptr;
    ASSERT_TRUE(StartAndWaitForMainWindow(converter, program, window, elsewhere));

    EXPECT_EQ(RemoteComboItems(::GetDlgItem(window, IDC_CATEGORY)), factoryCategories);
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_STATUS)), "Database: Original( data.qvx)");
    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(converter, window, exitCode));
}

TEST_F(ProgramFolderTest, WithoutItsOwnDatabaseTheProgramSaysSoWhateverTheWorkingDirectoryHolds) {
    PlaceDecoys();
    ASSERT_TRUE(::DeleteFileA((program + "\\data.qvx").c_str()));
    RemoteProgram converter;
    std::string error;
    ASSERT_TRUE(converter.Start(program, error, elsewhere)) << error;

    HWND box = converter.WaitForWindow(IsMessageBoxWindow);
    ASSERT_NE(box, nullptr) << "no message about the missing database";
    EXPECT_EQ(RemoteText(::GetDlgItem(box, 0xFFFF)), "Data file not found");
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);

    HWND window =
        converter.WaitForWindow([](HWND hwnd) { return ::GetDlgItem(hwnd, IDC_CATEGORY); });
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(RemoteComboItems(::GetDlgItem(window, IDC_CATEGORY)).empty());
    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(converter, window, exitCode));
}

// A portable copy unpacked under a folder whose name has letters outside the
// ANSI code page (Cyrillic and Japanese), started from another folder.
TEST_F(ProgramFolderTest, APortableCopyInAFolderWithCyrillicAndJapaneseLettersFindsItsFiles) {
    PlaceDecoys();
    const std::wstring base = FromWindows1252(scratch.Path());
    const std::wstring unpacked = base + L"\\\x0418\x0432\x0430\x043D \x30C7\x30FC\x30BF";
    ASSERT_TRUE(::CreateDirectoryW(unpacked.c_str(), nullptr));
    for (const char* file : kProgramFiles) {
        const std::wstring name = FromWindows1252(file);
        ASSERT_TRUE(::CopyFileW((FromWindows1252(program) + L"\\" + name).c_str(),
                                (unpacked + L"\\" + name).c_str(), FALSE));
    }
    RemoteProgram converter;
    std::string error;
    ASSERT_TRUE(
        converter.Start(unpacked + L"\\QuillonConverter.exe", FromWindows1252(elsewhere), error))
        << error;
    HWND shown = converter.WaitForWindow(
        [](HWND hwnd) { return IsMessageBoxWindow(hwnd) || ::GetDlgItem(hwnd, IDC_CATEGORY); });
    ASSERT_NE(shown, nullptr);
    ASSERT_FALSE(IsMessageBoxWindow(shown))
        << "the program said: " << RemoteText(::GetDlgItem(shown, 0xFFFF));
    EXPECT_EQ(RemoteComboItems(::GetDlgItem(shown, IDC_CATEGORY)), factoryCategories);
    EXPECT_EQ(RemoteText(::GetDlgItem(shown, IDC_STATUS)), "Database: Original( data.qvx)");
    // Its help opens from there too.
    ::PostMessageW(shown, WM_COMMAND, ID_HELP_CONTENTS, 0);
    HWND help = converter.WaitForWindow([shown](HWND hwnd) {
        return hwnd != shown && !IsMessageBoxWindow(hwnd) && ::GetWindowTextLengthW(hwnd) > 0;
    });
    EXPECT_NE(help, nullptr) << "the help viewer did not open";
    if (help) ::PostMessageW(help, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(converter, shown, exitCode));
}

// The modules loaded in a process, as full paths in lower case.
std::vector<std::string> LoadedModules(DWORD processId) {
    std::vector<std::string> paths;
    HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return paths;
    HMODULE modules[1024];
    DWORD needed = 0;
    if (::EnumProcessModules(process, modules, sizeof modules, &needed)) {
        const DWORD count = std::min<DWORD>(needed / sizeof(HMODULE), 1024);
        for (DWORD i = 0; i < count; ++i) {
            char path[MAX_PATH] = {};
            if (::GetModuleFileNameExA(process, modules[i], path, MAX_PATH)) {
                paths.push_back(Lower(path));
            }
        }
    }
    ::CloseHandle(process);
    return paths;
}

bool RunAndWait(const std::string& commandLine, const std::string& folder, DWORD& exitCode) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::string line = commandLine;
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &info)) {
        return false;
    }
    const bool ended = ::WaitForSingleObject(info.hProcess, 30000) == WAIT_OBJECT_0;
    if (ended) ::GetExitCodeProcess(info.hProcess, &exitCode);
    if (!ended) ::TerminateProcess(info.hProcess, 1);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return ended;
}

// Wine's per-program library overrides (the DllOverrides key under
// HKCU Software Wine AppDefaults PROGRAM): native first for the planted names,
// for the two programs this test starts; removed again afterwards.
class NativeLibrariesFirst {
   public:
    NativeLibrariesFirst() {
        for (const char* program : kForcedPrograms) {
            HKEY key = nullptr;
            const std::string path = KeyOf(program);
            if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &key, nullptr) != ERROR_SUCCESS) {
                continue;
            }
            for (const char* name : kNativeFirstNames) {
                const char order[] = "native,builtin";
                m_set +=
                    ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                                     sizeof order) == ERROR_SUCCESS;
            }
            ::RegCloseKey(key);
        }
    }
    ~NativeLibrariesFirst() {
        for (const char* program : kForcedPrograms) {
            ::RegDeleteTreeA(HKEY_CURRENT_USER,
                             ("Software\\Wine\\AppDefaults\\" + std::string(program)).c_str());
        }
    }
    bool Complete() const {
        return m_set == std::size(kForcedPrograms) * std::size(kNativeFirstNames);
    }

   private:
    static std::string KeyOf(const char* program) {
        return "Software\\Wine\\AppDefaults\\" + std::string(program) + "\\DllOverrides";
    }
    size_t m_set = 0;
};

TEST_F(ProgramFolderTest, LibrariesPlantedBesideTheProgramAreNeverLoaded) {
    const std::string tests = TestProgramFolder();
    for (const char* name : kPlantedLibraries) {
        ASSERT_TRUE(::CopyFileA((tests + "\\library_probe.dll").c_str(),
                                (program + "\\" + name).c_str(), FALSE))
            << name;
    }
    ASSERT_TRUE(::CopyFileA((tests + "\\library_loader.exe").c_str(),
                            (program + "\\library_loader.exe").c_str(), FALSE));
    NativeLibrariesFirst nativeFirst;
    ASSERT_TRUE(nativeFirst.Complete());

    // The forced order does what Windows does: a program that loads these
    // names from its folder gets the planted copies.
    DWORD loaderExit = 1;
    ASSERT_TRUE(
        RunAndWait("\"" + program + "\\library_loader.exe\" UXTheme.dll msimg32.dll hhctrl.ocx",
                   program, loaderExit));
    for (const char* name : kPlantedLibraries) {
        const std::string marker = program + "\\" + name + ".loaded";
        ASSERT_TRUE(Exists(marker)) << "the forced search order did not load the planted " << name;
        ASSERT_TRUE(::DeleteFileA(marker.c_str()));
    }

    // The program, started from its folder, draws its skin and opens its help.
    RemoteProgram converter;
    HWND window = nullptr;
    ASSERT_TRUE(StartAndWaitForMainWindow(converter, program, window));
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::PostMessageW(window, WM_COMMAND, ID_HELP_CONTENTS, 0);
    HWND help = converter.WaitForWindow([window](HWND hwnd) {
        return hwnd != window && !IsMessageBoxWindow(hwnd) && ::GetWindowTextLengthW(hwnd) > 0;
    });
    EXPECT_NE(help, nullptr) << "the help viewer did not open";

    const std::vector<std::string> modules = LoadedModules(converter.ProcessId());
    ASSERT_FALSE(modules.empty());
    for (const char* name : kPlantedLibraries) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Exists(program + "\\" + name + ".loaded")) << "the planted copy was loaded";
        const std::string planted = Lower(program + "\\" + name);
        EXPECT_EQ(std::count(modules.begin(), modules.end(), planted), 0);
        // The system's own library serves instead.
        const std::string suffix = "\\" + Lower(name);
        EXPECT_TRUE(std::any_of(modules.begin(), modules.end(), [&](const std::string& path) {
            return path.size() > suffix.size() &&
                   path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                   path.find("\\system32\\") != std::string::npos;
        })) << "not loaded from the system folder";
    }
    if (help) ::PostMessageW(help, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(converter, window, exitCode));
}

// The focus of the program's user-interface thread.
HWND RemoteFocus(const RemoteProgram& program) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(program.ThreadId(), &info) ? info.hwndFocus : nullptr;
}

HWND FileNameEdit(HWND dialog) {
    HWND field = ::GetDlgItem(dialog, kFileNameField);
    if (!field) return nullptr;
    char name[32] = {};
    ::GetClassNameA(field, name, sizeof name);
    if (Lower(name) == "edit") return field;
    HWND edit = ::FindWindowExA(field, nullptr, "Edit", nullptr);
    if (!edit) {
        // A ComboBoxEx holds the combo that holds the edit.
        HWND combo = ::FindWindowExA(field, nullptr, "ComboBox", nullptr);
        if (combo) edit = ::FindWindowExA(combo, nullptr, "Edit", nullptr);
    }
    return edit;
}

void ClickAt(POINT point) {
    ::SetCursorPos(point.x, point.y);
    INPUT clicks[2] = {};
    clicks[0].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].type = INPUT_MOUSE;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, clicks, sizeof(INPUT));
}

TEST_F(ProgramFolderTest, AClickInTheFileNameBoxOfTheFileDialogsGivesItTheFocus) {
    RemoteProgram converter;
    HWND window = nullptr;
    ASSERT_TRUE(StartAndWaitForMainWindow(converter, program, window));
    for (const auto& [command, caption] :
         {std::pair{ID_MAIN_SAVE_AS, "Save as"}, std::pair{ID_MAIN_LOAD, "Load QVXC data"}}) {
        SCOPED_TRACE(caption);
        HWND dialog = nullptr;
        ASSERT_TRUE(OpenFromMenu(converter, window, command, caption, dialog));
        HWND edit = FileNameEdit(dialog);
        ASSERT_NE(edit, nullptr);
        // Another control has the focus first, as after a click in the folder list.
        HWND other = ::GetDlgItem(dialog, IDCANCEL);
        ASSERT_TRUE(WaitUntil([&] {
            ::PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(other), TRUE);
            return RemoteFocus(converter) == other;
        }));

        RECT box{};
        ::GetWindowRect(edit, &box);
        ClickAt({box.left + 8, (box.top + box.bottom) / 2});
        EXPECT_TRUE(WaitUntil([&] { return RemoteFocus(converter) == edit; }, 5000))
            << "the focus stayed on " << RemoteFocus(converter);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        HWND box2 = converter.WaitForWindow(IsMessageBoxWindow);
        ASSERT_NE(box2, nullptr);
        ::PostMessageW(box2, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box2); }));
    }
    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(converter, window, exitCode));
}

// Letters typed as a user types them, one key press and release each,
// through the system's input.
void TypeUnicode(const std::wstring& text) {
    for (wchar_t letter : text) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = letter;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        ::SendInput(2, keys, sizeof(INPUT));
    }
}

std::wstring RemoteWideText(HWND hwnd) {
    wchar_t text[MAX_PATH] = {};
    ::SendMessageW(hwnd, WM_GETTEXT, MAX_PATH, reinterpret_cast<LPARAM>(text));
    return text;
}

// A Japanese name typed into the "File name" box of the Save As dialog, over
// which the program's skin lies, stays Japanese in the box: the skin keeps
// the dialog's Unicode controls Unicode.
TEST_F(ProgramFolderTest, AJapaneseNameTypedIntoTheSaveAsDialogIsSavedUnderThatName) {
    RemoteProgram converter;
    HWND window = nullptr;
    ASSERT_TRUE(StartAndWaitForMainWindow(converter, program, window));
    HWND dialog = nullptr;
    ASSERT_TRUE(OpenFromMenu(converter, window, ID_MAIN_SAVE_AS, "Save as", dialog));
    HWND edit = FileNameEdit(dialog);
    ASSERT_NE(edit, nullptr);
    RECT box{};
    ::GetWindowRect(edit, &box);
    ClickAt({box.left + 8, (box.top + box.bottom) / 2});
    ASSERT_TRUE(WaitUntil([&] { return RemoteFocus(converter) == edit; }, 5000));
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));

    // The whole path is typed, so the file lands in the test's own folder.
    std::wstring folder(elsewhere.size(), L'\0');
    folder.resize(static_cast<size_t>(
        ::MultiByteToWideChar(CP_ACP, 0, elsewhere.data(), static_cast<int>(elsewhere.size()),
                              folder.data(), static_cast<int>(folder.size()))));
    const std::wstring typed = folder + L"\\\x30C7\x30FC\x30BF.qvx";  // ...\データ.qvx
    TypeUnicode(typed);
    EXPECT_TRUE(WaitUntil([&] { return RemoteWideText(edit) == typed; }, 5000))
        << "the box holds " << RemoteWideText(edit).size() << " letters";

    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil(
        [&] { return ::GetFileAttributesW(typed.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000))
        << "no file saved under the Japanese name";
    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(converter, window, exitCode));
}

}  // namespace
