/*
 * Builds the shared converter fixture and the ConverterWindowTest helpers that open the real
 * window and drive it. Open writes a store to data.qvx in the working folder, or OpenFactory
 * copies the factory file there. The window is then created on db, shown, brought forward and
 * pumped so its start-up has run. The helpers choose, focus, type and press keys like a user,
 * pumping messages after each step. Text, items, selections and enabled state can then be read
 * back with the window's handlers finished.
 */
#include "tests/win/mode_test_fixture.h"

#include <cstdlib>

#include "resources/resource.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/fixture_database.h"

using namespace quillon;

// Sets only the factor and the names of the unit and variant referred to, so definitions and flags
// stay as they were set.
void Relate(UnitNode& unit, double factor, const std::string& to, const std::string& of) {
    unit.factor = factor;
    unit.refUnitName = to;
    unit.refVariantName = of;
}

void Relate(VariantNode& variant, double factor, const std::string& to, const std::string& of) {
    variant.factor = factor;
    variant.refUnitName = to;
    variant.refVariantName = of;
}

namespace {

// A unit with isPlain set to 0 that names two categories. The "graded" unit passes empty names.
UnitNode& CombinedUnit(UnitDatabase& db, CategoryNode& category, const std::string& name,
                       const std::string& first, const std::string& second, bool isDefault) {
    UnitNode& unit = AddUnit(db, category, name, isDefault);
    unit.isPlain = 0;
    unit.firstCategoryName = first;
    unit.secondCategoryName = second;
    return unit;
}

// Both variants are compound. "fine" names Length and Time, while "coarse" names Nowhere, a
// category the fixture never adds.
void AddGraded(UnitDatabase& db, CategoryNode& category, bool isDefault) {
    UnitNode& graded = CombinedUnit(db, category, "graded", "", "", isDefault);
    graded.definition = "Graded rates.";
    VariantNode& fine = AddVariant(db, graded, "fine", true);
    fine.definition = "A length per a time.";
    fine.isPlain = 0;
    fine.firstCategoryName = "Length";
    fine.secondCategoryName = "Time";
    VariantNode& coarse = AddVariant(db, graded, "coarse");
    coarse.isPlain = 0;
    coarse.firstCategoryName = "Nowhere";
    coarse.secondCategoryName = "Time";
}

}  // namespace

// Length and Time are added before Speed, whose compound units name them. Empty gets no units.
void BuildConverterFixture(UnitDatabase& db) {
    CategoryNode& length = AddCategory(db, "Length");
    length.definition = "Extent from end to end.";
    UnitNode& metre = AddUnit(db, length, "metre", true);
    metre.definition = "The metre.";
    VariantNode& plainMetre = AddVariant(db, metre, "plain", true);
    Relate(plainMetre, 1, "metre", "plain");
    plainMetre.definition = "One metre.";
    // kilo and milli both refer to metre's plain variant, with factors 1000 and 0.001.
    Relate(AddVariant(db, metre, "kilo"), 1000, "metre", "plain");
    VariantNode& milli = AddVariant(db, metre, "milli");
    Relate(milli, 0.001, "metre", "plain");
    milli.definition = "A thousandth of a metre.";
    UnitNode& inch = AddUnit(db, length, "inch");
    Relate(inch, 0.0254, "metre", "plain");
    inch.definition = "The inch.";
    // foot refers to inch with no variant name, and inch refers to metre plain. "lost" names a
    // unit absent from the fixture, and "lost too" names itself.
    Relate(AddUnit(db, length, "foot"), 12, "inch");
    Relate(AddUnit(db, length, "lost"), 5, "nowhere");
    Relate(AddUnit(db, length, "lost too"), 2, "lost too");

    CategoryNode& time = AddCategory(db, "Time");
    UnitNode& second = AddUnit(db, time, "second", true);
    second.definition = "The second.";
    Relate(AddVariant(db, second, "plain", true), 1, "second", "plain");
    Relate(AddVariant(db, second, "milli"), 0.001, "second", "plain");
    Relate(AddUnit(db, time, "minute"), 60, "second", "plain");
    Relate(AddUnit(db, time, "hour"), 60, "minute");

    CategoryNode& speed = AddCategory(db, "Speed", false);
    speed.definition = "A length per a time.";
    CombinedUnit(db, speed, "length per time", "Length", "Time", true).definition =
        "Any length per any time.";
    Relate(AddUnit(db, speed, "metre per second"), 1, "length per time");
    CombinedUnit(db, speed, "time per length", "Time", "Length", false);
    AddGraded(db, speed, false);

    AddCategory(db, "Empty");
    CategoryNode& plainRates = AddCategory(db, "Plain rates", false);
    AddUnit(db, plainRates, "per nothing", true);
    CategoryNode& gradedRates = AddCategory(db, "Graded rates", false);
    AddGraded(db, gradedRates, true);
}

// The source store is local. The window loads db from the file that Open writes.
void ConverterWindowTest::OpenFixture() {
    UnitDatabase source;
    BuildConverterFixture(source);
    Open(source);
}

// The window reads data.qvx itself, so source is only written, never handed over. The final ASSERT
// makes any start-up box a failure.
void ConverterWindowTest::Open(const UnitDatabase& source) {
    ASSERT_TRUE(WriteDatabaseFile(source, "data.qvx"));
    dialog = std::make_unique<CQuillonDlg>(db);
    ASSERT_TRUE(dialog->Create());
    hwnd = dialog->GetSafeHwnd();
    dialog->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(hwnd);
    PumpMessages();
    ASSERT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{});
}

// Copies the factory data.qvx from the folder named by QUILLON_DIST_WIN, overwriting since the
// last argument is FALSE. Unlike Open, it checks only that some category loaded.
void ConverterWindowTest::OpenFactory() {
    const char* dist = std::getenv("QUILLON_DIST_WIN");
    ASSERT_NE(dist, nullptr) << "QUILLON_DIST_WIN names the folder with the factory data.qvx";
    const std::string factory = std::string(dist) + "\\data.qvx";
    ASSERT_TRUE(::CopyFileA(factory.c_str(), "data.qvx", FALSE)) << "cannot copy " << factory;
    dialog = std::make_unique<CQuillonDlg>(db);
    ASSERT_TRUE(dialog->Create());
    hwnd = dialog->GetSafeHwnd();
    dialog->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(hwnd);
    PumpMessages();
    ASSERT_GT(db.categoryCount(), 0);
}

void ConverterWindowTest::Choose(int id, int index) {
    ChooseComboItem(hwnd, id, index);
    PumpMessages();
}

// Picks the first item whose text matches, so duplicates resolve to the earlier one. No match
// records a failure and chooses nothing.
void ConverterWindowTest::Choose(int id, const std::string& text) {
    const std::vector<std::string> items = Items(id);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text) return Choose(id, static_cast<int>(i));
    }
    ADD_FAILURE() << "no entry \"" << text << "\" in selector " << id;
}

void ConverterWindowTest::Focus(int id) {
    ::SetFocus(::GetDlgItem(hwnd, id));
    PumpMessages();
}

void ConverterWindowTest::Type(int id, const std::string& text) {
    HWND edit = ::GetDlgItem(hwnd, id);
    // The edit is focused first, so focus handlers run before SetWindowTextA changes the text.
    if (::GetFocus() != edit) Focus(id);
    ::SetWindowTextA(edit, text.c_str());
    PumpMessages();
}

// Posts a key-down and a key-up to the focused control, then drains the queue through
// IsDialogMessageA. Dialog keys such as Tab, Enter and Escape are thus handled as in a running
// dialog.
void ConverterWindowTest::PressKey(UINT key) {
    HWND target = ::GetFocus();
    ::PostMessageA(target, WM_KEYDOWN, key, 1);
    ::PostMessageA(target, WM_KEYUP, key, 0xC0000001);
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (::IsDialogMessageA(hwnd, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

std::string ConverterWindowTest::Text(int id) const {
    return ControlText(hwnd, id);
}

std::vector<std::string> ConverterWindowTest::Items(int id) const {
    return ComboItems(hwnd, id);
}

int ConverterWindowTest::Selection(int id) const {
    return ComboSelection(hwnd, id);
}

// Returns "(none)" for CB_ERR or any index outside the items, so tests compare one string either
// way.
std::string ConverterWindowTest::SelectedText(int id) const {
    const int selected = Selection(id);
    const std::vector<std::string> items = Items(id);
    if (selected < 0 || selected >= static_cast<int>(items.size())) return "(none)";
    return items[static_cast<size_t>(selected)];
}

bool ConverterWindowTest::Enabled(int id) const {
    return IsControlEnabled(hwnd, id);
}

// GetMenuState returns -1 when the command is not on the menu. That counts as not enabled, as do
// the grayed and disabled states.
bool ConverterWindowTest::ShowAllResultsEnabled() const {
    const UINT state = ::GetMenuState(::GetMenu(hwnd), ID_MAIN_SHOW_ALL_RESULTS, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

void ConverterWindowTest::ExpectEmptyAndDisabled(int id) const {
    EXPECT_TRUE(Items(id).empty()) << "selector " << id;
    EXPECT_FALSE(Enabled(id)) << "control " << id;
}
