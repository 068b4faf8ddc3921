// The lookup windows' lists keep their lines in the program's data and draw
// them themselves (LBS_NODATA): side by side with a list box that stores the
// same lines, one must not be told from the other, by looks, by the text it
// answers or by the keyboard.

#include "lookup/virtual_list_box.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Also used as indexes into Notifications::selectionChanges, so each ID must stay below 3.
constexpr int kSystemListId = 1;
constexpr int kVirtualListId = 2;
// Registered in every SetUp with RegisterClassA's result ignored, so after the first test the
// class registered first stays in use.
constexpr const char* kParentClass = "QuillonVirtualListTestParent";

// Lines with Windows-1252 letters, a long one that scrolls sideways, and
// first letters in either case for typing.
const std::vector<std::string> kLines = [] {
    // 39 lines in all, more than a 180-pixel list shows, so a list can scroll to top index 20;
    // index 3 has the accented letters and index 8 is the long line. The degree-sign literal is
    // split before "C", a hex digit that would otherwise join the \xB0 escape.
    std::vector<std::string> lines = {
        "Length -> metre",
        "length -> kilom\xE8tre",
        "Mass -> gram",
        "Temp\xE9rature -> \xB0"
        "C",
        "Area -> square metre -> milli",
        "Length -> mile",
        "Time -> second",
        "mass -> pound",
        "Length -> inch and a much longer name that does not fit the list at all",
    };
    for (int i = 0; i < 30; ++i) lines.push_back("Volume -> litre " + std::to_string(i));
    return lines;
}();

// LBN_SELCHANGE counts indexed by control ID, which the parent reaches through the "counts" window
// property.
struct Notifications {
    int selectionChanges[3] = {};
};

// GWLP_USERDATA holds the VirtualListBox once SetUp stores it; until then, or when DrawItem
// declines, drawing falls through to DefWindowProcA. Every WM_COMMAND gets 0, after any selection
// change from IDs 0 to 2 is counted.
LRESULT CALLBACK ParentProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* list = reinterpret_cast<VirtualListBox*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (message) {
        case WM_DRAWITEM:
            // The system list has no owner-draw style, so only the virtual list's items arrive
            // here.
            if (list && list->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
                return TRUE;
            break;
        case WM_COMMAND:
            if (HIWORD(wParam) == LBN_SELCHANGE && LOWORD(wParam) <= kVirtualListId) {
                auto* counts = reinterpret_cast<Notifications*>(::GetPropA(hwnd, "counts"));
                if (counts) ++counts->selectionChanges[LOWORD(wParam)];
            }
            return 0;
        default:
            break;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// Handles every message already queued, without waiting, so pending paints are done before a
// capture.
void Pump() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

// The client area's pixels as they are on the display.
std::vector<COLORREF> ClientPixels(HWND hwnd) {
    ::UpdateWindow(hwnd);
    Pump();
    RECT client{};
    ::GetClientRect(hwnd, &client);
    HDC dc = ::GetDC(hwnd);
    HDC memory = ::CreateCompatibleDC(dc);
    // Made compatible with the window DC, since a fresh memory DC holds a one-bit bitmap.
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    std::vector<COLORREF> pixels;
    // Row-major, client.right * client.bottom colours, so captures compare equal only for client
    // areas of the same size, as both lists have.
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) pixels.push_back(::GetPixel(memory, x, y));
    }
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(hwnd, dc);
    return pixels;
}

// Each test gets a visible parent with two lists of equal size, style and font: the left stores
// kLines itself, the right is the LBS_NODATA list the VirtualListBox draws.
class VirtualListBoxTest : public testing::Test {
   protected:
    void SetUp() override {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &ParentProcedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kParentClass;
        ::RegisterClassA(&windowClass);
        parent = ::CreateWindowA(kParentClass, "lists", WS_POPUP | WS_VISIBLE, 20, 20, 440, 260,
                                 nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(parent, nullptr);
        ::SetWindowLongPtrA(parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&lines));
        ::SetPropA(parent, "counts", &counts);
        // The virtual list adds only LBS_NODATA and LBS_OWNERDRAWFIXED to this shared style;
        // LBS_NOINTEGRALHEIGHT keeps both exactly 180 pixels high and LBS_NOTIFY makes them send
        // LBN_SELCHANGE.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL |
                            LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
        system = MakeList(style, 10, kSystemListId);
        virtualList = MakeList(style | LBS_NODATA | LBS_OWNERDRAWFIXED, 220, kVirtualListId);
        for (const std::string& line : kLines) {
            ::SendMessageA(system, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
        lines.Attach(virtualList);
        // Show gets the count and a callback that appends line i to the string it is handed. A
        // list box does not work out its horizontal extent, so the system list then takes the
        // virtual list's and both scroll sideways alike.
        ASSERT_TRUE(lines.Show(
            kLines.size(), [](std::size_t i, std::string& text) { text += kLines[i]; }, true));
        ::SendMessageA(system, LB_SETHORIZONTALEXTENT,
                       ::SendMessageA(virtualList, LB_GETHORIZONTALEXTENT, 0, 0), 0);
        Pump();
    }
    void TearDown() override {
        ::RemovePropA(parent, "counts");
        ::DestroyWindow(parent);
        Pump();
    }

    // The ID travels in the HMENU argument and comes back in WM_COMMAND; one font for both keeps
    // item heights and text widths equal.
    HWND MakeList(DWORD style, int x, int id) {
        HWND list = ::CreateWindowA("ListBox", "", style, x, 10, 200, 180, parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    ::GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(list, WM_SETFONT,
                       reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return list;
    }

    // Both lists the same way: a message sent to each.
    void SendToBoth(UINT message, WPARAM wParam, LPARAM lParam = 0) {
        ::SendMessageA(system, message, wParam, lParam);
        ::SendMessageA(virtualList, message, wParam, lParam);
    }

    // Captures each list focused, then both unfocused with focus on the parent. The ASSERT returns
    // only from this helper, so later states are still checked.
    void ExpectSameLook(const char* state) {
        ::SetFocus(system);
        const std::vector<COLORREF> systemFocused = ClientPixels(system);
        ::SetFocus(virtualList);
        const std::vector<COLORREF> virtualFocused = ClientPixels(virtualList);
        ::SetFocus(parent);
        // Text on a background: a capture of one colour would prove nothing.
        ASSERT_NE(std::count(systemFocused.begin(), systemFocused.end(), systemFocused.front()),
                  static_cast<std::ptrdiff_t>(systemFocused.size()))
            << state;
        EXPECT_TRUE(systemFocused == virtualFocused) << state << ", focused";
        EXPECT_TRUE(ClientPixels(system) == ClientPixels(virtualList)) << state << ", not focused";
    }

    HWND parent = nullptr;
    HWND system = nullptr;
    HWND virtualList = nullptr;
    VirtualListBox lines;
    Notifications counts;
};

// Equal item heights come first, since a difference would shift every line in the captures.
TEST_F(VirtualListBoxTest, LooksLikeAListThatStoresItsLines) {
    EXPECT_EQ(::SendMessageA(virtualList, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(kLines.size()));
    EXPECT_EQ(::SendMessageA(virtualList, LB_GETITEMHEIGHT, 0, 0),
              ::SendMessageA(system, LB_GETITEMHEIGHT, 0, 0));
    ExpectSameLook("at the top");
    SendToBoth(LB_SETCURSEL, 3);
    ExpectSameLook("a line selected");
    SendToBoth(LB_SETTOPINDEX, 20);
    SendToBoth(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0));
    ExpectSameLook("scrolled down and sideways");
    ::EnableWindow(system, FALSE);
    ::EnableWindow(virtualList, FALSE);
    ExpectSameLook("disabled");
}

// Measures every line in the lists' font and expects the virtual list's extent to be the widest
// plus 8 pixels.
TEST_F(VirtualListBoxTest, ScrollsSidewaysAsFarAsItsWidestLine) {
    HDC dc = ::GetDC(virtualList);
    HGDIOBJ previous = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    int widest = 0;
    for (const std::string& line : kLines) {
        SIZE size{};
        ::GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
        widest = std::max<int>(widest, size.cx);
    }
    ::SelectObject(dc, previous);
    ::ReleaseDC(virtualList, dc);
    EXPECT_EQ(::SendMessageA(virtualList, LB_GETHORIZONTALEXTENT, 0, 0), widest + 8);
}

TEST_F(VirtualListBoxTest, AnswersWithTheTextOfItsLines) {
    for (std::size_t i : {std::size_t{0}, std::size_t{3}, kLines.size() - 1}) {
        const WPARAM index = static_cast<WPARAM>(i);
        EXPECT_EQ(::SendMessageA(virtualList, LB_GETTEXTLEN, index, 0),
                  static_cast<LRESULT>(kLines[i].size()));
        char narrow[256] = {};
        EXPECT_EQ(::SendMessageA(virtualList, LB_GETTEXT, index, reinterpret_cast<LPARAM>(narrow)),
                  static_cast<LRESULT>(kLines[i].size()));
        EXPECT_EQ(std::string(narrow), kLines[i]);
        // A Unicode caller gets the same text as from the list that stores it.
        wchar_t fromVirtual[256] = {};
        wchar_t fromSystem[256] = {};
        ::SendMessageW(virtualList, LB_GETTEXT, index, reinterpret_cast<LPARAM>(fromVirtual));
        ::SendMessageW(system, LB_GETTEXT, index, reinterpret_cast<LPARAM>(fromSystem));
        EXPECT_EQ(std::wstring(fromVirtual), std::wstring(fromSystem));
    }
    // Index 39 is one past the end: both queries give LB_ERR and leave the caller's buffer as it
    // was.
    char buffer[8] = "kept";
    EXPECT_EQ(::SendMessageA(virtualList, LB_GETTEXTLEN, kLines.size(), 0), LB_ERR);
    EXPECT_EQ(
        ::SendMessageA(virtualList, LB_GETTEXT, kLines.size(), reinterpret_cast<LPARAM>(buffer)),
        LB_ERR);
    EXPECT_STREQ(buffer, "kept");

    lines.Clear();
    EXPECT_EQ(::SendMessageA(virtualList, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(::SendMessageA(virtualList, LB_GETTEXTLEN, 0, 0), LB_ERR);
}

// Letters in both cases, a repeat, 't' and 'v' that begin several lines, and 'z' and 0xE9 that
// begin none; selection, caret and LBN_SELCHANGE counts must match after each.
TEST_F(VirtualListBoxTest, TypingACharacterMovesAsInAListThatStoresItsLines) {
    for (char typed : {'l', 'L', 'l', 'm', 'z', 't', 'v', 'V', '\xE9'}) {
        // Through unsigned char, 0xE9 reaches WPARAM as 233 rather than sign-extended where char
        // is signed.
        SendToBoth(WM_CHAR, static_cast<unsigned char>(typed));
        EXPECT_EQ(::SendMessageA(virtualList, LB_GETCURSEL, 0, 0),
                  ::SendMessageA(system, LB_GETCURSEL, 0, 0))
            << "after typing " << typed;
        EXPECT_EQ(::SendMessageA(virtualList, LB_GETCARETINDEX, 0, 0),
                  ::SendMessageA(system, LB_GETCARETINDEX, 0, 0))
            << "after typing " << typed;
        EXPECT_EQ(counts.selectionChanges[kVirtualListId], counts.selectionChanges[kSystemListId])
            << "after typing " << typed;
    }
    // Equal counts of zero would prove nothing.
    EXPECT_GT(counts.selectionChanges[kSystemListId], 0);
}

// The buffer has room for every line; a negative answer such as LB_ERR, from a list without
// multiple selection, leaves the result empty.
std::vector<int> SelectedLines(HWND list) {
    std::vector<int> lines(static_cast<std::size_t>(::SendMessageA(list, LB_GETCOUNT, 0, 0)));
    const LRESULT count =
        ::SendMessageA(list, LB_GETSELITEMS, lines.size(), reinterpret_cast<LPARAM>(lines.data()));
    lines.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
    return lines;
}

// The Show All Results list selects ranges of lines.
TEST_F(VirtualListBoxTest, TypingInAListThatSelectsRangesMovesAsInAListThatStoresItsLines) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                        LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL;
    ::DestroyWindow(system);
    ::DestroyWindow(virtualList);
    system = MakeList(style, 10, kSystemListId);
    virtualList = MakeList(style | LBS_NODATA | LBS_OWNERDRAWFIXED, 220, kVirtualListId);
    for (const std::string& line : kLines) {
        ::SendMessageA(system, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    lines.Attach(virtualList);
    ASSERT_TRUE(lines.Show(
        kLines.size(), [](std::size_t i, std::string& text) { text += kLines[i]; }, false));
    SendToBoth(LB_SETSEL, TRUE, 2);
    for (char typed : {'m', 'l', 'v', 'z', 'T', 'a'}) {
        SendToBoth(WM_CHAR, static_cast<unsigned char>(typed));
        EXPECT_EQ(SelectedLines(virtualList), SelectedLines(system)) << "after typing " << typed;
        EXPECT_EQ(::SendMessageA(virtualList, LB_GETCARETINDEX, 0, 0),
                  ::SendMessageA(system, LB_GETCARETINDEX, 0, 0))
            << "after typing " << typed;
    }
    // The counts are compared once, after the whole sequence.
    EXPECT_EQ(counts.selectionChanges[kVirtualListId], counts.selectionChanges[kSystemListId]);
}

}  // namespace
