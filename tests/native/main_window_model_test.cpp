// The main window's rules on their picture of the controls: each handler
// with a table of cases over one small database.

#include "mainwindow/main_window_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "convert/non_finite_values.h"
#include "convert/number_text.h"
#include "tests/native/store_test_support.h"

namespace {

using store_test::AddCategory;
using store_test::AddUnit;
using store_test::AddVariant;
using Names = std::vector<std::string>;

UnitNode& Default(UnitNode& unit) {
    unit.isDefault = 1;
    return unit;
}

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
    CategoryNode& length = AddCategory(db, "Length");
    length.definition = CopyDefinition("How far.");
    UnitNode& metre = Default(AddUnit(db, length, "metre"));
    VariantNode& plain = AddVariant(db, metre, "plain");
    plain.isDefault = 1;
    Relate(plain, 1, "metre", "plain");
    Relate(AddVariant(db, metre, "kilo"), 1000, "metre", "plain").definition =
        CopyDefinition("A thousand metres.");
    Relate(AddVariant(db, metre, "milli"), 0.001, "metre", "plain");
    Relate(AddUnit(db, length, "inch"), 0.0254, "metre", "plain");

    CategoryNode& time = AddCategory(db, "Time");
    Relate(Default(AddUnit(db, time, "second")), 1, "second");
    Relate(AddUnit(db, time, "minute"), 60, "second");

    CategoryNode& speed = AddCategory(db, "Speed");
    speed.isBasic = 0;
    UnitNode& combined = Default(AddUnit(db, speed, "length per time"));
    combined.isPlain = 0;
    combined.firstCategoryName = "Length";
    combined.secondCategoryName = "Time";
    Relate(AddUnit(db, speed, "knot"), 0.514444, "length per time");

    CategoryNode& broken = AddCategory(db, "Broken");
    Relate(Default(AddUnit(db, broken, "base")), 1, "base");
    Relate(AddUnit(db, broken, "lost"), 2, "Nowhere");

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
    for (const Grade& grade : {Grade{"fine", "Length", "Time"}, Grade{"flat", "", ""},
                               Grade{"lost", "Nowhere", "Time"}}) {
        VariantNode& variant = AddVariant(db, unit, grade.name);
        variant.isPlain = 0;
        variant.firstCategoryName = grade.first;
        variant.secondCategoryName = grade.second;
    }
    unit.variants.front()->isDefault = 1;
}

class RecordingHost : public MainWindowHost {
   public:
    void ShowMessage(const std::string& text, const std::string&) override {
        events.push_back("message: " + text);
        if (whileMessageShows) whileMessageShows();
    }
    void ShowPicture() override {
        events.push_back("values: " + std::to_string(view->outputValue));
    }
    void RefreshResults() override { events.push_back("refresh"); }
    std::vector<std::string> events;
    const MainWindowView* view = nullptr;
    // What the window does while a message box is up (its focus moves).
    std::function<void()> whileMessageShows;
};

class MainWindowModelTest : public testing::Test {
   public:
    MainWindowModelTest() : model(db, host) {
        host.view = &model.View();
        BuildFixture(db);
        model.ReloadMainWindow();
    }
    MainWindowView& view() { return model.View(); }
    void ChooseCategory(const std::string& name) {
        const Names& items = view().category.Items();
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] == name) view().category.Select(static_cast<int>(i));
        }
        model.CategoryChosen();
    }
    // The user picks the entry name in list; then the handler runs.
    template <typename Handler>
    void Pick(SelectorState& list, const std::string& name, Handler handler) {
        list.Picked(Position(list, name));
        ASSERT_GE(list.Selection(), 0) << name;
        handler();
    }
    static int Position(const SelectorState& list, const std::string& name) {
        for (size_t i = 0; i < list.Items().size(); ++i) {
            if (list.Items()[i] == name) return static_cast<int>(i);
        }
        return -1;
    }
    static std::string Selected(const SelectorState& list) {
        return list.Selection() >= 0 ? list.Items()[static_cast<size_t>(list.Selection())] : "";
    }

    UnitDatabase db;
    RecordingHost host;
    MainWindowModel model;
};

TEST_F(MainWindowModelTest, ReloadEmptiesTheListsAndSetsTheValues) {
    EXPECT_EQ(view().category.Items(),
              (Names{"Length", "Time", "Speed", "Broken", "Empty", "Graded"}));
    EXPECT_EQ(view().category.Selection(), -1);
    for (const SelectorState* list : {&view().inputUnit, &view().inputPrefix,
                                      &view().outputSecondUnit, &view().inputFirstPrefix}) {
        EXPECT_TRUE(list->Items().empty());
        EXPECT_FALSE(list->Enabled());
    }
    EXPECT_EQ(view().infoText, " ");
    EXPECT_EQ(view().inputValue, 1.0);
    EXPECT_EQ(view().inputAmount, 1.0);
    EXPECT_EQ(view().outputAmount, 1.0);
    EXPECT_FALSE(view().inputAmountEdit.Enabled());
}

TEST_F(MainWindowModelTest, AReloadAfterAConversionClearsTheResultAndTheDefinition) {
    const MainWindowView atStart = view();
    ChooseCategory("Length");
    Pick(view().outputUnit, "inch", [&] { model.UnitChosen(ConversionSide::Output); });
    model.FocusArrived(FocusedField::OutputUnit);
    ASSERT_NE(view().outputValue, atStart.outputValue);
    ASSERT_EQ(view().definitionLabel, "inch");

    model.ReloadMainWindow();

    EXPECT_EQ(view().category.Selection(), -1);
    EXPECT_EQ(view().inputValue, atStart.inputValue);
    EXPECT_EQ(view().outputValue, atStart.outputValue);
    EXPECT_EQ(view().definitionLabel, atStart.definitionLabel);
    EXPECT_EQ(view().definitionText, atStart.definitionText);
}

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
        EXPECT_EQ(view().outputValue, 1.0) << "one default unit in the default unit";
        EXPECT_EQ(view().infoText, c.info);
        EXPECT_EQ(model.Focused(), FocusedField::Category);
        EXPECT_EQ(view().definitionLabel, c.category);
        EXPECT_EQ(host.events.back(), "refresh");
    }
    // A compound category of combined units only has nothing to list.
    ChooseCategory("Graded");
    EXPECT_FALSE(view().showAllResultsEnabled);
}

TEST_F(MainWindowModelTest, AUnitChoiceRefillsItsSidesPrefixesAndRows) {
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
        SelectorState& units = input ? view().inputUnit : view().outputUnit;
        const SelectorState& prefixes = input ? view().inputPrefix : view().outputPrefix;
        const SelectorState& firstRow = input ? view().inputFirstUnit : view().outputFirstUnit;
        host.events.clear();
        Pick(units, c.unit, [&] { model.UnitChosen(c.side); });
        EXPECT_EQ(prefixes.Items(), c.prefixes);
        EXPECT_EQ(prefixes.Enabled(), !c.prefixes.empty());
        EXPECT_EQ(firstRow.Items(), c.firstRow);
        EXPECT_EQ(host.events.back() == "refresh", c.refresh);
        EXPECT_EQ(model.Focused(), c.focused);
        EXPECT_EQ(view().definitionLabel, c.unit);
    }
}

TEST_F(MainWindowModelTest, TheFocusLeavingForAConversionsMessageStartsNoSecondOne) {
    // The first message box takes the focus from a value field, and Enter
    // may reach the window: neither converts again while the first runs.
    int focusMoves = 0;
    auto moveTheFocusOnce = [&] {
        if (focusMoves++ > 0) return;
        model.ValueLeft();
        model.ConvertKey();
    };
    auto messagesOfPickingLost = [&](bool focusMoves) {
        ChooseCategory("Broken");
        host.events.clear();
        if (focusMoves) host.whileMessageShows = moveTheFocusOnce;
        Pick(view().inputUnit, "lost", [&] { model.UnitChosen(ConversionSide::Input); });
        host.whileMessageShows = nullptr;
        return std::count_if(host.events.begin(), host.events.end(),
                             [](const std::string& e) { return e.rfind("message: ", 0) == 0; });
    };
    const auto alone = messagesOfPickingLost(false);
    ASSERT_GT(alone, 0);
    EXPECT_EQ(messagesOfPickingLost(true), alone);
    EXPECT_GT(focusMoves, 0);
    EXPECT_FALSE(model.Converting());
}

TEST_F(MainWindowModelTest, AUnitChoiceConvertsAndShowsTheUnit) {
    ChooseCategory("Length");
    view().outputUnit.Select(Position(view().outputUnit, "inch"));
    host.events.clear();
    model.UnitChosen(ConversionSide::Output);
    EXPECT_NEAR(view().outputValue, 39.3700787401575, 1e-12);
    EXPECT_TRUE(view().outputPrefix.Items().empty());
    EXPECT_FALSE(view().outputPrefix.Enabled());
    EXPECT_EQ(model.Focused(), FocusedField::OutputUnit);
    EXPECT_EQ(view().definitionLabel, "inch");
    EXPECT_EQ(view().definitionText, " ") << "no definition: one blank";
    EXPECT_EQ(host.events.size(), 1u) << "no refresh for the output side";

    view().inputPrefix.Select(Position(view().inputPrefix, "kilo"));
    host.events.clear();
    model.VariantChosen(ConversionSide::Input);
    EXPECT_NEAR(view().outputValue, 39370.0787401575, 1e-9);
    EXPECT_EQ(view().definitionLabel, "kilo metre");
    EXPECT_EQ(view().definitionText, "A thousand metres.");
    EXPECT_EQ(host.events.back(), "refresh");
}

TEST_F(MainWindowModelTest, AWalkThatFailsIsReportedAfterTheValuesShow) {
    ChooseCategory("Broken");
    view().inputUnit.Select(Position(view().inputUnit, "lost"));
    host.events.clear();
    model.UnitChosen(ConversionSide::Input);
    ASSERT_GE(host.events.size(), 2u);
    EXPECT_EQ(host.events[0].rfind("message: ", 0), 0u);
}

TEST_F(MainWindowModelTest, APlainUnitInACompoundCategoryEmptiesItsRows) {
    ChooseCategory("Speed");
    view().inputUnit.Select(Position(view().inputUnit, "knot"));
    model.UnitChosen(ConversionSide::Input);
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
        SelectorState& units =
            c.row == ComponentRow::First ? view().inputFirstUnit : view().inputSecondUnit;
        SelectorState& prefixes =
            c.row == ComponentRow::First ? view().inputFirstPrefix : view().inputSecondPrefix;
        units.Select(Position(units, c.unit));
        model.ComponentUnitChosen(ConversionSide::Input, c.row);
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
    view().inputValue = 90;
    model.ConvertCurrentSelection();
    ASSERT_EQ(view().outputValue, 90);
    struct Case {
        ComponentRow row;
        bool prefix;
        const char* typed;
        bool chosen;
        const char* unit;       // the row's unit afterwards
        const char* prefixNow;  // and its prefix
        double output;
    };
    const Case cases[] = {
        // Exact, then the one entry it begins ignoring case.
        {ComponentRow::First, false, "inch", true, "inch", "", 90 * 0.0254},
        {ComponentRow::First, false, " METRE ", true, "metre", "plain", 90},
        {ComponentRow::First, true, "KI", true, "metre", "kilo", 90000},
        {ComponentRow::Second, false, "min", true, "minute", "", 1500},
        // Names nothing, or could be either: the entry in use stays.
        {ComponentRow::Second, false, "hour", false, "minute", "", 1500},
        {ComponentRow::First, true, "", false, "metre", "kilo", 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SelectorState& units =
            c.row == ComponentRow::First ? view().inputFirstUnit : view().inputSecondUnit;
        SelectorState& prefixes =
            c.row == ComponentRow::First ? view().inputFirstPrefix : view().inputSecondPrefix;
        units.TakeChanges();
        prefixes.TakeChanges();
        EXPECT_EQ(model.ComponentNameTyped(ConversionSide::Input, c.row, c.prefix, c.typed),
                  c.chosen);
        EXPECT_EQ(Selected(units), c.unit);
        EXPECT_EQ(Selected(prefixes), c.prefixNow);
        EXPECT_NEAR(view().outputValue, c.output, 1e-9);
        // The box is written again, whether to the new entry or the old one.
        EXPECT_TRUE((c.prefix ? prefixes : units).TakeChanges().selection);
    }
    EXPECT_EQ(view().definitionLabel, "minute");
}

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
        ChooseCategory("Graded");
        ASSERT_EQ(view().inputPrefix.SelectedText(), "fine");
        Pick(view().inputPrefix, c.variant, [&] { model.VariantChosen(ConversionSide::Input); });
        EXPECT_EQ(view().inputFirstUnit.Items(), c.firstRowUnits);
        EXPECT_EQ(view().inputFirstUnit.Enabled(), c.rowsEnabled);
        EXPECT_EQ(view().inputSecondUnit.Enabled(), c.rowsEnabled);
        EXPECT_EQ(view().inputAmountEdit.Enabled(), c.inputAmount);
        EXPECT_EQ(view().outputAmountEdit.Enabled(), c.outputAmount);
        EXPECT_EQ(view().outputFirstUnit.SelectedText(), "metre") << "the output keeps its rows";
        EXPECT_EQ(view().definitionLabel, std::string(c.variant) + " graded");
    }
}

TEST_F(MainWindowModelTest, FocusRecordsTheFieldAndTheSearchTarget) {
    ChooseCategory("Length");
    model.FocusArrived(FocusedField::InputVariant, SearchTarget::InputPair);
    EXPECT_EQ(model.Target(), SearchTarget::InputPair);
    EXPECT_EQ(view().definitionLabel, "plain metre");
    EXPECT_EQ(view().definitionText, " ");
    model.FocusArrived(FocusedField::Category);
    EXPECT_EQ(view().definitionText, "How far.");
    EXPECT_EQ(model.Target(), SearchTarget::InputPair) << "only a selector focus changes it";
}

TEST_F(MainWindowModelTest, UnitListsSelectTheLastDefaultOrTheFallback) {
    CategoryNode& twice = AddCategory(db, "Twice");
    AddUnit(db, twice, "a");
    Default(AddUnit(db, twice, "b"));
    AddUnit(db, twice, "c");
    Default(AddUnit(db, twice, "d"));
    SelectorState list;
    list.Enable(false);
    EXPECT_EQ(model.LoadUnitList(&twice, list, 0), 3);
    EXPECT_EQ(list.Selection(), 3);
    EXPECT_TRUE(list.Enabled());

    SelectorState empty;
    empty.Enable(false);
    EXPECT_EQ(model.LoadUnitList(FindCategory(db, 4), empty, 0), 0);
    EXPECT_TRUE(empty.Items().empty());
    EXPECT_FALSE(empty.Enabled()) << "an empty category leaves the list as it was";
    EXPECT_EQ(model.LoadUnitList(nullptr, empty, 7), 7);
}

TEST_F(MainWindowModelTest, AResultThatIsNotANumberShowsEmptyAndIsSaidOnce) {
    ChooseCategory("Length");
    view().inputValue = 1e308;
    view().inputPrefix.Select(Position(view().inputPrefix, "kilo"));
    host.events.clear();
    model.VariantChosen(ConversionSide::Input);
    EXPECT_TRUE(std::isnan(view().outputValue));
    ASSERT_GE(host.events.size(), 2u);
    EXPECT_EQ(host.events[host.events.size() - 2],
              "message: " + std::string(kValueNotANumberMessage));
    EXPECT_EQ(model.ResultText(), "") << "nothing to copy";
}

// A temperature unit whose relations reach none of the scales: the engine says
// so once (the failed walk) and the output is empty, with no second message.
TEST_F(MainWindowModelTest, ATemperatureUnitThatReachesNoScaleShowsNoNumber) {
    const std::string celsius =
        "Celsius(\xB0"
        "C)";
    CategoryNode& temperature = AddCategory(db, "Temperature");
    Relate(Default(AddUnit(db, temperature, celsius)), 1, celsius);
    Relate(AddUnit(db, temperature, "kelvin (K)"), 1, celsius);
    Relate(AddUnit(db, temperature, "millikelvin (mK)"), 0.001, "kelvin (K)");
    Relate(AddUnit(db, temperature, "lost degree"), 1, "Nowhere");
    model.ReloadMainWindow();
    ChooseCategory("Temperature");
    view().inputValue = 0;
    Pick(view().outputUnit, "millikelvin (mK)", [&] { model.UnitChosen(ConversionSide::Output); });
    EXPECT_EQ(FormatValue(view().outputValue), "273150");

    host.events.clear();
    Pick(view().outputUnit, "lost degree", [&] { model.UnitChosen(ConversionSide::Output); });
    EXPECT_TRUE(std::isnan(view().outputValue));
    int messages = 0;
    for (const std::string& event : host.events) {
        if (event.rfind("message: ", 0) == 0) {
            ++messages;
            EXPECT_EQ(event, "message: " + std::string(kWalkFailedMessage));
        }
    }
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(model.ResultText(), "");
}

// The selections of both sides in one line: "unit/prefix" for a side, then
// the rows "unit/prefix + unit/prefix" in a compound category.
std::string Side(const SelectorState& unit, const SelectorState& prefix) {
    std::string text = unit.SelectedText();
    if (!prefix.SelectedText().empty()) text += "/" + prefix.SelectedText();
    return text;
}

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

TEST_F(MainWindowModelTest, SwapExchangesTheSidesAndTheirRowsAndConvertsTheShownResult) {
    struct Case {
        const char* name;
        void (*choose)(MainWindowModelTest&);
        std::string before;
        std::string after;
        double inputAfter;   // the output as shown before
        double outputAfter;  // converted afresh
    };
    const Case cases[] = {
        {"simple: kilo metre to inch",
         [](MainWindowModelTest& t) {
             t.ChooseCategory("Length");
             t.Pick(t.view().inputPrefix, "kilo",
                    [&] { t.model.VariantChosen(ConversionSide::Input); });
             t.Pick(t.view().outputUnit, "inch",
                    [&] { t.model.UnitChosen(ConversionSide::Output); });
         },
         "metre/kilo -> inch", "inch -> metre/kilo", 39370.0787401575,
         39370.0787401575 * 0.0254 / 1000},
        {"compound: component rows exchanged",
         [](MainWindowModelTest& t) {
             t.ChooseCategory("Speed");
             t.Pick(t.view().inputFirstPrefix, "kilo", [&] {
                 t.model.ComponentVariantChosen(ConversionSide::Input, ComponentRow::First);
             });
             t.Pick(t.view().outputFirstUnit, "inch", [&] {
                 t.model.ComponentUnitChosen(ConversionSide::Output, ComponentRow::First);
             });
             t.Pick(t.view().outputSecondUnit, "minute", [&] {
                 t.model.ComponentUnitChosen(ConversionSide::Output, ComponentRow::Second);
             });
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
        model.Swap();
        EXPECT_EQ(Sides(view()), c.after);
        EXPECT_NEAR(view().inputValue, c.inputAfter, c.inputAfter * 1e-13);
        EXPECT_NEAR(view().outputValue, c.outputAfter, c.outputAfter * 1e-12);
    }
}

TEST_F(MainWindowModelTest, SwapWithoutACategoryOrAResultDoesNothing) {
    model.Swap();
    EXPECT_EQ(view().category.Selection(), -1);
    EXPECT_TRUE(host.events.empty());

    ChooseCategory("Length");
    view().outputValue = std::nan("");
    host.events.clear();
    model.Swap();
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(view().inputValue, 1.0);
}

TEST_F(MainWindowModelTest, ResultTextNamesThePrefixOrElseTheUnit) {
    ChooseCategory("Length");
    EXPECT_EQ(model.ResultText(), "1 plain");
    Pick(view().outputUnit, "inch", [&] { model.UnitChosen(ConversionSide::Output); });
    EXPECT_EQ(model.ResultText(), "39.3700787401575 inch");

    // A combined output unit: the value per the output rows' units and amount.
    ChooseCategory("Speed");
    EXPECT_EQ(model.ResultText(), "1 plain per 1 second");
    Pick(view().outputFirstPrefix, "kilo",
         [&] { model.ComponentVariantChosen(ConversionSide::Output, ComponentRow::First); });
    view().outputAmount = 60.0;
    model.ConvertKey();
    EXPECT_EQ(model.ResultText(), "0.06 kilo per 60 second");
    Pick(view().outputUnit, "knot", [&] { model.UnitChosen(ConversionSide::Output); });
    EXPECT_EQ(model.ResultText(), "1.94384617178935 knot");
}

TEST_F(MainWindowModelTest, ASearchInAComponentRowLooksInItsCategoryAndKeepsTheCategory) {
    ChooseCategory("Speed");
    struct Case {
        SearchTarget focus;
        SearchTarget target;
        int32_t scope;
    };
    const Case cases[] = {
        {SearchTarget::InputFirstPart, SearchTarget::InputFirstPart, 0},
        {SearchTarget::OutputSecondPart, SearchTarget::OutputSecondPart, 1},
        {SearchTarget::OutputPair, SearchTarget::OutputPair, -1},
        {SearchTarget::None, SearchTarget::None, -1},
    };
    for (const Case& c : cases) {
        model.FocusArrived(FocusedField::InputUnit, c.focus);
        const SearchPlan plan = model.PlanSearch();
        EXPECT_EQ(plan.target, c.target);
        EXPECT_EQ(plan.scope, c.scope);
    }

    // A row's choice goes into the row; the category and the other rows stay.
    model.FocusArrived(FocusedField::InputSecondUnit, SearchTarget::InputSecondPart);
    model.ApplySearchChoice({1, 1, -1}, model.PlanSearch().target);
    EXPECT_EQ(Sides(view()),
              "length per time -> length per time | metre/plain + minute -> metre/plain + second");

    // A plain unit has no rows to narrow to: the search goes to its side's pair.
    Pick(view().inputUnit, "knot", [&] { model.UnitChosen(ConversionSide::Input); });
    model.FocusArrived(FocusedField::InputFirstUnit, SearchTarget::InputFirstPart);
    EXPECT_EQ(model.PlanSearch().target, SearchTarget::InputPair);
    EXPECT_EQ(model.PlanSearch().scope, -1);
}

TEST_F(MainWindowModelTest, ASearchChoiceForAPairChoosesItsCategoryAndKeepsTheOtherSide) {
    ChooseCategory("Length");
    Pick(view().outputUnit, "inch", [&] { model.UnitChosen(ConversionSide::Output); });
    struct Case {
        SearchTarget target;
        SearchChoice choice;
        std::string sides;
    };
    const Case cases[] = {
        // The output unit stays where it stood.
        {SearchTarget::InputPair, {0, 0, 1}, "metre/kilo -> inch"},
        // The category is chosen again: the input side has its defaults.
        {SearchTarget::OutputPair, {0, 0, 2}, "metre/plain -> metre/milli"},
        // Another category: the output takes the position it had there.
        {SearchTarget::InputPair, {1, 1, -1}, "minute -> second"},
    };
    for (const Case& c : cases) {
        model.FocusArrived(FocusedField::InputUnit, c.target);
        model.ApplySearchChoice(c.choice, c.target);
        EXPECT_EQ(Sides(view()), c.sides);
    }
    // Without a search target yet, the choice goes to the input pair, and the
    // window keeps that target.
    MainWindowModel fresh(db, host);
    fresh.ReloadMainWindow();
    fresh.ApplySearchChoice({0, 1, -1}, SearchTarget::None);
    EXPECT_EQ(fresh.Target(), SearchTarget::InputPair);
    EXPECT_EQ(Side(fresh.View().inputUnit, fresh.View().inputPrefix), "inch");
}

TEST_F(MainWindowModelTest, OnlyWhatARuleSetIsMarkedForTheWindow) {
    ChooseCategory("Length");
    for (SelectorState* list : {&view().category, &view().inputUnit, &view().inputPrefix,
                                &view().outputUnit, &view().outputPrefix}) {
        list->TakeChanges();
    }
    view().inputAmountEdit.TakeChange();
    view().outputPrefix.Picked(1);

    Pick(view().inputPrefix, "milli", [&] { model.VariantChosen(ConversionSide::Input); });

    const SelectorState::Changes picked = view().outputPrefix.TakeChanges();
    EXPECT_FALSE(picked.items || picked.selection || picked.enabled) << "a pick is already shown";
    const SelectorState::Changes units = view().inputUnit.TakeChanges();
    EXPECT_FALSE(units.items || units.selection || units.enabled);
    EXPECT_FALSE(view().category.TakeChanges().items);
    EXPECT_FALSE(view().inputAmountEdit.TakeChange());

    Pick(view().inputUnit, "inch", [&] { model.UnitChosen(ConversionSide::Input); });
    const SelectorState::Changes prefixes = view().inputPrefix.TakeChanges();
    EXPECT_TRUE(prefixes.items && prefixes.enabled) << "emptied and disabled";
    EXPECT_FALSE(view().inputPrefix.Enabled());
}
}  // namespace

namespace {

// Two categories of 50,000 entries make 2.5 billion combined units: more
// than a 32-bit count holds, which used to print a negative count.
TEST(CategoryInfo, CountsBeyondTwoBillionAreShownWhole) {
    UnitDatabase db;
    for (const char* name : {"Wide", "Tall"}) {
        CategoryNode& category = AddCategory(db, name);
        UnitNode& unit = AddUnit(db, category, "many");
        for (int i = 0; i < 50000; ++i) {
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
    EXPECT_EQ(
        CategoryInfoText(db, *db.categories[0]),
        "Info: 1 main units with 50000 variants, a total of 50000 entries in Wide category. ");
}

}  // namespace
