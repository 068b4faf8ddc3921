// The real main window, created modelessly in the test's thread and driven
// with the messages a user's actions send: start-up with and without a
// database, the selector operations, and the ways the window ends.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/main_dialog.h"
#include "resources/resource.h"
#include "store/messages.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/working_directory.h"

using namespace quillon;

namespace {

// The single box the window shows when asked to close while the input value is not a number.
const ShownMessageBox kNumberPromptBox{kAppName, "Please enter a number."};
const std::vector<ShownMessageBox> kNoBoxes;

// Every list below the category selector, and the two amount edits.
const int kPrefixAndComponentLists[] = {
    IDC_INPUT_PREFIX,       IDC_OUTPUT_PREFIX,       IDC_INPUT_FIRST_UNIT,  IDC_INPUT_FIRST_PREFIX,
    IDC_INPUT_SECOND_UNIT,  IDC_INPUT_SECOND_PREFIX, IDC_OUTPUT_FIRST_UNIT, IDC_OUTPUT_FIRST_PREFIX,
    IDC_OUTPUT_SECOND_UNIT, IDC_OUTPUT_SECOND_PREFIX};
const int kUnitLists[] = {IDC_INPUT_UNIT, IDC_OUTPUT_UNIT};
const int kAmountEdits[] = {IDC_INPUT_AMOUNT, IDC_OUTPUT_AMOUNT};

// Category names in file order; not sorted, with Windows-1252 bytes.
const std::vector<std::string> kCategoryNames{"Length", "Mass", "Temp\xE9rature \xB0", "Empty",
                                              "Area"};

// Length: metre (default) with variants kilo (default), centi, milli (default); inch.
// Mass: four units, the second and the fourth flagged as default.
// Empty: no units. Area: two units, none flagged.
void BuildFixture(UnitDatabase& db) {
    // Categories are added in kCategoryNames order, so combo positions match these indices. Metre
    // gets two default variants, kilo and milli.
    CategoryNode& length = AddCategory(db, kCategoryNames[0]);
    UnitNode& metre = AddUnit(db, length, "metre", true);
    AddVariant(db, metre, "kilo", true);
    AddVariant(db, metre, "centi");
    AddVariant(db, metre, "milli", true);
    AddUnit(db, length, "inch");
    CategoryNode& mass = AddCategory(db, kCategoryNames[1]);
    AddUnit(db, mass, "gram");
    AddUnit(db, mass, "pound", true);
    AddUnit(db, mass, "ounce");
    AddUnit(db, mass, "grain", true);
    CategoryNode& temperature = AddCategory(db, kCategoryNames[2]);
    // The literal is split so that the hex escape stops after \xB0 and does not swallow the 'C',
    // which is itself a hex digit.
    AddUnit(db, temperature,
            "\xB0"
            "C",
            true);
    AddCategory(db, kCategoryNames[3]);
    CategoryNode& area = AddCategory(db, kCategoryNames[4]);
    AddUnit(db, area, "are");
    AddUnit(db, area, "acre");
}

// Every test gets a fresh working folder. Tests that want data call WriteFactoryFile before Open,
// and the window then fills db from that file.
class MainWindowTest : public testing::Test {
   protected:
    void WriteFactoryFile() {
        UnitDatabase source;
        BuildFixture(source);
        ASSERT_TRUE(WriteDatabaseFile(source, "data.qvx"));
    }

    // Create builds the window modelessly, and showing it and bringing it forward make it active.
    // PumpMessages then runs start-up, including any message box, before the test looks.
    HWND Open() {
        dialog = std::make_unique<CQuillonDlg>(db);
        EXPECT_TRUE(dialog->Create());
        hwnd = dialog->GetSafeHwnd();
        dialog->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(hwnd);
        PumpMessages();
        return hwnd;
    }

    HWND OpenWithFactoryFile() {
        WriteFactoryFile();
        return Open();
    }

    CategoryNode* Category(const std::string& name) {
        return FindCategory(db, FindCategoryIdByName(db, name));
    }

    void ExpectEmptyAndDisabled(int id) {
        EXPECT_TRUE(ComboItems(hwnd, id).empty()) << "list " << id;
        EXPECT_FALSE(IsControlEnabled(hwnd, id)) << "list " << id;
    }

    // Members are destroyed in reverse order, so the window goes before db, the watcher and the
    // folder it uses.
    TemporaryWorkingDirectory folder;
    MessageBoxWatcher boxes;
    UnitDatabase db;
    std::unique_ptr<CQuillonDlg> dialog;
    HWND hwnd = nullptr;
};

TEST_F(MainWindowTest, WithoutDataFileItSaysSoAndOpensWithNoCategories) {
    Open();
    // With no data.qvx the window still opens after exactly one box, and the status still names
    // the file it looked for.
    EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{{kAppName, "Data file not found"}}));
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_TRUE(ComboItems(hwnd, IDC_CATEGORY).empty());
    EXPECT_EQ(ControlText(hwnd, IDC_STATUS), "Database: Original( data.qvx)");
    EXPECT_EQ(ControlText(hwnd, IDC_INPUT_VALUE), "1");
}

// Open fills db and the category list in file order but selects nothing. Every dependent list
// therefore stays empty and disabled, and each value field reads 1.
TEST_F(MainWindowTest, OpensWithEveryCategoryInFileOrderAndNothingBelowIt) {
    OpenWithFactoryFile();
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), kCategoryNames);
    EXPECT_EQ(ComboSelection(hwnd, IDC_CATEGORY), CB_ERR);
    for (int id : kUnitLists) ExpectEmptyAndDisabled(id);
    for (int id : kPrefixAndComponentLists) ExpectEmptyAndDisabled(id);
    for (int id : kAmountEdits) EXPECT_FALSE(IsControlEnabled(hwnd, id)) << id;
    EXPECT_EQ(ControlText(hwnd, IDC_INPUT_VALUE), "1");
    EXPECT_EQ(ControlText(hwnd, IDC_INPUT_AMOUNT), "1");
    EXPECT_EQ(ControlText(hwnd, IDC_OUTPUT_AMOUNT), "1");
    EXPECT_EQ(ControlText(hwnd, IDC_CATEGORY_INFO), " ");
    EXPECT_EQ(ControlText(hwnd, IDC_STATUS), "Database: Original( data.qvx)");
    EXPECT_EQ(db.categoryCount(), 5);
    // The start directory is the folder current when the window was made, here the test's
    // temporary folder.
    EXPECT_FALSE(dialog->StartDirectory().empty());
    EXPECT_EQ(dialog->StartDirectory(), folder.Path());
}

// Each case picks a category by its index in kCategoryNames. Both unit lists, input and output,
// must get the same items and selection.
TEST_F(MainWindowTest, ACategoryChoiceSelectsTheLastDefaultUnitOrElseTheFirst) {
    OpenWithFactoryFile();
    struct Case {
        int category;
        std::vector<std::string> units;
        int selected;
    };
    const Case cases[] = {
        {1, {"gram", "pound", "ounce", "grain"}, 3},  // two flagged: the last wins
        {4, {"are", "acre"}, 0},                      // none flagged: the first
        {3, {}, CB_ERR},                              // no units: empty and disabled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kCategoryNames[static_cast<size_t>(c.category)]);
        // Cases run one after another on one window, so each choice replaces the lists the
        // previous case filled.
        ChooseComboItem(hwnd, IDC_CATEGORY, c.category);
        for (int id : kUnitLists) {
            EXPECT_EQ(ComboItems(hwnd, id), c.units) << id;
            EXPECT_EQ(ComboSelection(hwnd, id), c.selected) << id;
            // A unit list is enabled exactly when it has items.
            EXPECT_EQ(IsControlEnabled(hwnd, id), !c.units.empty()) << id;
        }
    }
}

TEST_F(MainWindowTest, AUnitWithVariantsShowsThemWithTheLastDefaultSelected) {
    OpenWithFactoryFile();
    ChooseComboItem(hwnd, IDC_CATEGORY, 0);
    EXPECT_EQ(ComboItems(hwnd, IDC_INPUT_PREFIX),
              (std::vector<std::string>{"kilo", "centi", "milli"}));
    // Index 2 is milli, the later of the two variants flagged default.
    EXPECT_EQ(ComboSelection(hwnd, IDC_INPUT_PREFIX), 2);
    EXPECT_TRUE(IsControlEnabled(hwnd, IDC_INPUT_PREFIX));

    // A unit without variants leaves its prefix list empty and disabled.
    ChooseComboItem(hwnd, IDC_OUTPUT_UNIT, 1);
    ExpectEmptyAndDisabled(IDC_OUTPUT_PREFIX);
    EXPECT_TRUE(IsControlEnabled(hwnd, IDC_INPUT_PREFIX)) << "the other side keeps its own";
}

// Choosing Length first fills the input prefix list. The emptiness checked later therefore comes
// from the second choice, not from an empty start.
TEST_F(MainWindowTest, ACategoryChoiceEmptiesEverythingBelowTheUnitsAndSetsTheValues) {
    OpenWithFactoryFile();
    ChooseComboItem(hwnd, IDC_CATEGORY, 0);
    ASSERT_FALSE(ComboItems(hwnd, IDC_INPUT_PREFIX).empty());
    SetControlText(hwnd, IDC_INPUT_VALUE, "2.5");

    ChooseComboItem(hwnd, IDC_CATEGORY, 1);

    EXPECT_EQ(ControlText(hwnd, IDC_INPUT_VALUE), "1");
    // Mass has four units and no variants, which gives four entries. The text ends with a space.
    EXPECT_EQ(ControlText(hwnd, IDC_CATEGORY_INFO),
              "Info: 4 main units with 0 variants, a total of 4 entries in Mass category. ");
    for (int id : kPrefixAndComponentLists) ExpectEmptyAndDisabled(id);
    for (int id : kAmountEdits) EXPECT_FALSE(IsControlEnabled(hwnd, id)) << id;
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), kCategoryNames);
    for (int id : kUnitLists) {
        EXPECT_EQ(ComboItems(hwnd, id).size(), 4u) << id;
        EXPECT_TRUE(IsControlEnabled(hwnd, id)) << id;
    }
}

// Changes db behind the window, then reloads. The lists must follow the store as it is now, not as
// it was when the window opened.
TEST_F(MainWindowTest, ReloadShowsTheStoreAsItIsNowWithValuesBackToOne) {
    OpenWithFactoryFile();
    CQuillonDlg& d = *dialog;
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    SetControlText(hwnd, IDC_INPUT_VALUE, "42");
    SetControlText(hwnd, IDC_INPUT_AMOUNT, "3");
    AddCategory(db, "Volume");
    DeleteCategory(db, 0);

    // ReloadMainWindow is the only step here, so the lists, selections and values checked below
    // are its result.
    d.Act([](MainWindowModel& model) { model.ReloadMainWindow(); });

    // Deleting category 0 drops Length, and Volume is appended last. The expected list is the
    // remaining four names, then Volume.
    std::vector<std::string> expected(kCategoryNames.begin() + 1, kCategoryNames.end());
    expected.push_back("Volume");
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), expected);
    EXPECT_EQ(ComboSelection(hwnd, IDC_CATEGORY), CB_ERR);
    for (int id : kUnitLists) ExpectEmptyAndDisabled(id);
    for (int id : kPrefixAndComponentLists) ExpectEmptyAndDisabled(id);
    EXPECT_EQ(ControlText(hwnd, IDC_INPUT_VALUE), "1");
    EXPECT_EQ(ControlText(hwnd, IDC_INPUT_AMOUNT), "1");
    EXPECT_EQ(ControlText(hwnd, IDC_OUTPUT_AMOUNT), "1");
}

// Each way opens a new window on the same factory file. It must destroy the window, record IDOK
// even for Escape and the close box, and empty db.
TEST_F(MainWindowTest, EscapeExitAndTheCloseBoxEndTheWindowAndClearTheStore) {
    struct Way {
        const char* name;
        void (*act)(HWND);
    };
    const Way ways[] = {
        {"Escape", [](HWND h) { SendCommand(h, IDCANCEL); }},
        {"menu Exit", [](HWND h) { SendCommand(h, ID_MAIN_EXIT, 0); }},
        {"close box", [](HWND h) { ::SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    WriteFactoryFile();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Open();
        ASSERT_EQ(db.categoryCount(), 5);
        way.act(hwnd);
        PumpMessages();
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_EQ(dialog->ModelessResult(), IDOK);
        EXPECT_EQ(db.categoryCount(), 0);
    }
    // No box may appear in any of the three openings or closes.
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

// Enter sends IDOK, yet the window stays open with no result recorded, its store and lists
// unchanged.
TEST_F(MainWindowTest, EnterLeavesTheWindowOpen) {
    OpenWithFactoryFile();
    SendCommand(hwnd, IDOK);
    PumpMessages();
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_FALSE(dialog->ModelessResult().has_value());
    EXPECT_EQ(db.categoryCount(), 5);
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY), kCategoryNames);
}

// The close is refused while the value is not a number. One prompt appears, the window and store
// are kept, and the focused input edit has its whole bad value selected.
TEST_F(MainWindowTest, EscapeWithANonNumberAsksForOneAndKeepsTheStore) {
    OpenWithFactoryFile();
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    SetControlText(hwnd, IDC_INPUT_VALUE, "12abc");

    SendCommand(hwnd, IDCANCEL);
    PumpMessages();

    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNumberPromptBox});
    ASSERT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(db.categoryCount(), 5) << "the store must outlive a refused close";
    EXPECT_NE(FindCategory(db, ComboSelection(hwnd, IDC_CATEGORY)), nullptr);
    HWND value = ::GetDlgItem(hwnd, IDC_INPUT_VALUE);
    EXPECT_EQ(::GetFocus(), value);
    // Both are preset to values other than the expected 0 and 5 (the length of "12abc"), so the
    // check fails if EM_GETSEL writes nothing.
    DWORD start = 1, end = 0;
    ::SendMessageA(value, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);

    // Once the value is a number, Escape ends the window as usual.
    SetControlText(hwnd, IDC_INPUT_VALUE, "12");
    SendCommand(hwnd, IDCANCEL);
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(db.categoryCount(), 0);
    // The count stays at 1: the successful close adds no second box.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

// The last two system-menu entries must be a separator and then the About item, whose text matches
// IDS_ABOUTBOX.
TEST_F(MainWindowTest, SystemMenuEndsWithASeparatorAndTheAboutItem) {
    OpenWithFactoryFile();
    HMENU menu = ::GetSystemMenu(hwnd, FALSE);
    ASSERT_NE(menu, nullptr);
    int count = ::GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    EXPECT_EQ(::GetMenuItemID(menu, count - 1), 16u);
    char text[64] = {};
    ::GetMenuStringA(menu, count - 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&About Quillon...");
    EXPECT_TRUE(::GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
    // Choosing it opens the About box: about_box_test.cpp.
}

TEST_F(MainWindowTest, WindowCarriesTheProgramIconAndHandsItOutForDragging) {
    OpenWithFactoryFile();
    HICON big = reinterpret_cast<HICON>(::SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0));
    HICON smallIcon = reinterpret_cast<HICON>(::SendMessageA(hwnd, WM_GETICON, ICON_SMALL, 0));
    EXPECT_NE(big, nullptr);
    EXPECT_NE(smallIcon, nullptr);
    // The drag icon must be the very handle of the big icon, not merely some icon.
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageA(hwnd, WM_QUERYDRAGICON, 0, 0)), big);
}

}  // namespace
