// The skin manager's start and end, in a test program of its own since the
// manager is one per process: nothing is installed while the theme switch is
// on, and the shutdown lets every window go, stops the timer and releases
// every GDI object.

#include <gtest/gtest.h>
#include <windows.h>

#include "skin/os_class.h"
#include "skin/skin_colors.h"
#include "skin/skin_ctrl_mgr.h"
#include "skin/subclass_wnd.h"
#include "tests/win/skin_test_resource.h"
#include "tests/win/support/gdi_object_count.h"
#include "tests/win/support/thread_windows.h"

namespace {

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST(SkinLifetime, OsClassesFromTheVersion) {
    const struct {
        unsigned long platform, major, minor;
        int osClass;
    } kVersions[] = {
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 0},  {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 1},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 90, 2}, {VER_PLATFORM_WIN32_NT, 3, 51, -1},
        {VER_PLATFORM_WIN32_NT, 4, 0, 3},       {VER_PLATFORM_WIN32_NT, 5, 0, 4},
        {VER_PLATFORM_WIN32_NT, 5, 1, 5},       {VER_PLATFORM_WIN32_NT, 6, 1, 6},
        {VER_PLATFORM_WIN32_NT, 10, 0, 6},
    };
    for (const auto& version : kVersions) {
        EXPECT_EQ(OsClassOf(version.platform, version.major, version.minor), version.osClass)
            << version.major << "." << version.minor;
    }
}

TEST(SkinLifetime, StartsOnlyWithTheThemeOffAndShutsDownCleanly) {
    CSkinCtrlMgr& manager = CSkinCtrlMgr::Instance();
    ASSERT_GE(GetOsClass(), 5) << "Wine and the supported systems are Windows XP or later";
    EXPECT_TRUE(IsThemeSwitchOn()) << "on from start";
    EXPECT_FALSE(manager.Initialize(CSkinCtrlMgr::kHotTracking));
    EXPECT_FALSE(manager.IsHooked());
    EXPECT_FALSE(ThreadTimerFiresWithin(400)) << "no hot-tracking timer";

    // The dialog first shows without the skin, so that what the system itself
    // makes for it is counted before the skin starts.
    HWND dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SKIN_TEST),
                                       nullptr, &PlainDialogProc, 0);
    HWND edit = ::GetDlgItem(dialog, IDC_SKIN_EDIT);
    const LONG_PTR editProcedure = ::GetClassLongPtrA(edit, GCLP_WNDPROC);
    ::ShowWindow(dialog, SW_SHOWNA);
    ::UpdateWindow(dialog);
    ::ShowWindow(dialog, SW_HIDE);
    const long gdiBefore = ProcessGdiObjectCount();

    SetThemeSwitch(false);
    EXPECT_FALSE(IsThemeSwitchOn());
    ASSERT_TRUE(manager.Initialize(CSkinCtrlMgr::kHotTracking));
    EXPECT_TRUE(manager.IsHooked());
    EXPECT_TRUE(ThreadTimerFiresWithin(400)) << "the hot-tracking timer";

    manager.Globals().SetColor(skin_color::WINDOW, RGB(213, 240, 247));
    ::ShowWindow(dialog, SW_SHOWNA);
    ::UpdateWindow(dialog);
    ASSERT_NE(CSkinCtrl::FromHandle(edit), nullptr);
    EXPECT_GT(SubclassedWindowCount(), 1) << "the dialog and its controls";
    EXPECT_NE(::GetWindowLongPtrA(edit, GWLP_WNDPROC), editProcedure);
    EXPECT_GT(ProcessGdiObjectCount(), gdiBefore) << "drawing made brushes and fonts";

    manager.Shutdown();

    EXPECT_TRUE(IsThemeSwitchOn());
    EXPECT_FALSE(ThreadTimerFiresWithin(400)) << "the hot-tracking timer is stopped";
    EXPECT_FALSE(manager.IsHooked());
    EXPECT_EQ(SubclassedWindowCount(), 0);
    EXPECT_EQ(::GetWindowLongPtrA(edit, GWLP_WNDPROC), editProcedure) << "unsubclassed";
    EXPECT_EQ(ProcessGdiObjectCount(), gdiBefore);
    EXPECT_TRUE(::IsWindowVisible(dialog)) << "the windows themselves are untouched";

    // The windows go on working without the skin, and new ones stay unskinned.
    ::SetWindowTextA(edit, "still works");
    char text[32] = {};
    ::GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "still works");
    HWND later = ::CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, dialog,
                                   nullptr, ::GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(CSkinCtrl::FromHandle(later), nullptr);
    EXPECT_EQ(SubclassedWindowCount(), 0);
    ::DestroyWindow(dialog);
}

}  // namespace
