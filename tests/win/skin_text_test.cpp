// Texts beyond Windows-1252 in the controls the skin draws itself (buttons,
// check boxes, group boxes, a drop-down list's shown item, a disabled edit)
// and in those it leaves to the system (a static text): each shows its own
// letters, not the question marks of the ANSI code page, and a dropped list
// is as wide as its widest such entry.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/win/skin_field_resource.h"
#include "tests/win/skin_test_support.h"

namespace {

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// "Иван Ж" and what the ANSI code page makes of it.
const wchar_t kCyrillic[] = L"\x0418\x0432\x0430\x043D \x0416";
const wchar_t kQuestionMarks[] = L"???? ?";

// What the display shows of the window, frame included, after a full repaint.
std::vector<COLORREF> ShownImage(HWND hwnd) {
    ::RedrawWindow(hwnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(0);
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    std::vector<COLORREF> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    HDC dc = ::GetWindowDC(hwnd);
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    ::SelectObject(memory, previous);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(hwnd, dc);
    return pixels;
}

class SkinTextTest : public testing::Test {
   protected:
    void SetUp() override {
        StartSkinForTests();
        ParkCursor();
        m_dialog =
            ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_FIELD_TEST),
                                 nullptr, &PlainDialogProc, 0);
        ASSERT_NE(m_dialog, nullptr);
        ::SetWindowPos(m_dialog, HWND_TOP, 40, 40, 520, 400, SWP_NOACTIVATE);
        ::ShowWindow(m_dialog, SW_SHOWNA);
        PumpFor(20);
    }
    void TearDown() override {
        if (::IsWindow(m_dialog)) ::DestroyWindow(m_dialog);
        PumpFor(0);
        ::DeleteObject(m_font);
    }

    // A Unicode control, as the common dialogs make them, in a font that has
    // Cyrillic letters, below the dialog's own controls.
    HWND CreateWide(const wchar_t* className, DWORD style, const wchar_t* text) {
        HWND control =
            ::CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 20, 280, 200, 26,
                              m_dialog, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        return control;
    }

    HWND m_dialog = nullptr;
    HFONT m_font =
        ::CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
};

TEST_F(SkinTextTest, ControlsShowLettersBeyondTheAnsiCodePage) {
    const struct {
        const wchar_t* className;
        DWORD style;
        const char* what;
    } kControls[] = {
        {L"Button", BS_PUSHBUTTON, "push button"},
        {L"Button", BS_AUTOCHECKBOX, "check box"},
        {L"Button", BS_AUTORADIOBUTTON, "radio button"},
        {L"Button", BS_GROUPBOX, "group box"},
        {L"Static", SS_LEFT, "static text"},
        {L"ComboBox", CBS_DROPDOWNLIST, "drop-down list"},
        {L"Edit", WS_DISABLED, "disabled edit"},
    };
    for (const auto& control : kControls) {
        std::vector<COLORREF> shown[2];
        int i = 0;
        for (const wchar_t* text : {kCyrillic, kQuestionMarks}) {
            HWND hwnd = CreateWide(control.className, control.style, text);
            ASSERT_NE(hwnd, nullptr) << control.what;
            ASSERT_NE(CSkinCtrl::FromHandle(hwnd), nullptr) << control.what;
            if (control.style == CBS_DROPDOWNLIST) {
                ::SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
                ::SendMessageW(hwnd, CB_SETCURSEL, 0, 0);
            }
            shown[i++] = ShownImage(hwnd);
            ::DestroyWindow(hwnd);
        }
        EXPECT_NE(shown[0], shown[1])
            << "the " << control.what << " draws its Cyrillic text as question marks";
    }
}

// A dropped list is as wide as its widest entry measured in its own letters:
// "Щ" is wide, the "?" the ANSI code page makes of it narrow.
TEST_F(SkinTextTest, ADroppedListFitsItsWidestEntryInItsOwnLetters) {
    HWND combo = CreateWide(L"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, L"");
    ASSERT_NE(CSkinCtrl::FromHandle(combo), nullptr);
    ::SetWindowPos(combo, nullptr, 0, 0, 120, 200, SWP_NOMOVE | SWP_NOZORDER);
    const std::wstring widest(24, L'\x0429');
    for (const wchar_t* item : {L"metre", widest.c_str(), L"foot"}) {
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    HDC dc = ::GetDC(combo);
    HGDIOBJ old = ::SelectObject(dc, m_font);
    SIZE need{};
    ::GetTextExtentPoint32W(dc, widest.c_str(), static_cast<int>(widest.size()), &need);
    ::SelectObject(dc, old);
    ::ReleaseDC(combo, dc);

    ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    PumpFor(20);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    RECT list{};
    ::GetClientRect(info.hwndList, &list);
    EXPECT_GE(list.right, need.cx + 2) << "the list shows the widest entry whole";
    ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    PumpFor(0);
}

}  // namespace
