// The main window's rules on their picture of the controls: each handler
// with a table of cases over one small database.

#include "mainwindow/main_window_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/non_finite_values.h"
#include "convert/number_text.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using store_test::AddCategory;
using store_test::AddUnit;
using store_test::AddVariant;
using Names = std::vector<std::string>;

// Marks the unit as the default and hands it back, so it can wrap AddUnit inside other calls.
UnitNode& Default(UnitNode& unit) {
    unit.isDefault = 1;
    return unit;
}

// Sets the conversion factor and the unit (and variant, when of is given) that the node is
// measured against. It works for both unit and variant nodes and returns the node so a field such
// as definition can be set in the same statement.
template <typename Node>
Node& Relate(Node& node, double factor, const std::string& to, const std::string& of = "") {
    node.factor = factor;
    node.refUnitName = to;
    node.refVariantName = of;
    return node;
}

//   Length (simple): metre (default; plain (default), kilo, milli), inch.
//   Time (simple): second (default), minute.
//   Speed (compound): length per time (combined Length/Time, default), knot (plain).
//   Broken (simple): base (default), lost (relates to nothing).
//   Empty (simple, no units).
//   Graded (compound): graded (combined, default) with variants fine
//     (Length/Time, default), flat (no components) and lost (Nowhere/Time).
void BuildFixture(UnitDatabase& db) {
    // The categories are added in the order the category list shows them; the reload test expects
    // exactly Length, Time, Speed, Broken, Empty, Graded.
    CategoryNode& length = AddCategory(db, "Length");
    length.definition = CopyDefinition("How far.");
    UnitNode& metre = Default(AddUnit(db, length, "metre"));
    VariantNode& plain = AddVariant(db, metre, "plain");
    plain.isDefault = 1;
    // The plain variant is measured against itself with factor 1, which makes it the base the
    // other Length entries relate to.
    Relate(plain, 1, "metre", "plain");
    // The kilo variant carries the only variant definition, which the unit-choice test reads back
    // when kilo is picked.
    Relate(AddVariant(db, metre, "kilo"), 1000, "metre", "plain").definition =
        CopyDefinition("A thousand metres.");
    Relate(AddVariant(db, metre, "milli"), 0.001, "metre", "plain");
    // With inch at 0.0254 metre, one metre gives 1 / 0.0254 = 39.3700787401575 inch. That value
    // recurs in the expected outputs below.
    Relate(AddUnit(db, length, "inch"), 0.0254, "metre", "plain");

    CategoryNode& time = AddCategory(db, "Time");
    Relate(Default(AddUnit(db, time, "second")), 1, "second");
    Relate(AddUnit(db, time, "minute"), 60, "second");

    CategoryNode& speed = AddCategory(db, "Speed");
    // isBasic = 0 makes Speed a compound category. The combined unit's two category names below
    // fill its component rows from Length and Time.
    speed.isBasic = 0;
    UnitNode& combined = Default(AddUnit(db, speed, "length per time"));
    combined.isPlain = 0;
    combined.firstCategoryName = "Length";
    combined.secondCategoryName = "Time";
    // One knot is 0.514444 length per time. Converting the default 1 length per time into knots
    // gives 1 / 0.514444 = 1.94384617178935, the copy-result test's value.
    Relate(AddUnit(db, speed, "knot"), 0.514444, "length per time");

    CategoryNode& broken = AddCategory(db, "Broken");
    Relate(Default(AddUnit(db, broken, "base")), 1, "base");
    // "Nowhere" names no unit in the category, so a conversion walk that starts or ends at lost
    // fails.
    Relate(AddUnit(db, broken, "lost"), 2, "Nowhere");

    // A category with no units at all, for the empty-list and zero-count cases.
    AddCategory(db, "Empty");

    // graded: its variants carry the component names.
    CategoryNode& graded = AddCategory(db, "Graded");
    graded.isBasic = 0;
    UnitNode& unit = Default(AddUnit(db, graded, "graded"));
    unit.isPlain = 0;
    struct Grade {
        const char* name;
        const char* first;
        const char* second;
    };
    // Three variants of the combined unit: fine with both component categories, flat with no
    // components, and lost with a first category that does not exist.
    for (const Grade& grade : {Grade{"fine", "Length", "Time"}, Grade{"flat", "", ""},
                               Grade{"lost", "Nowhere", "Time"}}) {
        VariantNode& variant = AddVariant(db, unit, grade.name);
        variant.isPlain = 0;
        variant.firstCategoryName = grade.first;
        variant.secondCategoryName = grade.second;
    }
    // Only after the loop is the first variant, fine, flagged as the default. The Graded cases
    // expect fine to be selected on a category choice.
    unit.variants.front()->isDefault = 1;
}

// Stands in for the window. It records every message, the output value shown at that moment, and
// how often typed values were read. A hook lets a test act while a message box is up.
class RecordingHost : public MainWindowHost {
   public:
    void ShowMessage(const std::string& text, const std::string&) override {
        events.push_back("message: " + text);
        // view is null until the fixture points it at the model's picture.
        if (view) outputWhenTold.push_back(view->outputValue);
        if (whileMessageShows) whileMessageShows();
    }
    // Staged typed values are handed over once and then cleared. A later read leaves the values as
    // they are, so only the action right after TypeInput sees the new input.
    void ReadTypedValues(TypedValues& values) override {
        ++reads;
        if (typed) values = *typed;
        typed.reset();
    }
    std::vector<std::string> events;
    // The output value of the picture at each message.
    std::vector<double> outputWhenTold;
    int reads = 0;
    // What the user typed into the value fields, read by the next action.
    std::optional<TypedValues> typed;
    const MainWindowView* view = nullptr;
    // What the window does while a message box is up (its focus moves).
    std::function<void()> whileMessageShows;
};

class MainWindowModelTest : public testing::Test {
   public:
    // The model keeps db and host, which exist first because they are declared before it. The
    // fixture is built only after construction, and ReloadMainWindow then fills the picture from
    // it.
    MainWindowModelTest() : model(db, host) {
        host.view = &model.Picture();
        BuildFixture(db);
        model.ReloadMainWindow();
    }
    const MainWindowView& view() { return model.Picture(); }
    // Selects the category by its position in the list; a name not in the list selects nothing.
    void ChooseCategory(const std::string& name) {
        const Names& items = view().category.Items();
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] == name) model.SelectionMade(MainControl::Category, static_cast<int>(i));
        }
    }
    // The user picks the entry name in the selector control.
    void Pick(MainControl control, const std::string& name) {
        // The ASSERTs end only this helper on failure, not the calling test.
        const SelectorState* list = view().Selector(control);
        ASSERT_NE(list, nullptr);
        const int position = Position(*list, name);
        ASSERT_GE(position, 0) << name;
        model.SelectionMade(control, position);
    }
    // The user types values: the input value, the rest as the picture has them.
    void TypeInput(double inputValue) {
        // Copies the other three fields from the current picture, so the next read changes only
        // the input value.
        host.typed =
            TypedValues{inputValue, view().outputValue, view().inputAmount, view().outputAmount};
    }
    static int Position(const SelectorState& list, const std::string& name) {
        for (size_t i = 0; i < list.Items().size(); ++i) {
            if (list.Items()[i] == name) return static_cast<int>(i);
        }
        return -1;
    }
    static std::string Selected(const SelectorState& list) {
        // A selection of -1 reads as an empty name, the same as a list with nothing chosen.
        return list.Selection() >= 0 ? list.Items()[static_cast<size_t>(list.Selection())] : "";
    }

    // The declaration order keeps db and host alive before the model that refers to them is built.
    UnitDatabase db;
    RecordingHost host;
    MainWindowModel model;
};

// Right after the constructor's reload, no category is chosen: the unit and prefix lists are empty
// and disabled, and every value field reads 1.
TEST_F(MainWindowModelTest, ReloadEmptiesTheListsAndSetsTheValues) {
    EXPECT_EQ(view().category.Items(),
              (Names{"Length", "Time", "Speed", "Broken", "Empty", "Graded"}));
    EXPECT_EQ(view().category.Selection(), -1);
    for (const SelectorState* list : {&view().inputUnit, &view().inputPrefix,
                                      &view().outputSecondUnit, &view().inputFirstPrefix}) {
        EXPECT_TRUE(list->Items().empty());
        EXPECT_FALSE(list->Enabled());
    }
    // An empty info line is a single blank, not an empty string.
    EXPECT_EQ(view().infoText, " ");
    EXPECT_EQ(view().inputValue, 1.0);
    EXPECT_EQ(view().inputAmount, 1.0);
    EXPECT_EQ(view().outputAmount, 1.0);
    EXPECT_FALSE(view().inputAmountEdit.Enabled());
}

TEST_F(MainWindowModelTest, AReloadAfterAConversionClearsTheResultAndTheDefinition) {
    // A copy of the picture at start, compared field by field after the second reload.
    const MainWindowView atStart = view();
    ChooseCategory("Length");
    Pick(MainControl::OutputUnit, "inch");
    model.ControlFocused(MainControl::OutputUnit);
    ASSERT_NE(view().outputValue, atStart.outputValue);
    ASSERT_EQ(view().definitionLabel, "inch");

    model.ReloadMainWindow();

    EXPECT_EQ(view().category.Selection(), -1);
    EXPECT_EQ(view().inputValue, atStart.inputValue);
    EXPECT_EQ(view().outputValue, atStart.outputValue);
    EXPECT_EQ(view().definitionLabel, atStart.definitionLabel);
    EXPECT_EQ(view().definitionText, atStart.definitionText);
}

// One expected state after a category choice; the same unit and first-row names hold for both
// sides.
struct CategoryCase {
    const char* category;
    Names units;
    std::string inputUnit;
    std::string inputPrefix;  // empty: the prefix list stays empty and disabled
    std::string firstRowUnit;
    bool amountsEnabled;
    bool showAllResults;
    std::string info;
};

TEST_F(MainWindowModelTest, ChoosingACategoryFillsBothSidesWithTheDefaults) {
    const CategoryCase cases[] = {
        {"Length",
         {"metre", "inch"},
         "metre",
         "plain",
         "",
         false,
         true,
         "Info: 2 main units with 3 variants, a total of 4 entries in Length category. "},
        {"Speed",
         {"length per time", "knot"},
         "length per time",
         "",
         "metre",
         true,
         true,  // knot is a plain unit to list
         "Info: 2 main units, 0 variants and 8 combined units in length per time unit, a total "
         "of 8 units in Speed category. "},
        {"Empty",
         {},
         "",
         "",
         "",
         false,
         true,
         "Info: 0 main units with 0 variants, a total of 0 entries in Empty category. "},
    };
    // Expected counts in the Speed info: Length has 4 entries (metre's 3 variants plus inch) and
    // Time has 2 units, so 4 × 2 = 8 combined units. The cases run in sequence, each choosing its
    // category over the previous one.
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.category);
        ChooseCategory(c.category);
        EXPECT_EQ(view().inputUnit.Items(), c.units);
        EXPECT_EQ(view().outputUnit.Items(), c.units);
        EXPECT_EQ(Selected(view().inputUnit), c.inputUnit);
        EXPECT_EQ(Selected(view().outputUnit), c.inputUnit);
        EXPECT_EQ(view().inputUnit.Enabled(), !c.units.empty());
        EXPECT_EQ(Selected(view().inputPrefix), c.inputPrefix);
        EXPECT_EQ(view().inputPrefix.Enabled(), !c.inputPrefix.empty());
        EXPECT_EQ(Selected(view().inputFirstUnit), c.firstRowUnit);
        EXPECT_EQ(Selected(view().outputFirstUnit), c.firstRowUnit);
        EXPECT_EQ(view().inputAmountEdit.Enabled(), c.amountsEnabled);
        EXPECT_EQ(view().outputAmountEdit.Enabled(), c.amountsEnabled);
        EXPECT_EQ(view().showAllResultsEnabled, c.showAllResults);
        EXPECT_EQ(view().inputValue, 1.0);
        // Both sides start on the default unit with value 1, so the output is 1 as well.
        EXPECT_EQ(view().outputValue, 1.0) << "one default unit in the default unit";
        EXPECT_EQ(view().infoText, c.info);
        EXPECT_EQ(model.Focused(), FocusedField::Category);
        EXPECT_EQ(view().definitionLabel, c.category);
        EXPECT_TRUE(view().resultsChanged);
    }
    // A compound category of combined units only has nothing to list.
    ChooseCategory("Graded");
    // Graded's only unit is combined, so the show-all-results button stays off.
    EXPECT_FALSE(view().showAllResultsEnabled);
}

TEST_F(MainWindowModelTest, AUnitChoiceRefillsItsSidesPrefixesAndRows) {
    // side picks which side's unit is changed; refresh is the expected resultsChanged after the
    // pick.
    struct Case {
        const char* category;
        ConversionSide side;
        const char* unit;
        Names prefixes;  // of the side, enabled exactly when not empty
        Names firstRow;  // of the side
        bool refresh;
        FocusedField focused;
    };
    const Case cases[] = {
        {"Length", ConversionSide::Input, "inch", {}, {}, true, FocusedField::InputUnit},
        {"Length",
         ConversionSide::Output,
         "metre",
         {"plain", "kilo", "milli"},
         {},
         false,
         FocusedField::OutputUnit},
        {"Speed", ConversionSide::Input, "knot", {}, {}, true, FocusedField::InputUnit},
        {"Speed",
         ConversionSide::Output,
         "length per time",
         {},
         {"metre", "inch"},
         false,
         FocusedField::OutputUnit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.unit);
        ChooseCategory(c.category);
        const bool input = c.side == ConversionSide::Input;
        const SelectorState& prefixes = input ? view().inputPrefix : view().outputPrefix;
        const SelectorState& firstRow = input ? view().inputFirstUnit : view().outputFirstUnit;
        // Marking the picture as shown clears its change marks, so resultsChanged afterwards
        // reflects only this pick. Input picks expect true and output picks expect false.
        model.PictureShown();
        Pick(input ? MainControl::InputUnit : MainControl::OutputUnit, c.unit);
        EXPECT_EQ(prefixes.Items(), c.prefixes);
        EXPECT_EQ(prefixes.Enabled(), !c.prefixes.empty());
        EXPECT_EQ(firstRow.Items(), c.firstRow);
        EXPECT_EQ(view().resultsChanged, c.refresh);
        EXPECT_EQ(model.Focused(), c.focused);
        EXPECT_EQ(view().definitionLabel, c.unit);
    }
}

TEST_F(MainWindowModelTest, TheFocusLeavingForAConversionsMessageStartsNoSecondOne) {
    // The first message box takes the focus from a value field, and Enter
    // may reach the window: neither converts again while the first runs.
    int focusMoves = 0;
    // Acts once, inside the first message box: the value field loses focus and Enter arrives, as
    // the window would deliver them. Later message boxes do nothing, so a second conversion would
    // show up as extra messages.
    auto moveTheFocusOnce = [&] {
        if (focusMoves++ > 0) return;
        model.ValueLeft();
        model.EnterPressed(std::nullopt, "");
    };
    // Picks lost on the input side of Broken and counts the messages shown. The hook is set only
    // while that pick runs.
    auto messagesOfPickingLost = [&](bool focusMoves) {
        ChooseCategory("Broken");
        host.events.clear();
        if (focusMoves) host.whileMessageShows = moveTheFocusOnce;
        Pick(MainControl::InputUnit, "lost");
        host.whileMessageShows = nullptr;
        return std::count_if(host.events.begin(), host.events.end(),
                             [](const std::string& e) { return e.rfind("message: ", 0) == 0; });
    };
    const auto alone = messagesOfPickingLost(false);
    ASSERT_GT(alone, 0);
    // Equal counts show that neither the focus loss nor Enter started another conversion while the
    // first was reporting.
    EXPECT_EQ(messagesOfPickingLost(true), alone);
    EXPECT_GT(focusMoves, 0);
    // The guard is down again: the next focus loss reads and converts.
    const int reads = host.reads;
    // Outside a message, leaving the value field reads the typed values once.
    model.ValueLeft();
    EXPECT_EQ(host.reads, reads + 1);
}

TEST_F(MainWindowModelTest, AUnitChoiceConvertsAndShowsTheUnit) {
    ChooseCategory("Length");
    host.events.clear();
    model.PictureShown();
    Pick(MainControl::OutputUnit, "inch");
    // 1 metre in inch: 1 / 0.0254 = 39.3700787401575.
    EXPECT_NEAR(view().outputValue, 39.3700787401575, 1e-12);
    EXPECT_TRUE(view().outputPrefix.Items().empty());
    EXPECT_FALSE(view().outputPrefix.Enabled());
    EXPECT_EQ(model.Focused(), FocusedField::OutputUnit);
    EXPECT_EQ(view().definitionLabel, "inch");
    EXPECT_EQ(view().definitionText, " ") << "no definition: one blank";
    EXPECT_TRUE(host.events.empty());
    EXPECT_FALSE(view().resultsChanged) << "no refresh for the output side";

    Pick(MainControl::InputPrefix, "kilo");
    // A kilo metre in inch: 1000 / 0.0254 = 39370.0787401575. The tolerance is wider for the
    // larger value.
    EXPECT_NEAR(view().outputValue, 39370.0787401575, 1e-9);
    // A variant's label is the variant name, then the unit name.
    EXPECT_EQ(view().definitionLabel, "kilo metre");
    EXPECT_EQ(view().definitionText, "A thousand metres.");
    EXPECT_TRUE(view().resultsChanged);
}

// The engine says so while the walk runs, as the program always did: the
// output still holds the earlier result, and the failed walk's value follows.
TEST_F(MainWindowModelTest, AWalkThatFailsIsReportedBeforeItsValueIsWritten) {
    // Sets up base → base with input 3, so the output holds 3 before the failing pick.
    ChooseCategory("Broken");
    Pick(MainControl::OutputUnit, "base");
    TypeInput(3);
    Pick(MainControl::InputUnit, "base");
    ASSERT_EQ(view().outputValue, 3);
    host.events.clear();
    host.outputWhenTold.clear();
    Pick(MainControl::InputUnit, "lost");
    EXPECT_EQ(host.events, std::vector<std::string>{"message: " + std::string(kWalkFailedMessage)});
    EXPECT_TRUE(view().resultsChanged);
    // The message box came up while the output still held the earlier 3; the failed walk's value
    // was written only afterwards.
    EXPECT_EQ(host.outputWhenTold, std::vector<double>{3});
    EXPECT_EQ(view().outputValue, 1) << "the failed side stands as 1";
}

TEST_F(MainWindowModelTest, APlainUnitInACompoundCategoryEmptiesItsRows) {
    ChooseCategory("Speed");
    // A plain unit on a compound side disables that side's rows and amount, but leaves the other
    // side untouched.
    Pick(MainControl::InputUnit, "knot");
    EXPECT_TRUE(view().inputFirstUnit.Items().empty());
    EXPECT_FALSE(view().inputFirstUnit.Enabled());
    EXPECT_FALSE(view().inputSecondUnit.Enabled());
    EXPECT_FALSE(view().inputAmountEdit.Enabled());
    EXPECT_TRUE(view().outputAmountEdit.Enabled()) << "the output unit is still combined";
    EXPECT_EQ(Selected(view().outputFirstUnit), "metre");
}

TEST_F(MainWindowModelTest, ComponentChoicesRefillOnlyTheirOwnPrefixes) {
    ChooseCategory("Speed");
    struct Case {
        ComponentRow row;
        const char* unit;
        bool prefixEnabled;
    };
    // A second-row unit without variants leaves its prefixes empty and
    // disabled; a first-row one leaves them empty but as enabled as they were.
    for (const Case& c :
         {Case{ComponentRow::First, "inch", true}, Case{ComponentRow::Second, "minute", false}}) {
        // The two cases run in order on the input side. After them, the input is inch per minute
        // against the output's default metre per second.
        const bool first = c.row == ComponentRow::First;
        const SelectorState& prefixes = first ? view().inputFirstPrefix : view().inputSecondPrefix;
        Pick(first ? MainControl::InputFirstUnit : MainControl::InputSecondUnit, c.unit);
        EXPECT_TRUE(prefixes.Items().empty()) << c.unit;
        EXPECT_EQ(prefixes.Enabled(), c.prefixEnabled) << c.unit;
        EXPECT_EQ(view().definitionLabel, c.unit);
    }
    EXPECT_EQ(Selected(view().outputFirstUnit), "metre") << "the other side keeps its rows";
    // 1 inch per minute in metres per second.
    EXPECT_NEAR(view().outputValue, 0.0254 / 60, 1e-15);
}

TEST_F(MainWindowModelTest, ANameTypedIntoAComponentBoxChoosesItsEntryOrIsPutBack) {
    ChooseCategory("Speed");
    // Types 90 and leaves the field. With both sides at metre/plain per second the output is also
    // 90.
    TypeInput(90);
    model.ValueLeft();
    ASSERT_EQ(view().outputValue, 90);
    struct Case {
        ComponentRow row;
        bool prefix;
        const char* typed;
        const char* unit;       // the row's unit afterwards
        const char* prefixNow;  // and its prefix
        double output;
    };
    // Expected outputs, with the output fixed at metre per second: 90 inch/s = 90 × 0.0254; metre
    // again gives 90; kilo gives 90000; minute in the second row gives 90000 / 60 = 1500. The
    // cases depend on each other's order.
    const Case cases[] = {
        // Exact, then the one entry it begins ignoring case.
        {ComponentRow::First, false, "inch", "inch", "", 90 * 0.0254},
        {ComponentRow::First, false, " METRE ", "metre", "plain", 90},
        {ComponentRow::First, true, "KI", "metre", "kilo", 90000},
        {ComponentRow::Second, false, "min", "minute", "", 1500},
        // Names nothing, or could be either: the entry in use stays.
        {ComponentRow::Second, false, "hour", "minute", "", 1500},
        {ComponentRow::First, true, "", "metre", "kilo", 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const bool first = c.row == ComponentRow::First;
        const SelectorState& units = first ? view().inputFirstUnit : view().inputSecondUnit;
        const SelectorState& prefixes = first ? view().inputFirstPrefix : view().inputSecondPrefix;
        const MainControl box =
            first ? (c.prefix ? MainControl::InputFirstPrefix : MainControl::InputFirstUnit)
                  : (c.prefix ? MainControl::InputSecondPrefix : MainControl::InputSecondUnit);
        // Clears the change marks, so the Pending check below sees only what ComponentBoxLeft
        // wrote.
        model.PictureShown();
        model.ComponentBoxLeft(box, c.typed);
        EXPECT_EQ(Selected(units), c.unit);
        EXPECT_EQ(Selected(prefixes), c.prefixNow);
        EXPECT_NEAR(view().outputValue, c.output, 1e-9);
        // The box is written again, whether to the new entry or the old one.
        EXPECT_TRUE((c.prefix ? prefixes : units).Pending().selection);
    }
    // The label still names minute after the last two cases put entries back rather than choosing
    // new ones.
    EXPECT_EQ(view().definitionLabel, "minute");
}

// Expected rows and amounts on each side after picking the named variant of the combined graded
// unit on the input side.
TEST_F(MainWindowModelTest, AVariantOfACombinedUnitDecidesItsRowsAndAmounts) {
    struct Case {
        const char* variant;
        Names firstRowUnits;
        bool rowsEnabled;
        bool inputAmount;
        bool outputAmount;
    };
    const Case cases[] = {
        {"fine", {"metre", "inch"}, true, true, true},
        // No components: the side's rows empty and disabled, its amount off;
        // the other side's amount follows its own unit.
        {"flat", {}, false, false, true},
        // A component category that is not there: the rows stay as they were.
        {"lost", {"metre", "inch"}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        // Each case chooses Graded afresh, so the input starts again on the default fine variant
        // with its rows.
        ChooseCategory("Graded");
        ASSERT_EQ(view().inputPrefix.SelectedText(), "fine");
        Pick(MainControl::InputPrefix, c.variant);
        EXPECT_EQ(view().inputFirstUnit.Items(), c.firstRowUnits);
        EXPECT_EQ(view().inputFirstUnit.Enabled(), c.rowsEnabled);
        EXPECT_EQ(view().inputSecondUnit.Enabled(), c.rowsEnabled);
        EXPECT_EQ(view().inputAmountEdit.Enabled(), c.inputAmount);
        EXPECT_EQ(view().outputAmountEdit.Enabled(), c.outputAmount);
        EXPECT_EQ(view().outputFirstUnit.SelectedText(), "metre") << "the output keeps its rows";
        // The label names the variant, then the unit, as for any variant.
        EXPECT_EQ(view().definitionLabel, std::string(c.variant) + " graded");
    }
}

TEST_F(MainWindowModelTest, FocusRecordsTheFieldAndTheSearchTarget) {
    ChooseCategory("Length");
    model.ControlFocused(MainControl::OutputUnit);
    // Focusing the output unit makes the output pair the search target.
    EXPECT_EQ(model.Target(), SearchTarget::OutputPair);
    model.ControlFocused(MainControl::InputPrefix);
    EXPECT_EQ(model.Focused(), FocusedField::InputVariant);
    EXPECT_EQ(model.Target(), SearchTarget::None) << "the input prefix takes no search";
    EXPECT_EQ(view().definitionLabel, "plain metre");
    EXPECT_EQ(view().definitionText, " ");
    model.ControlFocused(MainControl::InputUnit);
    model.ControlFocused(MainControl::Category);
    EXPECT_EQ(model.Focused(), FocusedField::Category);
    EXPECT_EQ(view().definitionText, "How far.");
    EXPECT_EQ(model.Target(), SearchTarget::InputPair) << "only a selector focus changes it";

    // The input amount edit stands for its row's unit.
    ChooseCategory("Speed");
    // Focusing the input amount edit counts as focusing the second-row unit it belongs to: the
    // field, search target and label all follow that row.
    model.ControlFocused(MainControl::InputAmount);
    EXPECT_EQ(model.Focused(), FocusedField::InputSecondUnit);
    EXPECT_EQ(model.Target(), SearchTarget::InputSecondPart);
    EXPECT_EQ(view().definitionLabel, "second");
}

// Picks the expected default unit for two extra categories added on top of the fixture.
TEST_F(MainWindowModelTest, UnitListsSelectTheLastDefaultOrElseTheFirst) {
    CategoryNode& twice = AddCategory(db, "Twice");
    AddUnit(db, twice, "a");
    // Both b and d are flagged as default; the list selects d, the last flagged one.
    Default(AddUnit(db, twice, "b"));
    AddUnit(db, twice, "c");
    Default(AddUnit(db, twice, "d"));
    CategoryNode& none = AddCategory(db, "None flagged");
    AddUnit(db, none, "x");
    AddUnit(db, none, "y");
    // The new categories appear only after a reload rebuilds the category list.
    model.ReloadMainWindow();
    for (auto [category, unit] : {std::pair{"Twice", "d"}, std::pair{"None flagged", "x"}}) {
        SCOPED_TRACE(category);
        ChooseCategory(category);
        EXPECT_EQ(Selected(view().inputUnit), unit);
        EXPECT_EQ(Selected(view().outputUnit), unit);
        EXPECT_TRUE(view().inputUnit.Enabled());
    }
}

TEST_F(MainWindowModelTest, AResultThatIsNotANumberShowsEmptyAndIsSaidOnce) {
    ChooseCategory("Length");
    // 1e308 kilo metres is 1e308 × 1000 metres, outside the double range. The expected output is
    // NaN, with exactly one message.
    TypeInput(1e308);
    host.events.clear();
    host.outputWhenTold.clear();
    Pick(MainControl::InputPrefix, "kilo");
    EXPECT_TRUE(std::isnan(view().outputValue));
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0], "message: " + std::string(kValueNotANumberMessage));
    ASSERT_EQ(host.outputWhenTold.size(), 1u);
    EXPECT_TRUE(std::isnan(host.outputWhenTold[0])) << "told with the output already empty";
    // With no number in the output, copying the result yields an empty string.
    EXPECT_EQ(model.CopyResultPressed(std::nullopt, ""), "") << "nothing to copy";
}

// A temperature unit whose relations reach none of the scales: the engine says
// so once (the failed walk) and the output is empty, with no second message.
TEST_F(MainWindowModelTest, ATemperatureUnitThatReachesNoScaleShowsNoNumber) {
    // The literal is split so the hex escape stops after two digits; otherwise the following C
    // would be read as another hex digit.
    const std::string celsius =
        "Celsius(\xB0"
        "C)";
    CategoryNode& temperature = AddCategory(db, "Temperature");
    // The factors alone would make 0 Celsius 0 mK. The expected 273150 shows that the engine
    // handles these names as temperature scales rather than plain factors.
    Relate(Default(AddUnit(db, temperature, celsius)), 1, celsius);
    Relate(AddUnit(db, temperature, "kelvin (K)"), 1, celsius);
    Relate(AddUnit(db, temperature, "millikelvin (mK)"), 0.001, "kelvin (K)");
    Relate(AddUnit(db, temperature, "lost degree"), 1, "Nowhere");
    model.ReloadMainWindow();
    ChooseCategory("Temperature");
    TypeInput(0);
    Pick(MainControl::OutputUnit, "millikelvin (mK)");
    EXPECT_EQ(FormatValue(view().outputValue), "273150");

    host.events.clear();
    Pick(MainControl::OutputUnit, "lost degree");
    EXPECT_TRUE(std::isnan(view().outputValue));
    int messages = 0;
    for (const std::string& event : host.events) {
        if (event.rfind("message: ", 0) == 0) {
            ++messages;
            EXPECT_EQ(event, "message: " + std::string(kWalkFailedMessage));
        }
    }
    // Only the failed-walk message is shown, never a second not-a-number message for the same
    // result.
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(model.CopyResultPressed(std::nullopt, ""), "");
}

// The selections of both sides in one line: "unit/prefix" for a side, then
// the rows "unit/prefix + unit/prefix" in a compound category.
std::string Side(const SelectorState& unit, const SelectorState& prefix) {
    // A side reads "unit" or "unit/prefix" when a prefix is selected.
    std::string text = unit.SelectedText();
    if (!prefix.SelectedText().empty()) text += "/" + prefix.SelectedText();
    return text;
}

// The component rows are added only when the input side's first row has entries, which in the
// fixture means a compound category.
std::string Sides(const MainWindowView& v) {
    std::string text =
        Side(v.inputUnit, v.inputPrefix) + " -> " + Side(v.outputUnit, v.outputPrefix);
    if (!v.inputFirstUnit.Items().empty()) {
        text += " | " + Side(v.inputFirstUnit, v.inputFirstPrefix) + " + " +
                Side(v.inputSecondUnit, v.inputSecondPrefix) + " -> " +
                Side(v.outputFirstUnit, v.outputFirstPrefix) + " + " +
                Side(v.outputSecondUnit, v.outputSecondPrefix);
    }
    return text;
}

// Each case sets up both sides, swaps, and checks the sides, the new input and the freshly
// converted output.
TEST_F(MainWindowModelTest, SwapExchangesTheSidesAndTheirRowsAndConvertsTheShownResult) {
    struct Case {
        const char* name;
        void (*choose)(MainWindowModelTest&);
        std::string before;
        std::string after;
        // The new input is the output shown before the swap. For example, 1 kilo metre gives
        // 39370.0787401575 inch, which becomes the input.
        double inputAfter;   // the output as shown before
        double outputAfter;  // converted afresh
    };
    const Case cases[] = {
        {"simple: kilo metre to inch",
         [](MainWindowModelTest& t) {
             t.ChooseCategory("Length");
             t.Pick(MainControl::InputPrefix, "kilo");
             t.Pick(MainControl::OutputUnit, "inch");
         },
         "metre/kilo -> inch", "inch -> metre/kilo", 39370.0787401575,
         39370.0787401575 * 0.0254 / 1000},
        {"compound: component rows exchanged",
         [](MainWindowModelTest& t) {
             t.ChooseCategory("Speed");
             t.Pick(MainControl::InputFirstPrefix, "kilo");
             t.Pick(MainControl::OutputFirstUnit, "inch");
             t.Pick(MainControl::OutputSecondUnit, "minute");
         },
         "length per time -> length per time | metre/kilo + second -> inch + minute",
         "length per time -> length per time | inch + minute -> metre/kilo + second",
         // 1 km/s in inches per minute, and back.
         1000 / 0.0254 * 60, 1000 / 0.0254 * 60 * 0.0254 / 60 / 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.choose(*this);
        ASSERT_EQ(Sides(view()), c.before);
        model.SwapPressed(std::nullopt, "");
        EXPECT_EQ(Sides(view()), c.after);
        // The tolerances scale with the expected values, because those range from about 1 to over
        // two million.
        EXPECT_NEAR(view().inputValue, c.inputAfter, c.inputAfter * 1e-13);
        EXPECT_NEAR(view().outputValue, c.outputAfter, c.outputAfter * 1e-12);
    }
}

// With no category chosen the swap changes nothing and shows no message.
TEST_F(MainWindowModelTest, SwapWithoutACategoryOrAResultDoesNothing) {
    model.SwapPressed(std::nullopt, "");
    EXPECT_EQ(view().category.Selection(), -1);
    EXPECT_TRUE(host.events.empty());

    // An output field the user emptied reads as no number.
    ChooseCategory("Length");
    // A NaN output stands for an output field left empty by the user.
    host.typed = TypedValues{2, std::nan(""), 1, 1};
    host.events.clear();
    model.PictureShown();
    model.SwapPressed(std::nullopt, "");
    EXPECT_TRUE(host.events.empty());
    EXPECT_FALSE(view().resultsChanged);
    EXPECT_EQ(view().inputValue, 2.0);
    EXPECT_EQ(Selected(view().inputPrefix), "plain");
}

TEST_F(MainWindowModelTest, ResultTextNamesThePrefixOrElseTheUnit) {
    ChooseCategory("Length");
    // The result names the prefix when one is selected ("plain"); otherwise it names the unit
    // ("inch").
    EXPECT_EQ(model.CopyResultPressed(std::nullopt, ""), "1 plain");
    Pick(MainControl::OutputUnit, "inch");
    EXPECT_EQ(model.CopyResultPressed(std::nullopt, ""), "39.3700787401575 inch");

    // A combined output unit: the value per the output rows' units and amount.
    ChooseCategory("Speed");
    // A combined output is written as first row, "per", the output amount and the second row.
    EXPECT_EQ(model.CopyResultPressed(std::nullopt, ""), "1 plain per 1 second");
    Pick(MainControl::OutputFirstPrefix, "kilo");
    host.typed = TypedValues{view().inputValue, view().outputValue, view().inputAmount, 60.0};
    model.EnterPressed(std::nullopt, "");
    // With kilo in the output's first row and output amount 60: 1 m/s = 0.001 km/s, × 60 = 0.06 km
    // per 60 s.
    EXPECT_EQ(model.CopyResultPressed(std::nullopt, ""), "0.06 kilo per 60 second");
    Pick(MainControl::OutputUnit, "knot");
    // 1 length per time into knot: 1 / 0.514444 = 1.94384617178935.
    EXPECT_EQ(model.CopyResultPressed(std::nullopt, ""), "1.94384617178935 knot");
}

TEST_F(MainWindowModelTest, ASearchInAComponentRowLooksInItsCategoryAndKeepsTheCategory) {
    ChooseCategory("Speed");
    struct Case {
        MainControl focus;
        SearchTarget target;
        int32_t scope;
    };
    // scope is the position of the row's category in the category list: Length is 0 and Time is 1.
    // -1 means no limit, which is what pairs and None get.
    const Case cases[] = {
        {MainControl::InputFirstUnit, SearchTarget::InputFirstPart, 0},
        {MainControl::OutputSecondUnit, SearchTarget::OutputSecondPart, 1},
        {MainControl::OutputUnit, SearchTarget::OutputPair, -1},
        {MainControl::InputPrefix, SearchTarget::None, -1},
    };
    for (const Case& c : cases) {
        model.ControlFocused(c.focus);
        const SearchPlan plan = model.PlanSearch();
        EXPECT_EQ(plan.target, c.target);
        EXPECT_EQ(plan.scope, c.scope);
    }

    // A row's choice goes into the row; the category and the other rows stay,
    // and what was typed is read first.
    model.ControlFocused(MainControl::InputSecondUnit);
    const int readsBefore = host.reads;
    // The choice is read as category, unit, variant, with -1 for no variant. Here it is Time (1),
    // minute (1), no variant, and it lands in the input second row only.
    model.SearchEnded(true, {1, 1, -1}, model.PlanSearch());
    EXPECT_EQ(host.reads, readsBefore + 1);
    EXPECT_EQ(Sides(view()),
              "length per time -> length per time | metre/plain + minute -> metre/plain + second");

    // A plain unit has no rows to narrow to: the search goes to its side's pair.
    Pick(MainControl::InputUnit, "knot");
    model.ControlFocused(MainControl::InputFirstUnit);
    EXPECT_EQ(model.PlanSearch().target, SearchTarget::InputPair);
    EXPECT_EQ(model.PlanSearch().scope, -1);
}

TEST_F(MainWindowModelTest, ASearchChoiceForAPairChoosesItsCategoryAndKeepsTheOtherSide) {
    ChooseCategory("Length");
    Pick(MainControl::OutputUnit, "inch");
    struct Case {
        MainControl focus;
        SearchChoice choice;
        std::string sides;
    };
    // Each choice is category position, unit position, variant position. In the first case, 0, 0,
    // 1 is Length, metre, kilo. The cases run in order on the same window.
    const Case cases[] = {
        // The output unit stays where it stood.
        {MainControl::InputUnit, {0, 0, 1}, "metre/kilo -> inch"},
        // The category is chosen again: the input side has its defaults.
        {MainControl::OutputUnit, {0, 0, 2}, "metre/plain -> metre/milli"},
        // Another category: the output takes the position it had there.
        {MainControl::InputUnit, {1, 1, -1}, "minute -> second"},
    };
    for (const Case& c : cases) {
        model.ControlFocused(c.focus);
        const int readsBefore = host.reads;
        model.SearchEnded(true, c.choice, model.PlanSearch());
        // Choosing a category sets the value fields itself, so no typed values are read.
        EXPECT_EQ(host.reads, readsBefore) << "a category choice sets the values";
        EXPECT_EQ(Sides(view()), c.sides);
    }
    // A search that ended without a hit taken (Enter in its field) applies nothing.
    model.SearchEnded(false, {0, 1, -1}, model.PlanSearch());
    EXPECT_EQ(Sides(view()), "minute -> second");
    // Without a search target yet, the choice goes to the input pair, and the
    // window keeps that target.
    MainWindowModel fresh(db, host);
    fresh.ReloadMainWindow();
    fresh.SearchEnded(true, {0, 1, -1}, fresh.PlanSearch());
    EXPECT_EQ(fresh.Target(), SearchTarget::InputPair);
    EXPECT_EQ(Side(fresh.Picture().inputUnit, fresh.Picture().inputPrefix), "inch");
}

TEST_F(MainWindowModelTest, OnlyWhatARuleSetIsMarkedForTheWindow) {
    ChooseCategory("Length");
    model.PictureShown();
    Pick(MainControl::OutputPrefix, "kilo");
    // The user's own pick is already visible in the control, so the model marks nothing for the
    // window to redraw.
    const SelectorState::Changes picked = view().outputPrefix.Pending();
    EXPECT_FALSE(picked.items || picked.selection || picked.enabled) << "a pick is already shown";
    model.PictureShown();

    Pick(MainControl::InputPrefix, "milli");

    const SelectorState::Changes units = view().inputUnit.Pending();
    EXPECT_FALSE(units.items || units.selection || units.enabled);
    // A prefix pick leaves the unit list, the category list and the amount edit unmarked.
    EXPECT_FALSE(view().category.Pending().items);
    EXPECT_FALSE(view().inputAmountEdit.Changed());

    Pick(MainControl::InputUnit, "inch");
    const SelectorState::Changes prefixes = view().inputPrefix.Pending();
    // Inch has no variants: the input prefix list is emptied and disabled, and both of those
    // changes are marked.
    EXPECT_TRUE(prefixes.items && prefixes.enabled) << "emptied and disabled";
    EXPECT_FALSE(view().inputPrefix.Enabled());
}
}  // namespace

namespace {

// Two categories of 50,000 entries make 2.5 billion combined units: more
// than a 32-bit count holds, which used to print a negative count.
TEST(CategoryInfo, CountsBeyondTwoBillionAreShownWhole) {
    // 50000 variants in each of two categories give 50000 × 50000 = 2500000000 combined units.
    // That is above 2147483647, the largest signed 32-bit value.
    UnitDatabase db;
    for (const char* name : {"Wide", "Tall"}) {
        CategoryNode& category = AddCategory(db, name);
        UnitNode& unit = AddUnit(db, category, "many");
        for (int i = 0; i < 50000; ++i) {
            // The variants are pushed directly with only an id set, which is enough for the
            // counts.
            unit.variants.push_back(std::make_unique<VariantNode>());
            unit.variants.back()->id = i;
        }
    }
    CategoryNode& area = AddCategory(db, "Area");
    area.isBasic = 0;
    UnitNode& combined = AddUnit(db, area, "wide by tall");
    combined.isPlain = 0;
    combined.firstCategoryName = "Wide";
    combined.secondCategoryName = "Tall";

    EXPECT_EQ(CategoryInfoText(db, area),
              "Info: 1 main units, 0 variants and 2500000000 combined units in wide by tall unit, "
              "a total of 2500000000 units in Area category. ");
    // A plain category with one unit lists its variants as entries: 50000.
    EXPECT_EQ(
        CategoryInfoText(db, *db.categories[0]),
        "Info: 1 main units with 50000 variants, a total of 50000 entries in Wide category. ");
}

}  // namespace

namespace {

TEST_F(MainWindowModelTest, TheResultsListTakesTheInputAsTypedWhenItIsANumber) {
    ChooseCategory("Length");
    struct Case {
        const char* typed;
        double input;
    };
    // What does not parse is the main window's to ask for: the list uses the
    // value last read.
    for (const Case& c : {Case{"2.5", 2.5}, Case{"3*4", 12}, Case{"12abc", 1}, Case{"", 1}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(model.ResultsInput(c.typed, "1", NumberSeparators{}).inputValue, c.input);
    }
    // ResultsInput works only on the text it is given; it never reads the typed values from the
    // host.
    EXPECT_EQ(host.reads, 0) << "nothing read, nothing asked";
}

}  // namespace

namespace {

TEST_F(MainWindowModelTest, TheStatusLineNamesTheFileInUse) {
    struct Case {
        std::optional<std::string> path;
        const char* status;
    };
    // The first path is shown as given. The second path and no path at all both show the same
    // Original status.
    const Case cases[] = {
        {"C:\\units\\mine.qvx", "Database: C:\\units\\mine.qvx"},
        {"C:\\Program\\data.qvx", "Database: Original( data.qvx)"},
        {std::nullopt, "Database: Original( data.qvx)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ChooseCategory("Length");
        db.currentPath = c.path;
        model.DatabaseOpened();
        // The status text is wide; it is converted to Windows-1252 to compare with the narrow
        // expectations.
        EXPECT_EQ(quillon::Windows1252FromWide(view().statusText), c.status);
        EXPECT_EQ(view().category.Selection(), -1) << "shown from the start";
    }
    // A new empty file: every list empty, the status line naming it.
    db.currentPath = "D:\\new.qvx";
    // After the emptied database is shown, every list is empty and the status line names the new
    // path.
    model.DatabaseEmptied();
    EXPECT_EQ(view().statusText, L"Database: D:\\new.qvx");
    EXPECT_TRUE(view().category.Items().empty());
}

}  // namespace
