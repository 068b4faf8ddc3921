#pragma once
// The unit editors' logic driven as the dialogs drive it: each user action is
// the change it makes to the controls followed by the handler it triggers. A
// small database file per test; what the editor wrote is read back from it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editors/editor_actions.h"
#include "editors/unit_editor_model.h"
#include "store/qvx_file.h"
#include "tests/native/store_test_support.h"
#include "tests/support/test_database.h"

namespace quillon {

namespace editor_test {

using test_database::AddCategory;
using test_database::AddUnit;
using test_database::AddVariant;
using test_database::MakeCombined;

// Length (basic): metre (default; variants kilo (default), centi), inch, foot.
// Time (basic): second (default), minute.
// Speed (compound): m/s (combined Length per Time, default), knot (plain),
//   km/h (combined; variant "per min" naming a category that does not exist).
// Rate (compound, no units).
inline void BuildFixture(UnitDatabase& db) {
    CategoryNode& length = AddCategory(db, "Length", true, "Distances");
    UnitNode& metre = AddUnit(db, length, "metre", {1, "", "", true, "SI"});
    AddVariant(db, metre, "kilo", {1000, "metre", "", true, "1000"});
    AddVariant(db, metre, "centi", {0.01, "metre", "", false, "1/100"});
    AddUnit(db, length, "inch", {0.0254, "metre", "", false, "in"});
    AddUnit(db, length, "foot", {12, "inch", "", false, "ft"});

    CategoryNode& time = AddCategory(db, "Time", true, "Durations");
    AddUnit(db, time, "second", {1, "", "", true, "s"});
    AddUnit(db, time, "minute", {60, "second", "", false, "min"});

    CategoryNode& speed = AddCategory(db, "Speed", false, "Distance per time");
    MakeCombined(AddUnit(db, speed, "m/s", {1, "", "", true, "mps"}), "Length", "Time");
    AddUnit(db, speed, "knot", {0.514444, "m/s", "", false, "kn"});
    UnitNode& kmh = AddUnit(db, speed, "km/h", {1, "", "", false, "kph"});
    MakeCombined(kmh, "Length", "Time");
    MakeCombined(AddVariant(db, kmh, "per min", {1, "", "", false, "odd"}), "Length", "Nowhere");

    AddCategory(db, "Rate", false, "Rates");
}

inline const std::vector<std::string> kFixtureCategories{"Length", "Time", "Speed", "Rate"};

// Records what the editor shows and asks; questions get the answer set here.
class EditorMessageRecorder : public EditorMessages {
   public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        shown.push_back({text, caption});
    }
    bool AskYesNo(const std::string& text, const std::string& caption) override {
        asked.push_back({text, caption});
        return answerYes;
    }
    Answer AskYesNoCancel(const std::string& text, const std::string& caption) override {
        asked.push_back({text, caption});
        return threeWayAnswer;
    }
    std::vector<store_test::ShownMessage> shown;
    std::vector<store_test::ShownMessage> asked;
    bool answerYes = true;
    Answer threeWayAnswer = Answer::Cancel;
};

class EditorFixture : public ::testing::Test {
   protected:
    void SetUp() override { path = folder.File("units.qvx"); }

    // Writes the fixture (changed by adjust, when given) to path and opens an
    // editor on it, handed the category at handedCategory.
    void Open(const EditorRules& rules, int handedCategory,
              const std::function<void(UnitDatabase&)>& adjust = {}) {
        UnitDatabase source;
        BuildFixture(source);
        if (adjust) adjust(source);
        FileOps ops;
        ASSERT_EQ(ReplaceWithDatabase(source, path, ops), 1);
        db.currentPath = path;
        db.messages = &messages;
        model = std::make_unique<UnitEditorModel>(db, state, messages, rules);
        model->Open(handedCategory);
    }

    EditorView& View() { return model->View(); }

    // What a user's actions send; typing puts the whole text in at once.
    void Notify(EditorControl control, EditorNotification notification) {
        model->Handle(control, notification);
    }
    void Choose(EditorControl control, ComboState& list, int index) {
        Notify(control, EditorNotification::Focus);
        list.Select(index);
        Notify(control, EditorNotification::Chosen);
        Notify(control, EditorNotification::SelectionChanged);
    }
    void Type(EditorControl control, ComboState& list, const std::string& text) {
        Notify(control, EditorNotification::Focus);
        list.text = text;
        list.selection = -1;  // a combo box selects nothing once its text is typed over
        Notify(control, EditorNotification::Changed);
    }
    void ChooseCategory(int index) { Choose(EditorControl::Category, View().category, index); }
    void ChooseUnit(int index) { Choose(EditorControl::Unit, View().unit, index); }
    void ChoosePrefix(int index) { Choose(EditorControl::Prefix, View().prefix, index); }
    void ChooseReferenceUnit(int index) {
        Choose(EditorControl::ReferenceUnit, View().refUnit, index);
    }
    void ChooseReferencePrefix(int index) {
        Choose(EditorControl::ReferencePrefix, View().refPrefix, index);
    }
    void ChooseFirstCategory(int index) {
        Choose(EditorControl::FirstCategory, View().firstCategory, index);
    }
    void ChooseSecondCategory(int index) {
        Choose(EditorControl::SecondCategory, View().secondCategory, index);
    }
    void TypeCategory(const std::string& text) {
        Type(EditorControl::Category, View().category, text);
    }
    void TypeUnit(const std::string& text) { Type(EditorControl::Unit, View().unit, text); }
    void TypePrefix(const std::string& text) { Type(EditorControl::Prefix, View().prefix, text); }
    void TypeValue(const std::string& text) {
        Notify(EditorControl::Value, EditorNotification::Focus);
        View().valueText = text;
        Notify(EditorControl::Value, EditorNotification::Changed);
    }
    void TypeDefinition(const std::string& text) {
        View().definition = text;
        Notify(EditorControl::Definition, EditorNotification::Changed);
    }
    void Click(EditorControl control) { Notify(control, EditorNotification::Clicked); }
    void SetBox(EditorControl control, bool& box, bool ticked) {
        box = ticked;
        Click(control);
    }
    void TickUnitDefault(bool ticked) {
        SetBox(EditorControl::UnitDefault, View().unitDefault, ticked);
    }
    void TickPrefixDefault(bool ticked) {
        SetBox(EditorControl::PrefixDefault, View().prefixDefault, ticked);
    }
    void TickCombined(bool ticked) { SetBox(EditorControl::Combined, View().combined, ticked); }

    // The file as the editor left it.
    std::unique_ptr<UnitDatabase> ReadBack() const {
        auto read = std::make_unique<UnitDatabase>();
        EXPECT_EQ(ReadDatabase(*read, path), 1);
        return read;
    }
    std::string FileBytes() const { return store_test::ReadBytes(path); }

    static std::vector<std::string> UnitNames(const UnitDatabase& source, int category) {
        std::vector<std::string> names;
        for (const auto& unit : FindCategory(source, category)->units) names.push_back(unit->name);
        return names;
    }

    store_test::ScratchFolder folder;
    EditorMessageRecorder messages;
    std::string path;
    UnitDatabase db;
    EditorState state;
    std::unique_ptr<UnitEditorModel> model;
};

}  // namespace editor_test

}  // namespace quillon
