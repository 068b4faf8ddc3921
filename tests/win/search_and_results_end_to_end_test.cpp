// Both lookup windows in the real program: QuillonConverter.exe started from
// the distribution folder (QUILLON_DIST_WIN) with its factory database, driven
// from outside through its menu and with keys posted to its controls, which
// its own message loop then handles. Texts cross the process boundary through
// the W messages.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "convert/search_list.h"
#include "resources/resource.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"
#include "tests/win/support/message_box_watcher.h"

namespace {

std::string ToWindows1252(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = ::WideCharToMultiByte(1252, 0, text.c_str(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(1252, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                          nullptr, nullptr);
    return bytes;
}

std::string RemoteText(HWND hwnd) {
    wchar_t buffer[1024] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer),
                          SMTO_ABORTIFHUNG, 5000, &copied);
    return ToWindows1252(std::wstring(buffer, copied < 1024 ? copied : 0));
}

std::vector<std::string> RemoteListLines(HWND list) {
    std::vector<std::string> lines;
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        const LRESULT copied = ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                                              reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
        lines.push_back(ToWindows1252(text));
    }
    return lines;
}

std::string RemoteComboText(HWND combo) {
    const LRESULT index = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index < 0) return "(none)";
    wchar_t buffer[256] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(buffer));
    return ToWindows1252(buffer);
}

// Ends the process if the test leaves early.
class ChildProcess {
   public:
    explicit ChildProcess(const PROCESS_INFORMATION& info) : m_info(info) {}
    ~ChildProcess() {
        if (::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_info.hProcess, 1);
        }
        ::CloseHandle(m_info.hThread);
        ::CloseHandle(m_info.hProcess);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

   private:
    PROCESS_INFORMATION m_info;
};

struct WindowSearch {
    DWORD process;
    std::string caption;
    HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process != search->process || !::IsWindowVisible(hwnd)) return TRUE;
    if (RemoteText(hwnd) != search->caption) return TRUE;
    search->found = hwnd;
    return FALSE;
}

// The visible top-level window of the process with that caption, waited for.
HWND WaitForWindow(DWORD process, const std::string& caption) {
    for (int i = 0; i < 200; ++i) {
        WindowSearch search{process, caption};
        ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

bool WaitUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 200; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Keys as a user types them: posted to the control, handled by the
// program's own message loop.
void PostKey(HWND control, UINT key) {
    ::PostMessageW(control, WM_KEYDOWN, key, 1);
    ::PostMessageW(control, WM_KEYUP, key, 0xC0000001);
}
void PostText(HWND control, const std::string& text) {
    for (char c : text) ::PostMessageW(control, WM_CHAR, static_cast<unsigned char>(c), 1);
}

TEST(LookupEndToEnd, BothWindowsWorkFromTheMenuOfTheProgram) {
    const char* dist = std::getenv("QUILLON_DIST_WIN");
    ASSERT_NE(dist, nullptr) << "QUILLON_DIST_WIN names the folder the program runs from";
    const std::string folder = dist;
    UnitDatabase factory;
    ASSERT_EQ(ReadDatabase(factory, folder + "\\data.qvx"), 1);
    // The first simple category with units, and its number of results.
    int categoryIndex = -1;
    int entries = 0;
    for (const auto& category : factory.categories) {
        if (category->isBasic == 0 || category->units.empty()) continue;
        categoryIndex = category->id;
        for (const auto& unit : category->units) {
            entries += unit->variants.empty() ? 1 : unit->variantCount();
        }
        break;
    }
    ASSERT_GE(categoryIndex, 0);
    const CategoryNode& category = *FindCategory(factory, categoryIndex);
    // The last unit without variants whose name can be typed as plain ASCII.
    const UnitNode* typed = nullptr;
    for (const auto& unit : category.units) {
        bool ascii = !unit->name.empty();
        for (unsigned char c : unit->name) ascii = ascii && c >= 0x20 && c < 0x7F;
        if (ascii && unit->variants.empty()) typed = unit.get();
    }
    ASSERT_NE(typed, nullptr);
    const UnitNode& lastUnit = *typed;

    const std::string program = folder + "\\QuillonConverter.exe";
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, folder.c_str(), &startup, &info));
    ChildProcess child(info);
    const DWORD process = info.dwProcessId;
    HWND window = WaitForWindow(process, "Quillon Unit Converter");
    ASSERT_NE(window, nullptr) << "no main window";

    HWND categories = ::GetDlgItem(window, IDC_CATEGORY);
    ::SendMessageW(categories, CB_SETCURSEL, static_cast<WPARAM>(categoryIndex), 0);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_CATEGORY, CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(categories));

    // Show All Results from the menu: every entry of the category.
    ::PostMessageW(window, WM_COMMAND, ID_MAIN_SHOW_ALL_RESULTS, 0);
    HWND results = WaitForWindow(process, "Show All Results - Quillon Unit Converter");
    ASSERT_NE(results, nullptr) << "no Show All Results window";
    HWND resultList = ::GetDlgItem(results, IDC_RESULTS_LIST);
    EXPECT_EQ(::SendMessageW(resultList, LB_GETCOUNT, 0, 0), entries);
    EXPECT_EQ(RemoteText(::GetDlgItem(results, IDC_RESULTS_CATEGORY)),
              "Category selected: " + category.name);

    // Typing in its filter rebuilds it; Esc closes it.
    HWND filter = ::GetDlgItem(results, IDC_RESULTS_FILTER);
    ::SendMessageW(results, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(filter), TRUE);
    PostText(filter, "zzzz");
    EXPECT_TRUE(WaitUntil(
        [&] { return RemoteText(::GetDlgItem(results, IDC_LOOKUP_COUNT)) == "Found no items"; }));
    EXPECT_EQ(::SendMessageW(resultList, LB_GETCOUNT, 0, 0), 0);
    PostKey(filter, VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(results); })) << "Esc did not close it";

    // Search Item from the menu: the last unit's name typed, its hit chosen.
    ::PostMessageW(window, WM_COMMAND, ID_MAIN_SEARCH_ITEM, 0);
    HWND box = WaitForWindow(process, "Search Box - Quillon Unit Converter");
    ASSERT_NE(box, nullptr) << "no Search Box";
    HWND searchText = ::GetDlgItem(box, IDC_SEARCH_TEXT);
    HWND hitList = ::GetDlgItem(box, IDC_SEARCH_LIST);
    ::SendMessageW(box, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(searchText), TRUE);
    PostText(searchText, lastUnit.name);
    const std::string hitLine = FormatSearchHit({category.name, lastUnit.name, ""});
    int hit = -1;
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<std::string> lines = RemoteListLines(hitList);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == hitLine) hit = static_cast<int>(i);
        }
        return RemoteText(searchText) == lastUnit.name && hit >= 0;
    })) << "no hit line "
        << hitLine;
    ASSERT_GE(hit, 0);
    ::SendMessageW(hitList, LB_SETCURSEL, static_cast<WPARAM>(hit), 0);
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_LIST, LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(hitList));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); })) << "the box stayed open";
    // Nothing had the focus: the hit went into the input pair.
    EXPECT_TRUE(WaitUntil([&] {
        return RemoteComboText(::GetDlgItem(window, IDC_INPUT_UNIT)) == lastUnit.name;
    })) << RemoteComboText(::GetDlgItem(window, IDC_INPUT_UNIT));

    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_EQ(::WaitForSingleObject(info.hProcess, 15000), WAIT_OBJECT_0);
}

}  // namespace
