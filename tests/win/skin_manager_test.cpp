// The skin manager on real windows: which windows get which skin object and
// when, detaching, redrawing, hot tracking, and nothing left behind after
// many dialogs.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <string>

#include "skin/skin_ctrl_mgr.h"
#include "skin/subclass_wnd.h"
#include "tests/win/skin_test_resource.h"
#include "tests/win/skin_test_support.h"
#include "tests/win/support/gdi_object_count.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/thread_windows.h"

namespace {

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

constexpr char kPlainClass[] = "QuillonSkinTestWindow";

// Registers the plain class once per process: the static lambda runs on the first call only, so
// later fixtures do not call RegisterClassA a second time for the same name. If the first
// registration fails, registered stays false and every later call fails the assertion again.
void RegisterPlainClass() {
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.lpszClassName = kPlainClass;
        return ::RegisterClassA(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
}

// The fixture starts the skin once for the process, records each top-level window it creates so
// TearDown can destroy it, and clears the shared call log so a test sees only the calls it causes.
class SkinManagerTest : public testing::Test {
   protected:
    // The skin is started before any window exists so its hook sees every window the test makes.
    // The common controls are initialised so the toolbar, up-down, progress and other classes used
    // by CreateChild exist. The log is cleared last so calls left over from an earlier test are
    // not counted.
    void SetUp() override {
        StartSkinForTests();
        RegisterPlainClass();
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
        RecordedCalls().Clear();
    }
    // A test may already have destroyed a tracked window, as the dialog cycle does, so IsWindow
    // keeps a stale handle from being destroyed again. Pumping afterwards handles the messages the
    // destruction posted before the next test starts.
    void TearDown() override {
        for (HWND hwnd : m_windows) {
            if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
        }
        PumpMessages();
    }

    // With 0 the pump drains whatever is queued once and returns without sleeping.
    static void PumpMessages() { PumpFor(0); }

    // Only top-level windows need tracking, since destroying a parent destroys its children.
    HWND Track(HWND hwnd) {
        m_windows.push_back(hwnd);
        return hwnd;
    }
    // The test dialog, created hidden.
    HWND CreateTestDialog(int id = IDD_SKIN_TEST) {
        return Track(::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                          nullptr, &PlainDialogProc, 0));
    }
    // SW_SHOWNA shows without activating, and the pump lets the skin finish attaching at show time
    // before the caller reads any skin object.
    HWND ShownTestDialog() {
        HWND dialog = CreateTestDialog();
        ::ShowWindow(dialog, SW_SHOWNA);
        PumpMessages();
        return dialog;
    }
    // Children are made visible at the origin, 80 by 24; the control id travels in the HMENU
    // argument, as Windows takes it for child windows.
    HWND CreateChild(HWND parent, const char* className, DWORD style, int id = 0,
                     DWORD exStyle = 0) {
        return ::CreateWindowExA(exStyle, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 80,
                                 24, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 ::GetModuleHandleA(nullptr), nullptr);
    }
    // Popups use the plain class, whose procedure is DefWindowProcA only, and stay hidden unless
    // the style adds WS_VISIBLE.
    HWND CreatePopup(DWORD style = 0) {
        return Track(::CreateWindowExA(0, kPlainClass, "popup", WS_POPUP | style, 50, 50, 200, 120,
                                       nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr));
    }

    // Both return null for a window that has no skin object; SkinOf finds the control by its id in
    // the dialog.
    static CSkinCtrl* Skin(HWND hwnd) { return CSkinCtrl::FromHandle(hwnd); }
    static CSkinCtrl* SkinOf(HWND dialog, int id) { return Skin(::GetDlgItem(dialog, id)); }

    std::vector<HWND> m_windows;
};

// No skin object exists while the dialog is hidden; showing it attaches the dialog and each listed
// control at once, and every one of them points at the manager's single globals object.
TEST_F(SkinManagerTest, HiddenDialogIsSkinnedWithItsControlsWhenShown) {
    HWND dialog = CreateTestDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Skin(dialog), nullptr);

    ::ShowWindow(dialog, SW_SHOWNA);

    ASSERT_NE(Skin(dialog), nullptr);
    EXPECT_EQ(Skin(dialog)->GetTypeFlags(), 0x10u);  // a reflector for a dialog
    EXPECT_TRUE(Skin(dialog)->IsDialog());
    // Whole flag values are compared, so a change to any bit of a control's type fails here with
    // the control's id in the message.
    const struct {
        int id;
        DWORD flags;
    } kControls[] = {
        {IDC_SKIN_EDIT, 0x59},  {IDC_SKIN_MULTILINE, 0x59}, {IDC_SKIN_COMBO, 0x21D},
        {IDC_SKIN_LIST, 0x49},  {IDC_SKIN_LABEL, 0x48},     {IDC_SKIN_CHECK, 0x44},
        {IDC_SKIN_RADIO, 0x44}, {IDC_SKIN_GROUP, 0x44},     {IDC_SKIN_PUSH, 0x06},
        {IDOK, 0x06},
    };
    for (const auto& control : kControls) {
        CSkinCtrl* skin = SkinOf(dialog, control.id);
        ASSERT_NE(skin, nullptr) << "control " << control.id;
        EXPECT_EQ(skin->GetTypeFlags(), control.flags) << "control " << control.id;
        // All skin objects share the manager's globals, so a colour set there reaches every
        // control.
        EXPECT_EQ(skin->GetGlobals(), &CSkinCtrlMgr::Instance().Globals());
    }
}

// Hiding and showing the dialog and the recorded control again keeps the same skin object and
// subclasses no new window; the recording control reports only a redraw.
TEST_F(SkinManagerTest, ShowingASkinnedWindowAgainOnlyRedrawsIt) {
    HWND dialog = ShownTestDialog();
    CSkinCtrl* first = Skin(dialog);
    const int count = SubclassedWindowCount();
    // Cleared after the count is taken so only the hide and show steps are checked.
    RecordedCalls().Clear();

    ::ShowWindow(dialog, SW_HIDE);
    ::ShowWindow(dialog, SW_SHOWNA);
    ::ShowWindow(::GetDlgItem(dialog, IDC_SKIN_RECORDED), SW_HIDE);
    ::ShowWindow(::GetDlgItem(dialog, IDC_SKIN_RECORDED), SW_SHOWNA);

    EXPECT_EQ(Skin(dialog), first);
    EXPECT_EQ(SubclassedWindowCount(), count);
    EXPECT_TRUE(RecordedCalls().Has("skin changed"));
}

// A child made after its parent is shown is skinned as soon as CreateWindowExA returns, with the
// same flags as the dialog's own edit in the first test.
TEST_F(SkinManagerTest, ChildCreatedLaterIsSkinnedAtItsParentNotify) {
    HWND dialog = ShownTestDialog();
    HWND edit = CreateChild(dialog, "Edit", 0, 0, WS_EX_CLIENTEDGE);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(Skin(edit), nullptr);
    EXPECT_EQ(Skin(edit)->GetTypeFlags(), 0x59u);

    // Created hidden, it is skinned all the same: the parent was told of it.
    HWND hidden = ::CreateWindowExA(WS_EX_CLIENTEDGE, "ListBox", "", WS_CHILD, 0, 0, 50, 50, dialog,
                                    nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(Skin(hidden), nullptr);
    EXPECT_EQ(Skin(hidden)->GetTypeFlags(), 0x49u);
}

// A skin object that cannot be allocated while the hook attaches a window is
// reported, and leaves the hook working: the windows after it are skinned.
TEST_F(SkinManagerTest, WindowsAreSkinnedAgainAfterAnAllocationFailedInTheHook) {
    HWND dialog = ShownTestDialog();
    MessageBoxWatcher boxes;
    // The filter throws bad_alloc for the next control with the recorded id; the window is still
    // created and a single message box reports the failure.
    FailNextRecordedSkinAllocation();
    HWND failed = CreateChild(dialog, "Edit", 0, IDC_SKIN_RECORDED, WS_EX_CLIENTEDGE);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(boxes.Shown(),
              (std::vector<ShownMessageBox>{
                  {"Quillon Unit Converter Memory Allocation Error", "Not enough memory!"}}));

    // Since the filter cleared its one-shot flag, the next recorded control gets its recording
    // object again; dynamic_cast shows that the filter's object is in use and not a default one.
    HWND edit = CreateChild(dialog, "Edit", 0, 0, WS_EX_CLIENTEDGE);
    ASSERT_NE(Skin(edit), nullptr);
    EXPECT_EQ(Skin(edit)->GetTypeFlags(), 0x59u);
    HWND recorded = CreateChild(dialog, "Edit", 0, IDC_SKIN_RECORDED, WS_EX_CLIENTEDGE);
    EXPECT_NE(dynamic_cast<RecordingSkinCtrl*>(Skin(recorded)), nullptr);
    HWND popup = ShownTestDialog();
    EXPECT_NE(Skin(popup), nullptr) << "a new top-level window too";
}

// A Unicode edit (as the common file dialogs make) stays Unicode under the
// skin: a Japanese letter typed into it arrives as itself, not as "?"; an
// ANSI edit stays ANSI. Both keep their text after the skin lets go.
TEST_F(SkinManagerTest, AUnicodeWindowStaysUnicodeWhenSkinned) {
    // A wide edit made by CreateWindowExW and an ANSI edit by CreateWindowExA, so each keeps the
    // form of its own class procedure.
    HWND dialog = ShownTestDialog();
    HWND wide = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE, 0, 0, 80,
                                  24, dialog, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    HWND ansi = CreateChild(dialog, "Edit", 0, 0, WS_EX_CLIENTEDGE);
    ASSERT_TRUE(wide && ansi);
    ASSERT_NE(Skin(wide), nullptr);
    ASSERT_NE(Skin(ansi), nullptr);

    EXPECT_TRUE(::IsWindowUnicode(wide));
    EXPECT_FALSE(::IsWindowUnicode(ansi));
    const wchar_t typed[] = {0x30C7, 0x30FC, 0x30BF};  // "データ"
    // Each WM_CHAR carries a repeat count of 1 in lParam; the three letters plus the terminator
    // fit the 16-character buffer.
    for (wchar_t letter : typed) ::SendMessageW(wide, WM_CHAR, letter, 1);
    wchar_t text[16] = {};
    ::GetWindowTextW(wide, text, 16);
    EXPECT_EQ(std::wstring(text), std::wstring(typed, 3));
    ::SendMessageA(ansi, WM_CHAR, static_cast<unsigned char>('\xE9'), 1);  // "é"
    char ansiText[16] = {};
    ::GetWindowTextA(ansi, ansiText, 16);
    EXPECT_EQ(std::string(ansiText), "\xE9");

    // Detached, each has its own procedure back in its own form.
    CSkinCtrlMgr::Instance().DetachWindow(wide);
    CSkinCtrlMgr::Instance().DetachWindow(ansi);
    EXPECT_TRUE(::IsWindowUnicode(wide));
    EXPECT_FALSE(::IsWindowUnicode(ansi));
    ::SendMessageW(wide, WM_CHAR, 0x4E2D, 1);  // "中"
    ::GetWindowTextW(wide, text, 16);
    EXPECT_EQ(std::wstring(text), std::wstring(typed, 3) + L"\x4E2D");
}

// A shown popup without children and an empty dialog stay unskinned. A popup with a child gets its
// skin object only when shown, while its button was skinned when it was created.
TEST_F(SkinManagerTest, TopLevelWindowsAreSkinnedOnlyForTheirChildren) {
    HWND empty = CreatePopup();
    ::ShowWindow(empty, SW_SHOWNA);
    EXPECT_EQ(Skin(empty), nullptr);

    HWND emptyDialog = CreateTestDialog(IDD_SKIN_EMPTY_POPUP);
    ::ShowWindow(emptyDialog, SW_SHOWNA);
    EXPECT_EQ(Skin(emptyDialog), nullptr);

    HWND withChild = CreatePopup();
    HWND button = CreateChild(withChild, "Button", BS_PUSHBUTTON);
    EXPECT_NE(Skin(button), nullptr) << "skinned at its parent-notify, skinned parent or not";
    ::ShowWindow(withChild, SW_SHOWNA);
    ASSERT_NE(Skin(withChild), nullptr);
    EXPECT_EQ(Skin(withChild)->GetTypeFlags(), 0u);  // a reflector, not for a dialog
    EXPECT_FALSE(Skin(withChild)->IsDialog());
    ASSERT_NE(Skin(button), nullptr);
}

// One child per button style; BS_PUSHBOX and the type above it are left unskinned.
TEST_F(SkinManagerTest, ButtonsAreSkinnedByStyle) {
    HWND dialog = ShownTestDialog();
    const struct {
        DWORD style;
        bool skinned;
        DWORD flags;
    } kButtons[] = {
        {BS_PUSHBUTTON, true, 0x06},
        {BS_DEFPUSHBUTTON, true, 0x06},
        {BS_USERBUTTON, true, 0x06},
        {BS_OWNERDRAW, true, 0x06},
        {BS_CHECKBOX, true, 0x44},
        {BS_AUTOCHECKBOX, true, 0x44},
        {BS_3STATE, true, 0x44},
        {BS_AUTO3STATE, true, 0x44},
        {BS_RADIOBUTTON, true, 0x44},
        {BS_AUTORADIOBUTTON, true, 0x44},
        {BS_GROUPBOX, true, 0x44},
        {BS_PUSHBOX, false, 0},
        {0x0C /* above BS_PUSHBOX */, false, 0},
    };
    for (const auto& button : kButtons) {
        HWND hwnd = CreateChild(dialog, "Button", button.style);
        CSkinCtrl* skin = Skin(hwnd);
        EXPECT_EQ(skin != nullptr, button.skinned) << "style " << button.style;
        if (skin) {
            // Owner-drawn and user buttons are left to their owners after the
            // system (Wine makes a user button a plain push button as it is created).
            const DWORD kind = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE)) & 0x0F;
            const DWORD ownerDraw = kind == BS_OWNERDRAW || kind == BS_USERBUTTON ? 0x800 : 0;
            EXPECT_EQ(skin->GetTypeFlags(), button.flags | ownerDraw) << "style " << button.style;
        }
    }
}

TEST_F(SkinManagerTest, ControlClassesGetTheirTypeFlags) {
    HWND dialog = ShownTestDialog();
    const struct {
        const char* className;
        DWORD style;
        bool skinned;
        DWORD flags;
    } kClasses[] = {
        {"Static", SS_LEFT, true, 0x48},
        // Class names are compared without regard to case; an edit without
        // a client edge loses the frame bits when it attaches.
        {"EDIT", 0, true, 0x58},
        {"ComboBox", CBS_DROPDOWN, true, 0x21D},
        {"ListBox", 0, true, 0x48},  // no client edge: no skinned frame
        {"ScrollBar", SBS_VERT, false, 0},
        {"ScrollBar", SBS_SIZEGRIP, true, 0x1C},
        {TOOLBARCLASSNAMEA, 0, true, 0x10},
        {UPDOWN_CLASSA, 0, true, 0x1E},
        {PROGRESS_CLASSA, 0, true, 0x1D},
        {TRACKBAR_CLASSA, 0, true, 0x64},
        {WC_LISTVIEWA, 0, true, 0x29},
        {WC_TREEVIEWA, 0, true, 0x39},
        {WC_TABCONTROLA, 0, true, 0x1E},
        {WC_HEADERA, 0, true, 0x1E},
        {"#32770", 0, true, 0x3C},  // a dialog inside a dialog
        {kPlainClass, 0, false, 0},
    };
    for (const auto& entry : kClasses) {
        // Every class must create a window, so a missing class stops the test at that entry.
        HWND hwnd = CreateChild(dialog, entry.className, entry.style);
        ASSERT_NE(hwnd, nullptr) << entry.className;
        CSkinCtrl* skin = Skin(hwnd);
        EXPECT_EQ(skin != nullptr, entry.skinned) << entry.className;
        if (skin) {
            EXPECT_EQ(skin->GetTypeFlags(), entry.flags) << entry.className;
        }
    }
}

// Destroying a control removes its skin object, lowers the subclassed count by exactly one and
// removes its entry from the subclass map.
TEST_F(SkinManagerTest, DestroyingAWindowDeletesItsSkinObject) {
    HWND dialog = ShownTestDialog();
    HWND edit = ::GetDlgItem(dialog, IDC_SKIN_EDIT);
    ASSERT_NE(Skin(edit), nullptr);
    const int hooked = SubclassedWindowCount();

    ::DestroyWindow(edit);

    EXPECT_EQ(Skin(edit), nullptr);
    EXPECT_EQ(SubclassedWindowCount(), hooked - 1);
    EXPECT_EQ(CSubclassWndMap::Instance().Lookup(edit), nullptr);
}

// Each of the two shown dialogs has one recorded control, so exactly two "skin changed" entries
// are expected. The non-client repaint done by RefreshAll shows up as "nc paint".
TEST_F(SkinManagerTest, RefreshAllRedrawsEverySkinnedWindow) {
    ShownTestDialog();
    ShownTestDialog();
    RecordedCalls().Clear();
    CSkinCtrlMgr::Instance().RefreshAll();
    int redraws = 0;
    for (const std::string& call : RecordedCalls().calls) redraws += call == "skin changed";
    EXPECT_EQ(redraws, 2);
    EXPECT_TRUE(RecordedCalls().Has("nc paint"));
}

// The dialog is moved to 100, 100 so the recorded control's centre is on screen; the outside point
// lies 300 pixels below and right of the control. A log entry reads "hot" and then the old and the
// new point, each "in" when given and "out" when not.
TEST_F(SkinManagerTest, HotTrackingFollowsTheCursorOverEnabledWindowsOnly) {
    HWND dialog = ShownTestDialog();
    ::SetWindowPos(dialog, HWND_TOP, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    PumpFor(0);
    HWND recorded = ::GetDlgItem(dialog, IDC_SKIN_RECORDED);
    RECT rect{};
    ::GetWindowRect(recorded, &rect);
    const POINT inside{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    const POINT outside{rect.right + 300, rect.bottom + 300};

    // Waits up to two seconds for a move inside the control; the "out in" entry of entering must
    // already be there.
    EXPECT_TRUE(MoveCursorUntil(inside, [] { return RecordedCalls().Has("hot in in"); }));
    EXPECT_TRUE(RecordedCalls().Has("hot out in")) << "entering";
    EXPECT_TRUE(Skin(recorded)->IsHot());

    RecordedCalls().Clear();
    EXPECT_TRUE(MoveCursorUntil(outside, [] { return RecordedCalls().Has("hot in out"); }))
        << "leaving";
    EXPECT_FALSE(Skin(recorded)->IsHot());

    // Under a disabled dialog (as under a modal box) nothing is hot.
    ::EnableWindow(dialog, FALSE);
    RecordedCalls().Clear();
    // Waits until the skin has seen the cursor at the point, then waits a further 250 ms, so an
    // empty log means the disabled dialog blocked hot tracking and not that the timer never ran.
    MoveCursorUntil(inside, [&] {
        POINT seen = CSkinCtrl::LastCursorPos();
        return seen.x == inside.x && seen.y == inside.y;
    });
    PumpFor(250);
    EXPECT_FALSE(RecordedCalls().Has("hot out in"));
    EXPECT_FALSE(RecordedCalls().Has("hot in in"));
}

// Opening and closing a dialog many times leaves nothing behind: no GDI
// object of the process, no skin object, hooked window, window or pending
// repaint. (Wine reports no USER objects; Windows does.)
TEST_F(SkinManagerTest, TwoHundredDialogsLeaveNothingBehind) {
    // One cycle creates, shows, focuses, fully repaints and destroys a dialog, pumping after the
    // paint and after the destruction so posted work finishes inside the cycle.
    auto cycle = [this] {
        HWND dialog = CreateTestDialog();
        ::ShowWindow(dialog, SW_SHOWNA);
        ::SetFocus(::GetDlgItem(dialog, IDC_SKIN_EDIT));
        ::RedrawWindow(dialog, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpFor(0);
        ::DestroyWindow(dialog);
        PumpFor(0);
    };
    cycle();  // fonts and cached brushes appear on first use
    // Baselines are taken after the first cycle, so objects made once and then kept are not
    // counted as leaks.
    const long gdi = ProcessGdiObjectCount();
    const DWORD user = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    const int hooked = SubclassedWindowCount();
    const int windows = ThreadWindowCount();

    for (int i = 0; i < 200; ++i) cycle();

    EXPECT_GT(gdi, 0);
    // Up to five extra GDI or USER objects are tolerated over the 200 cycles.
    EXPECT_LE(ProcessGdiObjectCount(), gdi + 5);
    // GetGuiResources returns 0 where USER objects are not reported; the check is then skipped.
    if (user != 0) {
        EXPECT_LE(::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS), user + 5);
    }
    EXPECT_EQ(SubclassedWindowCount(), hooked);
    EXPECT_EQ(ThreadWindowCount(), windows);
    // No hidden window of the delayed-redraw class may be left on the thread.
    EXPECT_EQ(PendingDelayedRedraws(), 0);
}

}  // namespace
