#include "mainwindow/skin_scheme.h"

#include <windows.h>

#include "framework/gdi_objects.h"
#include "resources/resource.h"
#include "skin/os_class.h"
#include "skin/skin_colors.h"
#include "skin/skin_ctrl_mgr.h"

namespace {

constexpr COLORREF kTransparent = RGB(255, 0, 0);

struct BitmapSet {
    int kind;
    UINT ids[4];  // hot, normal, pressed, disabled
};

// In the order they are registered.
constexpr BitmapSet kBitmapSets[] = {
    {3, {IDB_SKIN_EDGE3_HOT, IDB_SKIN_EDGE3, IDB_SKIN_EDGE3, IDB_SKIN_EDGE3_DISABLED}},
    {4, {IDB_SKIN_EDGE4_HOT, IDB_SKIN_EDGE4, IDB_SKIN_EDGE4, IDB_SKIN_EDGE4_DISABLED}},
    {0,
     {IDB_SKIN_BUTTON_LEFT_HOT, IDB_SKIN_BUTTON_LEFT, IDB_SKIN_BUTTON_LEFT,
      IDB_SKIN_BUTTON_LEFT_DISABLED}},
    {2,
     {IDB_SKIN_BUTTON_RIGHT_HOT, IDB_SKIN_BUTTON_RIGHT, IDB_SKIN_BUTTON_RIGHT,
      IDB_SKIN_BUTTON_RIGHT_DISABLED}},
    {1,
     {IDB_SKIN_BUTTON_MIDDLE_HOT, IDB_SKIN_BUTTON_MIDDLE, IDB_SKIN_BUTTON_MIDDLE,
      IDB_SKIN_BUTTON_MIDDLE_DISABLED}},
    {10, {IDB_SKIN_ARROW_HOT, IDB_SKIN_ARROW, IDB_SKIN_ARROW, IDB_SKIN_ARROW_DISABLED}},
};

struct SchemeColor {
    int index;
    COLORREF color;
};

constexpr SchemeColor kSchemeColors[] = {
    {skin_color::PARENTBKGND, RGB(100, 186, 221)},
    {skin_color::WINDOW, RGB(213, 240, 247)},
    {skin_color::WINDOWTEXT, RGB(0, 0, 0)},
    {skin_color::BACKGROUND, RGB(94, 167, 186)},
    {skin_color::BTNFACE, RGB(100, 186, 221)},
    // Disabled text: dimmed but readable, at least 3:1 on the dialog blue
    // and on the window colour (the system's grey is about 1.1:1 on the blue).
    {skin_color::GRAYTEXT, RGB(58, 78, 98)},
};

}  // namespace

void StartSkin() {
    SetThemeSwitch(false);
    CSkinCtrlMgr::Instance().Initialize(CSkinCtrlMgr::kHotTracking, nullptr);
}

void ApplySkinScheme() {
    CSkinCtrlMgr& manager = CSkinCtrlMgr::Instance();
    CSkinGlobals& globals = manager.Globals();
    for (const BitmapSet& set : kBitmapSets)
        globals.SetControlBitmaps(set.kind, set.ids, kTransparent);
    for (const SchemeColor& scheme : kSchemeColors) globals.SetColor(scheme.index, scheme.color);
    manager.RefreshAll();
}

void ShowBannerForDisplay(HWND dialog) {
    HWND large = ::GetDlgItem(dialog, IDC_BANNER_LARGE);
    if (!large) return;
    ClientDC screen(nullptr);
    const int dpi = screen.Get() ? ::GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
    if (dpi < 144) return;
    // Each banner static owns the bitmap it loaded from the template: the
    // small one is hidden, not emptied.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const bool unnamed = static_cast<WORD>(::GetDlgCtrlID(child)) == 0xFFFF;
        const LONG_PTR style = ::GetWindowLongPtrA(child, GWL_STYLE);
        if (unnamed && (style & SS_TYPEMASK) == SS_BITMAP) ::ShowWindow(child, SW_HIDE);
    }
    ::ShowWindow(large, SW_SHOWNA);
}
