// The program's windows as a user sees them, with the skin started as the
// program starts it: a screenshot of each for a person to look at, and the
// colours the skin fixes at chosen points.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "skin/color_math.h"
#include "tests/win/editor_test_support.h"
#include "tests/win/program_look_support.h"
#include "tests/win/search_and_results_fixture.h"
#include "tests/win/skin_test_support.h"
#include "tests/win/support/dialog_driver.h"

using namespace quillon;

namespace {

constexpr COLORREF kDialogColor = RGB(100, 186, 221);
constexpr COLORREF kEditColor = RGB(213, 240, 247);
constexpr COLORREF kButtonFace = RGB(100, 186, 221);
// The skin's scroll-bar track, between the window colour and the button face.
const COLORREF kSkinnedTrack = BlendColors(kEditColor, kButtonFace, 60);

constexpr const char* kUnitEditorCaption = "Add/Modify/Delete Units - Quillon Unit Converter";
constexpr const char* kCompoundEditorCaption =
    "Add/Modify/Delete Compound Units - Quillon Unit Converter";

// The colour of an edit's client area away from its text (at its right end).
COLORREF EditBackground(HWND dialog, int id) {
    return ClientPixel(::GetDlgItem(dialog, id), -2, 2);
}

// The drop-down button of a combo box, looked at along the middle row of the
// combo box's right end: it shows the arrow bitmap's outline colour and is
// made of the bitmap's colours, not of the system's grey face.
void ExpectDropDownButtonFromItsBitmap(HWND dialog, int id) {
    HWND combo = ::GetDlgItem(dialog, id);
    RECT window{};
    ::GetWindowRect(combo, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int span = ::GetSystemMetrics(SM_CXHSCROLL) + 6;
    const std::vector<COLORREF> row = WindowRow(combo, height / 2 - 3, width - span, width);
    const std::set<COLORREF> bitmap = BitmapColors(IDB_SKIN_ARROW);
    ASSERT_FALSE(bitmap.empty());
    const COLORREF outline = BitmapPixel(IDB_SKIN_ARROW, 0, 10);
    int fromBitmap = 0;
    bool outlineShown = false;
    for (COLORREF pixel : row) {
        fromBitmap += bitmap.count(pixel) ? 1 : 0;
        outlineShown = outlineShown || pixel == outline;
        EXPECT_NE(pixel, ::GetSysColor(COLOR_BTNFACE)) << "a system-drawn button face";
    }
    EXPECT_TRUE(outlineShown) << "combo " << id;
    EXPECT_GE(fromBitmap, ::GetSystemMetrics(SM_CXHSCROLL) / 2) << "combo " << id;
}

// A push button held down shows the pressed pieces of its bitmaps (the left
// edge, the middle) and none of the system's sunken frame.
void ExpectPressedButtonFromItsBitmaps(HWND dialog, int id) {
    HWND button = ::GetDlgItem(dialog, id);
    ::SendMessageA(button, BM_SETSTATE, TRUE, 0);
    RECT window{};
    ::GetWindowRect(button, &window);
    const int height = window.bottom - window.top;
    // Left edge: the pressed bitmap's outline down the first column.
    EXPECT_EQ(ScreenPixel(button, 0, height / 2), BitmapPixel(IDB_SKIN_BUTTON_LEFT, 0, 10))
        << "button " << id;
    // Beside the left edge, above the caption: the middle piece's face.
    const std::set<COLORREF> middle = BitmapColors(IDB_SKIN_BUTTON_MIDDLE);
    int foreign = 0;
    for (COLORREF pixel : WindowRow(button, height / 4, 8, 14)) foreign += !middle.count(pixel);
    EXPECT_EQ(foreign, 0) << "button " << id << ": pixels not of the middle piece";
    ::SendMessageA(button, BM_SETSTATE, FALSE, 0);
}

// Relative luminance and contrast ratio as accessibility guidelines define them.
double Luminance(COLORREF color) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(color)) + 0.7152 * channel(GetGValue(color)) +
           0.0722 * channel(GetBValue(color));
}

double Contrast(COLORREF a, COLORREF b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a stretch of text shows: its background (the commonest colour) and
// its ink (of the colours seen a few times, the one that stands out most).
struct TextColors {
    COLORREF background = CLR_INVALID;
    COLORREF ink = CLR_INVALID;
};

TextColors ColorsOf(const std::vector<COLORREF>& pixels) {
    std::map<COLORREF, int> counts;
    for (COLORREF pixel : pixels) ++counts[pixel];
    TextColors colors;
    int most = 0;
    for (const auto& [color, count] : counts) {
        if (count > most) {
            most = count;
            colors.background = color;
        }
    }
    double best = 0.0;
    for (const auto& [color, count] : counts) {
        if (color == colors.background || count < 3) continue;
        const double contrast = Contrast(color, colors.background);
        if (contrast > best) {
            best = contrast;
            colors.ink = color;
        }
    }
    return colors;
}

// Disabled text stays readable: every disabled control of the dialog that
// shows a text draws it at 3:1 or more against the background it stands on.
// Returns how many it looked at.
int ExpectDisabledTextReadable(HWND dialog, const char* where) {
    RepaintFully(dialog);
    int looked = 0;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::IsWindowEnabled(child) || !::IsWindowVisible(child)) continue;
        if (::GetWindowTextLengthA(child) == 0) continue;
        char className[32] = "";
        ::GetClassNameA(child, className, sizeof className);
        const LONG type = ::GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
        const bool isEdit = ::lstrcmpiA(className, "Edit") == 0;
        const bool isBox = ::lstrcmpiA(className, "Button") == 0 &&
                           (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX);
        if (!isEdit && !isBox) continue;
        RECT client{};
        ::GetClientRect(child, &client);
        POINT origin{0, 0};
        ::ClientToScreen(child, &origin);
        RECT window{};
        ::GetWindowRect(child, &window);
        // The text part of the client area: right of a check box's box.
        RECT area{origin.x - window.left + (isBox ? 20 : 2), origin.y - window.top + 1,
                  origin.x - window.left + client.right - 2,
                  origin.y - window.top + std::min<LONG>(client.bottom - 1, 40)};
        const TextColors colors = ColorsOf(WindowArea(child, area));
        EXPECT_NE(colors.ink, CLR_INVALID) << where << ": control " << ::GetDlgCtrlID(child);
        ++looked;
        EXPECT_GE(Contrast(colors.ink, colors.background), 3.0)
            << where << ": disabled control " << ::GetDlgCtrlID(child) << " text " << std::hex
            << colors.ink << " on " << colors.background;
    }
    return looked;
}

// A disabled check box's caption is dimmed text on the dialog's colour, not
// the system's embossed white and grey, and readable.
void ExpectGreyCaption(HWND dialog, int id) {
    HWND box = ::GetDlgItem(dialog, id);
    ASSERT_FALSE(::IsWindowEnabled(box)) << "check box " << id;
    RECT client{};
    ::GetClientRect(box, &client);
    const std::vector<COLORREF> caption = WindowArea(box, RECT{20, 0, client.right, client.bottom});
    const TextColors colors = ColorsOf(caption);
    EXPECT_EQ(colors.background, kDialogColor) << "check box " << id;
    int white = 0, black = 0;
    for (COLORREF pixel : caption) {
        white += pixel == RGB(255, 255, 255);
        black += (pixel & 0xF0F0F0) == 0;
    }
    EXPECT_EQ(white, 0) << "check box " << id;
    EXPECT_EQ(black, 0) << "check box " << id;
    EXPECT_GE(Contrast(colors.ink, kDialogColor), 3.0) << "check box " << id;
}

// The run of this test program that looks at the windows at 200 % scaling:
// started by HighDpiLook below with this variable set and Wine's LogPixels at 192.
constexpr const char* kHighDpiRun = "QUILLON_LOOK_AT_192_DPI";
constexpr int kHighDpi = 192;

bool IsHighDpiRun() {
    return std::getenv(kHighDpiRun) != nullptr;
}

std::string ControlText(HWND control) {
    char text[512] = "";
    ::GetWindowTextA(control, text, sizeof text);
    return text;
}

// The rectangle the text needs, drawn with the control's own font.
RECT TextExtent(HWND control, const std::string& text, UINT format, int width) {
    RECT need{0, 0, width, 0};
    HDC dc = ::GetDC(control);
    HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)));
    ::DrawTextA(dc, text.c_str(), -1, &need, format | DT_CALCRECT);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return need;
}

// Room a label needs beside its text: the check mark of a check box or
// radio button, the frame of a push button, the corners of a group box.
int RoomBesideText(LONG style) {
    switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
        default:
            return 4 * ::GetSystemMetrics(SM_CXEDGE);
    }
}

// Every static text, button, check box and group box caption of the dialog
// shows whole in its control, measured with the control's font.
void ExpectEveryLabelWhole(HWND dialog, const char* where) {
    int looked = 0;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = "";
        ::GetClassNameA(child, className, sizeof className);
        const std::string text = ControlText(child);
        if (text.empty() || !::IsWindowVisible(child)) continue;
        const LONG style = ::GetWindowLongA(child, GWL_STYLE);
        RECT client{};
        ::GetClientRect(child, &client);
        RECT need{};
        int room = 0;
        if (::lstrcmpiA(className, "Static") == 0) {
            const LONG kind = style & SS_TYPEMASK;
            if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_SIMPLE &&
                kind != SS_LEFTNOWORDWRAP) {
                continue;
            }
            const bool wraps = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT;
            const UINT format = (wraps ? DT_WORDBREAK : DT_SINGLELINE) |
                                ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0) | DT_EXPANDTABS;
            need = TextExtent(child, text, format, client.right);
        } else if (::lstrcmpiA(className, "Button") == 0) {
            need = TextExtent(child, text, DT_SINGLELINE, client.right);
            room = RoomBesideText(style);
        } else {
            continue;
        }
        ++looked;
        EXPECT_LE(need.right + room, client.right)
            << where << ": \"" << text << "\" (control " << ::GetDlgCtrlID(child)
            << ") is cut: it needs " << need.right + room << " pixels, has " << client.right;
        EXPECT_LE(need.bottom, client.bottom)
            << where << ": \"" << text << "\" (control " << ::GetDlgCtrlID(child)
            << ") is cut: it needs " << need.bottom << " pixels of height, has " << client.bottom;
    }
    EXPECT_GT(looked, 0) << where << ": no labels found";
}

// The width of the box the check box or radio button shows, along its middle
// row: from the first pixel that differs from the background at its corner
// to the first background pixel after it.
int DrawnBoxWidth(HWND button) {
    ::RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client{};
    ::GetClientRect(button, &client);
    HDC dc = ::GetDC(button);
    const COLORREF background = ::GetPixel(dc, 0, 0);
    const int y = client.bottom / 2;
    int x = 0;
    while (x < client.right && ::GetPixel(dc, x, y) == background) ++x;
    const int left = x;
    while (x < client.right && ::GetPixel(dc, x, y) != background) ++x;
    ::ReleaseDC(button, dc);
    return x - left;
}

// Every check box and radio button of the dialog shows its box at the size of
// its text, as the system's own do at every scaling.
void ExpectBoxesAtTextSize(HWND dialog, const char* where) {
    int looked = 0;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = "";
        ::GetClassNameA(child, className, sizeof className);
        const LONG kind = ::GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
        if (::lstrcmpiA(className, "Button") != 0 || !::IsWindowVisible(child) ||
            (kind != BS_AUTOCHECKBOX && kind != BS_CHECKBOX && kind != BS_AUTORADIOBUTTON &&
             kind != BS_RADIOBUTTON)) {
            continue;
        }
        ++looked;
        const int textHeight = TextExtent(child, "Xg", DT_SINGLELINE, 1000).bottom;
        EXPECT_GE(DrawnBoxWidth(child) * 10, textHeight * 8)
            << where << ": the box of \"" << ControlText(child) << "\" is " << DrawnBoxWidth(child)
            << " pixels wide beside text " << textHeight << " high";
    }
    EXPECT_GT(looked, 0) << where << ": no check boxes found";
}

class ProgramLookTest : public LookupWindowTest {
   protected:
    void SetUp() override {
        StartProgramSkin();
        ParkCursor();
        OpenFactory();
    }

    // What every dialog of the program shows: its background on the parent
    // background colour, at a point (in dialog units) where no control lies.
    static void ExpectDialogBackground(HWND dialog, int x, int y) {
        EXPECT_EQ(DialogUnitPixel(dialog, x, y), kDialogColor) << "dialog background";
    }

    // Every category of the database in turn, and in each every list of the
    // main window a user can drop: the lists that do not fit, by category
    // and control.
    std::vector<std::string> MisfitDroppedLists();

    // Opens a modal dialog with the menu command, runs look inside it and
    // closes it with the button closeId.
    void InModalDialog(int command, const char* caption, const std::function<void(HWND)>& look,
                       int closeId = IDCANCEL) {
        ModalScript script(caption, [&](HWND dialog) {
            look(dialog);
            ClickButton(dialog, closeId);
        });
        SendCommand(hwnd, command, 0);
        PumpMessages();
        EXPECT_TRUE(script.Ran()) << caption;
    }
};

TEST_F(ProgramLookTest, MainWindowInSimpleMode) {
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_INPUT_UNIT, "mile (mi)");
    Choose(IDC_OUTPUT_PREFIX, "kilometre (km)");
    Focus(IDC_INPUT_VALUE);
    EXPECT_TRUE(SaveScreenshot(hwnd, "main-simple.bmp"));

    ExpectDialogBackground(hwnd, 3, 120);
    EXPECT_EQ(EditBackground(hwnd, IDC_INPUT_VALUE), kEditColor) << "editable edit";
    EXPECT_EQ(EditBackground(hwnd, IDC_OUTPUT_VALUE), kButtonFace) << "read-only output field";
    EXPECT_EQ(ClientPixel(::GetDlgItem(hwnd, IDC_DEFINITION_LABEL), -2, 2), kDialogColor)
        << "a static text on the dialog's colour, not on a grey box";
    ExpectDropDownButtonFromItsBitmap(hwnd, IDC_INPUT_UNIT);
    ExpectDropDownButtonFromItsBitmap(hwnd, IDC_CATEGORY);
}

TEST_F(ProgramLookTest, MainWindowInCompoundMode) {
    Choose(IDC_CATEGORY, "Speed");
    Choose(IDC_INPUT_UNIT, "length per time");
    Choose(IDC_OUTPUT_UNIT, "length per time");
    ASSERT_TRUE(Enabled(IDC_INPUT_AMOUNT)) << "the component rows are in use";
    EXPECT_TRUE(SaveScreenshot(hwnd, "main-compound.bmp"));

    ExpectDialogBackground(hwnd, 3, 120);
    EXPECT_EQ(EditBackground(hwnd, IDC_INPUT_AMOUNT), kEditColor) << "editable edit";
}

// Every line of an edit's text lies within its visible formatting rectangle,
// the first line at the top: nothing needs scrolling to be read.
void ExpectWholeTextVisible(HWND edit) {
    const int length = ::GetWindowTextLengthA(edit);
    ASSERT_GT(length, 1);
    EXPECT_EQ(::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    RECT format{};
    ::SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    HDC dc = ::GetDC(edit);
    HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(edit, dc);
    const int lines = static_cast<int>(::SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
    EXPECT_LE(lines * metrics.tmHeight, format.bottom - format.top)
        << lines << " lines of " << metrics.tmHeight << " pixels";
    // The last character (before the closing blank) on a shown line.
    const LRESULT last = ::SendMessageA(edit, EM_POSFROMCHAR, length - 2, 0);
    ASSERT_NE(last, -1);
    const int y = static_cast<short>(HIWORD(last));
    EXPECT_GE(y, format.top);
    EXPECT_LE(y + metrics.tmHeight, format.bottom);
    RECT client{};
    ::GetClientRect(edit, &client);
    EXPECT_LE(y + metrics.tmHeight, client.bottom);
}

TEST_F(ProgramLookTest, InfoLineShowsTheWholeCompoundText) {
    Choose(IDC_CATEGORY, "Speed");
    HWND info = ::GetDlgItem(hwnd, IDC_CATEGORY_INFO);
    ASSERT_NE(ControlText(info).find("Speed category"), std::string::npos) << ControlText(info);
    EXPECT_TRUE(SaveScreenshot(hwnd, "main-compound-info.bmp"));
    ExpectWholeTextVisible(info);
}

// The widest item of a combo box's list, in the list's font.
int WidestItem(HWND combo) {
    HDC dc = ::GetDC(combo);
    HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(combo, WM_GETFONT, 0, 0)));
    int widest = 0;
    const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        char text[256] = "";
        const int length = static_cast<int>(
            ::SendMessageA(combo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text)));
        SIZE size{};
        if (length > 0) ::GetTextExtentPoint32A(dc, text, length, &size);
        widest = std::max<int>(widest, size.cx);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(combo, dc);
    return widest;
}

// The dropped list of the combo box shows its longest entry whole, is no
// narrower than the combo box and lies on the work area.
void ExpectDroppedListFits(HWND combo, const std::string& where) {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    ::SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    PumpMessages();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info)) << where;
    ASSERT_TRUE(::IsWindowVisible(info.hwndList)) << where;
    RECT list{};
    ::GetWindowRect(info.hwndList, &list);
    RECT listClient{};
    ::GetClientRect(info.hwndList, &listClient);
    RECT comboRect{};
    ::GetWindowRect(combo, &comboRect);
    // The item text starts a pixel or two in from the list's left edge.
    EXPECT_GE(listClient.right, WidestItem(combo) + 2) << where;
    EXPECT_GE(list.right - list.left, comboRect.right - comboRect.left) << where;
    EXPECT_GE(list.left, work.left) << where;
    EXPECT_LE(list.right, work.right) << where;
    ::SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    PumpMessages();
}

// Where the dropped list of the combo box falls short: it does not show its
// longest entry whole or leaves the work area. Empty when it fits.
std::string DroppedListMisfit(HWND combo) {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    ::SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    PumpMessages();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    std::string misfit;
    if (!::GetComboBoxInfo(combo, &info) || !::IsWindowVisible(info.hwndList)) {
        misfit = "the list does not drop";
    } else {
        RECT list{};
        ::GetWindowRect(info.hwndList, &list);
        RECT listClient{};
        ::GetClientRect(info.hwndList, &listClient);
        // The item text starts a pixel or two in from the list's left edge.
        const int need = WidestItem(combo) + 2;
        if (listClient.right < need) {
            misfit = "shows " + std::to_string(listClient.right) +
                     " pixels of an entry that needs " + std::to_string(need);
        } else if (list.left < work.left || list.right > work.right) {
            misfit = "leaves the screen (" + std::to_string(list.left) + " to " +
                     std::to_string(list.right) + ")";
        }
    }
    ::SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    PumpMessages();
    return misfit;
}

// The combo boxes of the window a user can drop now: shown, enabled, not empty.
std::vector<HWND> DroppableComboBoxes(HWND window) {
    std::vector<HWND> found;
    for (HWND child = ::GetWindow(window, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = "";
        ::GetClassNameA(child, className, sizeof className);
        if (::lstrcmpiA(className, "ComboBox") == 0 && ::IsWindowVisible(child) &&
            ::IsWindowEnabled(child) && ::SendMessageA(child, CB_GETCOUNT, 0, 0) > 0) {
            found.push_back(child);
        }
    }
    return found;
}

std::vector<std::string> ProgramLookTest::MisfitDroppedLists() {
    std::vector<std::string> misfits;
    const std::vector<std::string> categories = Items(IDC_CATEGORY);
    for (size_t i = 0; i < categories.size(); ++i) {
        Choose(IDC_CATEGORY, static_cast<int>(i));
        for (HWND combo : DroppableComboBoxes(hwnd)) {
            // The category list is the same in every category.
            if (::GetDlgCtrlID(combo) == IDC_CATEGORY && i > 0) continue;
            const std::string misfit = DroppedListMisfit(combo);
            if (!misfit.empty()) {
                misfits.push_back(categories[i] + ", list " +
                                  std::to_string(::GetDlgCtrlID(combo)) + ": " + misfit);
            }
        }
    }
    return misfits;
}

TEST_F(ProgramLookTest, DroppedListsShowTheirLongestItemWholeOnTheScreen) {
    Choose(IDC_CATEGORY, "Pressure");
    for (int id : {IDC_INPUT_UNIT, IDC_OUTPUT_UNIT, IDC_CATEGORY}) {
        HWND combo = ::GetDlgItem(hwnd, id);
        ASSERT_GT(::SendMessageA(
                      combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(
                          id == IDC_CATEGORY ? "Pressure" : "pound-force per square inch (psi)")),
                  -1);
        ExpectDroppedListFits(combo, "selector " + std::to_string(id));
    }
}

TEST_F(ProgramLookTest, EveryDroppedListOfEveryCategoryShowsItsLongestEntryWhole) {
    EXPECT_EQ(MisfitDroppedLists(), std::vector<std::string>{});
}

TEST_F(ProgramLookTest, UnitEditor) {
    Choose(IDC_CATEGORY, "Length");
    InModalDialog(ID_MAIN_ADD_SIMPLE, kUnitEditorCaption, [](HWND editor) {
        // With the unit's name cleared no prefix can be made the default.
        TypeText(editor, IDC_EDITOR_UNIT, "");
        ExpectGreyCaption(editor, IDC_EDITOR_PREFIX_DEFAULT);
        EXPECT_GT(ExpectDisabledTextReadable(editor, "unit editor"), 0);
        PickItem(editor, IDC_EDITOR_UNIT, 1);
        EXPECT_TRUE(SaveScreenshot(editor, "unit-editor.bmp"));

        ExpectDialogBackground(editor, 3, 226);
        EXPECT_EQ(EditBackground(editor, IDC_EDITOR_VALUE), kEditColor) << "editable edit";
        ExpectPressedButtonFromItsBitmaps(editor, IDCANCEL);
    });
}

TEST_F(ProgramLookTest, CompoundUnitEditor) {
    Choose(IDC_CATEGORY, "Speed");
    InModalDialog(ID_MAIN_ADD_COMPOUND, kCompoundEditorCaption, [](HWND editor) {
        PickItem(editor, IDC_COMPOUND_UNIT, 1);
        EXPECT_TRUE(SaveScreenshot(editor, "compound-editor.bmp"));
        ExpectDisabledTextReadable(editor, "compound unit editor");

        ExpectDialogBackground(editor, 3, 264);
        EXPECT_EQ(EditBackground(editor, IDC_COMPOUND_VALUE), kEditColor) << "editable edit";
    });
}

TEST_F(ProgramLookTest, AboutBox) {
    InModalDialog(
        ID_HELP_ABOUT, "About Quillon Unit Converter",
        [](HWND about) {
            EXPECT_TRUE(SaveScreenshot(about, "about.bmp"));

            ExpectDialogBackground(about, 3, 195);
            EXPECT_EQ(ClientPixel(::GetDlgItem(about, IDC_ABOUT_VERSION), -2, 2), kDialogColor)
                << "a static text on the dialog's colour";
            // Inside the group box, between two of its texts: the dialog's colour
            // shows through, the group box paints no background of its own.
            EXPECT_EQ(DialogUnitPixel(about, 100, 105), kDialogColor) << "inside the group box";
        },
        IDOK);
}

TEST_F(ProgramLookTest, SearchBoxWithHits) {
    Search([](HWND box) {
        TypeSearchText(box, "metre");
        PumpMessages();
        HWND list = ::GetDlgItem(box, IDC_SEARCH_LIST);
        ASSERT_GT(::SendMessageA(list, LB_GETCOUNT, 0, 0), 20) << "enough hits to scroll";
        EXPECT_TRUE(SaveScreenshot(box, "search.bmp"));

        ExpectDialogBackground(box, 100, 186);
        EXPECT_EQ(EditBackground(box, IDC_SEARCH_TEXT), kEditColor) << "editable edit";
        EXPECT_EQ(LowerScrollTrackPixel(list), kSkinnedTrack) << "skinned scroll bar";
    });
}

TEST_F(ProgramLookTest, ResultsWindowWithAList) {
    Choose(IDC_CATEGORY, "Length");
    HWND results = ShowAllResults();
    ASSERT_NE(results, nullptr);
    HWND list = ::GetDlgItem(results, IDC_RESULTS_LIST);
    ASSERT_GT(::SendMessageA(list, LB_GETCOUNT, 0, 0), 20) << "enough lines to scroll";
    EXPECT_TRUE(SaveScreenshot(results, "results.bmp"));

    ExpectDialogBackground(results, 1, 62);
    EXPECT_EQ(EditBackground(results, IDC_RESULTS_FILTER), kEditColor) << "editable edit";
    EXPECT_EQ(ClientPixel(list, -2, 2), kEditColor) << "the list on the window colour";
    EXPECT_EQ(LowerScrollTrackPixel(list), kSkinnedTrack) << "skinned scroll bar";
    ExpectPressedButtonFromItsBitmaps(results, IDCANCEL);
}

// At 200 % scaling (run by HighDpiLook.EveryLabelShowsWholeAt200Percent):
// the program declares itself DPI aware, so it sees the display's real
// resolution, and its windows grow with their fonts with no label cut.
TEST_F(ProgramLookTest, LabelsAt200Percent) {
    if (!IsHighDpiRun()) GTEST_SKIP() << "runs at 192 DPI only, started by HighDpiLook";
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    ASSERT_EQ(dpi, kHighDpi) << "the program does not see the display's resolution";

    Choose(IDC_CATEGORY, "Speed");
    Choose(IDC_INPUT_UNIT, "length per time");
    Choose(IDC_OUTPUT_UNIT, "length per time");
    EXPECT_TRUE(SaveScreenshot(hwnd, "main-192dpi.bmp"));
    ExpectEveryLabelWhole(hwnd, "main window");
    // The banner shows a bitmap drawn for the size it is shown at, not one
    // stretched to it.
    int banners = 0;
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP ||
            !::IsWindowVisible(child)) {
            continue;
        }
        ++banners;
        BITMAP bitmap{};
        ASSERT_NE(::GetObjectA(reinterpret_cast<HGDIOBJ>(
                                   ::SendMessageA(child, STM_GETIMAGE, IMAGE_BITMAP, 0)),
                               sizeof bitmap, &bitmap),
                  0);
        RECT shown{};
        ::GetClientRect(child, &shown);
        EXPECT_GE(bitmap.bmWidth * 100, shown.right * 85)
            << "a banner " << bitmap.bmWidth << " pixels wide stretched to " << shown.right;
    }
    EXPECT_EQ(banners, 1);
    InModalDialog(
        ID_HELP_ABOUT, "About Quillon Unit Converter",
        [](HWND about) {
            EXPECT_TRUE(SaveScreenshot(about, "about-192dpi.bmp"));
            ExpectEveryLabelWhole(about, "About box");
        },
        IDOK);
    EXPECT_EQ(MisfitDroppedLists(), std::vector<std::string>{});
    InModalDialog(ID_MAIN_ADD_SIMPLE, kUnitEditorCaption, [](HWND editor) {
        ExpectEveryLabelWhole(editor, "unit editor");
        ExpectBoxesAtTextSize(editor, "unit editor");
    });
    InModalDialog(ID_MAIN_ADD_COMPOUND, kCompoundEditorCaption, [](HWND editor) {
        ExpectEveryLabelWhole(editor, "compound unit editor");
        ExpectBoxesAtTextSize(editor, "compound unit editor");
    });
}

// The registry value Wine takes the display's resolution from, set for the
// run of one program and put back as it was.
class DisplayResolutionSetting {
   public:
    explicit DisplayResolutionSetting(DWORD dpi) {
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                              KEY_READ | KEY_WRITE, nullptr, &m_key, nullptr) != ERROR_SUCCESS) {
            m_key = nullptr;
            return;
        }
        DWORD size = sizeof m_old;
        m_hadOld = ::RegQueryValueExA(m_key, "LogPixels", nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(&m_old), &size) == ERROR_SUCCESS;
        ::RegSetValueExA(m_key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                         sizeof dpi);
    }
    ~DisplayResolutionSetting() {
        if (!m_key) return;
        if (m_hadOld) {
            ::RegSetValueExA(m_key, "LogPixels", 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&m_old), sizeof m_old);
        } else {
            ::RegDeleteValueA(m_key, "LogPixels");
        }
        ::RegCloseKey(m_key);
    }
    DisplayResolutionSetting(const DisplayResolutionSetting&) = delete;
    DisplayResolutionSetting& operator=(const DisplayResolutionSetting&) = delete;
    bool Set() const { return m_key != nullptr; }

   private:
    HKEY m_key = nullptr;
    DWORD m_old = 0;
    bool m_hadOld = false;
};

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Wine reads the resolution when a process starts: this program runs again,
// only the 192 DPI look, with LogPixels at 192, and must pass.
TEST(HighDpiLook, EveryLabelShowsWholeAt200Percent) {
    if (IsHighDpiRun()) GTEST_SKIP() << "this is the 192 DPI run";
    char self[MAX_PATH] = "";
    ASSERT_GT(::GetModuleFileNameA(nullptr, self, MAX_PATH), 0u);
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    const std::string log = std::string(temp) + "quillon-look-192dpi-" +
                            std::to_string(::GetCurrentProcessId()) + ".log";

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE output = ::CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(output, INVALID_HANDLE_VALUE);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output;
    std::string commandLine =
        "\"" + std::string(self) +
        "\" --gtest_color=no --gtest_filter=ProgramLookTest.LabelsAt200Percent";
    ::SetEnvironmentVariableA(kHighDpiRun, "1");
    PROCESS_INFORMATION info{};
    DWORD exitCode = 1;
    {
        DisplayResolutionSetting setting(kHighDpi);
        ASSERT_TRUE(setting.Set());
        const BOOL started = ::CreateProcessA(self, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                              nullptr, nullptr, &startup, &info);
        ::SetEnvironmentVariableA(kHighDpiRun, nullptr);
        ::CloseHandle(output);
        ASSERT_TRUE(started) << "cannot start " << self;
        if (::WaitForSingleObject(info.hProcess, 180000) != WAIT_OBJECT_0) {
            ::TerminateProcess(info.hProcess, 1);
        }
        ::GetExitCodeProcess(info.hProcess, &exitCode);
        ::CloseHandle(info.hThread);
        ::CloseHandle(info.hProcess);
    }
    const std::string said = ReadWholeFile(log);
    ::DeleteFileA(log.c_str());
    EXPECT_EQ(exitCode, 0u) << said;
    EXPECT_NE(said.find("[  PASSED  ] 1 test"), std::string::npos) << said;
}

}  // namespace
