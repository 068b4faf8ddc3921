// Skinned edits, statics and combo boxes on a real dialog under Wine, checked
// by the pixels they put on the display: the scheme's colours behind editable
// and read-only text, statics that blend into the dialog, and the combo box's
// drop-down button drawn from the arrow bitmaps through every repaint.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "skin/arrow_button.h"
#include "skin/color_math.h"
#include "skin/skin_colors.h"
#include "skin/skin_combobox.h"
#include "skin/skin_ctrl_mgr.h"
#include "skin/skin_edit.h"
#include "skin/skin_static.h"
#include "skin/transparent_draw.h"
#include "tests/win/skin_field_resource.h"
#include "tests/win/skin_test_support.h"

namespace {

constexpr COLORREF kMarker = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

int g_setRedrawOff = 0;  // WM_SETREDRAW FALSE seen by the dialog

INT_PTR CALLBACK FieldDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_SETREDRAW && !wParam) ++g_setRedrawOff;
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

RECT WindowRectOf(HWND hwnd) {
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    return rect;
}

// Client coordinates to window coordinates.
POINT ToWindow(HWND hwnd, POINT client) {
    ::ClientToScreen(hwnd, &client);
    RECT window = WindowRectOf(hwnd);
    return {client.x - window.left, client.y - window.top};
}

// The pixel as the display shows it now, without asking for a repaint.
COLORREF ShownPixel(HWND hwnd, POINT windowPoint) {
    HDC dc = ::GetWindowDC(hwnd);
    COLORREF pixel = ::GetPixel(dc, windowPoint.x, windowPoint.y);
    ::ReleaseDC(hwnd, dc);
    return pixel;
}

// Paints over a rectangle of the window (window coordinates) behind the
// skin's back, so that a test can see whether something paints it again.
void Scribble(HWND hwnd, const RECT& windowRect) {
    HDC dc = ::GetWindowDC(hwnd);
    HBRUSH brush = ::CreateSolidBrush(kMarker);
    ::FillRect(dc, &windowRect, brush);
    ::DeleteObject(brush);
    ::ReleaseDC(hwnd, dc);
}

template <class Done>
bool PumpUntil(int ms, Done done) {
    for (int waited = 0; waited < ms; waited += 20) {
        PumpFor(20);
        if (done()) return true;
    }
    return done();
}

// An arrow bitmap as the skin should show it in a button of the size.
class ReferenceButton {
   public:
    ReferenceButton(HBITMAP bitmap, int width, int height, COLORREF background) {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        m_previous = ::SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, width, height};
        HBRUSH brush = ::CreateSolidBrush(background);
        ::FillRect(m_dc, &all, brush);
        ::DeleteObject(brush);
        DrawTransparentBitmap(m_dc, all, bitmap, kRed);
    }
    ~ReferenceButton() {
        ::SelectObject(m_dc, m_previous);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc, x, y); }

   private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// Sets a scheme colour for one test and puts the old one back.
class ScopedSchemeColor {
   public:
    ScopedSchemeColor(int index, COLORREF color)
        : m_index(index), m_old(CSkinCtrlMgr::Instance().Globals().GetColor(index)) {
        CSkinCtrlMgr::Instance().Globals().SetColor(index, color);
    }
    ~ScopedSchemeColor() { CSkinCtrlMgr::Instance().Globals().SetColor(m_index, m_old); }

   private:
    int m_index;
    COLORREF m_old;
};

class SkinFieldTest : public testing::Test {
   protected:
    void SetUp() override {
        StartSkinForTests();
        const UINT arrows[4] = {IDB_SKIN_ARROW_HOT, IDB_SKIN_ARROW, IDB_SKIN_ARROW,
                                IDB_SKIN_ARROW_DISABLED};
        CSkinCtrlMgr::Instance().Globals().SetControlBitmaps(10, arrows, kRed);
        // The cursor away from the dialog, so that nothing starts hot.
        ::SetCursorPos(900, 700);
        m_dialog =
            ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_FIELD_TEST),
                                 nullptr, &FieldDialogProc, 0);
        ::SetWindowPos(m_dialog, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        ::ShowWindow(m_dialog, SW_SHOW);
        PumpFor(50);
    }
    void TearDown() override {
        if (::IsWindow(m_dialog)) ::DestroyWindow(m_dialog);
        PumpFor(0);
    }

    HWND Item(int id) const { return ::GetDlgItem(m_dialog, id); }
    static CSkinCtrl* Skin(HWND hwnd) { return CSkinCtrl::FromHandle(hwnd); }
    static CSkinCombobox* Combo(HWND hwnd) { return dynamic_cast<CSkinCombobox*>(Skin(hwnd)); }

    // A pixel of the control after a full repaint, in client coordinates.
    static COLORREF ClientPixel(HWND hwnd, int x, int y) {
        POINT at = ToWindow(hwnd, {x, y});
        return ScreenPixel(hwnd, at.x, at.y);
    }

    // The combo box's drop-down button in window coordinates.
    static RECT ButtonInWindow(HWND combo) {
        RECT button = Combo(combo)->GetButtonRect();
        POINT origin = ToWindow(combo, {0, 0});
        ::OffsetRect(&button, origin.x, origin.y);
        return button;
    }

    // Compares the button's pixels on the display beside the arrow glyph with
    // the bitmap of the state, stretched to the button.
    static void ExpectButtonFromBitmap(HWND combo, int state, const char* when) {
        SCOPED_TRACE(when);
        RECT button = ButtonInWindow(combo);
        const int width = button.right - button.left;
        const int height = button.bottom - button.top;
        ASSERT_GT(width, 8);
        COLORREF transparent = CLR_NONE;
        HBITMAP bitmap = CSkinCtrlMgr::Instance().Globals().GetBitmap(10, state, &transparent, -1);
        ASSERT_NE(bitmap, nullptr);
        ReferenceButton reference(bitmap, width, height, Skin(combo)->GetBkgndColor());
        for (int y = 1; y < height - 1; y += 3) {
            for (int x : {1, 2, width - 3, width - 2}) {
                EXPECT_EQ(ShownPixel(combo, {button.left + x, button.top + y}),
                          reference.Pixel(x, y))
                    << "at " << x << "," << y;
            }
        }
    }

    HWND m_dialog = nullptr;
};

TEST_F(SkinFieldTest, ControlsGetTheirSkinClassesAndTypeFlags) {
    struct Case {
        int id;
        DWORD flags;
    };
    const Case cases[] = {
        {IDC_FIELD_EDIT, 0x59},      {IDC_FIELD_PLAIN, 0x58},   // no client edge: no frame
        {IDC_FIELD_LABEL, 0x48},     {IDC_FIELD_SUNKEN, 0x48},  // texts
        {IDC_FIELD_ETCHED, 0x24F},                              // frame in the parent colour
        {IDC_FIELD_GRAYRECT, 0x24C}, {IDC_FIELD_BLACKFRAME, 0x24C},
        {IDC_FIELD_COMBO, 0x21D},    {IDC_FIELD_LISTCOMBO, 0x21D},
    };
    for (const Case& c : cases) {
        CSkinCtrl* skin = Skin(Item(c.id));
        ASSERT_NE(skin, nullptr) << c.id;
        EXPECT_EQ(skin->GetTypeFlags(), c.flags) << c.id;
    }
    EXPECT_NE(dynamic_cast<CSkinEdit*>(Skin(Item(IDC_FIELD_EDIT))), nullptr);
    EXPECT_NE(dynamic_cast<CSkinStatic*>(Skin(Item(IDC_FIELD_LABEL))), nullptr);
    // The edit part of an editable combo box is skinned as an edit without a frame.
    HWND comboEdit = ::FindWindowExA(Item(IDC_FIELD_COMBO), nullptr, "Edit", nullptr);
    ASSERT_NE(comboEdit, nullptr);
    EXPECT_NE(dynamic_cast<CSkinEdit*>(Skin(comboEdit)), nullptr);

    const RECT simpleButton = Combo(Item(IDC_FIELD_SIMPLE))->GetButtonRect();
    EXPECT_TRUE(::IsRectEmpty(&simpleButton)) << "a simple combo box has no drop-down button";
    EXPECT_FALSE(Combo(Item(IDC_FIELD_LISTCOMBO))->IsOwnerDrawnList());
    CSkinCombobox* ownerDrawn = Combo(Item(IDC_FIELD_OWNERDRAWN));
    ASSERT_NE(ownerDrawn, nullptr);
    EXPECT_TRUE(ownerDrawn->IsOwnerDrawnList());
    EXPECT_EQ(ownerDrawn->GetBkgndColor(), ::GetSysColor(COLOR_WINDOW)) << "the system's colour";
    EXPECT_EQ(Skin(Item(IDC_FIELD_LISTCOMBO))->GetBkgndColor(), kWindowColor);
}

TEST_F(SkinFieldTest, EditableEditOnTheWindowColourReadOnlyOnTheButtonFace) {
    HWND edit = Item(IDC_FIELD_EDIT);
    HWND output = Item(IDC_FIELD_READONLY);
    ::SetWindowTextA(output, "1");
    RECT client{};
    ::GetClientRect(output, &client);
    const int x = client.right - 3;
    const int y = client.bottom / 2;
    EXPECT_EQ(ClientPixel(edit, x, y), kWindowColor);
    EXPECT_EQ(ClientPixel(output, x, y), kParentBackground);
    {
        // The button face, not the dialog's colour that it shares in the scheme.
        ScopedSchemeColor face(skin_color::BTNFACE, RGB(200, 190, 120));
        EXPECT_EQ(ClientPixel(output, x, y), RGB(200, 190, 120));
        ::EnableWindow(edit, FALSE);
        EXPECT_EQ(ClientPixel(edit, x, y), RGB(200, 190, 120)) << "disabled";
        ::EnableWindow(edit, TRUE);
    }
    EXPECT_TRUE(SaveWindowScreenshot(m_dialog, "skin_fields.bmp"));

    ::SendMessageA(output, EM_SETREADONLY, FALSE, 0);
    EXPECT_EQ(ClientPixel(output, x, y), kWindowColor) << "editable at the next repaint";
    ::SendMessageA(output, EM_SETREADONLY, TRUE, 0);
    EXPECT_EQ(ClientPixel(output, x, y), kParentBackground);

    // The text is black (the scheme keeps black as RGB(1, 0, 0)).
    ::SetWindowTextA(edit, "WWWW");
    ClientPixel(edit, 0, 0);
    HDC dc = ::GetDC(edit);
    bool black = false;
    for (int px = 0; px < client.right / 2 && !black; ++px) {
        for (int py = 0; py < client.bottom && !black; ++py) {
            COLORREF c = ::GetPixel(dc, px, py);
            black = GetRValue(c) <= 1 && GetGValue(c) == 0 && GetBValue(c) == 0;
        }
    }
    ::ReleaseDC(edit, dc);
    EXPECT_TRUE(black);
}

// Counts the WM_NCPAINT messages sent to one window of this thread while it lives.
class NcPaintCounter {
   public:
    explicit NcPaintCounter(HWND target) {
        s_target = target;
        s_count = 0;
        m_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &OnMessage, nullptr, ::GetCurrentThreadId());
    }
    ~NcPaintCounter() {
        if (m_hook) ::UnhookWindowsHookEx(m_hook);
        s_target = nullptr;
    }
    NcPaintCounter(const NcPaintCounter&) = delete;
    NcPaintCounter& operator=(const NcPaintCounter&) = delete;
    bool Hooked() const { return m_hook != nullptr; }
    int Count() const { return s_count; }

   private:
    static LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call && call->hwnd == s_target && call->message == WM_NCPAINT) {
            ++s_count;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_target = nullptr;
    static inline int s_count = 0;
    HHOOK m_hook = nullptr;
};

TEST_F(SkinFieldTest, TypingRepaintsNeitherTheFrameNorMoreThanTheTextAndDeletingRepaintsTheEdit) {
    HWND edit = Item(IDC_FIELD_EDIT);
    RECT window = WindowRectOf(edit);
    const int height = window.bottom - window.top;
    const int width = window.right - window.left;
    ::SetFocus(edit);
    PumpFor(20);
    const COLORREF edge = ShownPixel(edit, {0, height / 2});
    ASSERT_NE(edge, kMarker);

    // The frame looks the same whatever the text: a keystroke leaves it alone
    // (repainting it made every key in a box slow).
    {
        NcPaintCounter ncPaints(edit);
        ASSERT_TRUE(ncPaints.Hooked());
        for (char key : std::string("x1.")) ::SendMessageA(edit, WM_CHAR, key, 0);
        PumpFor(20);
        EXPECT_EQ(ncPaints.Count(), 0);
    }
    EXPECT_EQ(ShownPixel(edit, {0, height / 2}), edge);

    // Backspace: the whole edit is repainted, not only the text that changed.
    Scribble(edit, {width - 12, 4, width - 4, height - 4});
    ::SendMessageA(edit, WM_KEYDOWN, VK_BACK, 0);
    ::SendMessageA(edit, WM_CHAR, '\b', 0);
    PumpFor(30);
    EXPECT_EQ(ShownPixel(edit, {width - 8, height / 2}), kWindowColor);
}

// The system repaints a multi-line edit's scroll bar in its own colours as the
// text changes; whatever changes the text, the skin's bar is back afterwards,
// and the frame is not repainted for it.
TEST_F(SkinFieldTest, ChangingTheTextOfAMultiLineEditKeepsItsSkinnedScrollBar) {
    HWND edit = Item(IDC_FIELD_MULTILINE);
    std::string text;
    for (int line = 0; line < 40; ++line) text += "line " + std::to_string(line) + "\r\n";
    ::SetWindowTextA(edit, text.c_str());
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, 0);
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    PumpFor(30);
    NcScrollRects rects;
    Skin(edit)->GetNcScrollRects(rects);
    ASSERT_GT(rects.vertical.right, rects.vertical.left);
    const COLORREF track = BlendColors(kWindowColor, kParentBackground, 60);
    // Low in the track: the scroll box stays at the top, where the caret is.
    const POINT low{(rects.vertical.left + rects.vertical.right) / 2, rects.vertical.bottom - 22};
    ASSERT_EQ(ShownPixel(edit, low), track);

    const char inserted[] = "new ";
    struct Change {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Change changes[] = {
        {"a typed character", WM_CHAR, 'x', 0},
        {"a replaced selection", EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(inserted)},
        {"an undo", WM_UNDO, 0, 0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        NcPaintCounter ncPaints(edit);
        ASSERT_TRUE(ncPaints.Hooked());
        const int length = ::GetWindowTextLengthA(edit);
        ::SendMessageA(edit, change.message, change.wParam, change.lParam);
        PumpFor(20);
        EXPECT_NE(::GetWindowTextLengthA(edit), length) << "the text changed";
        EXPECT_EQ(ShownPixel(edit, low), track);
        EXPECT_EQ(ncPaints.Count(), 0);
    }
}

TEST_F(SkinFieldTest, ScrollingAMultiLineEditRepaintsItsSkinnedScrollBar) {
    HWND edit = Item(IDC_FIELD_MULTILINE);
    std::string text;
    for (int line = 0; line < 40; ++line) text += "line " + std::to_string(line) + "\r\n";
    ::SetWindowTextA(edit, text.c_str());
    ::SendMessageA(edit, EM_SETSEL, 0, 0);
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    PumpFor(30);
    NcScrollRects rects;
    Skin(edit)->GetNcScrollRects(rects);
    ASSERT_GT(rects.vertical.right, rects.vertical.left);
    const COLORREF track = BlendColors(kWindowColor, kParentBackground, 60);
    // Low in the track: the scroll box stays near the top after one step.
    const POINT low{(rects.vertical.left + rects.vertical.right) / 2, rects.vertical.bottom - 22};

    struct Step {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    const Step steps[] = {
        {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA))},
        {"arrow key", WM_KEYDOWN, VK_DOWN},
        {"page down", WM_KEYDOWN, VK_NEXT},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int firstLine = static_cast<int>(::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
        Scribble(edit, rects.vertical);
        RECT window = WindowRectOf(edit);
        ::SendMessageA(edit, step.message, step.wParam,
                       MAKELPARAM(window.left + 5, window.top + 5));
        PumpFor(20);
        EXPECT_NE(::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), firstLine) << "scrolled";
        EXPECT_EQ(ShownPixel(edit, low), track);
    }
}

TEST_F(SkinFieldTest, TextSetByTheProgramRepaintsTheSkinnedScrollBar) {
    HWND edit = Item(IDC_FIELD_MULTILINE);
    std::string text;
    for (int line = 0; line < 40; ++line) text += "line " + std::to_string(line) + "\r\n";
    ::SetWindowTextA(edit, text.c_str());
    PumpFor(30);
    NcScrollRects rects;
    Skin(edit)->GetNcScrollRects(rects);
    ASSERT_GT(rects.vertical.right, rects.vertical.left);
    const COLORREF track = BlendColors(kWindowColor, kParentBackground, 60);
    const POINT low{(rects.vertical.left + rects.vertical.right) / 2, rects.vertical.bottom - 22};

    // A new text from the program, as the definition area gets one for every
    // choice: the scroll bar is the skin's again without the pointer passing.
    Scribble(edit, rects.vertical);
    text = "other " + text;
    EXPECT_TRUE(::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())));
    PumpFor(20);
    EXPECT_EQ(ShownPixel(edit, low), track);
}

TEST_F(SkinFieldTest, StaticsBlendIntoTheDialog) {
    HWND label = Item(IDC_FIELD_LABEL);
    RECT client{};
    ::GetClientRect(label, &client);
    EXPECT_EQ(ClientPixel(label, client.right - 2, client.bottom / 2), kParentBackground)
        << "no grey box behind the text";

    // An etched line paints no client area: its look is the skin's frame,
    // never the system's white and grey edges.
    HWND etched = Item(IDC_FIELD_ETCHED);
    RECT window = WindowRectOf(etched);
    bool darker = false;
    for (int x = 0; x < window.right - window.left; ++x) {
        for (int y = 0; y < window.bottom - window.top; ++y) {
            COLORREF c = PrintedPixel(etched, x, y);
            EXPECT_NE(c, ::GetSysColor(COLOR_BTNHIGHLIGHT)) << x << "," << y;
            EXPECT_NE(c, ::GetSysColor(COLOR_BTNSHADOW)) << x << "," << y;
            darker = darker || GetRValue(c) + GetGValue(c) + GetBValue(c) <
                                   GetRValue(kParentBackground) + GetGValue(kParentBackground) +
                                       GetBValue(kParentBackground);
            if (HasFailure()) return;
        }
    }
    EXPECT_TRUE(darker) << "the line shows";
    EXPECT_EQ(PrintedPixel(etched, (window.right - window.left) / 2, 0),
              DarkenColor(kParentBackground, 62))
        << "a groove along the whole line";

    // Client painting of each kind into a marked context: frames and etched
    // lines leave it alone, rectangles fill it, texts are left to the system.
    struct Case {
        int id;
        BOOL painted;
        COLORREF after;
    };
    const Case cases[] = {
        {IDC_FIELD_ETCHED, TRUE, kMarker},
        {IDC_FIELD_BLACKFRAME, TRUE, kMarker},
        {IDC_FIELD_GRAYRECT, TRUE, kParentBackground},
        {IDC_FIELD_LABEL, FALSE, kMarker},
    };
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 64, 64);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    for (const Case& c : cases) {
        RECT all{0, 0, 64, 64};
        HBRUSH marker = ::CreateSolidBrush(kMarker);
        ::FillRect(memory, &all, marker);
        ::DeleteObject(marker);
        EXPECT_EQ(Skin(Item(c.id))->OnPaint(memory), c.painted) << c.id;
        EXPECT_EQ(::GetPixel(memory, 1, 0), c.after) << c.id;
    }
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

TEST_F(SkinFieldTest, SunkenStaticGetsARoundedFrameAfterItsPaint) {
    HWND sunken = Item(IDC_FIELD_SUNKEN);
    RECT window = WindowRectOf(sunken);
    const int height = window.bottom - window.top;
    const int width = window.right - window.left;
    EXPECT_EQ(ScreenPixel(sunken, width / 2, height - 1), DarkenColor(kParentBackground, 62));
    EXPECT_EQ(ShownPixel(sunken, {0, height / 2}), DarkenColor(kParentBackground, 62));
    EXPECT_EQ(ShownPixel(sunken, {0, 0}), kParentBackground) << "rounded corner";
}

TEST_F(SkinFieldTest, DisabledComboBoxShowsTheButtonFace) {
    HWND combo = Item(IDC_FIELD_DISABLED_COMBO);
    ScopedSchemeColor face(skin_color::BTNFACE, RGB(200, 190, 120));
    RECT client{};
    ::GetClientRect(combo, &client);
    // In the edit part and between it and the frame.
    EXPECT_EQ(ClientPixel(combo, client.right / 3, client.bottom / 2), RGB(200, 190, 120));
    EXPECT_EQ(ClientPixel(combo, 3, client.bottom / 2), RGB(200, 190, 120));
    ExpectButtonFromBitmap(combo, 3, "disabled button");
}

TEST_F(SkinFieldTest, DropDownButtonIsDrawnFromTheArrowBitmapThroughDropDownAndCloseUp) {
    HWND combo = Item(IDC_FIELD_COMBO);
    ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("metre"));
    for (const char* unit : {"metre", "mile", "inch"}) {
        ::SendMessageA(Item(IDC_FIELD_SIMPLE), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(unit));
    }
    RECT client{};
    ::GetClientRect(combo, &client);
    RECT button = Combo(combo)->GetButtonRect();
    EXPECT_EQ(button.right, client.right - 2) << "at the right, inside the edge";
    EXPECT_EQ(button.right - button.left, ::GetSystemMetrics(SM_CXHSCROLL));
    ScreenPixel(combo, 0, 0);
    ExpectButtonFromBitmap(combo, 1, "shown");
    PumpFor(30);
    EXPECT_TRUE(SaveWindowScreenshot(m_dialog, "skin_fields_combo.bmp"));

    ::SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    PumpFor(30);
    ExpectButtonFromBitmap(combo, 2, "dropped down");
    ::SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    PumpFor(30);
    ExpectButtonFromBitmap(combo, 1, "closed up");

    // 200 ms after the close-up the whole combo box is painted once more.
    RECT window = WindowRectOf(combo);
    Scribble(combo, {0, 0, window.right - window.left, window.bottom - window.top});
    EXPECT_TRUE(PumpUntil(600, [&] { return ShownPixel(combo, {0, 0}) != kMarker; }));
    EXPECT_EQ(ShownPixel(combo, {0, 0}), kParentBackground);
    ExpectButtonFromBitmap(combo, 1, "after the delayed repaint");
}

TEST_F(SkinFieldTest, FrameOfAnEditableComboBoxShowsTheFocusOfItsEditPart) {
    HWND combo = Item(IDC_FIELD_COMBO);
    RECT window = WindowRectOf(combo);
    const POINT leftEdge{0, (window.bottom - window.top) / 2};
    ::SetFocus(Item(IDC_FIELD_EDIT));
    PumpFor(20);
    const COLORREF unfocused = ShownPixel(combo, leftEdge);
    EXPECT_EQ(unfocused, DarkenColor(kParentBackground, 62));
    ::SetFocus(combo);  // passes the focus on to the edit part
    PumpFor(20);
    ASSERT_TRUE(::IsChild(combo, ::GetFocus()));
    EXPECT_EQ(ShownPixel(combo, leftEdge), DarkenColor(kParentBackground, 40)) << "darker";
    ::SetFocus(Item(IDC_FIELD_EDIT));
    PumpFor(20);
    EXPECT_EQ(ShownPixel(combo, leftEdge), unfocused);
}

TEST_F(SkinFieldTest, HoveringTheDropDownButtonRedrawsOnlyTheButton) {
    HWND combo = Item(IDC_FIELD_COMBO);
    ScreenPixel(combo, 0, 0);
    PumpFor(150);
    RECT button = ButtonInWindow(combo);
    RECT window = WindowRectOf(combo);
    const int height = window.bottom - window.top;
    // Marks on the button and on the frame beside the edit part.
    Scribble(combo, button);
    Scribble(combo, {0, 4, 2, height - 4});

    const POINT onButton{window.left + (button.left + button.right) / 2,
                         window.top + (button.top + button.bottom) / 2};
    EXPECT_TRUE(MoveCursorUntil(onButton, [&] {
        return ShownPixel(combo, {button.left + 1, button.top + 3}) != kMarker;
    })) << "the button is repainted";
    ExpectButtonFromBitmap(combo, 0, "hot");
    EXPECT_EQ(ShownPixel(combo, {0, height / 2}), kMarker) << "the rest is left alone";

    // Leaving the button: normal again.
    const POINT away{window.left - 200, window.top + 300};
    MoveCursorUntil(away, [&] {
        const POINT seen = CSkinCtrl::LastCursorPos();
        return seen.x == away.x && seen.y == away.y;
    });
    PumpFor(50);
    ExpectButtonFromBitmap(combo, 1, "left");
}

TEST_F(SkinFieldTest, DropDownListWithFocusShowsTheHighlight) {
    HWND combo = Item(IDC_FIELD_LISTCOMBO);
    ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("metre"));
    ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
    RECT client{};
    ::GetClientRect(combo, &client);
    RECT button = Combo(combo)->GetButtonRect();
    const int x = button.left - 6;  // in the item area, beyond the text
    const int y = client.bottom / 2;

    EXPECT_EQ(ClientPixel(combo, x, y), kWindowColor);
    ::SetFocus(combo);
    PumpFor(30);
    EXPECT_EQ(ClientPixel(combo, x, y), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_TRUE(SaveWindowScreenshot(m_dialog, "skin_fields_focus.bmp"));
    ::SetFocus(Item(IDC_FIELD_EDIT));
    PumpFor(30);
    EXPECT_EQ(ShownPixel(combo, ToWindow(combo, {x, y})), kWindowColor) << "repainted on leaving";
    ExpectButtonFromBitmap(combo, 1, "after the focus left");
}

TEST_F(SkinFieldTest, EnablingADialogLeavesItsRedrawToTheSystem) {
    g_setRedrawOff = 0;
    ::EnableWindow(m_dialog, FALSE);
    ::EnableWindow(m_dialog, TRUE);
    EXPECT_EQ(g_setRedrawOff, 0);
    EXPECT_TRUE(::IsWindowEnabled(m_dialog));
}

TEST(ArrowButtonTest, WithoutArrowBitmapsTheButtonIsARoundedFaceWithAnArrow) {
    CSkinCtrl noGlobals(0);  // no bitmaps at all: the skin's own drawing
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 17, 17);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    const COLORREF background = RGB(10, 20, 30);
    DrawArrowButton(noGlobals, memory, {0, 0, 17, 17}, ArrowDirection::kDown, arrow_state::kNormal,
                    background);
    EXPECT_EQ(::GetPixel(memory, 0, 0), background) << "rounded corner";
    EXPECT_EQ(::GetPixel(memory, 3, 2), ::GetSysColor(COLOR_BTNFACE)) << "face";
    EXPECT_NE(::GetPixel(memory, 0, 8), background) << "edge";
    EXPECT_EQ(::GetPixel(memory, 8, 8), ::GetSysColor(COLOR_WINDOWTEXT)) << "arrow";
    EXPECT_EQ(::GetPixel(memory, 8, 3), ::GetSysColor(COLOR_BTNFACE)) << "above the arrow";
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

}  // namespace
