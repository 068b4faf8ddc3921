// Simple mode on the real main window: choosing a category, units and
// prefixes, typing values and pressing keys convert at once and show the
// result, with the message boxes of broken unit definitions.

#include <gtest/gtest.h>
#include <windows.h>

#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "resources/resource.h"
#include "store/messages.h"
#include "tests/win/mode_test_fixture.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/remote_program.h"

using namespace quillon;

namespace {

using SimpleModeTest = ConverterWindowTest;

// Compared with boxes.Shown() where a test expects that no message box was put up at all.
const std::vector<ShownMessageBox> kNoBoxes;
// The fixture's Length units in list order; the unit lists must show exactly these, so the
// arrow-key step from "inch" lands on "foot".
const std::vector<std::string> kLengthUnits{"metre", "inch", "foot", "lost", "lost too"};
const std::vector<std::string> kMetreVariants{"plain", "kilo", "milli"};
// The eight selectors of the component rows; in a simple category every one of them stays empty
// and disabled.
const int kComponentSelectors[] = {IDC_INPUT_FIRST_UNIT,   IDC_INPUT_FIRST_PREFIX,
                                   IDC_INPUT_SECOND_UNIT,  IDC_INPUT_SECOND_PREFIX,
                                   IDC_OUTPUT_FIRST_UNIT,  IDC_OUTPUT_FIRST_PREFIX,
                                   IDC_OUTPUT_SECOND_UNIT, IDC_OUTPUT_SECOND_PREFIX};

// Copy Result reads no field: a value still being typed stays as typed, and
// what is copied is the result on screen.
TEST_F(SimpleModeTest, CopyResultLeavesAValueBeingTypedAlone) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_OUTPUT_UNIT, "inch");
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "39.3700787401575");
    Focus(IDC_INPUT_VALUE);
    SetControlText(hwnd, IDC_INPUT_VALUE, "5");

    ::SendMessageA(hwnd, WM_COMMAND, ID_MAIN_COPY_RESULT, 0);
    PumpMessages();

    // 39.3700787401575 is 1 metre in inches, the result on screen before "5" was typed.
    EXPECT_EQ(ClipboardText(), "39.3700787401575 inch");
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "5");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "39.3700787401575");
}

TEST_F(SimpleModeTest, ChoosingACategoryShowsOneDefaultUnitInTheDefaultUnitAndTheCategory) {
    OpenFixture();
    // Something else on screen first: another category, a value, other units.
    Choose(IDC_CATEGORY, "Time");
    Type(IDC_INPUT_VALUE, "3");
    Choose(IDC_INPUT_UNIT, "hour");
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "10800");
    // Set without a focus change, so only the later category choice can reset it.
    SetControlText(hwnd, IDC_INPUT_AMOUNT, "7");

    Choose(IDC_CATEGORY, "Length");

    // The category choice resets value, result and amount to 1, and both sides start on metre, so
    // 1 metre reads as 1.
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "1");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1");
    EXPECT_EQ(Text(IDC_INPUT_AMOUNT), "1");
    EXPECT_EQ(Text(IDC_CATEGORY_INFO),
              "Info: 5 main units with 3 variants, a total of 7 entries in Length category. ");
    EXPECT_EQ(Text(IDC_DEFINITION_LABEL), "Length");
    EXPECT_EQ(Text(IDC_DEFINITION), "Extent from end to end.");
    EXPECT_EQ(dialog->Model().Focused(), FocusedField::Category);
    for (int id : {IDC_INPUT_UNIT, IDC_OUTPUT_UNIT}) {
        EXPECT_EQ(Items(id), kLengthUnits) << id;
        EXPECT_EQ(SelectedText(id), "metre") << id;
        EXPECT_TRUE(Enabled(id)) << id;
    }
    for (int id : {IDC_INPUT_PREFIX, IDC_OUTPUT_PREFIX}) {
        EXPECT_EQ(Items(id), kMetreVariants) << id;
        EXPECT_EQ(SelectedText(id), "plain") << id;
        EXPECT_TRUE(Enabled(id)) << id;
    }
    for (int id : kComponentSelectors) ExpectEmptyAndDisabled(id);
    EXPECT_FALSE(Enabled(IDC_INPUT_AMOUNT));
    EXPECT_FALSE(Enabled(IDC_OUTPUT_AMOUNT));
    EXPECT_TRUE(ShowAllResultsEnabled());
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(SimpleModeTest, ACategoryWithoutUnitsShowsTheInputUnchanged) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_CATEGORY, "Empty");
    for (int id : {IDC_INPUT_UNIT, IDC_OUTPUT_UNIT, IDC_INPUT_PREFIX, IDC_OUTPUT_PREFIX}) {
        ExpectEmptyAndDisabled(id);
    }
    Type(IDC_INPUT_VALUE, "4.5");
    SendCommand(hwnd, IDOK);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "4.5");
    EXPECT_EQ(Text(IDC_CATEGORY_INFO),
              "Info: 0 main units with 0 variants, a total of 0 entries in Empty category. ");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(SimpleModeTest, TypingAValueAndClickingASelectorConvertsOnTheFocusLossFirst) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    Type(IDC_INPUT_VALUE, "3");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1") << "typing alone does not convert";

    // A click on the output unit list moves the focus there before the
    // selection arrives.
    Focus(IDC_OUTPUT_UNIT);
    // 3 metre to metre, converted by the focus loss alone.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "3");
    Choose(IDC_OUTPUT_UNIT, "inch");
    // 3 / 0.0254 = 118.110236220472 inches.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "118.110236220472");
    EXPECT_EQ(Text(IDC_DEFINITION_LABEL), "inch");
    EXPECT_EQ(Text(IDC_DEFINITION), "The inch.");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(SimpleModeTest, UnitAndPrefixChoicesRefillThePrefixListAndConvert) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");

    Choose(IDC_INPUT_UNIT, "inch");
    ExpectEmptyAndDisabled(IDC_INPUT_PREFIX);
    // 1 inch is 0.0254 metre; inch has no variants, so its prefix list empties.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0.0254");

    Choose(IDC_INPUT_UNIT, "metre");
    EXPECT_EQ(Items(IDC_INPUT_PREFIX), kMetreVariants);
    EXPECT_EQ(SelectedText(IDC_INPUT_PREFIX), "plain");
    EXPECT_TRUE(Enabled(IDC_INPUT_PREFIX));
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1");

    Choose(IDC_INPUT_PREFIX, "kilo");
    // kilo on the input side: 1 km reads as 1000 m.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1000");
    EXPECT_EQ(dialog->Model().Focused(), FocusedField::InputVariant);
    Choose(IDC_OUTPUT_PREFIX, "milli");
    // 1 km in millimetres: 1000 * 1000.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1000000");
    EXPECT_EQ(dialog->Model().Focused(), FocusedField::OutputVariant);
    EXPECT_EQ(Text(IDC_DEFINITION_LABEL), "milli metre");

    Choose(IDC_OUTPUT_UNIT, "foot");
    ExpectEmptyAndDisabled(IDC_OUTPUT_PREFIX);
    // 1 km in feet: 1000 / 0.3048 = 3280.83989501312; foot has no variants, so the output prefix
    // list empties.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "3280.83989501312");
    EXPECT_EQ(dialog->Model().Focused(), FocusedField::OutputUnit);
    // Selections never move the search target; only the focus does.
    EXPECT_EQ(dialog->Model().Target(), SearchTarget::None);
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

// One row of the walk table: the two units chosen, how many walk-failed boxes Enter should raise,
// and the result then shown.
struct WalkCase {
    const char* input;
    const char* output;
    size_t messages;
    const char* shown;  // a failing side counts as 1
};

// Lets gtest print a case as "lost to inch" instead of raw bytes when a parameter fails.
void PrintTo(const WalkCase& c, std::ostream* out) {
    *out << c.input << " to " << c.output;
}

class WalkFailureTest : public ConverterWindowTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(WalkFailureTest, IsReportedOncePerFailingSide) {
    const WalkCase& c = GetParam();
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_INPUT_UNIT, c.input);
    Choose(IDC_OUTPUT_UNIT, c.output);
    Type(IDC_INPUT_VALUE, "3");
    // Drops any box that choosing a lost unit already put up, so only the boxes of the Enter
    // conversion are counted.
    boxes.Clear();

    // Enter with the focus in the value: the message box takes the focus
    // from the edit, which must not start a second conversion.
    PressKey(VK_RETURN);

    // One box per failing side: two for lost to lost too, none for foot to inch, where 3 feet is
    // 36 inches.
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>(c.messages, kWalkFailedBox));
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), c.shown);
    EXPECT_TRUE(::IsWindow(hwnd));
}

INSTANTIATE_TEST_SUITE_P(
    Length, WalkFailureTest,
    testing::Values(WalkCase{"lost", "inch", 1, "39.3700787401575"},  // 1 / 0.0254
                    WalkCase{"foot", "lost", 1, "0.9144"},            // 3 * 12 * 0.0254 / 1
                    WalkCase{"lost", "lost too", 2, "1"}, WalkCase{"foot", "inch", 0, "36"}));

TEST_F(SimpleModeTest, TheKeyboardAloneConverts) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_OUTPUT_UNIT, "inch");

    Type(IDC_INPUT_VALUE, "2");
    PressKey(VK_RETURN);
    // 2 / 0.0254 = 78.740157480315 inches.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "78.740157480315");
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd, IDC_INPUT_VALUE));

    Type(IDC_INPUT_VALUE, "4");
    PressKey(VK_TAB);
    // Tab takes the focus out of the edit, and that focus loss converts 4 m to 157.48031496063
    // inches.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "157.48031496063");
    EXPECT_NE(::GetFocus(), ::GetDlgItem(hwnd, IDC_INPUT_VALUE));

    // The arrow keys step through a closed list and convert as they go.
    Focus(IDC_OUTPUT_UNIT);
    PressKey(VK_DOWN);
    // One step down from "inch" in kLengthUnits; 4 / 0.3048 = 13.1233595800525 feet.
    EXPECT_EQ(SelectedText(IDC_OUTPUT_UNIT), "foot");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "13.1233595800525");

    // Enter reaching the window itself converts too and never ends it.
    Type(IDC_INPUT_VALUE, "8");
    ::SendMessageA(hwnd, WM_KEYDOWN, VK_RETURN, 1);
    // 8 / 0.3048 = 26.246719160105 feet; a WM_KEYDOWN of Enter sent to the window itself must
    // convert and leave the modeless dialog without a result.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "26.246719160105");
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_FALSE(dialog->ModelessResult().has_value());
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(SimpleModeTest, AValueThatIsNotANumberIsAskedForAndThePreviousOneUsed) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_OUTPUT_UNIT, "inch");
    Type(IDC_INPUT_VALUE, "2");
    Focus(IDC_OUTPUT_UNIT);
    // The focus loss converts "2" first, so 2 m is the last good value.
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "78.740157480315");

    Type(IDC_INPUT_VALUE, "2x");
    SendCommand(hwnd, IDOK);
    PumpMessages();

    EXPECT_EQ(boxes.Shown(), (std::vector<ShownMessageBox>{{kAppName, "Please enter a number."}}));
    // The rejected "2x" is replaced by the last value that read, and the result is left as it was.
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "2");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "78.740157480315");
    EXPECT_TRUE(::IsWindow(hwnd));
}

// Show All Results lists simple categories and the plain units of compound
// ones; a compound category of combined units only has nothing to list.
TEST_F(SimpleModeTest, ShowAllResultsIsOfferedWhereTheCategoryHasAUnitToList) {
    OpenFixture();
    // Order matters: "Graded rates" comes between categories that offer the command, so the
    // enabled state must be set again on every choice, both off and back on.
    const std::pair<const char*, bool> steps[] = {{"Length", true},        {"Speed", true},
                                                  {"Graded rates", false}, {"Time", true},
                                                  {"Plain rates", true},   {"Empty", true}};
    for (const auto& [category, offered] : steps) {
        Choose(IDC_CATEGORY, category);
        EXPECT_EQ(ShowAllResultsEnabled(), offered) << category;
    }
}

// Every kind of category of the factory database, converted through the
// window as a user would set it up.
TEST_F(SimpleModeTest, ConvertsInEveryCategoryOfTheFactoryDatabase) {
    // Opens the factory database, whose unit names carry their symbols, unlike the fixture's.
    OpenFactory();
    struct Setting {
        int id;
        const char* text;  // an entry to pick, or the text to type into an edit
    };
    struct Case {
        const char* category;
        std::vector<Setting> settings;
        const char* shown;
    };
    // Each case starts from a fresh category choice, so settings of one case never carry into the
    // next.
    const Case cases[] = {
        {"Length",
         {{IDC_INPUT_UNIT, "mile (mi)"}, {IDC_OUTPUT_PREFIX, "kilometre (km)"}},
         "1.609344"},
        {"Mass", {{IDC_INPUT_UNIT, "pound (lb)"}}, "0.45359237"},
        {"Time", {{IDC_INPUT_VALUE, "2"}, {IDC_INPUT_UNIT, "week (wk)"}}, "1209600"},
        {"Temperature",
         {{IDC_INPUT_VALUE, "100"},
          {IDC_OUTPUT_UNIT,
           "Fahrenheit (\xB0"
           "F)"}},
         "212"},
        {"Temperature",
         {{IDC_INPUT_UNIT,
           "Fahrenheit (\xB0"
           "F)"},
          {IDC_INPUT_VALUE, "-40"},
          {IDC_OUTPUT_UNIT,
           "Celsius(\xB0"
           "C)"}},
         "-40"},
        {"Temperature", {{IDC_INPUT_VALUE, "0"}, {IDC_OUTPUT_UNIT, "kelvin (K)"}}, "273.15"},
        {"Temperature",
         {{IDC_INPUT_UNIT,
           "Fahrenheit (\xB0"
           "F)"},
          {IDC_INPUT_VALUE, "32"},
          {IDC_OUTPUT_UNIT,
           "Rankine (\xB0"
           "R)"}},
         "491.67"},
        {"Speed",
         {{IDC_INPUT_VALUE, "100"}, {IDC_INPUT_UNIT, "kilometre per hour (km/h)"}},
         "27.7777777777778"},
        {"Speed",
         {{IDC_INPUT_UNIT, "length per time"},
          {IDC_OUTPUT_UNIT, "length per time"},
          {IDC_INPUT_VALUE, "100"},
          {IDC_INPUT_AMOUNT, "2"},
          {IDC_OUTPUT_FIRST_PREFIX, "kilometre (km)"},
          {IDC_OUTPUT_SECOND_UNIT, "hour (h)"}},
         "180"},
    };
    // The category choice resets the value to 1, so each case's settings start from that state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        Choose(IDC_CATEGORY, c.category);
        for (const Setting& setting : c.settings) {
            // Edits get typed text, every other control gets an entry chosen from its list.
            if (ClassOf(::GetDlgItem(hwnd, setting.id)) == "Edit") {
                Type(setting.id, setting.text);
            } else {
                Choose(setting.id, setting.text);
            }
        }
        // Moves the focus out of the last edit typed into, so a value typed last is converted by
        // that focus loss before the result is read.
        Focus(IDC_CATEGORY);
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), c.shown);
    }
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

// Temperature units of the user's own convert through the scale their
// relations reach; one that reaches none is reported and shows no number.
TEST_F(SimpleModeTest, AUsersTemperatureUnitConvertsThroughItsScale) {
    // Split after \xB0 because a hex escape runs on over hex digits: "\xB0C" would read as one
    // escape and lose the C.
    const std::string celsius =
        "Celsius(\xB0"
        "C)";
    UnitDatabase source;
    CategoryNode& temperature = AddCategory(source, "Temperature");
    // The base unit of the category; kelvin reaches it directly and millikelvin through kelvin.
    AddUnit(source, temperature, celsius, true);
    AddUnit(source, temperature, "kelvin (K)").refUnitName = celsius;
    UnitNode& millikelvin = AddUnit(source, temperature, "millikelvin (mK)");
    millikelvin.factor = 0.001;
    millikelvin.refUnitName = "kelvin (K)";
    // Its reference names no unit, so no scale is reached from it.
    AddUnit(source, temperature, "lost degree").refUnitName = "Nowhere";
    Open(source);

    Choose(IDC_CATEGORY, "Temperature");
    Type(IDC_INPUT_VALUE, "0");
    Choose(IDC_OUTPUT_UNIT, "millikelvin (mK)");
    // 0 °C is 273.15 K, and millikelvin, with factor 0.001 of kelvin, shows that as 273150.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "273150");
    Choose(IDC_INPUT_UNIT, "millikelvin (mK)");
    Type(IDC_INPUT_VALUE, "1000");
    Choose(IDC_OUTPUT_UNIT, celsius);
    // 1000 mK is 1 K, which is 1 - 273.15 = -272.15 °C.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "-272.15");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);

    Choose(IDC_OUTPUT_UNIT, "lost degree");
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kWalkFailedBox});
    // A walk that fails on the output side shows no number at all, unlike the fixture's walk
    // cases.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "");
}

// Another program holding the clipboard for a moment (a clipboard viewer, a
// sync client) delays Copy Result; one that keeps it gets a message, and the
// clipboard keeps what it had.
TEST_F(SimpleModeTest, CopyResultWaitsForABusyClipboardAndSaysSoWhenItStaysBusy) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_OUTPUT_UNIT, "inch");
    // 150 ms is a short hold that Copy Result should wait out; 3000 ms is a hold it should give up
    // on.
    for (const int heldMilliseconds : {150, 3000}) {
        // Empty first, so a failed copy shows as an empty clipboard rather than the previous
        // round's text.
        EmptyTheClipboard();
        boxes.Clear();
        std::promise<void> opened;
        // Holds the clipboard on its own thread so the window's thread can try to open it
        // meanwhile.
        std::thread holder([&opened, heldMilliseconds] {
            const bool open = ::OpenClipboard(nullptr) != FALSE;
            // Signalled even when opening fails, so the wait below never hangs.
            opened.set_value();
            if (!open) return;
            ::Sleep(static_cast<DWORD>(heldMilliseconds));
            ::CloseClipboard();
        });
        // Copy Result is sent only once the clipboard is already held.
        opened.get_future().wait();

        ::SendMessageA(hwnd, WM_COMMAND, ID_MAIN_COPY_RESULT, 0);
        PumpMessages();
        // Joined before the clipboard is read, so the holder has closed it and the next round
        // starts unheld.
        holder.join();

        // 500 ms only separates the two holds of this loop.
        if (heldMilliseconds < 500) {
            EXPECT_EQ(ClipboardText(), "39.3700787401575 inch");
            EXPECT_EQ(boxes.Shown(), kNoBoxes);
        } else {
            // Still empty from the start of the round: nothing was copied.
            EXPECT_EQ(ClipboardText(), "");
            const std::vector<ShownMessageBox> nothingCopied{{kAppName, kNothingCopied}};
            EXPECT_EQ(boxes.Shown(), nothingCopied);
        }
    }
}

}  // namespace
