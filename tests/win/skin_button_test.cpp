// The button skins on a real dialog under Wine, judged by the pixels on the
// display: push buttons from their bitmaps (and without them), pressing and
// hot tracking, check boxes and radio buttons with their marks and captions,
// group boxes, owner-drawn buttons, and that the system's own drawing of a
// state change never reaches the screen.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "skin/skin_button_box.h"
#include "skin/skin_button_group.h"
#include "skin/skin_button_push.h"
#include "skin/skin_colors.h"
#include "skin/skin_ctrl_mgr.h"
#include "tests/win/skin_button_test_resource.h"
#include "tests/win/skin_test_support.h"
#include "tests/win/support/gdi_object_count.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOwnerColor = RGB(255, 0, 255);
constexpr COLORREF kWindowText = RGB(1, 0, 0);  // black, as the scheme keeps it

// Sizes of the pieces in the tests: one bitmap high, so nothing is stretched
// vertically and a button pixel is the bitmap's pixel of the same row.
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 21;

struct BitmapIds {
    UINT left[4];
    UINT middle[4];
    UINT right[4];
};

// The program's push-button bitmaps (hot, normal, pressed, disabled).
constexpr BitmapIds kProgramBitmaps{{IDB_SKIN_BUTTON_LEFT_HOT, IDB_SKIN_BUTTON_LEFT,
                                     IDB_SKIN_BUTTON_LEFT, IDB_SKIN_BUTTON_LEFT_DISABLED},
                                    {IDB_SKIN_BUTTON_MIDDLE_HOT, IDB_SKIN_BUTTON_MIDDLE,
                                     IDB_SKIN_BUTTON_MIDDLE, IDB_SKIN_BUTTON_MIDDLE_DISABLED},
                                    {IDB_SKIN_BUTTON_RIGHT_HOT, IDB_SKIN_BUTTON_RIGHT,
                                     IDB_SKIN_BUTTON_RIGHT, IDB_SKIN_BUTTON_RIGHT_DISABLED}};

// The program's pressed pictures are its normal ones; here the pressed state
// gets the disabled pictures, so that a pressed button can be told apart.
constexpr BitmapIds kDistinctPressed{
    {IDB_SKIN_BUTTON_LEFT_HOT, IDB_SKIN_BUTTON_LEFT, IDB_SKIN_BUTTON_LEFT_DISABLED,
     IDB_SKIN_BUTTON_LEFT_DISABLED},
    {IDB_SKIN_BUTTON_MIDDLE_HOT, IDB_SKIN_BUTTON_MIDDLE, IDB_SKIN_BUTTON_MIDDLE_DISABLED,
     IDB_SKIN_BUTTON_MIDDLE_DISABLED},
    {IDB_SKIN_BUTTON_RIGHT_HOT, IDB_SKIN_BUTTON_RIGHT, IDB_SKIN_BUTTON_RIGHT_DISABLED,
     IDB_SKIN_BUTTON_RIGHT_DISABLED}};

void RegisterPushBitmaps(const BitmapIds& ids) {
    CSkinGlobals& globals = CSkinCtrlMgr::Instance().Globals();
    globals.SetControlBitmaps(CSkinButtonPush::kLeftKind, ids.left, kRed);
    globals.SetControlBitmaps(CSkinButtonPush::kMiddleKind, ids.middle, kRed);
    globals.SetControlBitmaps(CSkinButtonPush::kRightKind, ids.right, kRed);
}

// An entry without pictures: the kind counts as not registered.
void RemoveBitmapKind(int kind) {
    const UINT none[4] = {0, 0, 0, 0};
    CSkinCtrlMgr::Instance().Globals().SetControlBitmaps(kind, none, kRed);
}

COLORREF ResourcePixel(UINT id, int x, int y) {
    HBITMAP bitmap = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    COLORREF pixel = ::GetPixel(memory, x, y);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(bitmap);
    return pixel;
}

// What the window shows now, without asking it to repaint (client coordinates).
COLORREF ShownPixel(HWND hwnd, int x, int y) {
    HDC dc = ::GetDC(hwnd);
    COLORREF pixel = ::GetPixel(dc, x, y);
    ::ReleaseDC(hwnd, dc);
    return pixel;
}

// The colours shown in a client rectangle, row by row.
std::vector<COLORREF> ShownPixels(HWND hwnd, const RECT& rect) {
    std::vector<COLORREF> pixels;
    HDC dc = ::GetDC(hwnd);
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) pixels.push_back(::GetPixel(dc, x, y));
    }
    ::ReleaseDC(hwnd, dc);
    return pixels;
}

int CountColor(const std::vector<COLORREF>& pixels, COLORREF color) {
    int count = 0;
    for (COLORREF pixel : pixels) count += pixel == color;
    return count;
}

int Brightness(COLORREF color) {
    return GetRValue(color) + GetGValue(color) + GetBValue(color);
}

void Repaint(HWND hwnd) {
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Records what the dialog hears from its buttons, and owner-draws its
// owner-drawn button in one flat colour.
struct DialogLog {
    int clicks = 0;
    int ownerDraws = 0;
};
DialogLog g_dialogLog;

INT_PTR CALLBACK ButtonDialogProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_BUTTON_PUSH && HIWORD(wParam) == BN_CLICKED) {
                ++g_dialogLog.clicks;
            }
            return TRUE;
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID != IDC_BUTTON_OWNER) return FALSE;
            ++g_dialogLog.ownerDraws;
            HBRUSH brush = ::CreateSolidBrush(kOwnerColor);
            ::FillRect(item->hDC, &item->rcItem, brush);
            ::DeleteObject(brush);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

bool TimerSawCursorAt(POINT point) {
    POINT seen = CSkinCtrl::LastCursorPos();
    return seen.x == point.x && seen.y == point.y;
}

class SkinButtonTest : public testing::Test {
   protected:
    void SetUp() override {
        StartSkinForTests();
        RegisterPushBitmaps(kProgramBitmaps);
        // Nothing of the dialog is under the cursor unless a test puts it there.
        MoveCursorUntil(
            kAway, [] { return TimerSawCursorAt(kAway); }, 20);
        g_dialogLog = {};
        m_dialog =
            ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_BUTTON_TEST),
                                 nullptr, &ButtonDialogProc, 0);
        ASSERT_NE(m_dialog, nullptr);
        ::SetWindowPos(m_dialog, HWND_TOP, 60, 60, 0, 0, SWP_NOSIZE);
        ::ShowWindow(m_dialog, SW_SHOW);
        // A push button one bitmap high.
        ::SetWindowPos(Item(IDC_BUTTON_PUSH), nullptr, 0, 0, kButtonWidth, kButtonHeight,
                       SWP_NOMOVE | SWP_NOZORDER);
        PumpFor(30);
    }
    void TearDown() override {
        if (::IsWindow(m_dialog)) ::DestroyWindow(m_dialog);
        RegisterPushBitmaps(kProgramBitmaps);
        PumpFor(0);
    }

    HWND Item(int id) const { return ::GetDlgItem(m_dialog, id); }
    static CSkinCtrl* Skin(HWND hwnd) { return CSkinCtrl::FromHandle(hwnd); }
    static RECT Client(HWND hwnd) {
        RECT client{};
        ::GetClientRect(hwnd, &client);
        return client;
    }
    static POINT Centre(HWND hwnd) {
        RECT rect{};
        ::GetWindowRect(hwnd, &rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    static constexpr POINT kAway{1250, 1000};
    HWND m_dialog = nullptr;
};

TEST_F(SkinButtonTest, EachButtonStyleGetsItsSkinClassFlagsAndBackground) {
    struct Case {
        int id;
        DWORD flags;
        bool push, box, group;
    };
    const Case cases[] = {
        {IDC_BUTTON_PUSH, 0x06, true, false, false},
        {IDOK, 0x06, true, false, false},
        {IDC_BUTTON_OWNER, 0x806, true, false, false},
        {IDC_BUTTON_CHECK, 0x44, false, true, false},
        {IDC_BUTTON_THREE_STATE, 0x44, false, true, false},
        {IDC_BUTTON_RADIO, 0x44, false, true, false},
        {IDC_BUTTON_GROUP, 0x44, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CSkinCtrl* skin = Skin(Item(c.id));
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->GetTypeFlags(), c.flags);
        EXPECT_EQ(dynamic_cast<CSkinButtonPush*>(skin) != nullptr, c.push);
        EXPECT_EQ(dynamic_cast<CSkinButtonBox*>(skin) != nullptr, c.box);
        EXPECT_EQ(dynamic_cast<CSkinButtonGroup*>(skin) != nullptr, c.group);
        // Every button blends into the dialog: the push button's face is the
        // scheme's button face, the others take the parent's background.
        EXPECT_EQ(skin->GetBkgndColor(), kParentBackground);
    }
    EXPECT_NE(dynamic_cast<CSkinButtonRadio*>(Skin(Item(IDC_BUTTON_RADIO))), nullptr);
    EXPECT_NE(dynamic_cast<CSkinButtonCheck*>(Skin(Item(IDC_BUTTON_THREE_STATE))), nullptr);
    EXPECT_EQ(Skin(Item(IDC_BUTTON_PUSH_BOX)), nullptr) << "a push box keeps the system's look";

    // The button face follows the scheme, the boxes follow the dialog.
    CSkinGlobals& globals = CSkinCtrlMgr::Instance().Globals();
    globals.SetColor(skin_color::BTNFACE, RGB(10, 20, 30));
    EXPECT_EQ(Skin(Item(IDC_BUTTON_PUSH))->GetBkgndColor(), RGB(10, 20, 30));
    EXPECT_EQ(Skin(Item(IDC_BUTTON_CHECK))->GetBkgndColor(), kParentBackground);
    globals.SetColor(skin_color::BTNFACE, kParentBackground);
}

TEST_F(SkinButtonTest, PushButtonIsDrawnFromItsThreeBitmapsOverTheDialog) {
    HWND push = Item(IDC_BUTTON_PUSH);
    Repaint(push);
    const int middleRow = 10;
    // The left piece keeps its width, with its transparent corner showing the dialog.
    EXPECT_EQ(ShownPixel(push, 0, 0), kParentBackground);
    EXPECT_EQ(ShownPixel(push, 0, middleRow), ResourcePixel(IDB_SKIN_BUTTON_LEFT, 0, middleRow));
    EXPECT_EQ(ShownPixel(push, 2, middleRow), ResourcePixel(IDB_SKIN_BUTTON_LEFT, 2, middleRow));
    // The middle piece fills the rest, away from the caption.
    EXPECT_EQ(ShownPixel(push, 8, middleRow), ResourcePixel(IDB_SKIN_BUTTON_MIDDLE, 0, middleRow));
    EXPECT_EQ(ShownPixel(push, kButtonWidth - 8, 2), ResourcePixel(IDB_SKIN_BUTTON_MIDDLE, 0, 2));
    // The right piece ends it.
    EXPECT_EQ(ShownPixel(push, kButtonWidth - 1, middleRow),
              ResourcePixel(IDB_SKIN_BUTTON_RIGHT, 2, middleRow));
    EXPECT_EQ(ShownPixel(push, kButtonWidth - 1, 0), kParentBackground);
    // Printed (as a window's picture is taken) it looks the same.
    EXPECT_EQ(PrintedPixel(push, 8, middleRow),
              ResourcePixel(IDB_SKIN_BUTTON_MIDDLE, 0, middleRow));
    EXPECT_EQ(PrintedPixel(push, 0, 0), kParentBackground);

    // The caption, centred, in black.
    const std::vector<COLORREF> centre = ShownPixels(push, {20, 4, kButtonWidth - 20, 17});
    EXPECT_GT(CountColor(centre, kWindowText), 5);
    EXPECT_EQ(CountColor(ShownPixels(push, {7, 4, 18, 17}), kWindowText), 0);

    // Disabled: the disabled pictures and a grey caption.
    ::EnableWindow(push, FALSE);
    EXPECT_EQ(ShownPixel(push, 8, middleRow),
              ResourcePixel(IDB_SKIN_BUTTON_MIDDLE_DISABLED, 0, middleRow));
    const std::vector<COLORREF> disabled = ShownPixels(push, {20, 4, kButtonWidth - 20, 17});
    EXPECT_GT(CountColor(disabled, ::GetSysColor(COLOR_GRAYTEXT)), 5);
    EXPECT_EQ(CountColor(disabled, kWindowText), 0);
}

TEST_F(SkinButtonTest, PressingShowsThePressedBitmapsAtOnceWithNoSystemFrame) {
    RegisterPushBitmaps(kDistinctPressed);
    HWND push = Item(IDC_BUTTON_PUSH);
    Repaint(push);
    const int row = 10;
    ASSERT_EQ(ShownPixel(push, 8, row), ResourcePixel(IDB_SKIN_BUTTON_MIDDLE, 0, row));
    const LPARAM at = MAKELPARAM(kButtonWidth / 2, row);

    // Read straight after the message, with no repaint in between: the
    // pressed pictures are there, at the centre and at the edges where the
    // system would draw its sunken frame and focus mark.
    ::SendMessageA(push, WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_TRUE(::SendMessageA(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(ShownPixel(push, 8, row), ResourcePixel(IDB_SKIN_BUTTON_MIDDLE_DISABLED, 0, row));
    EXPECT_EQ(ShownPixel(push, 0, row), ResourcePixel(IDB_SKIN_BUTTON_LEFT_DISABLED, 0, row));
    EXPECT_EQ(ShownPixel(push, 1, 1), ResourcePixel(IDB_SKIN_BUTTON_LEFT_DISABLED, 1, 1));
    EXPECT_EQ(ShownPixel(push, kButtonWidth - 1, row),
              ResourcePixel(IDB_SKIN_BUTTON_RIGHT_DISABLED, 2, row));
    EXPECT_EQ(ShownPixel(push, kButtonWidth - 2, kButtonHeight - 2),
              ResourcePixel(IDB_SKIN_BUTTON_RIGHT_DISABLED, 1, kButtonHeight - 2));
    EXPECT_EQ(ShownPixel(push, 0, 0), kParentBackground);

    ::SendMessageA(push, WM_LBUTTONUP, 0, at);
    EXPECT_FALSE(::SendMessageA(push, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(ShownPixel(push, 8, row), ResourcePixel(IDB_SKIN_BUTTON_MIDDLE, 0, row));
    EXPECT_EQ(g_dialogLog.clicks, 1) << "the click still reaches the dialog";

    // The keyboard's press (the space bar) goes through BM_SETSTATE.
    ::SendMessageA(push, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(ShownPixel(push, 8, row), ResourcePixel(IDB_SKIN_BUTTON_MIDDLE_DISABLED, 0, row));
    ::SendMessageA(push, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(ShownPixel(push, 8, row), ResourcePixel(IDB_SKIN_BUTTON_MIDDLE, 0, row));
}

TEST_F(SkinButtonTest, HotBitmapsShowOnceTheTimerSeesTheCursorOverTheButton) {
    HWND push = Item(IDC_BUTTON_PUSH);
    Repaint(push);
    const int row = 10;
    const POINT inside = Centre(push);
    ASSERT_TRUE(MoveCursorUntil(
        inside, [&] { return TimerSawCursorAt(inside); }, 20));
    // The timer's step that saw the cursor asked for the repaint; the next
    // turn of the message loop paints.
    PumpFor(0);
    EXPECT_EQ(ShownPixel(push, 8, row), ResourcePixel(IDB_SKIN_BUTTON_MIDDLE_HOT, 0, row));
    EXPECT_EQ(ShownPixel(push, 2, row), ResourcePixel(IDB_SKIN_BUTTON_LEFT_HOT, 2, row));

    ASSERT_TRUE(MoveCursorUntil(
        kAway, [] { return TimerSawCursorAt(kAway); }, 20));
    PumpFor(0);
    EXPECT_EQ(ShownPixel(push, 8, row), ResourcePixel(IDB_SKIN_BUTTON_MIDDLE, 0, row));
}

TEST_F(SkinButtonTest, WithoutLeftEdgeBitmapsThePushButtonIsARoundedRectangle) {
    RemoveBitmapKind(CSkinButtonPush::kLeftKind);
    HWND push = Item(IDC_BUTTON_PUSH);
    Repaint(push);
    const int row = kButtonHeight / 2;
    // Corner radius: half the height less 4, here 6; the corners show the dialog.
    EXPECT_EQ(ShownPixel(push, 0, 0), kParentBackground);
    EXPECT_EQ(ShownPixel(push, 1, 1), kParentBackground);
    EXPECT_EQ(ShownPixel(push, kButtonWidth - 2, kButtonHeight - 2), kParentBackground);
    // A darker outline around a lighter face, no bitmap's colours.
    const COLORREF outline = ShownPixel(push, 0, row);
    const COLORREF face = ShownPixel(push, 8, row);
    EXPECT_LT(Brightness(outline), Brightness(kParentBackground));
    EXPECT_GT(Brightness(face), Brightness(kParentBackground));
    EXPECT_NE(face, ResourcePixel(IDB_SKIN_BUTTON_MIDDLE, 0, row));
    EXPECT_EQ(ShownPixel(push, kButtonWidth - 1, row), outline);
    EXPECT_EQ(ShownPixel(push, kButtonWidth / 2, 0), outline);
    EXPECT_GT(CountColor(ShownPixels(push, {20, 4, kButtonWidth - 20, 17}), kWindowText), 5)
        << "the caption is drawn on it";

    // Pressed, it darkens at once.
    ::SendMessageA(push, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, row));
    EXPECT_LT(Brightness(ShownPixel(push, 8, row)), Brightness(face));
    ::SendMessageA(push, WM_LBUTTONUP, 0, MAKELPARAM(40, row));
    EXPECT_EQ(ShownPixel(push, 8, row), face);
}

TEST_F(SkinButtonTest, OwnerDrawnButtonStaysDrawnByItsOwner) {
    HWND owner = Item(IDC_BUTTON_OWNER);
    Repaint(owner);
    EXPECT_GT(g_dialogLog.ownerDraws, 0);
    const RECT client = Client(owner);
    EXPECT_EQ(ShownPixel(owner, 0, 0), kOwnerColor);
    EXPECT_EQ(ShownPixel(owner, client.right / 2, client.bottom / 2), kOwnerColor);

    ::SendMessageA(owner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(ShownPixel(owner, 0, 0), kOwnerColor);
    EXPECT_EQ(ShownPixel(owner, client.right / 2, client.bottom / 2), kOwnerColor);
    ::SendMessageA(owner, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(ShownPixel(owner, client.right - 1, client.bottom - 1), kOwnerColor);
}

// The box of a check box or radio button, and the colours inside it.
struct BoxView {
    RECT box{};
    std::vector<COLORREF> pixels;
};

BoxView ViewBox(HWND hwnd) {
    auto* skin = dynamic_cast<CSkinButtonBox*>(CSkinCtrl::FromHandle(hwnd));
    BoxView view;
    if (!skin) return view;
    view.box = skin->GetBoxRect();
    RECT inside = view.box;
    ::InflateRect(&inside, -1, -1);
    view.pixels = ShownPixels(hwnd, inside);
    return view;
}

TEST_F(SkinButtonTest, CheckMarksAreDrawnAtOnceInTheirColours) {
    const COLORREF gray = ::GetSysColor(COLOR_GRAYTEXT);
    struct Case {
        int id;
        WPARAM check;
        COLORREF mark;  // kWindowColor: no mark, only the box's fill
    };
    const Case cases[] = {
        {IDC_BUTTON_CHECK, BST_CHECKED, kWindowText},
        {IDC_BUTTON_CHECK, BST_UNCHECKED, kWindowColor},
        {IDC_BUTTON_THREE_STATE, BST_INDETERMINATE, gray},
        {IDC_BUTTON_THREE_STATE, BST_CHECKED, kWindowText},
        {IDC_BUTTON_RADIO, BST_CHECKED, kWindowText},
        {IDC_BUTTON_RADIO, BST_UNCHECKED, kWindowColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " check " + std::to_string(c.check));
        HWND button = Item(c.id);
        // Read straight after the message: the system's own box (white, with
        // its own mark) never shows.
        ::SendMessageA(button, BM_SETCHECK, c.check, 0);
        BoxView view = ViewBox(button);
        ASSERT_FALSE(view.pixels.empty());
        EXPECT_EQ(CountColor(view.pixels, RGB(255, 255, 255)), 0);
        EXPECT_GT(CountColor(view.pixels, kWindowColor), 4) << "the box's fill";
        if (c.mark != kWindowColor) {
            EXPECT_GT(CountColor(view.pixels, c.mark), 2) << "the mark";
        }
        for (COLORREF other : {kWindowText, gray}) {
            if (other != c.mark) {
                EXPECT_EQ(CountColor(view.pixels, other), 0);
            }
        }
    }
}

TEST_F(SkinButtonTest, ClickingARadioButtonMovesTheDotWithinItsGroup) {
    HWND first = Item(IDC_BUTTON_RADIO);
    HWND second = Item(IDC_BUTTON_RADIO_SECOND);
    ::SendMessageA(first, BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageA(second, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ::SendMessageA(second, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(::SendMessageA(second, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageA(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(::IsWindowVisible(second));
    // Both show their new states straight away, in the skin's box.
    BoxView checked = ViewBox(second);
    BoxView cleared = ViewBox(first);
    EXPECT_GT(CountColor(checked.pixels, kWindowText), 2);
    EXPECT_EQ(CountColor(cleared.pixels, kWindowText), 0);
    EXPECT_EQ(CountColor(checked.pixels, RGB(255, 255, 255)), 0);
}

TEST_F(SkinButtonTest, BoxesSitBesideTheirCaptionsOnTheDialogBackground) {
    HWND check = Item(IDC_BUTTON_CHECK);
    HWND leftText = Item(IDC_BUTTON_LEFT_TEXT);
    const RECT client = Client(check);
    BoxView plain = ViewBox(check);
    EXPECT_EQ(plain.box.left, 0);
    EXPECT_EQ(plain.box.bottom - plain.box.top, 13);
    EXPECT_NEAR((plain.box.top + plain.box.bottom) / 2, client.bottom / 2, 1) << "centred";
    BoxView right = ViewBox(leftText);
    EXPECT_EQ(right.box.right, Client(leftText).right);

    Repaint(check);
    Repaint(leftText);
    // Beside the box the dialog shows through; the caption starts 3 pixels on.
    EXPECT_EQ(ShownPixel(check, plain.box.right + 1, 0), kParentBackground);
    EXPECT_GT(CountColor(ShownPixels(check, {plain.box.right + 3, 0, client.right, client.bottom}),
                         kWindowText),
              5);
    EXPECT_EQ(
        CountColor(ShownPixels(check, {plain.box.right, 0, plain.box.right + 3, client.bottom}),
                   kWindowText),
        0);
    // With the text first, the caption is on the left of the box.
    EXPECT_GT(
        CountColor(ShownPixels(leftText, {0, 0, right.box.left - 3, client.bottom}), kWindowText),
        5);
}

TEST_F(SkinButtonTest, BoxFillStaysWithinItsFrame) {
    for (int id : {IDC_BUTTON_CHECK, IDC_BUTTON_RADIO}) {
        SCOPED_TRACE(id);
        HWND button = Item(id);
        ::SendMessageA(button, BM_SETCHECK, BST_UNCHECKED, 0);
        Repaint(button);
        const RECT box = ViewBox(button).box;
        const int middleX = (box.left + box.right) / 2;
        const int middleY = (box.top + box.bottom) / 2;
        // The frame's last column and row are box.right - 1 and box.bottom - 1.
        EXPECT_NE(ShownPixel(button, box.right - 1, middleY), kWindowColor) << "right edge";
        EXPECT_NE(ShownPixel(button, middleX, box.bottom - 1), kWindowColor) << "bottom edge";
        EXPECT_EQ(ShownPixel(button, box.right, middleY), kParentBackground);
        EXPECT_EQ(ShownPixel(button, middleX, box.bottom), kParentBackground);
        EXPECT_EQ(ShownPixel(button, middleX, middleY), kWindowColor) << "filled inside";
    }
}

TEST_F(SkinButtonTest, DisabledCheckBoxHasAGreyCaption) {
    HWND disabled = Item(IDC_BUTTON_DISABLED_CHECK);
    Repaint(disabled);
    const RECT client = Client(disabled);
    const std::vector<COLORREF> pixels =
        ShownPixels(disabled, {16, 0, client.right, client.bottom});
    EXPECT_GT(CountColor(pixels, ::GetSysColor(COLOR_GRAYTEXT)), 5);
    EXPECT_EQ(CountColor(pixels, kWindowText), 0);

    ::EnableWindow(disabled, TRUE);
    const std::vector<COLORREF> enabled =
        ShownPixels(disabled, {16, 0, client.right, client.bottom});
    EXPECT_GT(CountColor(enabled, kWindowText), 5);
    EXPECT_EQ(CountColor(enabled, ::GetSysColor(COLOR_GRAYTEXT)), 0);
}

// The dotted focus rectangle: pixels that are neither the background nor
// the text nor the box's colours.
int FocusDots(HWND hwnd, const RECT& rect, const RECT& box) {
    int dots = 0;
    HDC dc = ::GetDC(hwnd);
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            POINT point{x, y};
            if (::PtInRect(&box, point)) continue;
            COLORREF pixel = ::GetPixel(dc, x, y);
            // DrawFocusRect inverts every other pixel of the background.
            dots +=
                pixel == RGB(255 - GetRValue(kParentBackground), 255 - GetGValue(kParentBackground),
                             255 - GetBValue(kParentBackground));
        }
    }
    ::ReleaseDC(hwnd, dc);
    return dots;
}

TEST_F(SkinButtonTest, FocusRectangleSurroundsTheCaptionOrTheBoxWithout) {
    HWND check = Item(IDC_BUTTON_CHECK);
    HWND bare = Item(IDC_BUTTON_NO_CAPTION);
    BoxView withCaption = ViewBox(check);
    const RECT client = Client(check);
    const RECT wholeCheck{0, 0, client.right, client.bottom};
    ::SetFocus(check);
    EXPECT_TRUE(::SendMessageA(check, BM_GETSTATE, 0, 0) & BST_FOCUS);
    EXPECT_GT(FocusDots(check, wholeCheck, withCaption.box), 10) << "shown at once";
    // Around the caption: nothing left of the caption's start.
    EXPECT_EQ(FocusDots(check, {0, 0, withCaption.box.right + 1, client.bottom}, withCaption.box),
              0);

    ::SetFocus(bare);
    EXPECT_EQ(FocusDots(check, wholeCheck, withCaption.box), 0) << "gone at once";
    BoxView box = ViewBox(bare);
    RECT around = box.box;
    ::InflateRect(&around, 4, 4);
    RECT bareClient = Client(bare);
    ::IntersectRect(&around, &around, &bareClient);
    EXPECT_GT(FocusDots(bare, around, box.box), 4) << "around the box";
}

// The first row from the top whose pixel at x is not the dialog's background.
int FirstEdgeRow(HWND hwnd, int x) {
    RECT rect{};
    ::GetClientRect(hwnd, &rect);
    for (int y = 0; y < rect.bottom; ++y) {
        if (ShownPixel(hwnd, x, y) != kParentBackground) return y;
    }
    return -1;
}

TEST_F(SkinButtonTest, GroupBoxDrawsARoundedFrameWithTheCaptionOnItsTopEdge) {
    HWND empty = Item(IDC_BUTTON_EMPTY_GROUP);
    HWND group = Item(IDC_BUTTON_GROUP);
    Repaint(empty);
    Repaint(group);
    const RECT client = Client(empty);
    const int top = FirstEdgeRow(empty, client.right / 2);
    ASSERT_GT(top, 0) << "the top edge lies half a caption line down";
    const COLORREF edge = ShownPixel(empty, client.right / 2, top);
    EXPECT_LT(Brightness(edge), Brightness(kParentBackground));
    // Without a caption: the whole top edge between the roundings, nothing else.
    const std::vector<COLORREF> topEdge = ShownPixels(empty, {10, top, client.right - 10, top + 1});
    EXPECT_EQ(CountColor(topEdge, edge), static_cast<int>(topEdge.size()));
    EXPECT_EQ(CountColor(ShownPixels(empty, {0, 0, client.right, top}), kParentBackground),
              client.right * top);
    EXPECT_EQ(ShownPixel(empty, 0, top), kParentBackground) << "a rounded corner";
    EXPECT_EQ(ShownPixel(empty, 0, (top + client.bottom) / 2), edge);
    EXPECT_EQ(ShownPixel(empty, client.right - 1, (top + client.bottom) / 2), edge);

    // With a caption: the caption covers the edge from 4 pixels in.
    ASSERT_EQ(FirstEdgeRow(group, Client(group).right - 20), top);
    const std::vector<COLORREF> captionRow = ShownPixels(group, {5, top, 40, top + 1});
    EXPECT_LT(CountColor(captionRow, edge), static_cast<int>(captionRow.size()) / 2);
    EXPECT_GT(CountColor(ShownPixels(group, {4, 0, 60, 2 * top + 2}), kWindowText), 5);

    // A shorter caption leaves nothing of the longer one.
    ::SetWindowTextA(group, "A much longer caption of the group");
    ::SetWindowTextA(group, "G");
    EXPECT_EQ(
        CountColor(ShownPixels(group, {30, 0, Client(group).right, 2 * top + 2}), kWindowText), 0);
    const std::vector<COLORREF> shortened =
        ShownPixels(group, {30, top, Client(group).right - 12, top + 1});
    EXPECT_EQ(CountColor(shortened, edge), static_cast<int>(shortened.size()))
        << "the edge is whole again";
}

TEST_F(SkinButtonTest, GroupBoxLeavesTheControlsInsideItAlone) {
    HWND group = Item(IDC_BUTTON_GROUP);
    HWND inside = Item(IDC_BUTTON_INSIDE_GROUP);
    ::SendMessageA(inside, BM_SETCHECK, BST_CHECKED, 0);
    BoxView before = ViewBox(inside);
    ASSERT_GT(CountColor(before.pixels, kWindowText), 2);
    // The group box paints again over the area of the check box inside it.
    ::RedrawWindow(group, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    BoxView after = ViewBox(inside);
    EXPECT_EQ(after.pixels, before.pixels);
}

TEST_F(SkinButtonTest, AButtonAddedToAShownDialogIsSkinnedAndDrawn) {
    HWND added = ::CreateWindowExA(0, "Button", "Added", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10,
                                   120, kButtonWidth, kButtonHeight, m_dialog, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(dynamic_cast<CSkinButtonPush*>(Skin(added)), nullptr);
    PumpFor(30);
    EXPECT_EQ(ShownPixel(added, 8, 10), ResourcePixel(IDB_SKIN_BUTTON_MIDDLE, 0, 10));
    EXPECT_EQ(ShownPixel(added, 0, 0), kParentBackground);
}

// Messages that the system answers by drawing the button at once, outside
// any paint: what shows afterwards is still the skin's look.
TEST_F(SkinButtonTest, SystemDrawingOutsideAPaintNeverReachesTheScreen) {
    HWND push = Item(IDC_BUTTON_PUSH);
    HWND check = Item(IDC_BUTTON_CHECK);
    ::SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    const COLORREF face = ResourcePixel(IDB_SKIN_BUTTON_MIDDLE, 0, 10);
    struct Message {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Message messages[] = {
        {"new caption", WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Renamed")},
        {"focus cues shown", WM_UPDATEUISTATE,
         MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0},
        {"focus cues hidden", WM_UPDATEUISTATE,
         MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0},
        {"style set again", BM_SETSTYLE, 0, TRUE},
    };
    for (const Message& m : messages) {
        SCOPED_TRACE(m.name);
        Repaint(push);
        Repaint(check);
        const WPARAM pushStyle = m.message == BM_SETSTYLE ? BS_PUSHBUTTON : m.wParam;
        const WPARAM checkStyle = m.message == BM_SETSTYLE ? BS_AUTOCHECKBOX : m.wParam;
        ::SendMessageA(push, m.message, pushStyle, m.lParam);
        EXPECT_EQ(ShownPixel(push, 8, 10), face);
        EXPECT_EQ(ShownPixel(push, 0, 0), kParentBackground);
        ::SendMessageA(check, m.message, checkStyle, m.lParam);
        BoxView view = ViewBox(check);
        EXPECT_EQ(CountColor(view.pixels, RGB(255, 255, 255)), 0);
        EXPECT_GT(CountColor(view.pixels, kWindowText), 2);
        PumpFor(0);
        EXPECT_EQ(ShownPixel(push, 8, 10), face);
        EXPECT_EQ(CountColor(ViewBox(check).pixels, RGB(255, 255, 255)), 0);
    }
}

TEST_F(SkinButtonTest, ChangingStatesNeverShowsAHiddenButton) {
    HWND check = Item(IDC_BUTTON_CHECK);
    ::ShowWindow(check, SW_HIDE);
    ::SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageA(check, BM_SETSTATE, TRUE, 0);
    EXPECT_FALSE(::IsWindowVisible(check));
    EXPECT_EQ(::SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(SkinButtonTest, ClicksAndRepaintsLeaveNoGdiObjectsBehind) {
    auto cycle = [this] {
        for (int id : {IDC_BUTTON_PUSH, IDC_BUTTON_CHECK, IDC_BUTTON_RADIO}) {
            HWND button = Item(id);
            ::SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
            ::SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        }
        ::RedrawWindow(m_dialog, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    };
    cycle();
    const long before = ProcessGdiObjectCount();
    for (int i = 0; i < 50; ++i) cycle();
    EXPECT_LE(ProcessGdiObjectCount(), before + 5);
}

// A picture of the dialog for a person to look at, when the test run asks for one.
TEST_F(SkinButtonTest, ScreenshotOfTheTestDialog) {
    const char* folder = std::getenv("QUILLON_SCREENSHOT_DIR");
    if (!folder || !*folder) GTEST_SKIP() << "no screenshot folder given";
    ::SendMessageA(Item(IDC_BUTTON_CHECK), BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageA(Item(IDC_BUTTON_THREE_STATE), BM_SETCHECK, BST_INDETERMINATE, 0);
    ::SendMessageA(Item(IDC_BUTTON_RADIO), BM_SETCHECK, BST_CHECKED, 0);
    ::RedrawWindow(m_dialog, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_TRUE(SaveWindowScreenshot(m_dialog, "skin_buttons.bmp"));
}

}  // namespace
