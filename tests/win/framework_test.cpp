// The dialog framework on a small dialog of its own: data exchange in both
// directions, the prompt for a number and where it stops, modal and modeless
// runs, the control views, the message-box sink and the system libraries
// loaded on first use.

#include <gtest/gtest.h>
#include <windows.h>
// For SE_ERR_DLLNOTFOUND alone: the test calls nothing of shell32 directly.
#include <shellapi.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/controls.h"
#include "framework/dialog.h"
#include "framework/system_libraries.h"
#include "mainwindow/message_box_sink.h"
#include "store/messages.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/test_dialog_resource.h"

using namespace quillon;

namespace {

// The one box the number prompt is expected to show, with the program's caption over a fixed
// request; tests compare whole lists of shown boxes against it, so any change to either string
// fails them.
const ShownMessageBox kNumberPromptBox{kAppName, "Please enter a number."};

// A dialog over the IDD_EXCHANGE_TEST template whose exchange covers two numbers, a text and two
// control views in a fixed order; the tests rely on that order to see which fields a failed save
// reads and which it leaves alone.
class ExchangeDialog : public CDialog {
   public:
    ExchangeDialog() : CDialog(IDD_EXCHANGE_TEST) {}

    // Values the exchange moves: tests set them before UpdateData(FALSE) and read them after
    // UpdateData(TRUE).
    double first = 0.0;
    double second = 0.0;
    std::string text;
    CComboBox combo;
    CListBox list;

    // When set, the first edit asks for an exchange as it loses the focus, as
    // the main window's value fields do.
    bool exchangeOnFocusLoss = false;
    // One entry per exchange the focus-loss handler asked for, holding what UpdateData returned;
    // the prompt test expects every entry to be FALSE.
    std::vector<BOOL> focusLossExchanges;
    // Raised only in PostNcDestroy; a modeless OK is expected to leave it at exactly 1.
    int destroyedWindows = 0;

   protected:
    // Order matters: a bad number in second stops the exchange there, so first has been read and
    // text has not, as SavingStopsAtTheFirstNonNumberAndSelectsIt checks.
    void DoDataExchange(DataExchange& exchange) override {
        exchange.Text(IDC_TEST_FIRST, first);
        exchange.Text(IDC_TEST_SECOND, second);
        exchange.Text(IDC_TEST_TEXT, text);
        exchange.Control(IDC_TEST_COMBO, combo);
        exchange.Control(IDC_TEST_LIST, list);
    }
    // EN_KILLFOCUS of the first edit is handled here and answered TRUE, so the base handler never
    // sees it; every other command goes on to CDialog::OnCommand.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (exchangeOnFocusLoss && LOWORD(wParam) == IDC_TEST_FIRST &&
            HIWORD(wParam) == EN_KILLFOCUS) {
            focusLossExchanges.push_back(UpdateData(TRUE));
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    // Counts and does nothing else; it does not call the base version.
    void PostNcDestroy() override { ++destroyedWindows; }
};

class FrameworkTest : public testing::Test {
   protected:
    // Creates the dialog modeless, shows it, brings it forward and pumps messages so it is fully
    // up before the test drives it; returns the handle for the control helpers.
    HWND Open() {
        EXPECT_TRUE(dialog.Create());
        dialog.ShowWindow(SW_SHOW);
        ::SetForegroundWindow(dialog.GetSafeHwnd());
        PumpMessages();
        return dialog.GetSafeHwnd();
    }

    // Declared before dialog, so it is built first and destroyed after it.
    MessageBoxWatcher boxes;
    ExchangeDialog dialog;
};

// The byte strings above 0x7F in these tests only come back unchanged through the A functions
// under this code page.
TEST(WindowsPlatform, AnsiCodePageIsWindows1252) {
    EXPECT_EQ(::GetACP(), 1252u);
}

TEST_F(FrameworkTest, LoadingShowsDoublesWithFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* shown;
    };
    // Fifteen significant digits with a three-digit exponent: 1/3 shows fifteen threes, and
    // 123456789012345678 rounds at the fifteenth digit to 1.23456789012346e+017.
    const Case cases[] = {{1.0, "1"},
                          {0.1, "0.1"},
                          {1e20, "1e+020"},
                          {1.0 / 3, "0.333333333333333"},
                          {-2.5e-7, "-2.5e-007"},
                          {123456789012345678.0, "1.23456789012346e+017"}};
    HWND hwnd = Open();
    for (const Case& c : cases) {
        dialog.first = c.value;
        // The text field is loaded in the same call and must keep its bytes above 0x7F as they
        // are.
        dialog.text = "Temp\xE9rature \xB0";
        EXPECT_TRUE(dialog.UpdateData(FALSE));
        EXPECT_EQ(ControlText(hwnd, IDC_TEST_FIRST), c.shown) << c.value;
        EXPECT_EQ(ControlText(hwnd, IDC_TEST_TEXT), "Temp\xE9rature \xB0");
    }
}

TEST_F(FrameworkTest, LoadingLeavesAFieldThatShowsTheValueAsItIs) {
    HWND hwnd = Open();
    HWND edit = ::GetDlgItem(hwnd, IDC_TEST_FIRST);
    dialog.first = 2.5;
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    ::SendMessageA(edit, EM_SETSEL, 0, -1);  // the user selected all of "2.5"

    // Writing back 2.5 while all of "2.5" is selected must leave the selection at 0 to 3, so a
    // field whose text already matches is not rewritten; a different value, 10, does replace it.
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u) << "the selection survives a write-back of the same value";

    dialog.first = 10.0;
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(ControlText(hwnd, IDC_TEST_FIRST), "10");
}

TEST_F(FrameworkTest, SavingReadsNumbersWithBlanksAroundThem) {
    struct Case {
        const char* typed;
        double read;
    };
    // Blanks before and after the number are allowed and "1E-3" reads as 0.001; no prompt may show
    // for any of these.
    const Case cases[] = {{"2.5", 2.5}, {"  -3 ", -3.0}, {"1e+020", 1e20}, {"1E-3", 0.001}};
    HWND hwnd = Open();
    for (const Case& c : cases) {
        SetControlText(hwnd, IDC_TEST_FIRST, c.typed);
        SetControlText(hwnd, IDC_TEST_SECOND, "0");
        SetControlText(hwnd, IDC_TEST_TEXT,
                       "\xB0"
                       "F");
        EXPECT_TRUE(dialog.UpdateData(TRUE)) << c.typed;
        EXPECT_EQ(dialog.first, c.read) << c.typed;
        EXPECT_EQ(dialog.text,
                  "\xB0"
                  "F");
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FrameworkTest, SavingStopsAtTheFirstNonNumberAndSelectsIt) {
    // Each is refused whole: "12abc" is not read as 12, the empty field is not zero, "1,5" has a
    // comma where a point is needed, and "1.5.2" has a second point.
    const char* notNumbers[] = {"12abc", "abc", "", "1,5", "1.5.2"};
    HWND hwnd = Open();
    for (const char* typed : notNumbers) {
        boxes.Clear();
        dialog.first = 0.0;
        dialog.second = 7.0;
        dialog.text = "old";
        SetControlText(hwnd, IDC_TEST_FIRST, "2.5");
        SetControlText(hwnd, IDC_TEST_SECOND, typed);
        SetControlText(hwnd, IDC_TEST_TEXT, "new");

        EXPECT_FALSE(dialog.UpdateData(TRUE)) << typed;

        // Exactly one prompt per failed save, not one per field.
        EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNumberPromptBox}) << typed;
        EXPECT_EQ(dialog.first, 2.5) << "fields before the bad one are read";
        EXPECT_EQ(dialog.second, 7.0) << "the bad field keeps its value";
        EXPECT_EQ(dialog.text, "old") << "fields after the bad one are not read";
        HWND edit = ::GetDlgItem(hwnd, IDC_TEST_SECOND);
        // The bad field gets the focus with all its text selected, so the end of the selection
        // equals the typed length, 0 for the empty case.
        EXPECT_EQ(::GetFocus(), edit) << typed;
        DWORD start = 0, end = 0;
        ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, std::string(typed).size()) << typed;
    }
}

// The prompt's box takes the focus from the first edit, firing EN_KILLFOCUS, whose handler calls
// UpdateData while the outer call is still inside its prompt; each nested call must fail without a
// second box.
TEST_F(FrameworkTest, AnExchangeAskedForWhileThePromptIsUpIsRefused) {
    HWND hwnd = Open();
    dialog.exchangeOnFocusLoss = true;
    SetControlText(hwnd, IDC_TEST_FIRST, "oops");
    ::SetFocus(::GetDlgItem(hwnd, IDC_TEST_FIRST));
    ASSERT_EQ(::GetFocus(), ::GetDlgItem(hwnd, IDC_TEST_FIRST));

    EXPECT_FALSE(dialog.UpdateData(TRUE));
    // The prompt ran inside that call. What the X server reports about the
    // closed box arrives later and may move the focus once more, outside any
    // prompt; that is the dialog's ordinary focus handling, not this case.
    dialog.exchangeOnFocusLoss = false;
    // Read at once, before later messages can move the focus again.
    const HWND focusAfterPrompt = ::GetFocus();

    // The prompt took the focus from the edit, whose handler asked for an
    // exchange; the prompt must not have been shown a second time.
    ASSERT_FALSE(dialog.focusLossExchanges.empty());
    for (BOOL result : dialog.focusLossExchanges) EXPECT_FALSE(result);
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNumberPromptBox});
    EXPECT_EQ(focusAfterPrompt, ::GetDlgItem(hwnd, IDC_TEST_FIRST));
}

TEST_F(FrameworkTest, ModelessOkReadsTheFieldsAndDestroysTheWindow) {
    HWND hwnd = Open();
    SetControlText(hwnd, IDC_TEST_FIRST, "4.5");
    SetControlText(hwnd, IDC_TEST_SECOND, "1");
    // OK on a modeless dialog: the fields are saved, the window destroyed, the handle cleared and
    // IDOK kept as the result.
    SendCommand(hwnd, IDOK);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dialog.ModelessResult(), IDOK);
    EXPECT_EQ(dialog.destroyedWindows, 1);
    EXPECT_EQ(dialog.first, 4.5);
}

TEST_F(FrameworkTest, OkWithANonNumberKeepsTheDialogOpen) {
    HWND hwnd = Open();
    SetControlText(hwnd, IDC_TEST_FIRST, "four");
    // The save fails, so OK ends nothing: the window stays, no result is recorded and the prompt
    // shows once.
    SendCommand(hwnd, IDOK);
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_FALSE(dialog.ModelessResult().has_value());
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNumberPromptBox});
}

TEST_F(FrameworkTest, CancelEndsWithoutReadingTheFields) {
    HWND hwnd = Open();
    SetControlText(hwnd, IDC_TEST_FIRST, "four");
    // Cancel skips the save, so "four" brings no prompt.
    SendCommand(hwnd, IDCANCEL);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(dialog.ModelessResult(), IDCANCEL);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(FrameworkLifetime, DestroyingTheObjectDestroysItsModelessWindow) {
    HWND hwnd = nullptr;
    {
        // Created but never ended; leaving the block runs only the destructor.
        ExchangeDialog dialog;
        ASSERT_TRUE(dialog.Create());
        hwnd = dialog.GetSafeHwnd();
        ASSERT_TRUE(::IsWindow(hwnd));
    }
    EXPECT_FALSE(::IsWindow(hwnd));
}

// Finds the test dialog of this process from another thread and acts on it
// the way a user would, while the test thread sits in DoModal.
HWND WaitForWindow(const char* caption) {
    // Polls 500 times at 20 ms, about 10 seconds, for a visible window with that caption; nullptr
    // if it never comes.
    for (int i = 0; i < 500; ++i) {
        HWND hwnd = ::FindWindowA(nullptr, caption);
        if (hwnd && ::IsWindowVisible(hwnd)) return hwnd;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

TEST(FrameworkModal, DoModalRunsUntilTheDialogEnds) {
    struct Case {
        int command;
        const char* typed;
        INT_PTR result;
        double first;
    };
    const Case cases[] = {{IDOK, "6.25", IDOK, 6.25}, {IDCANCEL, "9", IDCANCEL, 0.0}};
    for (const Case& c : cases) {
        ExchangeDialog dialog;
        // This thread types and posts the click while the test thread is blocked in DoModal, whose
        // loop dispatches them; with Cancel, first stays 0.0 although "9" was typed.
        std::thread user([&c] {
            HWND hwnd = WaitForWindow("Exchange test");
            if (!hwnd) return;
            ::SetDlgItemTextA(hwnd, IDC_TEST_FIRST, c.typed);
            ::PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED), 0);
        });
        INT_PTR result = dialog.DoModal();
        user.join();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.first, c.first);
        // Once DoModal returns, the window is gone and the handle cleared.
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    }
}

TEST_F(FrameworkTest, ComboAndListViewsKeepTheOrderTheyAreGiven) {
    Open();
    // Not in sorted order ("are" would come first), so getting index i back for each name shows
    // neither control sorts.
    const std::vector<std::string> names{"metre",
                                         "\xB0"
                                         "C",
                                         "Temp\xE9rature", "are"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(dialog.combo.AddString(names[i]), static_cast<int>(i));
        EXPECT_EQ(dialog.list.AddString(names[i]), static_cast<int>(i));
    }
    EXPECT_EQ(dialog.combo.GetCount(), 4);
    EXPECT_EQ(dialog.list.GetCount(), 4);
    EXPECT_EQ(dialog.combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(dialog.list.GetCurSel(), LB_ERR);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(dialog.combo.GetLBText(static_cast<int>(i)), names[i]);
        EXPECT_EQ(dialog.list.GetText(static_cast<int>(i)), names[i]);
    }
    // Indexes out of range, 9 past the end or -1, give an empty string.
    EXPECT_EQ(dialog.combo.GetLBText(9), "");
    EXPECT_EQ(dialog.list.GetText(-1), "");
    EXPECT_EQ(dialog.combo.SetCurSel(2), 2);
    EXPECT_EQ(dialog.combo.GetCurSel(), 2);
    EXPECT_EQ(dialog.list.SetCurSel(3), 3);
    EXPECT_EQ(dialog.list.GetCurSel(), 3);

    // Disabling is checked before the reset, and ResetContent empties both views to a count of 0.
    dialog.combo.EnableWindow(FALSE);
    EXPECT_FALSE(dialog.combo.IsWindowEnabled());
    dialog.combo.ResetContent();
    dialog.list.ResetContent();
    EXPECT_EQ(dialog.combo.GetCount(), 0);
    EXPECT_EQ(dialog.list.GetCount(), 0);
}

TEST(MessageBoxes, TheStoreSinkShowsAnOkBoxWithTheGivenCaption) {
    MessageBoxWatcher boxes;
    MessageBoxSink sink;
    // One call gives exactly one box with the text and caption as passed.
    sink.ShowMessage("Not enough memory!", kAppName);
    EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{{kAppName, "Not enough memory!"}}));
}

}  // namespace

// The file dialogs and the shell are loaded when first used, not at start:
// nothing is loaded before the call, and the call reaches the system's own
// function (its own error answers, not the "library missing" ones).
TEST(SystemLibraries, FileDialogsAndShellLoadOnFirstUse) {
    // Both must be absent before any call, so the loads below are shown to come from these calls;
    // the test fails if anything earlier in the run loaded either.
    ASSERT_EQ(::GetModuleHandleA("comdlg32.dll"), nullptr);
    ASSERT_EQ(::GetModuleHandleA("shell32.dll"), nullptr);

    // A request of the wrong size is refused at once, without a dialog.
    OPENFILENAMEW request{};
    // A size of 1 makes the system function refuse before any dialog shows, leaving
    // CDERR_STRUCTSIZE for CommDlgExtendedError.
    request.lStructSize = 1;
    EXPECT_FALSE(system_libraries::GetOpenFileNameW(&request));
    HMODULE dialogs = ::GetModuleHandleA("comdlg32.dll");
    ASSERT_NE(dialogs, nullptr);
    using ExtendedErrorFn = DWORD(WINAPI*)();
    // Looked up in the module just loaded, so the error is read from the same library the call
    // reached.
    auto extendedError = reinterpret_cast<ExtendedErrorFn>(
        reinterpret_cast<void*>(::GetProcAddress(dialogs, "CommDlgExtendedError")));
    ASSERT_NE(extendedError, nullptr);
    EXPECT_EQ(extendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
    // The save dialog takes the same route and refuses the same request the same way.
    EXPECT_FALSE(system_libraries::GetSaveFileNameW(&request));
    EXPECT_EQ(extendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));

    // A file on a missing folder gets a failure answer of 32 or below; that it is not
    // SE_ERR_DLLNOTFOUND shows the shell itself answered.
    const auto answer = reinterpret_cast<INT_PTR>(system_libraries::ShellExecuteA(
        nullptr, "open", "Z:\\no such folder\\no such file.qvx", nullptr, nullptr, SW_SHOWNORMAL));
    EXPECT_NE(::GetModuleHandleA("shell32.dll"), nullptr);
    EXPECT_LE(answer, 32);
    EXPECT_NE(answer, SE_ERR_DLLNOTFOUND);
}
