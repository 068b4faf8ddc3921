// The main window as its resources build it: every control with its id, kind
// and label, the component rows where they belong, the banner, the menu with
// every command, the system-menu string and the icon.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "framework/module_resources.h"
#include "mainwindow/main_dialog.h"
#include "resources/resource.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/working_directory.h"

using namespace quillon;

namespace {

// Each test creates the real window on db in a fresh folder with no data file. The watcher catches
// the box the window raises when data.qvx is missing.
class MainWindowResourcesTest : public testing::Test {
   protected:
    // Create alone builds the window from its template. It is neither shown nor pumped, because
    // only styles, texts and positions are read.
    void SetUp() override {
        dialog = std::make_unique<CQuillonDlg>(db);
        ASSERT_TRUE(dialog->Create());
        hwnd = dialog->GetSafeHwnd();
    }

    // A missing control yields a null handle, and its style then reads as 0, with every flag
    // clear.
    LONG StyleOf(int id) { return ::GetWindowLongA(::GetDlgItem(hwnd, id), GWL_STYLE); }

    // A rectangle in dialog units, in the window's client pixels.
    RECT DialogUnits(int x, int y, int cx, int cy) {
        // Callers wanting a size pass x = y = 0, so right and bottom are the width and height
        // mapped with the window's font.
        RECT rect{x, y, x + cx, y + cy};
        ::MapDialogRect(hwnd, &rect);
        return rect;
    }

    // Turns the control's screen top-left into main-window client coordinates, so it compares with
    // DialogUnits output.
    POINT ClientTopLeft(int id) {
        RECT rect;
        ::GetWindowRect(::GetDlgItem(hwnd, id), &rect);
        POINT point{rect.left, rect.top};
        ::ScreenToClient(hwnd, &point);
        return point;
    }

    // Members are destroyed in reverse order. The window therefore goes first, before db, the
    // watcher and the folder it used.
    TemporaryWorkingDirectory folder;  // no data file: the window opens empty
    MessageBoxWatcher boxes;
    UnitDatabase db;
    std::unique_ptr<CQuillonDlg> dialog;
    HWND hwnd = nullptr;
};

// Only the client area is compared, so the system's frame and caption sizes do not matter.
// GetClientRect's left and top are always 0, so right and bottom are the size.
TEST_F(MainWindowResourcesTest, WindowHasItsCaptionFrameAndSize) {
    char caption[64] = {};
    ::GetWindowTextA(hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Quillon Unit Converter");
    LONG style = ::GetWindowLongA(hwnd, GWL_STYLE);
    // WS_CAPTION is two bits, so the masked style must equal the whole value rather than be merely
    // nonzero.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    RECT client;
    ::GetClientRect(hwnd, &client);
    RECT expected = DialogUnits(0, 0, 355, 284);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
}

// Each entry is looked up by id and checked for its window class and the style bits of its kind. A
// missing id ends the whole test at that entry.
TEST_F(MainWindowResourcesTest, EveryControlHasItsIdAndKind) {
    enum Kind {
        kListSelector,
        kComponentSelector,
        kEdit,
        kReadOnlyEdit,
        kReadOnlyMultiLine,
        kStatic
    };
    struct Control {
        int id;
        Kind kind;
    };
    const Control controls[] = {
        {IDC_CATEGORY, kListSelector},
        {IDC_INPUT_VALUE, kEdit},
        {IDC_INPUT_PREFIX, kListSelector},
        {IDC_INPUT_UNIT, kListSelector},
        {IDC_OUTPUT_VALUE, kReadOnlyEdit},
        {IDC_OUTPUT_PREFIX, kListSelector},
        {IDC_OUTPUT_UNIT, kListSelector},
        {IDC_INPUT_FIRST_UNIT, kComponentSelector},
        {IDC_INPUT_FIRST_PREFIX, kComponentSelector},
        {IDC_INPUT_SECOND_UNIT, kComponentSelector},
        {IDC_INPUT_SECOND_PREFIX, kComponentSelector},
        {IDC_INPUT_AMOUNT, kEdit},
        {IDC_OUTPUT_FIRST_UNIT, kComponentSelector},
        {IDC_OUTPUT_FIRST_PREFIX, kComponentSelector},
        {IDC_OUTPUT_SECOND_UNIT, kComponentSelector},
        {IDC_OUTPUT_SECOND_PREFIX, kComponentSelector},
        {IDC_OUTPUT_AMOUNT, kEdit},
        {IDC_DEFINITION_LABEL, kStatic},
        {IDC_DEFINITION, kReadOnlyMultiLine},
        {IDC_CATEGORY_INFO, kReadOnlyEdit},
        {IDC_STATUS, kStatic},
    };
    for (const Control& control : controls) {
        SCOPED_TRACE(control.id);
        HWND item = ::GetDlgItem(hwnd, control.id);
        ASSERT_NE(item, nullptr);
        LONG style = StyleOf(control.id);
        switch (control.kind) {
            case kListSelector:
            case kComponentSelector:
                EXPECT_EQ(ClassOf(item), "ComboBox");
                // The low two combo style bits hold the kind. Masking with 3 tells a fixed
                // drop-down list from an editable drop-down.
                EXPECT_EQ(style & 3,
                          control.kind == kListSelector ? CBS_DROPDOWNLIST : CBS_DROPDOWN);
                EXPECT_FALSE(style & CBS_SORT) << "positions must stay node ids";
                break;
            case kEdit:
                EXPECT_EQ(ClassOf(item), "Edit");
                EXPECT_FALSE(style & ES_READONLY);
                break;
            case kReadOnlyEdit:
                EXPECT_EQ(ClassOf(item), "Edit");
                EXPECT_TRUE(style & ES_READONLY);
                break;
            case kReadOnlyMultiLine:
                EXPECT_EQ(ClassOf(item), "Edit");
                EXPECT_TRUE(style & ES_READONLY);
                EXPECT_TRUE(style & ES_MULTILINE);
                EXPECT_TRUE(style & WS_VSCROLL);
                break;
            case kStatic:
                EXPECT_EQ(ClassOf(item), "Static");
                break;
        }
    }
}

// Walks the direct children in z-order. It gathers each static's text (cut at 127 characters) and
// keeps the last visible bitmap static as the banner.
TEST_F(MainWindowResourcesTest, LabelsAndTheBannerAreThere) {
    std::vector<std::string> labels;
    HWND banner = nullptr;
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) != "Static") continue;
        // The banner that shows: a larger one waits hidden for large displays.
        const LONG style = ::GetWindowLongA(child, GWL_STYLE);
        if ((style & SS_TYPEMASK) == SS_BITMAP && (style & WS_VISIBLE)) banner = child;
        char text[128] = {};
        ::GetWindowTextA(child, text, sizeof text);
        if (text[0]) labels.push_back(text);
    }
    // Each of these labels must appear on exactly one static. "</>" is counted apart because it
    // appears on two.
    for (const char* label : {"Select Unit Category", "Value", "Prefixes/Derivation", "Units",
                              "Input:", "Output:", "Definition for"}) {
        EXPECT_EQ(std::count(labels.begin(), labels.end(), label), 1) << label;
    }
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "</>"), 2);

    ASSERT_NE(banner, nullptr);
    // STM_GETIMAGE gives the handle of the bitmap the static shows. GetObjectA fills in its size,
    // which must be 600 by 62 pixels.
    HBITMAP bitmap =
        reinterpret_cast<HBITMAP>(::SendMessageA(banner, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_NE(::GetObjectA(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 600);
    EXPECT_EQ(info.bmHeight, 62);
    RECT bannerRect;
    ::GetWindowRect(banner, &bannerRect);
    POINT topLeft{bannerRect.left, bannerRect.top};
    ::ScreenToClient(hwnd, &topLeft);
    EXPECT_EQ(topLeft.y, 0) << "the banner fills the top strip";
}

// Corners are checked against dialog-unit positions mapped with the window's own font, so the
// check holds at any font size. The output first and second prefix rows sit at x 152, while the
// other prefix entries use 151.
TEST_F(MainWindowResourcesTest, ComponentRowsStandWhereTheyBelong) {
    struct Place {
        int id;
        int x, y;
    };
    const Place places[] = {
        {IDC_INPUT_VALUE, 50, 100},
        {IDC_INPUT_PREFIX, 151, 91},
        {IDC_INPUT_UNIT, 218, 91},
        {IDC_INPUT_FIRST_PREFIX, 151, 110},
        {IDC_INPUT_FIRST_UNIT, 218, 110},
        {IDC_INPUT_AMOUNT, 50, 124},
        {IDC_INPUT_SECOND_PREFIX, 151, 124},
        {IDC_INPUT_SECOND_UNIT, 218, 124},
        {IDC_OUTPUT_VALUE, 50, 155},
        {IDC_OUTPUT_PREFIX, 151, 147},
        {IDC_OUTPUT_UNIT, 218, 147},
        {IDC_OUTPUT_FIRST_PREFIX, 152, 165},
        {IDC_OUTPUT_FIRST_UNIT, 218, 165},
        {IDC_OUTPUT_AMOUNT, 50, 179},
        {IDC_OUTPUT_SECOND_PREFIX, 152, 179},
        {IDC_OUTPUT_SECOND_UNIT, 218, 179},
    };
    for (const Place& place : places) {
        RECT expected = DialogUnits(place.x, place.y, 0, 0);
        POINT actual = ClientTopLeft(place.id);
        EXPECT_EQ(actual.x, expected.left) << place.id;
        EXPECT_EQ(actual.y, expected.top) << place.id;
    }
    // Both amount edits must measure 100 by 12 dialog units. The size is read from the window
    // rectangle, so it includes the control's border.
    for (int id : {IDC_INPUT_AMOUNT, IDC_OUTPUT_AMOUNT}) {
        RECT rect;
        ::GetWindowRect(::GetDlgItem(hwnd, id), &rect);
        RECT expected = DialogUnits(0, 0, 100, 12);
        EXPECT_EQ(rect.right - rect.left, expected.right) << id;
        EXPECT_EQ(rect.bottom - rect.top, expected.bottom) << id;
    }
}

// The menu flattened to "Popup/Item=id" lines, "Popup/-" for separators.
void FlattenMenu(HMENU menu, const std::string& path, std::vector<std::string>& lines) {
    // Walks positions in order and recurses into popups, adding the popup's text and a slash to
    // the path. A nested item therefore reads "&Main/&Add New Item/&Simple=32777".
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        // Any position with a submenu is treated as a popup, so popups never get an "=id" line of
        // their own.
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            FlattenMenu(sub, path + text + "/", lines);
        } else if (::GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) {
            lines.push_back(path + "-");
        } else {
            lines.push_back(path + text + "=" + std::to_string(::GetMenuItemID(menu, i)));
        }
    }
}

// The whole flattened list is compared. An added, removed, renamed, reordered or renumbered item
// fails, and the tab-separated shortcut hints are part of each text.
TEST_F(MainWindowResourcesTest, MenuHasEveryCommandInOrder) {
    std::vector<std::string> lines;
    FlattenMenu(::GetMenu(hwnd), "", lines);
    const std::vector<std::string> expected{
        "&Main/&Add New Item/&Simple=32777",
        "&Main/&Add New Item/&Compound=32778",
        "&Main/-",
        "&Main/&Search Item\tCtrl+F=32775",
        "&Main/Show All &Results\tCtrl+R=32774",
        "&Main/S&wap\tCtrl+Shift+X=32788",
        "&Main/&Copy Result\tCtrl+Shift+C=32789",
        "&Main/-",
        "&Main/Create &New=32781",
        "&Main/Sa&ve As\tCtrl+S=32780",
        "&Main/&Load\tCtrl+O=32779",
        "&Main/-",
        "&Main/E&xit=32772",
        "&Help/Context &Help - F1=32783",
        "&Help/&Contents=32784",
        "&Help/&Introduction=32785",
        "&Help/&What's new=32786",
        "&Help/Quillon Unit Converter Home&page=32787",
        "&Help/&About=32776",
    };
    EXPECT_EQ(lines, expected);
}

// Within each menu every item has one access key, and no two items share one:
// a key then always chooses its item at once.
void ExpectOwnAccessKeys(HMENU menu, const std::string& path) {
    // Upper-cased keys already used at this level. Each submenu starts a new set, so a key may
    // repeat across levels.
    std::string keys;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (::GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) continue;
        char text[128] = {};
        ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        const std::string item = text;
        // The first '&' marks the key. It must not be the last character, and no later '&' may
        // follow, so an item containing "&&" fails too.
        const size_t amp = item.find('&');
        ASSERT_NE(amp, std::string::npos) << path << item << " has no access key";
        ASSERT_LT(amp + 1, item.size()) << path << item;
        EXPECT_EQ(item.find('&', amp + 1), std::string::npos) << path << item;
        // Upper-casing makes "&Load" and "&load" clash. The unsigned char cast keeps toupper
        // defined for bytes above 127.
        const char key = static_cast<char>(::toupper(static_cast<unsigned char>(item[amp + 1])));
        EXPECT_EQ(keys.find(key), std::string::npos) << path << item << " repeats " << key;
        keys += key;
        // The popup's own key is recorded before its submenu is checked. An ASSERT failing inside
        // the recursive call returns only from that call.
        if (HMENU sub = ::GetSubMenu(menu, i)) ExpectOwnAccessKeys(sub, path + item + "/");
    }
}

TEST_F(MainWindowResourcesTest, EveryMenuItemHasAnAccessKeyOfItsOwn) {
    ExpectOwnAccessKeys(::GetMenu(hwnd), "");
}

// Loads from the module without creating any window. IDR_MAINFRAME must load an icon for both
// values of the flag.
TEST(ProgramResources, StringAndIconsAreThere) {
    EXPECT_EQ(LoadResourceString(IDS_ABOUTBOX), "&About Quillon...");
    EXPECT_NE(LoadResourceIcon(IDR_MAINFRAME, true), nullptr);
    EXPECT_NE(LoadResourceIcon(IDR_MAINFRAME, false), nullptr);
}

}  // namespace
