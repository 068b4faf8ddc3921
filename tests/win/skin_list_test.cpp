// List boxes, the lists that drop down from combo boxes, and scroll-bar
// controls under the skin, looked at on the display: frames, backgrounds,
// scroll bars and client sizes.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "skin/color_math.h"
#include "skin/skin_colors.h"
#include "skin/skin_ctrl_mgr.h"
#include "skin/skin_listbox.h"
#include "skin/skin_scrollbar.h"
#include "tests/win/list_test_resource.h"
#include "tests/win/skin_test_support.h"

namespace {

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The colour of the skin's scroll-bar track: between the window colour and the button face.
COLORREF SkinnedTrackColor() {
    return BlendColors(kWindowColor, kParentBackground, 60);
}

RECT WindowRect(HWND hwnd) {
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    return rect;
}

int Width(const RECT& rect) {
    return rect.right - rect.left;
}
int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// The client rectangle in window coordinates.
RECT ClientInWindow(HWND hwnd) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT window = WindowRect(hwnd);
    ::OffsetRect(&client, -window.left, -window.top);
    return client;
}

class SkinListTest : public testing::Test {
   protected:
    void SetUp() override {
        StartSkinForTests();
        // A dropped list must not open under the cursor: it would show hot.
        ParkCursor();
        PumpFor(150);  // the hot-tracking timer sees where the cursor is now
    }
    void TearDown() override {
        if (::IsWindow(m_dialog)) ::DestroyWindow(m_dialog);
        PumpFor(0);
    }

    void Open() {
        m_dialog =
            ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_LIST_TEST),
                                 nullptr, &PlainDialogProc, 0);
        ASSERT_NE(m_dialog, nullptr);
        ::SetWindowPos(m_dialog, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        for (int id : {IDC_LIST_BORDERED, IDC_LIST_NOSCROLL, IDC_LIST_CLIENTEDGE}) {
            for (int i = 0; i < 30; ++i) {
                std::string line = "line " + std::to_string(i);
                ::SendMessageA(Item(id), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
            }
        }
        for (const char* entry : {"metre", "inch", "foot", "mile", "yard", "league", "furlong",
                                  "chain", "rod", "link", "fathom", "cable", "span"}) {
            ::SendMessageA(Item(IDC_LIST_SELECTOR), CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(entry));
        }
        ::ShowWindow(m_dialog, SW_SHOW);
        PumpFor(50);
    }
    HWND Item(int id) const { return ::GetDlgItem(m_dialog, id); }
    static CSkinCtrl* Skin(HWND hwnd) { return CSkinCtrl::FromHandle(hwnd); }

    // The list of the selector, dropped down.
    HWND DropDown() {
        HWND combo = Item(IDC_LIST_SELECTOR);
        ::SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
        PumpFor(50);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (!::GetComboBoxInfo(combo, &info)) return nullptr;
        return info.hwndList;
    }

    HWND m_dialog = nullptr;
};

// The scheme's button face made different from the dialog colour for one
// test, so that a pixel tells which of the two the skin chose.
class ScopedButtonFace {
   public:
    explicit ScopedButtonFace(COLORREF color) {
        CSkinCtrlMgr::Instance().Globals().SetColor(skin_color::BTNFACE, color);
    }
    ~ScopedButtonFace() {
        CSkinCtrlMgr::Instance().Globals().SetColor(skin_color::BTNFACE, kParentBackground);
    }
    ScopedButtonFace(const ScopedButtonFace&) = delete;
    ScopedButtonFace& operator=(const ScopedButtonFace&) = delete;
};
constexpr COLORREF kDistinctFace = RGB(160, 120, 200);

// The client rectangle the system alone gives the window (its skin object
// unhooked while the frame is computed again, then hooked back).
RECT SystemClientInWindow(HWND hwnd) {
    constexpr UINT kFrameChanged =
        SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    CSkinCtrl* skin = CSkinCtrl::FromHandle(hwnd);
    if (skin) skin->HookWindow(nullptr);
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kFrameChanged);
    RECT client = ClientInWindow(hwnd);
    if (skin) skin->HookWindow(hwnd);
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kFrameChanged);
    return client;
}

// A pixel inside the vertical scroll bar's track, below the scroll box of a
// list scrolled to the top, in window coordinates.
POINT LowerTrackPoint(HWND hwnd) {
    const RECT client = ClientInWindow(hwnd);
    const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    return {client.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2, client.bottom - arrow - 3};
}

HBRUSH ListColourAnswer(HWND dialog, HWND list) {
    HDC dc = ::GetDC(dialog);
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageA(
        dialog, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list)));
    ::ReleaseDC(dialog, dc);
    return brush;
}

COLORREF BrushColor(HBRUSH brush) {
    LOGBRUSH logBrush{};
    ::GetObjectA(brush, sizeof logBrush, &logBrush);
    return logBrush.lbColor;
}

TEST_F(SkinListTest, BorderedListWithoutClientEdgeHasNoSkinnedFrameButSkinnedScrollBars) {
    Open();
    HWND list = ::CreateWindowExA(
        0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
        130, 110, 140, 90, m_dialog, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 30; ++i)
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
    PumpFor(20);
    ASSERT_NE(dynamic_cast<CSkinListbox*>(Skin(list)), nullptr);
    EXPECT_EQ(Skin(list)->GetTypeFlags(), 0x48u) << "the frame kind bits are cleared";
    EXPECT_EQ(Skin(list)->GetFrameWidth(), 0);

    const RECT window = WindowRect(list);
    const RECT client = ClientInWindow(list);
    const RECT system = SystemClientInWindow(list);
    EXPECT_TRUE(::EqualRect(&client, &system)) << "the system's client area, unchanged";

    // The system's straight border: the same colour at the corner as along
    // the edge, where a skinned frame would show the dialog colour.
    const COLORREF corner = ScreenPixel(list, 0, 0);
    EXPECT_NE(corner, kParentBackground);
    EXPECT_EQ(ScreenPixel(list, 0, Height(window) / 2), corner);

    // Window colour behind the items (right of the short lines).
    EXPECT_EQ(ScreenPixel(list, client.right - 3, client.top + 3), kWindowColor);
    EXPECT_EQ(BrushColor(ListColourAnswer(m_dialog, list)), kWindowColor);

    const POINT track = LowerTrackPoint(list);
    EXPECT_EQ(ScreenPixel(list, track.x, track.y), SkinnedTrackColor());
}

TEST_F(SkinListTest, ListWithClientEdgeKeepsTheSkinnedFrame) {
    // The dialog manager gives a bordered list of a dialog template a client edge.
    Open();
    HWND list = Item(IDC_LIST_BORDERED);
    ASSERT_TRUE(::GetWindowLongPtrA(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    ASSERT_NE(Skin(list), nullptr);
    EXPECT_EQ(Skin(list)->GetTypeFlags(), 0x49u);
    const RECT window = WindowRect(list);
    const RECT client = ClientInWindow(list);
    EXPECT_EQ(client.left, 3) << "a 3-pixel skinned frame";
    EXPECT_EQ(ScreenPixel(list, 0, 0), kParentBackground) << "rounded corner";
    EXPECT_EQ(ScreenPixel(list, 1, Height(window) / 2), kWindowColor);
    const POINT track = LowerTrackPoint(list);
    EXPECT_EQ(ScreenPixel(list, track.x, track.y), SkinnedTrackColor());
}

TEST_F(SkinListTest, ListThatDisablesNoScrollKeepsTheSystemLook) {
    Open();
    HWND list = Item(IDC_LIST_NOSCROLL);
    EXPECT_EQ(Skin(list), nullptr);
    EXPECT_EQ(ListColourAnswer(m_dialog, list), nullptr) << "the system colours it";
    const RECT client = ClientInWindow(list);
    EXPECT_NE(ScreenPixel(list, client.right - 3, client.top + 3), kWindowColor);
    const POINT track = LowerTrackPoint(list);
    EXPECT_NE(ScreenPixel(list, track.x, track.y), SkinnedTrackColor());
    // Showing it again does not skin it either.
    ::ShowWindow(list, SW_HIDE);
    ::ShowWindow(list, SW_SHOW);
    EXPECT_EQ(Skin(list), nullptr);
}

TEST_F(SkinListTest, DroppedListHasTheButtonFaceAroundItAndIsTwoPixelsNarrower) {
    ScopedButtonFace face(kDistinctFace);
    Open();
    HWND list = DropDown();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(::IsWindowVisible(list));
    auto* skin = dynamic_cast<CSkinCombolbox*>(Skin(list));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetParentBkgndColor(), kDistinctFace) << "its parent is the desktop";

    const RECT client = ClientInWindow(list);
    const RECT system = SystemClientInWindow(list);
    EXPECT_EQ(client.left, system.left);
    EXPECT_EQ(client.top, system.top);
    EXPECT_EQ(client.bottom, system.bottom);
    EXPECT_EQ(client.right, system.right - 2);

    const RECT window = WindowRect(list);
    EXPECT_EQ(ScreenPixel(list, 0, 0), kDistinctFace) << "outside the rounded edge";
    EXPECT_EQ(ScreenPixel(list, Width(window) - 1, Height(window) - 1), kDistinctFace);
    EXPECT_EQ(ScreenPixel(list, 0, Height(window) / 2), DarkenColor(kDistinctFace, 62))
        << "the edge in the normal draw state";
    EXPECT_EQ(skin->EdgeState(), CSkinCombolbox::kStateNormal);
    const POINT track = LowerTrackPoint(list);
    EXPECT_EQ(ScreenPixel(list, track.x, track.y), BlendColors(kWindowColor, kDistinctFace, 60));
    ::SendMessageA(Item(IDC_LIST_SELECTOR), CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(SkinListTest, ListOfASimpleComboBoxTakesWhatSurroundsTheComboBox) {
    ScopedButtonFace face(kDistinctFace);
    Open();
    HWND combo =
        ::CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_SIMPLE, 130, 110, 120, 80,
                          m_dialog, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(combo, nullptr);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    ASSERT_EQ(::GetParent(info.hwndList), combo);
    auto* skin = dynamic_cast<CSkinCombolbox*>(Skin(info.hwndList));
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(Skin(combo), nullptr);
    EXPECT_EQ(skin->GetParentBkgndColor(), kParentBackground) << "the dialog around the combo box";
}

TEST_F(SkinListTest, SizeGripIsAFlatPatchOfItsParentsColourAndScrollBarsAreNotSkinned) {
    ScopedButtonFace face(kDistinctFace);
    Open();
    HWND grip = Item(IDC_LIST_GRIP);
    ASSERT_NE(dynamic_cast<CSkinScrollbar*>(Skin(grip)), nullptr);
    EXPECT_EQ(Skin(grip)->GetTypeFlags(), 0x1Cu);
    const RECT window = WindowRect(grip);
    ASSERT_GT(Width(window), 4);
    // The system draws the grip's ridges across it; the skin shows none.
    for (int y = 0; y < Height(window); y += 2) {
        for (int x = 0; x < Width(window); x += 2) {
            ASSERT_EQ(ScreenPixel(grip, x, y), kParentBackground) << x << "," << y;
        }
    }

    for (int id : {IDC_LIST_HSCROLL, IDC_LIST_VSCROLL}) {
        HWND bar = Item(id);
        EXPECT_EQ(Skin(bar), nullptr) << id;
        const RECT rect = WindowRect(bar);
        const COLORREF middle = ScreenPixel(bar, Width(rect) / 2, Height(rect) / 2);
        EXPECT_NE(middle, kParentBackground) << id;
        EXPECT_NE(middle, SkinnedTrackColor()) << id;
    }
}

}  // namespace
