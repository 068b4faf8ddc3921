// The main window's "Add New Item" commands: each opens its editor modally on
// the main window's category, and the main window shows the file as the
// editor left it afterwards. Ends with a database built from nothing through
// the two editors and converted with in the main window.

#include "mainwindow/editor_commands.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/number_text.h"
#include "editors/editor_messages.h"
#include "mainwindow/help_commands.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/message_box_sink.h"
#include "resources/resource.h"
#include "store/messages.h"
#include "store/qvx_file.h"
#include "tests/win/editor_test_support.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/file_dialog_answerer.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/help_call_recorder.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/working_directory.h"

using namespace quillon;

namespace {

// ModalScript finds the editor by this exact visible caption, so if the editor's title text
// changes, the script never runs and Ran() stays false.
constexpr const char* kUnitEditorCaption = "Add/Modify/Delete Units - Quillon Unit Converter";
constexpr const char* kCompoundEditorCaption =
    "Add/Modify/Delete Compound Units - Quillon Unit Converter";
// Title and text are compared exactly against what the watcher records when an edit is tried on
// the factory file.
const ShownMessageBox kReadOnlyBox{
    "Read only File: 'data.qvx'",
    "data.qvx is a read only file and could not be modified. Please save data under other "
    "filename which could be freely modified."};

// Members are destroyed in reverse order, so main goes before db and sink, and the temporary
// folder goes last.
class EditorCommandsTest : public testing::Test {
   protected:
    // The main window on a copy of the fixture saved as "units.qvx" (or, with
    // factoryOnly, on the fixture as the factory "data.qvx").
    void OpenMainWindow(bool factoryOnly = false) {
        // The factory data.qvx is always written; the copy units.qvx is written only when
        // factoryOnly is false.
        UnitDatabase fixture;
        BuildEditorFixture(fixture);
        // A failed ASSERT here returns only from OpenMainWindow, not from the test that called it.
        ASSERT_TRUE(WriteDatabaseFile(fixture, folder.Path() + "\\data.qvx"));
        if (!factoryOnly) {
            ASSERT_TRUE(WriteDatabaseFile(fixture, FilePath()));
            // When factoryOnly is true, currentPath is left unset, so the window works on the
            // factory data.qvx.
            db.currentPath = FilePath();
        }
        // This is set before main is constructed, so the window has the sink from its start.
        db.messages = &sink;
        main = std::make_unique<CQuillonDlg>(db);
        ASSERT_TRUE(main->Create());
        hwnd = main->GetSafeHwnd();
        main->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(hwnd);
        // Handles the messages left pending by creating and showing the window before the test
        // sends input.
        PumpMessages();
    }

    // Tests read this file back to compare what was written with what db holds.
    std::string FilePath() const { return folder.Path() + "\\units.qvx"; }

    // A menu command of the main window; the editor runs inside it.
    void Menu(int id) {
        // The call is synchronous and an editor is modal, so it returns only once the editor has
        // ended: a ModalScript must exist first, or the test hangs.
        SendCommand(hwnd, id, 0);
        PumpMessages();
    }

    // Returns units in the category's stored order, and an empty list when no category has that
    // index.
    static std::vector<std::string> UnitNames(const UnitDatabase& source, int category) {
        std::vector<std::string> names;
        const CategoryNode* node = FindCategory(source, category);
        if (!node) return names;
        for (const auto& unit : node->units) names.push_back(unit->name);
        return names;
    }

    // The state the main window is left in after an editor closes: no category chosen, an empty
    // and disabled input unit box, and the value reset to "1".
    void ExpectReloadedWithNothingSelected() {
        EXPECT_EQ(ComboSelection(hwnd, IDC_CATEGORY), CB_ERR);
        EXPECT_TRUE(ComboItems(hwnd, IDC_INPUT_UNIT).empty());
        EXPECT_FALSE(IsControlEnabled(hwnd, IDC_INPUT_UNIT));
        EXPECT_EQ(ControlText(hwnd, IDC_INPUT_VALUE), "1");
    }

    TemporaryWorkingDirectory folder;
    MessageBoxWatcher boxes;
    MessageBoxSink sink;
    UnitDatabase db;
    std::unique_ptr<CQuillonDlg> main;
    HWND hwnd = nullptr;
};

TEST_F(EditorCommandsTest, SimpleOpensTheUnitEditorOnTheCurrentCategoryAndExitReloads) {
    OpenMainWindow();
    // In the fixture's order Length, Time, Speed, Rate, index 1 is Time.
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    std::string category;
    // Cancel acts as the editor's Exit here.
    ModalScript script(kUnitEditorCaption, [&](HWND editor) {
        category = ControlText(editor, IDC_EDITOR_CATEGORY);
        TypeText(editor, IDC_EDITOR_UNIT, "hour");
        ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
        ClickButton(editor, IDCANCEL);
    });
    Menu(ID_MAIN_ADD_SIMPLE);
    ASSERT_TRUE(script.Ran());
    EXPECT_EQ(category, "Time");
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{});
    ExpectReloadedWithNothingSelected();
    // Still the fixture's four categories: adding a unit created no new category.
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY).size(), 4u);
    // The added unit is appended after the existing two.
    EXPECT_EQ(UnitNames(db, 1), (std::vector<std::string>{"second", "minute", "hour"}));
    UnitDatabase file;
    // ReadDatabase returns 1 on a successful read.
    ASSERT_EQ(ReadDatabase(file, FilePath()), 1);
    // The file on disk matches memory, so the Add/Modify was written when it happened.
    EXPECT_EQ(UnitNames(file, 1), UnitNames(db, 1));
}

TEST_F(EditorCommandsTest, CompoundOpensTheCompoundEditorAndEnterReloadsToo) {
    OpenMainWindow();
    // Index 2 is Speed, the fixture's compound category with m/s and knot.
    ChooseComboItem(hwnd, IDC_CATEGORY, 2);
    std::string category;
    ModalScript script(kCompoundEditorCaption, [&](HWND editor) {
        category = ControlText(editor, IDC_EDITOR_CATEGORY);
        TypeText(editor, IDC_COMPOUND_UNIT, "mph");
        ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
        SendCommand(editor, IDOK);  // Enter
    });
    Menu(ID_MAIN_ADD_COMPOUND);
    ASSERT_TRUE(script.Ran());
    EXPECT_EQ(category, "Speed");
    ExpectReloadedWithNothingSelected();
    EXPECT_EQ(UnitNames(db, 2), (std::vector<std::string>{"m/s", "knot", "mph"}));
}

// The recorder captures help calls in place of opening help; both editors are expected to give the
// same topic.
TEST_F(EditorCommandsTest, F1InAnEditorOpensItsTopicFromTheStartDirectory) {
    OpenMainWindow();
    HelpCallRecorder help;
    for (auto [command, caption] : {std::pair{ID_MAIN_ADD_SIMPLE, kUnitEditorCaption},
                                    std::pair{ID_MAIN_ADD_COMPOUND, kCompoundEditorCaption}}) {
        ModalScript script(caption, [&](HWND editor) {
            HELPINFO info{};
            info.cbSize = sizeof info;
            info.iContextType = HELPINFO_WINDOW;
            info.hItemHandle = editor;
            // TRUE shows the editor handled the message itself.
            EXPECT_EQ(::SendMessageA(editor, WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), TRUE);
            ClickButton(editor, IDCANCEL);
        });
        Menu(command);
        ASSERT_TRUE(script.Ran());
    }
    // The topic path is built from the start directory, not from the temporary working directory.
    const std::string topic = quillon::Windows1252FromWide(main->StartDirectory().native()) +
                              "\\quillonconverter.chm::Add_Modify_Delete Unit.htm";
    // Both calls are owned by the main window, not by the editor that got F1.
    EXPECT_EQ(help.HelpCalls(), (std::vector<HelpCall>{{hwnd, topic}, {hwnd, topic}}));
}

TEST_F(EditorCommandsTest, OnTheFactoryFileAnEditLastsOnlyUntilTheEditorCloses) {
    // With no currentPath, the window and its editor are on the factory data.qvx.
    OpenMainWindow(true);
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    std::vector<std::string> unitsInEditor;
    ModalScript script(kUnitEditorCaption, [&](HWND editor) {
        TypeText(editor, IDC_EDITOR_UNIT, "hour");
        ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
        unitsInEditor = ComboItems(editor, IDC_EDITOR_UNIT);
        ClickButton(editor, IDCANCEL);
    });
    Menu(ID_MAIN_ADD_SIMPLE);
    ASSERT_TRUE(script.Ran());
    EXPECT_EQ(unitsInEditor, (std::vector<std::string>{"second", "minute", "hour"}));
    // Told once before anything is typed, and once for the one Add/Modify.
    EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{
                                 {kAppName, editor_message::kFactoryFileNotice}, kReadOnlyBox}));
    // The edit seen in the editor is gone from db once the editor has closed.
    EXPECT_EQ(UnitNames(db, 1), (std::vector<std::string>{"second", "minute"}));
    ExpectReloadedWithNothingSelected();
}

// A file that cannot be written: the user is told at the change and again at
// Exit, the main window keeps the changes instead of reading the old file
// back, and Save As keeps them in another file.
TEST_F(EditorCommandsTest, ChangesTheFileCannotTakeStayForSaveAs) {
    OpenMainWindow();
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    // Another program holds the file open and lets nobody replace it.
    HANDLE held = INVALID_HANDLE_VALUE;
    ModalScript script(kUnitEditorCaption, [&](HWND editor) {
        // Sharing only FILE_SHARE_READ makes any open for writing fail while held. The handle is
        // opened inside the script, after the editor has loaded the file.
        held = ::CreateFileA(FilePath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        TypeText(editor, IDC_EDITOR_UNIT, "hour");
        ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
        ClickButton(editor, IDCANCEL);
    });
    Menu(ID_MAIN_ADD_SIMPLE);
    ASSERT_TRUE(script.Ran());
    // Checked after the modal loop, because an ASSERT inside the lambda would return only from the
    // lambda.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ::CloseHandle(held);
    const ShownMessageBox failed{
        kAppName, quillon::Windows1252FromWide(editor_message::WriteFailed(FilePath()))};
    // Shown twice: once at the Add/Modify and again at Exit.
    EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{failed, failed}));
    UnitDatabase file;
    ASSERT_EQ(ReadDatabase(file, FilePath()), 1);
    // The file on disk still has the fixture's two Time units.
    EXPECT_EQ(UnitNames(file, 1), (std::vector<std::string>{"second", "minute"}));
    const std::vector<std::string> edited{"second", "minute", "hour"};
    EXPECT_EQ(UnitNames(db, 1), edited);
    ExpectReloadedWithNothingSelected();
    // Choosing Time again fills the unit box from db, which still has hour.
    ChooseComboItem(hwnd, IDC_CATEGORY, 1);
    EXPECT_EQ(ComboItems(hwnd, IDC_INPUT_UNIT), edited);

    // Answers the Save As dialog with kept.qvx before the command opens it.
    FileDialogAnswerer files;
    files.Choose(folder.Path() + "\\kept.qvx");
    Menu(ID_MAIN_SAVE_AS);
    UnitDatabase kept;
    ASSERT_EQ(ReadDatabase(kept, folder.Path() + "\\kept.qvx"), 1);
    EXPECT_EQ(UnitNames(kept, 1), edited);
}

// ---- From nothing to a conversion ----------------------------------------------

// Types value, picks the unit at refUnit in "Equal to" and clicks Add/Modify.
void SetRelation(HWND editor, int valueId, int refUnitId, const std::string& value, int refUnit) {
    // Index refUnit counts entries in the "Equal to" list at the time it is picked.
    TypeText(editor, valueId, value);
    PickItem(editor, refUnitId, refUnit);
    ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
}

void BuildSimpleCategories(HWND editor) {
    // Typing a category name that does not exist yet starts a new category.
    TypeText(editor, IDC_EDITOR_CATEGORY, "Length");
    TypeText(editor, IDC_EDITOR_UNIT, "metre");
    ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
    // The default unit equals one of itself: every chain ends there.
    SetRelation(editor, IDC_EDITOR_VALUE, IDC_EDITOR_REF_UNIT, "1", 0);
    // Each later unit refers to index 0, metre.
    TypeText(editor, IDC_EDITOR_UNIT, "inch");
    SetRelation(editor, IDC_EDITOR_VALUE, IDC_EDITOR_REF_UNIT, "0.0254", 0);
    TypeText(editor, IDC_EDITOR_UNIT, "foot");
    // Two prefixes under the same unit name give foot two variants; the test checks variants[1] is
    // survey.
    TypeText(editor, IDC_EDITOR_PREFIX, "international");
    SetRelation(editor, IDC_EDITOR_VALUE, IDC_EDITOR_REF_UNIT, "0.3048", 0);
    TypeText(editor, IDC_EDITOR_PREFIX, "survey");
    SetRelation(editor, IDC_EDITOR_VALUE, IDC_EDITOR_REF_UNIT, "0.304800609601219", 0);

    // A second category in the same editor session.
    TypeText(editor, IDC_EDITOR_CATEGORY, "Time");
    TypeText(editor, IDC_EDITOR_UNIT, "second");
    ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
    SetRelation(editor, IDC_EDITOR_VALUE, IDC_EDITOR_REF_UNIT, "1", 0);
    TypeText(editor, IDC_EDITOR_UNIT, "minute");
    SetRelation(editor, IDC_EDITOR_VALUE, IDC_EDITOR_REF_UNIT, "60", 0);
    ClickButton(editor, IDCANCEL);
}

void BuildCompoundCategory(HWND editor) {
    TypeText(editor, IDC_EDITOR_CATEGORY, "Speed");
    // Add/Modify with only a name creates the compound category.
    ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
    TypeText(editor, IDC_COMPOUND_UNIT, "length per time");
    // A click toggles the box, so it is clicked only when not already checked.
    if (!IsChecked(editor, IDC_COMPOUND_COMBINED)) ClickButton(editor, IDC_COMPOUND_COMBINED);
    // Indices 0 and 1 are Length and Time, as the test checks afterwards in the file.
    PickItem(editor, IDC_COMPOUND_FIRST_CATEGORY, 0);
    PickItem(editor, IDC_COMPOUND_SECOND_CATEGORY, 1);
    ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
    ClickButton(editor, IDCANCEL);
}

TEST_F(EditorCommandsTest, ADatabaseBuiltFromNothingThroughTheEditorsConverts) {
    OpenMainWindow(true);
    FileDialogAnswerer files;
    files.Choose(folder.Path() + "\\mine.qvx");
    // Create New is expected to empty the category list and set currentPath to mine.qvx.
    Menu(ID_MAIN_CREATE_NEW);
    ASSERT_TRUE(ComboItems(hwnd, IDC_CATEGORY).empty());
    ASSERT_TRUE(db.currentPath.has_value());

    {
        // Each script lives in its own block, so its destructor clears the single global script
        // before the next one is made.
        ModalScript script(kUnitEditorCaption, BuildSimpleCategories);
        Menu(ID_MAIN_ADD_SIMPLE);
        ASSERT_TRUE(script.Ran());
    }
    {
        ModalScript script(kCompoundEditorCaption, BuildCompoundCategory);
        Menu(ID_MAIN_ADD_COMPOUND);
        ASSERT_TRUE(script.Ran());
    }
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{});
    EXPECT_EQ(ComboItems(hwnd, IDC_CATEGORY),
              (std::vector<std::string>{"Length", "Time", "Speed"}));
    ExpectReloadedWithNothingSelected();

    // What the file holds.
    UnitDatabase file;
    ASSERT_EQ(ReadDatabase(file, *db.currentPath), 1);
    ASSERT_EQ(file.categoryCount(), 3);
    // isBasic is 1 for a simple category and 0 for a compound one.
    EXPECT_EQ(FindCategory(file, 0)->isBasic, 1);
    EXPECT_EQ(FindCategory(file, 2)->isBasic, 0);
    EXPECT_EQ(UnitNames(file, 0), (std::vector<std::string>{"metre", "inch", "foot"}));
    const UnitNode& metre = *FindCategory(file, 0)->units[0];
    EXPECT_EQ(metre.isDefault, 1);
    // The default unit refers to itself.
    EXPECT_EQ(metre.refUnitName, "metre");
    const UnitNode& foot = *FindCategory(file, 0)->units[2];
    ASSERT_EQ(foot.variantCount(), 2);
    EXPECT_EQ(foot.variants[1]->name, "survey");
    // An exact compare holds because the factor is parsed from the same decimal text as the
    // literal.
    EXPECT_EQ(foot.variants[1]->factor, 0.304800609601219);
    const UnitNode& speed = *FindCategory(file, 2)->units[0];
    EXPECT_EQ(speed.isPlain, 0);
    EXPECT_EQ(speed.firstCategoryName, "Length");
    EXPECT_EQ(speed.secondCategoryName, "Time");

    // 3 survey feet in metres.
    ChooseComboItem(hwnd, IDC_CATEGORY, 0);
    // Unit index 2 is foot and prefix index 1 is survey; output index 0 is metre. Expected: 3 ×
    // 0.304800609601219 = 0.914401828803657.
    ChooseComboItem(hwnd, IDC_INPUT_UNIT, 2);
    ChooseComboItem(hwnd, IDC_INPUT_PREFIX, 1);
    ChooseComboItem(hwnd, IDC_OUTPUT_UNIT, 0);
    SetControlText(hwnd, IDC_INPUT_VALUE, "3");
    SendCommand(hwnd, IDOK);
    EXPECT_EQ(ControlText(hwnd, IDC_OUTPUT_VALUE), FormatValue(3 * 0.304800609601219));

    // 100 metres per minute in inches per second.
    ChooseComboItem(hwnd, IDC_CATEGORY, 2);
    // The input length and output time are not set here; the expected value takes them as metre
    // and second. 100 m/min is 100 / (0.0254 × 60) ≈ 65.6168 in/s.
    ChooseComboItem(hwnd, IDC_INPUT_SECOND_UNIT, 1);
    ChooseComboItem(hwnd, IDC_OUTPUT_FIRST_UNIT, 1);
    SetControlText(hwnd, IDC_INPUT_VALUE, "100");
    SendCommand(hwnd, IDOK);
    EXPECT_EQ(ControlText(hwnd, IDC_OUTPUT_VALUE), FormatValue(100.0 / (0.0254 * 60.0)));
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{});
}

// ---- A category built as a user builds it, every conversion exact ----------------

// Names first, values after: type the name, then the value, then pick the
// unit in "Equal to".
void DefineUnit(HWND editor, const std::string& name, const std::string& value, int refUnit,
                int button) {
    TypeText(editor, IDC_EDITOR_UNIT, name);
    TypeText(editor, IDC_EDITOR_VALUE, value);
    PickItem(editor, IDC_EDITOR_REF_UNIT, refUnit);
    ClickButton(editor, button);
}

// Length: metre first, with no "Equal to"; foot added; inch inserted before
// foot; yard inserted at the head, defined through foot; cubit added, then
// deleted, after a No to deleting foot, which yard needs.
// Time: second; hour added; minute inserted before hour.
void BuildLengthAndTime(HWND editor) {
    TypeText(editor, IDC_EDITOR_CATEGORY, "Length");
    TypeText(editor, IDC_EDITOR_UNIT, "metre");
    ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
    // Appended after metre: metre, foot.
    DefineUnit(editor, "foot", "0.3048", 0, IDC_EDITOR_ADD_MODIFY);
    PickItem(editor, IDC_EDITOR_UNIT, 1);
    // Insert puts inch before the picked foot: metre, inch, foot.
    DefineUnit(editor, "inch", "0.0254", 0, IDC_EDITOR_INSERT);
    PickItem(editor, IDC_EDITOR_UNIT, 0);
    // Inserted before metre: yard, metre, inch, foot; index 2 of "Equal to" is foot.
    DefineUnit(editor, "yard", "3", 2, IDC_EDITOR_INSERT);
    DefineUnit(editor, "cubit", "18", 2, IDC_EDITOR_ADD_MODIFY);
    // Index 3 is foot; the watcher answers No, so foot stays.
    PickItem(editor, IDC_EDITOR_UNIT, 3);
    ClickButton(editor, IDC_EDITOR_DELETE_UNIT);
    // After the No, cubit is fifth, at index 4; nothing refers to it, so no question is asked.
    PickItem(editor, IDC_EDITOR_UNIT, 4);
    ClickButton(editor, IDC_EDITOR_DELETE_UNIT);

    TypeText(editor, IDC_EDITOR_CATEGORY, "Time");
    TypeText(editor, IDC_EDITOR_UNIT, "second");
    ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
    DefineUnit(editor, "hour", "3600", 0, IDC_EDITOR_ADD_MODIFY);
    PickItem(editor, IDC_EDITOR_UNIT, 1);
    // Inserted before hour: second, minute, hour.
    DefineUnit(editor, "minute", "60", 0, IDC_EDITOR_INSERT);
    ClickButton(editor, IDCANCEL);
}

// What one of a unit is in the default unit, multiplied in the order the
// engine walks: the unit's own factor, then each factor on the way.
double Chain(double start, const std::vector<double>& factors) {
    // For example, Chain(7, {3, 0.3048, 1}) is 7 × 3 × 0.3048 × 1 = 6.4008 metres for 7 yards.
    double value = start;
    for (double factor : factors) value *= factor;
    return value;
}

TEST_F(EditorCommandsTest, ACategoryBuiltWithInsertAddModifyAndDeleteConvertsExactly) {
    OpenMainWindow(true);
    FileDialogAnswerer files;
    files.Choose(folder.Path() + "\\built.qvx");
    Menu(ID_MAIN_CREATE_NEW);
    ASSERT_TRUE(db.currentPath.has_value());
    // Set before the editor opens, so the question about deleting foot is answered No.
    boxes.SetAnswer(IDNO);
    {
        ModalScript script(kUnitEditorCaption, BuildLengthAndTime);
        Menu(ID_MAIN_ADD_SIMPLE);
        ASSERT_TRUE(script.Ran());
    }
    {
        ModalScript script(kCompoundEditorCaption, BuildCompoundCategory);
        Menu(ID_MAIN_ADD_COMPOUND);
        ASSERT_TRUE(script.Ran());
    }
    // The one question: deleting foot, which yard is defined through.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "\"foot\" is used in \"Equal to\" by 1 other item, which will no longer convert. "
              "Delete \"foot\"?");

    ASSERT_EQ(UnitNames(db, 0), (std::vector<std::string>{"yard", "metre", "inch", "foot"}));
    ASSERT_EQ(UnitNames(db, 1), (std::vector<std::string>{"second", "minute", "hour"}));
    // metre stays the default at index 1 although yard was inserted ahead of it.
    EXPECT_EQ(FindCategory(db, 0)->units[1]->isDefault, 1);
    EXPECT_EQ(FindCategory(db, 1)->units[0]->isDefault, 1);

    // 7 of every unit in every unit of its category.
    const std::vector<std::vector<double>> chains[] = {
        {{3, 0.3048, 1}, {1, 1}, {0.0254, 1}, {0.3048, 1}},  // Length
        {{1, 1}, {60, 1}, {3600, 1}},                        // Time
    };
    // Every ordered pair of units is checked: 16 in Length and 9 in Time.
    for (int category = 0; category < 2; ++category) {
        ChooseComboItem(hwnd, IDC_CATEGORY, category);
        SetControlText(hwnd, IDC_INPUT_VALUE, "7");
        const auto& units = chains[category];
        for (std::size_t in = 0; in < units.size(); ++in) {
            for (std::size_t out = 0; out < units.size(); ++out) {
                // No convert command is sent; the output is expected to follow the unit picks.
                ChooseComboItem(hwnd, IDC_INPUT_UNIT, static_cast<int>(in));
                ChooseComboItem(hwnd, IDC_OUTPUT_UNIT, static_cast<int>(out));
                // For example, 7 yard to inch is 6.4008 / 0.0254 = 252.
                EXPECT_EQ(ControlText(hwnd, IDC_OUTPUT_VALUE),
                          FormatValue(Chain(7, units[in]) / Chain(1, units[out])))
                    << UnitNames(db, category)[in] << " to " << UnitNames(db, category)[out];
            }
        }
    }

    // 100 yards per hour in feet per minute.
    ChooseComboItem(hwnd, IDC_CATEGORY, 2);
    // Yard (index 0) per hour (index 2) in, foot (index 3) per minute (index 1) out.
    ChooseComboItem(hwnd, IDC_INPUT_FIRST_UNIT, 0);
    ChooseComboItem(hwnd, IDC_INPUT_SECOND_UNIT, 2);
    ChooseComboItem(hwnd, IDC_OUTPUT_FIRST_UNIT, 3);
    ChooseComboItem(hwnd, IDC_OUTPUT_SECOND_UNIT, 1);
    SetControlText(hwnd, IDC_INPUT_VALUE, "100");
    SendCommand(hwnd, IDOK);
    const double yardsIn = Chain(100, {3, 0.3048, 1});
    const double hourIn = Chain(1, {3600, 1});
    const double footOut = Chain(1, {0.3048, 1});
    const double minuteOut = Chain(1, {60, 1});
    // (60 × 91.44) / (0.3048 × 3600) = 5486.4 / 1097.28 = 5 feet per minute.
    EXPECT_EQ(ControlText(hwnd, IDC_OUTPUT_VALUE),
              FormatValue((minuteOut * yardsIn) / (footOut * hourIn)));
    // The conversions raised no further message.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

}  // namespace
