// The unit editor (dialog 149) and the compound unit editor (dialog 162),
// created in the test's thread and driven as a user drives them: typing,
// picking from the lists, clicking. Each test checks what the dialog shows
// and what the database file holds afterwards, read back with the store.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/shown_text.h"
#include "editors/compound_dialog.h"
#include "editors/item_dialog.h"
#include "mainwindow/message_box_sink.h"
#include "resources/resource.h"
#include "store/messages.h"
#include "store/qvx_file.h"
#include "tests/win/editor_test_support.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/user_number_format_setting.h"
#include "tests/win/support/working_directory.h"

using namespace quillon;

namespace {

// The box that a change to the factory file data.qvx brings up, expected in the factory-file test
// after the notice.
const ShownMessageBox kReadOnlyBox{
    "Read only File: 'data.qvx'",
    "data.qvx is a read only file and could not be modified. Please save data under other "
    "filename which could be freely modified."};
// Shown once when an editor opens with no current path, so that it works on the factory file.
const ShownMessageBox kFactoryNotice{kAppName, editor_message::kFactoryFileNotice};
const std::vector<ShownMessageBox> kNoBoxes;
// The fixture's categories in file order. Tests pass these positions to Open and FindCategory: 0
// Length, 1 Time, 2 Speed, 3 Rate.
const std::vector<std::string> kCategories{"Length", "Time", "Speed", "Rate"};

// Reads raw bytes so that a byte-for-byte comparison catches any write at all. A file that cannot
// be opened gives an empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test starts with units.qvx, written from BuildEditorFixture into its own temporary folder,
// and with db pointed at that file and reporting through sink.
class EditorDialogTest : public testing::Test {
   protected:
    void SetUp() override {
        UnitDatabase fixture;
        BuildEditorFixture(fixture);
        // An ASSERT in SetUp stops the test before any editor opens if the file cannot be written.
        ASSERT_TRUE(WriteDatabaseFile(fixture, FilePath()));
        // With this as the current path the editors write their changes here; the factory-file
        // test clears it to work on data.qvx instead.
        db.currentPath = FilePath();
        db.messages = &sink;
    }

    // The file saved under another name than the factory one.
    std::string FilePath() const { return folder.Path() + "\\units.qvx"; }

    // Assigning a new editor destroys the previous one, so loops can open a fresh editor on each
    // round. Pumping after showing lets the dialog's start-up messages run before the test reads
    // its controls. handedCategory is the category position chosen at start, or -1 for none.
    template <typename Editor>
    HWND Open(int handedCategory) {
        editor = std::make_unique<Editor>(db, state, handedCategory);
        EXPECT_TRUE(editor->Create());
        hwnd = editor->GetSafeHwnd();
        editor->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(hwnd);
        PumpMessages();
        return hwnd;
    }

    // Always a fresh read from disk, so it shows what was written rather than what db holds in
    // memory. A failed read is reported and the database returned may be empty.
    std::unique_ptr<UnitDatabase> ReadBack() const {
        auto file = std::make_unique<UnitDatabase>();
        EXPECT_EQ(ReadDatabase(*file, FilePath()), 1);
        return file;
    }

    // The category position must exist in source, since the result of FindCategory is used without
    // a check.
    static std::vector<std::string> UnitNames(const UnitDatabase& source, int category) {
        std::vector<std::string> names;
        for (const auto& unit : FindCategory(source, category)->units) names.push_back(unit->name);
        return names;
    }

    // Declared first, so it is built before the other members and destroyed after them. The editor
    // and database are therefore gone before the folder is deleted and the working directory
    // restored.
    TemporaryWorkingDirectory folder;
    MessageBoxWatcher boxes;
    // db.messages points here from SetUp; declared before db, it is destroyed after it.
    MessageBoxSink sink;
    UnitDatabase db;
    EditorState state;
    std::unique_ptr<CUnitEditorDialog> editor;
    HWND hwnd = nullptr;
};

// ---- The unit editor ---------------------------------------------------------

TEST_F(EditorDialogTest, UnitEditorOpensOnTheHandedCategory) {
    Open<CItem>(0);
    char caption[128] = {};
    ::GetWindowTextA(hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Add/Modify/Delete Units - Quillon Unit Converter");
    EXPECT_EQ(ComboItems(hwnd, IDC_EDITOR_CATEGORY), kCategories);
    EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_CATEGORY), "Length");
    EXPECT_EQ(ComboItems(hwnd, IDC_EDITOR_UNIT),
              (std::vector<std::string>{"metre", "inch", "foot"}));
    EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_UNIT), "metre");
    EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_PREFIX), "kilo");
    EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_VALUE), "1000");
    EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_REF_UNIT), "metre");
    EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_DEFINITION_LABEL), "Length");
    EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_DEFINITION), "Distances");
    EXPECT_TRUE(IsChecked(hwnd, IDC_EDITOR_UNIT_DEFAULT));
    EXPECT_TRUE(IsChecked(hwnd, IDC_EDITOR_PREFIX_DEFAULT));
    EXPECT_TRUE(IsControlEnabled(hwnd, IDC_EDITOR_ADD_MODIFY));
    // Insert stays off until a new name is typed; compare the next tests, where typing Volume
    // turns it on.
    EXPECT_FALSE(IsControlEnabled(hwnd, IDC_EDITOR_INSERT));
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

// Pasting puts text over the whole text of a box, as a user's Ctrl+A, Ctrl+V do.
void PasteText(HWND dialog, int id, const std::string& text) {
    FocusControl(dialog, id);
    // An ASSERT in a void helper returns from it, so a clipboard that will not open leaves the box
    // untouched and fails the test.
    ASSERT_TRUE(::OpenClipboard(dialog));
    ::EmptyClipboard();
    // One byte more for the terminating null that CF_TEXT needs. Once SetClipboardData has it, the
    // system owns the memory, so it is not freed here.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    ASSERT_NE(memory, nullptr);
    std::memcpy(::GlobalLock(memory), text.c_str(), text.size() + 1);
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_TEXT, memory);
    ::CloseClipboard();
    // A combo box takes its text in a child Edit control; a plain edit box has no such child and
    // takes the paste itself.
    HWND box = ::GetDlgItem(dialog, id);
    HWND edit = ::FindWindowExA(box, nullptr, "Edit", nullptr);
    if (!edit) edit = box;
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    ::SendMessageA(edit, WM_PASTE, 0, 0);
    PumpMessages();
}

// A name pasted or typed longer than a name keeps stays whole in its box, and
// Add/Modify refuses it with a message naming the limit: nothing is cut off
// unseen, and nothing is stored.
TEST_F(EditorDialogTest, NameBoxesOfBothEditorsRefuseANewNameTooLong) {
    // 45 characters, more than a name keeps, so the refusal names the limit.
    const std::string tooLong(45, 'n');
    const ShownMessageBox refusal{kAppName, editor_message::NameTooLong(tooLong)};
    // Each editor's three name boxes. The category box is typed into and the unit and prefix boxes
    // are pasted into, so both routes are covered.
    const std::vector<std::pair<bool, std::vector<int>>> editors{
        {false, {IDC_EDITOR_CATEGORY, IDC_EDITOR_UNIT, IDC_EDITOR_PREFIX}},
        {true, {IDC_EDITOR_CATEGORY, IDC_COMPOUND_UNIT, IDC_COMPOUND_PREFIX}}};
    for (const auto& [compound, ids] : editors) {
        SCOPED_TRACE(compound ? "compound editor" : "unit editor");
        for (int id : ids) {
            SCOPED_TRACE(id);
            if (compound) {
                // The compound editor on Speed, the compound category; Open replaces the editor
                // left from the previous round.
                Open<CaddC>(2);
            } else {
                Open<CItem>(0);
            }
            const std::string before = FileBytes(FilePath());
            boxes.Clear();
            if (id == IDC_EDITOR_CATEGORY) {
                TypeText(hwnd, id, tooLong);
            } else {
                PasteText(hwnd, id, tooLong);
            }
            EXPECT_EQ(ControlText(hwnd, id), tooLong);
            ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
            EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{refusal}));
            EXPECT_EQ(FileBytes(FilePath()), before);
            // Exit asks whether to store the typed name; No leaves without storing it. The answer
            // then goes back to OK for the next round's refusal.
            boxes.SetAnswer(IDNO);
            ClickButton(hwnd, IDCANCEL);
            boxes.SetAnswer(IDOK);
        }
    }
}

TEST_F(EditorDialogTest, UnitEditorAddsCategoryUnitAndVariantAtOnce) {
    Open<CItem>(0);
    TypeText(hwnd, IDC_EDITOR_CATEGORY, "Volume");
    EXPECT_TRUE(IsControlEnabled(hwnd, IDC_EDITOR_INSERT));
    EXPECT_TRUE(ComboItems(hwnd, IDC_EDITOR_UNIT).empty());
    TypeText(hwnd, IDC_EDITOR_UNIT, "litre");
    TypeText(hwnd, IDC_EDITOR_PREFIX, "milli");
    TypeText(hwnd, IDC_EDITOR_DEFINITION, "a thousandth");
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);

    EXPECT_EQ(boxes.Shown(), kNoBoxes);
    EXPECT_FALSE(IsControlEnabled(hwnd, IDC_EDITOR_ADD_MODIFY));
    EXPECT_FALSE(IsControlEnabled(hwnd, IDC_EDITOR_INSERT));
    EXPECT_EQ(ComboItems(hwnd, IDC_EDITOR_CATEGORY).back(), "Volume");
    // Position 4 is the fifth, after the four fixture categories.
    EXPECT_EQ(ComboSelection(hwnd, IDC_EDITOR_CATEGORY), 4);
    EXPECT_EQ(ComboItems(hwnd, IDC_EDITOR_UNIT), (std::vector<std::string>{"litre"}));
    EXPECT_EQ(ComboItems(hwnd, IDC_EDITOR_PREFIX), (std::vector<std::string>{"milli"}));
    EXPECT_TRUE(IsChecked(hwnd, IDC_EDITOR_UNIT_DEFAULT));
    EXPECT_TRUE(IsChecked(hwnd, IDC_EDITOR_PREFIX_DEFAULT));

    auto file = ReadBack();
    ASSERT_EQ(file->categoryCount(), 5);
    const CategoryNode& volume = *FindCategory(*file, 4);
    EXPECT_EQ(volume.isBasic, 1);
    // An empty definition is stored as a single space, as for the unit below.
    EXPECT_EQ(volume.definition, " ");
    ASSERT_EQ(volume.unitCount(), 1);
    const UnitNode& litre = *volume.units[0];
    EXPECT_EQ(litre.id, 0);
    EXPECT_EQ(litre.isDefault, 1);
    EXPECT_EQ(litre.definition, " ");
    ASSERT_EQ(litre.variantCount(), 1);
    EXPECT_EQ(litre.variants[0]->id, 0);
    EXPECT_EQ(litre.variants[0]->isDefault, 1);
    EXPECT_EQ(litre.variants[0]->definition, "a thousandth");

    // The buttons wait for the user to change something.
    ClickButton(hwnd, IDC_EDITOR_UNIT_DEFAULT);
    EXPECT_TRUE(IsControlEnabled(hwnd, IDC_EDITOR_ADD_MODIFY));
}

TEST_F(EditorDialogTest, UnitEditorValueOfZeroKeepsAddModifyDisabled) {
    Open<CItem>(0);
    // Position 1 is inch.
    PickItem(hwnd, IDC_EDITOR_UNIT, 1);
    TypeText(hwnd, IDC_EDITOR_VALUE, "0");
    EXPECT_FALSE(IsControlEnabled(hwnd, IDC_EDITOR_ADD_MODIFY));
    TypeText(hwnd, IDC_EDITOR_VALUE, "0.0254");
    EXPECT_TRUE(IsControlEnabled(hwnd, IDC_EDITOR_ADD_MODIFY));
    // Text that is no number disables it too; a click elsewhere enables it,
    // and then Add/Modify asks for a number and writes nothing.
    TypeText(hwnd, IDC_EDITOR_VALUE, "1x");
    EXPECT_FALSE(IsControlEnabled(hwnd, IDC_EDITOR_ADD_MODIFY));
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
    // The tick is a change that turns Add/Modify back on. The read-back below shows that even the
    // tick was not stored, because the value was refused.
    ClickButton(hwnd, IDC_EDITOR_UNIT_DEFAULT);
    const std::vector<std::string> before = UnitNames(*ReadBack(), 0);
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{{kAppName, "Please enter a number."}}));
    EXPECT_EQ(FindCategory(*ReadBack(), 0)->units[1]->isDefault, 0);
    EXPECT_EQ(UnitNames(*ReadBack(), 0), before);
}

// The value box reads what the main window's value fields read: arithmetic,
// mixed numbers and, where the user's locale has it, the decimal comma.
TEST_F(EditorDialogTest, UnitEditorValueReadsArithmeticAndTheUsersDecimalComma) {
    Open<CItem>(0);
    struct Case {
        const char* typed;
        double factor;
    };
    // 12*2.54 is a product and "30 12/25" is the mixed number 30 + 12/25; both come to 30.48. The
    // expected factor is written as the same double arithmetic in C++, so the exact comparison
    // holds. Position 2 is foot.
    for (const Case& c : {Case{"12*2.54", 12 * 2.54}, Case{"30 12/25", 30 + 12.0 / 25}}) {
        SCOPED_TRACE(c.typed);
        PickItem(hwnd, IDC_EDITOR_UNIT, 2);
        TypeText(hwnd, IDC_EDITOR_VALUE, c.typed);
        EXPECT_TRUE(IsControlEnabled(hwnd, IDC_EDITOR_ADD_MODIFY));
        ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
        EXPECT_EQ(FindCategory(*ReadBack(), 0)->units[2]->factor, c.factor);
    }
    // 1/0 has no value: Add/Modify stays off, and a click elsewhere then
    // Add/Modify asks for a number.
    PickItem(hwnd, IDC_EDITOR_UNIT, 2);
    TypeText(hwnd, IDC_EDITOR_VALUE, "1/0");
    EXPECT_FALSE(IsControlEnabled(hwnd, IDC_EDITOR_ADD_MODIFY));
    ClickButton(hwnd, IDC_EDITOR_UNIT_DEFAULT);
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{{kAppName, "Please enter a number."}}));
    boxes.Clear();

    // The user's separators become comma for decimals and dot for grouping until the end of the
    // test, when the destructor puts the old ones back.
    UserNumberFormatSetting comma(L",", L".");
    ASSERT_TRUE(comma.IsSet());
    ::SendMessageW(hwnd, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    PickItem(hwnd, IDC_EDITOR_UNIT, 2);
    TypeText(hwnd, IDC_EDITOR_VALUE, "30,48");
    EXPECT_TRUE(IsControlEnabled(hwnd, IDC_EDITOR_ADD_MODIFY));
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
    EXPECT_EQ(FindCategory(*ReadBack(), 0)->units[2]->factor, 30.48);
}

TEST_F(EditorDialogTest, UnitEditorNameDifferingInCaseAddsAUnit) {
    Open<CItem>(0);
    TypeText(hwnd, IDC_EDITOR_UNIT, "Metre");
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    // "Metre" differs from "metre" only in case and is added as a fourth unit rather than
    // modifying metre.
    EXPECT_EQ(UnitNames(*ReadBack(), 0),
              (std::vector<std::string>{"metre", "inch", "foot", "Metre"}));
    EXPECT_EQ(ComboItems(hwnd, IDC_EDITOR_UNIT).size(), 4u);
}

// Typing the name clears the list's selection and the value box gets the
// focus next; the new unit still goes before the unit chosen, relates to the
// unit chosen in "Equal to" (not to whatever now stands at its old position)
// and leaves the default where it was.
TEST_F(EditorDialogTest, UnitEditorInsertRelatesTheNewUnitToTheUnitChosen) {
    Open<CItem>(0);
    PickItem(hwnd, IDC_EDITOR_UNIT, 0);
    TypeText(hwnd, IDC_EDITOR_UNIT, "yard");
    TypeText(hwnd, IDC_EDITOR_VALUE, "0.9144");
    // Position 0 of "Equal to" is metre.
    PickItem(hwnd, IDC_EDITOR_REF_UNIT, 0);
    ClickButton(hwnd, IDC_EDITOR_INSERT);
    const std::vector<std::string> order{"yard", "metre", "inch", "foot"};
    EXPECT_EQ(ComboItems(hwnd, IDC_EDITOR_UNIT), order);
    EXPECT_EQ(ComboSelection(hwnd, IDC_EDITOR_UNIT), 0);
    EXPECT_FALSE(IsChecked(hwnd, IDC_EDITOR_UNIT_DEFAULT));
    EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_REF_UNIT), "metre");
    auto file = ReadBack();
    ASSERT_EQ(UnitNames(*file, 0), order);
    const CategoryNode& length = *FindCategory(*file, 0);
    // Ids are renumbered to match the new positions 0 to 3.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(length.units[i]->id, i);
    EXPECT_EQ(length.units[0]->refUnitName, "metre");
    EXPECT_EQ(length.units[0]->factor, 0.9144);
    EXPECT_EQ(length.units[0]->isDefault, 0);
    // The default flag stays with metre, now at position 1.
    EXPECT_EQ(length.units[1]->isDefault, 1);

    // Before a later unit: the one chosen, though typing cleared the selection.
    PickItem(hwnd, IDC_EDITOR_UNIT, 3);
    TypeText(hwnd, IDC_EDITOR_UNIT, "hand");
    TypeText(hwnd, IDC_EDITOR_VALUE, "4");
    // After the first insert the "Equal to" list reads yard, metre, inch, foot, so position 2 is
    // inch; hand goes before foot at position 3.
    PickItem(hwnd, IDC_EDITOR_REF_UNIT, 2);
    ClickButton(hwnd, IDC_EDITOR_INSERT);
    file = ReadBack();
    EXPECT_EQ(UnitNames(*file, 0),
              (std::vector<std::string>{"yard", "metre", "inch", "hand", "foot"}));
    EXPECT_EQ(FindCategory(*file, 0)->units[3]->refUnitName, "inch");
}

// Only a category named: its units keep their relations, whatever the value
// and "Equal to" boxes showed for the unit of another category.
TEST_F(EditorDialogTest, UnitEditorNamingOnlyACategoryLeavesItsUnitsAlone) {
    Open<CItem>(0);
    // metre with its kilo prefix, so the value box shows 1000.
    PickItem(hwnd, IDC_EDITOR_UNIT, 0);
    PickItem(hwnd, IDC_EDITOR_PREFIX, 0);
    ASSERT_EQ(ControlText(hwnd, IDC_EDITOR_VALUE), "1000");
    TypeText(hwnd, IDC_EDITOR_CATEGORY, "Time");
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
    auto written = ReadBack();
    const CategoryNode& time = *FindCategory(*written, 1);
    // second stays at 1 and minute at 60 seconds; the kilometre's 1000 shown in the boxes is not
    // applied to Time.
    EXPECT_EQ(time.units[0]->factor, 1.0);
    EXPECT_EQ(time.units[0]->refUnitName, "second");
    EXPECT_EQ(time.units[1]->factor, 60.0);
    EXPECT_EQ(time.units[1]->refUnitName, "second");
}

// A category of the other kind keeps its kind unless the user says Yes.
TEST_F(EditorDialogTest, EditorsAskBeforeChangingTheKindOfACategory) {
    boxes.SetAnswer(IDNO);
    Open<CItem>(0);
    TypeText(hwnd, IDC_EDITOR_CATEGORY, "Speed");
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    EXPECT_EQ(
        boxes.Shown(),
        (std::vector<ShownMessageBox>{
            {kAppName,
             "\"Speed\" is a compound category. Do you want to make it a simple category?"}}));
    EXPECT_EQ(FindCategory(*ReadBack(), 2)->isBasic, 0);
    ClickButton(hwnd, IDCANCEL);

    boxes.Clear();
    // Answer No is still in effect, so Time stays simple below and its first unit keeps its
    // factor.
    Open<CaddC>(2);
    // Position 1 is knot.
    PickItem(hwnd, IDC_COMPOUND_UNIT, 1);
    TypeText(hwnd, IDC_EDITOR_CATEGORY, "Time");
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    EXPECT_EQ(boxes.Shown(),
              (std::vector<ShownMessageBox>{
                  {kAppName,
                   "\"Time\" is a simple category. Do you want to make it a compound category?"}}));
    auto written = ReadBack();
    const CategoryNode& time = *FindCategory(*written, 1);
    EXPECT_EQ(time.isBasic, 1);
    EXPECT_EQ(time.units[0]->factor, 1.0);
}

// A unit typed over the one shown starts with an empty definition, not the
// text the shown unit had.
TEST_F(EditorDialogTest, UnitEditorNewUnitStartsWithoutTheDefinitionShown) {
    Open<CItem>(0);
    PickItem(hwnd, IDC_EDITOR_UNIT, 1);
    ASSERT_EQ(ControlText(hwnd, IDC_EDITOR_DEFINITION), "in");
    TypeText(hwnd, IDC_EDITOR_UNIT, "yard");
    EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_DEFINITION), "");
    // The label names the typed unit while its definition box is empty.
    EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_DEFINITION_LABEL), "yard");
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    TypeText(hwnd, IDC_EDITOR_UNIT, "hand");
    TypeText(hwnd, IDC_EDITOR_DEFINITION, "four inches");
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    auto file = ReadBack();
    const CategoryNode& length = *FindCategory(*file, 0);
    ASSERT_EQ(UnitNames(*file, 0),
              (std::vector<std::string>{"metre", "inch", "foot", "yard", "hand"}));
    EXPECT_EQ(length.units[1]->definition, "in");
    // yard was stored with no definition, written as a single space.
    EXPECT_EQ(length.units[3]->definition, " ");
    EXPECT_EQ(length.units[4]->definition, "four inches");
}

// The first unit of a new category needs no "Equal to": it is the default
// and one of it is one of itself.
TEST_F(EditorDialogTest, UnitEditorFirstUnitOfANewCategoryEqualsItself) {
    Open<CItem>(0);
    // Picking metre fills "Equal to"; the new category's first unit must not take that relation.
    PickItem(hwnd, IDC_EDITOR_UNIT, 0);
    TypeText(hwnd, IDC_EDITOR_CATEGORY, "Mass");
    TypeText(hwnd, IDC_EDITOR_UNIT, "gram");
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_REF_UNIT), "gram");
    auto written = ReadBack();
    // Mass is the fifth category, position 4.
    const UnitNode& gram = *FindCategory(*written, 4)->units[0];
    EXPECT_EQ(gram.isDefault, 1);
    EXPECT_EQ(gram.refUnitName, "gram");
    EXPECT_EQ(gram.refVariantName, "");
    EXPECT_EQ(gram.factor, 1.0);
}

// foot is defined through inch, inch through metre, the default unit.
TEST_F(EditorDialogTest, UnitEditorAsksBeforeDeletingWhatOthersNeed) {
    // foot is defined through inch, hence "1 other item".
    const ShownMessageBox inchQuestion{
        kAppName,
        "\"inch\" is used in \"Equal to\" by 1 other item, which will no longer convert. "
        "Delete \"inch\"?"};
    Open<CItem>(0);
    boxes.SetAnswer(IDNO);
    PickItem(hwnd, IDC_EDITOR_UNIT, 1);
    ClickButton(hwnd, IDC_EDITOR_DELETE_UNIT);
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{inchQuestion});
    EXPECT_EQ(UnitNames(*ReadBack(), 0), (std::vector<std::string>{"metre", "inch", "foot"}));
    EXPECT_EQ(ComboItems(hwnd, IDC_EDITOR_UNIT).size(), 3u);

    boxes.Clear();
    PickItem(hwnd, IDC_EDITOR_UNIT, 0);
    ClickButton(hwnd, IDC_EDITOR_DELETE_UNIT);
    EXPECT_EQ(boxes.Shown(),
              (std::vector<ShownMessageBox>{
                  {kAppName,
                   "\"metre\" is the default unit of \"Length\" and is used in \"Equal to\" by "
                   "1 other item; nothing in the category converts until another unit is set as "
                   "default. Delete \"metre\"?"}}));
    // With No, metre stays; inch still depends on it.
    EXPECT_EQ(UnitNames(*ReadBack(), 0).size(), 3u);

    // Yes deletes; what nothing needs goes without a question.
    boxes.Clear();
    boxes.SetAnswer(IDYES);
    PickItem(hwnd, IDC_EDITOR_UNIT, 1);
    ClickButton(hwnd, IDC_EDITOR_DELETE_UNIT);
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{inchQuestion});
    // After inch is gone, position 1 is foot, which nothing uses, so it is deleted with no second
    // question.
    PickItem(hwnd, IDC_EDITOR_UNIT, 1);
    ClickButton(hwnd, IDC_EDITOR_DELETE_UNIT);
    // Only the inch question since the Clear; foot went without one.
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(UnitNames(*ReadBack(), 0), (std::vector<std::string>{"metre"}));
}

// With no category chosen there is nothing to insert a new one before.
TEST_F(EditorDialogTest, UnitEditorInsertNeedsACategoryToGoBefore) {
    Open<CItem>(-1);
    TypeText(hwnd, IDC_EDITOR_CATEGORY, "Mass");
    EXPECT_FALSE(IsControlEnabled(hwnd, IDC_EDITOR_INSERT));
    EXPECT_TRUE(IsControlEnabled(hwnd, IDC_EDITOR_ADD_MODIFY));
    // Choosing Time (position 1) gives Insert a category to go before, so Mass lands at position
    // 1.
    PickItem(hwnd, IDC_EDITOR_CATEGORY, 1);
    TypeText(hwnd, IDC_EDITOR_CATEGORY, "Mass");
    ClickButton(hwnd, IDC_EDITOR_INSERT);
    EXPECT_EQ(FindCategory(*ReadBack(), 1)->name, "Mass");
}

TEST_F(EditorDialogTest, UnitEditorSetAsDefaultMovesTheFlag) {
    Open<CItem>(0);
    PickItem(hwnd, IDC_EDITOR_UNIT, 2);
    EXPECT_FALSE(IsChecked(hwnd, IDC_EDITOR_UNIT_DEFAULT));
    ClickButton(hwnd, IDC_EDITOR_UNIT_DEFAULT);
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    auto written = ReadBack();
    const CategoryNode& length = *FindCategory(*written, 0);
    EXPECT_EQ(length.units[0]->isDefault, 0);
    // The flag moves rather than being copied: metre loses it as foot gains it.
    EXPECT_EQ(length.units[2]->isDefault, 1);
}

TEST_F(EditorDialogTest, UnitEditorDeletingTheDefaultUnitLeavesNone) {
    boxes.SetAnswer(IDYES);
    Open<CItem>(0);
    PickItem(hwnd, IDC_EDITOR_UNIT, 0);
    ClickButton(hwnd, IDC_EDITOR_DELETE_UNIT);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(ComboItems(hwnd, IDC_EDITOR_UNIT), (std::vector<std::string>{"inch", "foot"}));
    // The selection moves to the new first unit, inch, and the definition label follows it.
    EXPECT_EQ(ComboSelection(hwnd, IDC_EDITOR_UNIT), 0);
    EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_DEFINITION_LABEL), "inch");
    auto written = ReadBack();
    const CategoryNode& length = *FindCategory(*written, 0);
    ASSERT_EQ(length.unitCount(), 2);
    EXPECT_EQ(length.units[0]->isDefault, 0);
    EXPECT_EQ(length.units[1]->isDefault, 0);
}

TEST_F(EditorDialogTest, UnitEditorWritesTheEqualToRelation) {
    Open<CItem>(0);
    PickItem(hwnd, IDC_EDITOR_UNIT, 2);
    PickItem(hwnd, IDC_EDITOR_REF_UNIT, 0);
    // The prefixes listed are those of the reference unit metre; position 1 is centi.
    EXPECT_EQ(ComboItems(hwnd, IDC_EDITOR_REF_PREFIX), (std::vector<std::string>{"kilo", "centi"}));
    PickItem(hwnd, IDC_EDITOR_REF_PREFIX, 1);
    TypeText(hwnd, IDC_EDITOR_VALUE, "30.48");
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    auto written = ReadBack();
    const UnitNode& foot = *FindCategory(*written, 0)->units[2];
    EXPECT_EQ(foot.factor, 30.48);
    EXPECT_EQ(foot.refUnitName, "metre");
    EXPECT_EQ(foot.refVariantName, "centi");
}

TEST_F(EditorDialogTest, UnitEditorInsertIntoACompoundCategoryAsksForItsComponents) {
    Open<CItem>(2);
    // The unit box is off because Speed (position 2) is compound.
    EXPECT_FALSE(IsControlEnabled(hwnd, IDC_EDITOR_UNIT));
    TypeText(hwnd, IDC_EDITOR_CATEGORY, "Speed");
    ClickButton(hwnd, IDC_EDITOR_INSERT);
    EXPECT_EQ(boxes.Shown(),
              (std::vector<ShownMessageBox>{
                  {kAppName, "Please select First Unit Category and Second Unit Category!"}}));
    // Insert refused, so Speed keeps m/s and knot only.
    EXPECT_EQ(UnitNames(*ReadBack(), 2), (std::vector<std::string>{"m/s", "knot"}));
}

// Told once when the editor opens, once per change, and not again at Exit.
TEST_F(EditorDialogTest, UnitEditorOnTheFactoryFileChangesOnlyMemoryUntilExit) {
    const std::string factory = folder.Path() + "\\data.qvx";
    ASSERT_TRUE(::CopyFileA(FilePath().c_str(), factory.c_str(), FALSE));
    // With no current path the editor works on the factory file data.qvx, which lies in the
    // working directory.
    db.currentPath.reset();
    Open<CItem>(0);
    EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{kFactoryNotice}));
    TypeText(hwnd, IDC_EDITOR_UNIT, "yard");
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{kFactoryNotice, kReadOnlyBox}));
    EXPECT_EQ(ComboItems(hwnd, IDC_EDITOR_UNIT).back(), "yard");
    // The change reaches db in memory though the file could not be written.
    EXPECT_EQ(UnitNames(db, 0).back(), "yard");

    ClickButton(hwnd, IDCANCEL);
    EXPECT_EQ(editor->ModelessResult(), IDCANCEL);
    // Exit asks nothing and adds no box; afterwards db holds the three fixture units again.
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(UnitNames(db, 0), (std::vector<std::string>{"metre", "inch", "foot"}));
}

// Exit with a typed name not stored asks: Cancel stays in the editor, No
// leaves without it, Yes stores it as Add/Modify does and leaves.
TEST_F(EditorDialogTest, ExitAsksWhetherToStoreWhatWasTyped) {
    const ShownMessageBox question{kAppName, editor_message::kStoreBeforeExit};
    // One fresh editor per answer, each with yard typed and related to metre before Exit.
    for (const int answer : {IDCANCEL, IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        Open<CItem>(0);
        TypeText(hwnd, IDC_EDITOR_UNIT, "yard");
        TypeText(hwnd, IDC_EDITOR_VALUE, "0.9144");
        PickItem(hwnd, IDC_EDITOR_REF_UNIT, 0);
        boxes.Clear();
        boxes.SetAnswer(answer);
        ClickButton(hwnd, IDCANCEL);
        EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{question}));
        if (answer == IDCANCEL) {
            // Cancel keeps the editor open and the typed name in place; it is then left with No.
            EXPECT_FALSE(editor->ModelessResult().has_value());
            EXPECT_EQ(ControlText(hwnd, IDC_EDITOR_UNIT), "yard");
            boxes.SetAnswer(IDNO);
            ClickButton(hwnd, IDCANCEL);
        }
        EXPECT_EQ(editor->ModelessResult(), IDCANCEL);
        const std::vector<std::string> stored = UnitNames(*ReadBack(), 0);
        if (answer == IDYES) {
            EXPECT_EQ(stored.back(), "yard");
            // Yes stores the whole typed relation, factor included.
            EXPECT_EQ(FindCategory(*ReadBack(), 0)->units.back()->factor, 0.9144);
        } else {
            EXPECT_EQ(stored, (std::vector<std::string>{"metre", "inch", "foot"}));
        }
    }
    boxes.SetAnswer(IDOK);
}

// A typed definition counts as well; one that was stored is not asked about.
TEST_F(EditorDialogTest, ExitAsksAboutATypedDefinitionOnlyUntilItIsStored) {
    Open<CItem>(0);
    PickItem(hwnd, IDC_EDITOR_UNIT, 1);
    TypeText(hwnd, IDC_EDITOR_DEFINITION, "Imperial");
    boxes.SetAnswer(IDCANCEL);
    // Answer Cancel keeps the editor open so that the definition can then be stored.
    ClickButton(hwnd, IDCANCEL);
    EXPECT_EQ(boxes.Shown(),
              (std::vector<ShownMessageBox>{{kAppName, editor_message::kStoreBeforeExit}}));
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    boxes.Clear();
    ClickButton(hwnd, IDCANCEL);
    // The stored definition matches what is shown, so Exit asks nothing.
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
    EXPECT_EQ(editor->ModelessResult(), IDCANCEL);
    EXPECT_EQ(FindCategory(*ReadBack(), 0)->units[1]->definition, "Imperial");
    boxes.SetAnswer(IDOK);
}

TEST_F(EditorDialogTest, EnterClosesTheUnitEditorWithoutItsExitSteps) {
    Open<CItem>(0);
    FindCategory(db, 0)->name = "not written by Enter";
    // IDOK is what Enter sends.
    SendCommand(hwnd, IDOK);
    EXPECT_EQ(editor->ModelessResult(), IDOK);
    // The name changed in memory is not written: the file keeps "Length" while db keeps the new
    // name.
    EXPECT_EQ(FindCategory(*ReadBack(), 0)->name, "Length");
    EXPECT_EQ(FindCategory(db, 0)->name, "not written by Enter");
}

// ---- The compound unit editor ----------------------------------------------------

TEST_F(EditorDialogTest, CompoundEditorLeavesOnlyTheCategoryBoxForABasicCategory) {
    // Length is simple, so every compound box is off and empty.
    Open<CaddC>(0);
    char caption[128] = {};
    ::GetWindowTextA(hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Add/Modify/Delete Compound Units - Quillon Unit Converter");
    EXPECT_TRUE(IsControlEnabled(hwnd, IDC_EDITOR_CATEGORY));
    for (int id :
         {IDC_COMPOUND_UNIT, IDC_COMPOUND_PREFIX, IDC_COMPOUND_REF_UNIT, IDC_COMPOUND_REF_PREFIX,
          IDC_COMPOUND_FIRST_CATEGORY, IDC_COMPOUND_SECOND_CATEGORY}) {
        EXPECT_FALSE(IsControlEnabled(hwnd, id)) << id;
        EXPECT_TRUE(ComboItems(hwnd, id).empty()) << id;
    }
    for (int id : {IDC_COMPOUND_VALUE, IDC_COMPOUND_UNIT_DEFAULT, IDC_COMPOUND_PREFIX_DEFAULT,
                   IDC_COMPOUND_COMBINED, IDC_EDITOR_DEFINITION, IDC_COMPOUND_DELETE_UNIT,
                   IDC_COMPOUND_DELETE_PREFIX}) {
        EXPECT_FALSE(IsControlEnabled(hwnd, id)) << id;
    }
}

TEST_F(EditorDialogTest, CompoundEditorTurnsAnExistingBasicCategoryCompound) {
    boxes.SetAnswer(IDYES);
    Open<CaddC>(0);
    TypeText(hwnd, IDC_EDITOR_CATEGORY, "Time");
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(FindCategory(*ReadBack(), 1)->isBasic, 0);
    EXPECT_TRUE(IsControlEnabled(hwnd, IDC_COMPOUND_UNIT));
    // Time's own units appear once the category has turned compound.
    EXPECT_EQ(ComboItems(hwnd, IDC_COMPOUND_UNIT), (std::vector<std::string>{"second", "minute"}));
}

TEST_F(EditorDialogTest, CompoundEditorStoresCombinedAndPlainUnits) {
    Open<CaddC>(2);
    // Speed opens combined, with its components Length and Time chosen.
    EXPECT_TRUE(IsChecked(hwnd, IDC_COMPOUND_COMBINED));
    EXPECT_EQ(ControlText(hwnd, IDC_COMPOUND_FIRST_CATEGORY), "Length");
    EXPECT_EQ(ControlText(hwnd, IDC_COMPOUND_SECOND_CATEGORY), "Time");

    TypeText(hwnd, IDC_COMPOUND_UNIT, "km/min");
    // Positions 0 and 1 are Length and Time.
    PickItem(hwnd, IDC_COMPOUND_FIRST_CATEGORY, 0);
    PickItem(hwnd, IDC_COMPOUND_SECOND_CATEGORY, 1);
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    EXPECT_TRUE(IsChecked(hwnd, IDC_COMPOUND_COMBINED));

    TypeText(hwnd, IDC_COMPOUND_UNIT, "mach");
    ClickButton(hwnd, IDC_COMPOUND_COMBINED);
    EXPECT_FALSE(IsChecked(hwnd, IDC_COMPOUND_COMBINED));
    // Clearing Combined turns the component lists off, so mach is stored as a plain unit.
    EXPECT_FALSE(IsControlEnabled(hwnd, IDC_COMPOUND_FIRST_CATEGORY));
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);

    auto file = ReadBack();
    const CategoryNode& speed = *FindCategory(*file, 2);
    ASSERT_EQ(UnitNames(*file, 2), (std::vector<std::string>{"m/s", "knot", "km/min", "mach"}));
    EXPECT_EQ(speed.units[2]->isPlain, 0);
    EXPECT_EQ(speed.units[2]->firstCategoryName, "Length");
    EXPECT_EQ(speed.units[2]->secondCategoryName, "Time");
    EXPECT_EQ(speed.units[3]->isPlain, 1);
    EXPECT_EQ(speed.units[3]->firstCategoryName, "");
    // A plain unit is stored with no component category names.
    EXPECT_EQ(speed.units[3]->secondCategoryName, "");
}

TEST_F(EditorDialogTest, CompoundEditorListsEachCategoryOnceHoweverOftenTheBoxIsTicked) {
    Open<CaddC>(3);
    // Rate opens with Combined cleared.
    EXPECT_FALSE(IsChecked(hwnd, IDC_COMPOUND_COMBINED));
    // Three clicks tick, untick and tick again. The lists must not gain a copy of the categories
    // each time they are filled.
    for (int click = 0; click < 3; ++click) ClickButton(hwnd, IDC_COMPOUND_COMBINED);
    EXPECT_TRUE(IsChecked(hwnd, IDC_COMPOUND_COMBINED));
    EXPECT_EQ(ComboItems(hwnd, IDC_COMPOUND_FIRST_CATEGORY), kCategories);
    EXPECT_EQ(ComboItems(hwnd, IDC_COMPOUND_SECOND_CATEGORY), kCategories);
}

TEST_F(EditorDialogTest, CompoundEditorExitWritesNothing) {
    Open<CaddC>(2);
    TypeText(hwnd, IDC_COMPOUND_UNIT, "mph");
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    EXPECT_EQ(UnitNames(*ReadBack(), 2).back(), "mph");
    // What Add/Modify wrote, to compare once the in-memory definition has been changed and Exit
    // clicked.
    const std::optional<std::string> written = FindCategory(*ReadBack(), 2)->definition;
    FindCategory(db, 2)->definition = "not written by Exit";
    ClickButton(hwnd, IDCANCEL);
    EXPECT_EQ(editor->ModelessResult(), IDCANCEL);
    EXPECT_EQ(FindCategory(*ReadBack(), 2)->definition, written);
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(EditorDialogTest, UnitEditorValueBoxRefusesNaNInfinitiesAndOverflow) {
    Open<CItem>(0);
    PickItem(hwnd, IDC_EDITOR_UNIT, 1);
    const std::string before = FileBytes(FilePath());
    // Typed one key at a time: 400 nines are already far beyond a double.
    const std::string refused[] = {"nan",       "NaN",   "inf",
                                   "-Infinity", "1e309", std::string(400, '9')};
    for (const std::string& text : refused) {
        SCOPED_TRACE(text.substr(0, 12));
        boxes.Clear();
        TypeText(hwnd, IDC_EDITOR_VALUE, text);
        EXPECT_FALSE(IsControlEnabled(hwnd, IDC_EDITOR_ADD_MODIFY));
        // The tick is a change that turns Add/Modify back on, so the click below reaches the
        // number check.
        ClickButton(hwnd, IDC_EDITOR_UNIT_DEFAULT);
        ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
        EXPECT_EQ(boxes.Shown(),
                  (std::vector<ShownMessageBox>{{kAppName, "Please enter a number."}}));
        EXPECT_EQ(FileBytes(FilePath()), before);
    }
}

TEST_F(EditorDialogTest, UnitEditorShowsAMegabyteDefinitionCutAndKeepsItWhole) {
    const std::string whole(1 << 20, 'd');
    UnitDatabase fixture;
    BuildEditorFixture(fixture);
    FindCategory(fixture, 0)->definition = whole;
    ASSERT_TRUE(WriteDatabaseFile(fixture, FilePath()));
    Open<CItem>(0);
    HWND box = ::GetDlgItem(hwnd, IDC_EDITOR_DEFINITION);
    // The box holds the shortened form that ShownDefinition makes of the text, not the whole
    // megabyte.
    EXPECT_EQ(::GetWindowTextLengthA(box), static_cast<int>(ShownDefinition(whole).size()));
    ClickButton(hwnd, IDC_EDITOR_UNIT_DEFAULT);
    ClickButton(hwnd, IDC_EDITOR_ADD_MODIFY);
    // The stored definition is the whole megabyte, not the shortened text the box shows.
    EXPECT_EQ(FindCategory(*ReadBack(), 0)->definition, whole);
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

}  // namespace
