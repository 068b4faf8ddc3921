#pragma once
// The rules of the main window over a plain picture of its controls
// (main_window_view.h): the selectors' fills and resets, Simple and Compound
// mode, the definition area, the conversions, Swap, the result to copy and
// where a search looks and puts its choice. Portable: no <windows.h>; the
// dialog turns notifications into these calls and shows the picture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "convert/compound.h"
#include "convert/conversion.h"
#include "convert/number_text.h"
#include "convert/search_list.h"
#include "mainwindow/main_window_view.h"
#include "mainwindow/window_records.h"
#include "store/unit_database.h"

namespace quillon {

// What the rules need of the window while a handler runs.
class MainWindowHost {
   public:
    virtual ~MainWindowHost() = default;
    // A message of the conversion (a walk that cannot reach its default, a
    // value that is not a number): shown at once, OK only, owned by the window.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // The value fields as the user typed them. A field that does not hold a
    // number is prompted for and keeps its value, as do the fields after it.
    virtual void ReadTypedValues(TypedValues& values) = 0;
};

// Where a search looks and where its choice goes.
struct SearchPlan {
    SearchTarget target = SearchTarget::None;
    int32_t scope = -1;  // the component category searched; -1: the whole database
};

// "Database: <path>", or "Database: Original( data.qvx)" for the factory file
// (an absent path, or one containing "data.qvx"). Wide: the path is shown as
// the file is named, in any letters.
std::wstring DatabaseStatusText(const std::optional<quillon::FilePath>& path);

// Each user action is one call: the model reads the typed values when its
// rule needs them (through the host), applies the rule to its picture and
// leaves the changes marked there; the window then shows the picture once.
class MainWindowModel {
   public:
    MainWindowModel(UnitDatabase& db, MainWindowHost& host);
    MainWindowModel(const MainWindowModel&) = delete;
    MainWindowModel& operator=(const MainWindowModel&) = delete;

    const MainWindowView& Picture() const { return m_view; }
    // The window showed every change of the picture.
    void PictureShown() { m_view.Shown(); }
    // The control that last had the focus or a selection, and the selector
    // pair a search goes to.
    FocusedField Focused() const { return m_focused; }
    SearchTarget Target() const { return m_target; }

    // --- The store in use
    // The window opened on the database read at start.
    void WindowOpened();
    // After the store was replaced or edited: empty lists, categories
    // refilled, the input value and both amounts back to 1, the output value
    // and the definition area as at start.
    void ReloadMainWindow();
    // The store now holds the file at its currentPath: shown from the start,
    // the status line naming the file.
    void DatabaseOpened();
    // The store was emptied for a new file at its currentPath: every list
    // empty, the values kept, the status line naming the file.
    void DatabaseEmptied();

    // --- User actions
    // A pick in a selector. A category choice sets the values; every other
    // pick reads them first.
    void SelectionMade(MainControl control, int index);
    // The focus arrived at a selector or the input amount: the field whose
    // definition shows and, for the unit and prefix selectors, where a search
    // result goes.
    void ControlFocused(MainControl control);
    // The focus left a value field: converts. The focus leaving for a
    // conversion's own message box starts no second conversion.
    void ValueLeft();
    // The focus left an editable component box that holds typed: the entry it
    // names (MatchTypedName) is chosen, with the handler of a pick. Text that
    // names none puts the box back to the entry in use, so that the box never
    // shows one unit while the result uses another. Text that is the entry in
    // use, and the focus leaving for a conversion's message box, do nothing.
    void ComponentBoxLeft(MainControl control, const std::string& typed);
    // Enter: a name typed into the component box with the focus (when given)
    // is taken, then the window converts and the results list follows; the
    // values are read (and a bad one asked for) once.
    void EnterPressed(std::optional<MainControl> box, const std::string& typed);
    // Swap: the input and output units, prefixes and component rows
    // exchange, the output value as shown becomes the input value, and the
    // conversion runs again. A name typed into the component box with the
    // focus is taken first. Nothing is swapped without a category or a result.
    void SwapPressed(std::optional<MainControl> box, const std::string& typed);
    // Copy Result: the name typed into the component box with the focus is
    // taken, then the text to copy (ResultText).
    std::string CopyResultPressed(std::optional<MainControl> box, const std::string& typed);
    // The Search Box closed. A hit taken ends it as Cancel does, and only a
    // box ended that way is answered (a choice with category -1 selects
    // nothing); Enter in its search field ends it with OK and applies nothing.
    // A choice for a unit pair chooses its category, which sets the values; a
    // component row keeps its category and converts what was typed.
    void SearchEnded(bool endedAsCancel, const SearchChoice& choice, const SearchPlan& plan);
    // The input the results list converts: the picture's selections and
    // values, with the input value as its field holds it now when that parses
    // (the main window's own conversion asks for a bad one, the list does
    // not ask a second time).
    ConversionFields ResultsInput(std::string_view inputText, std::string_view writtenText,
                                  const NumberSeparators& separators) const;

    // Where a search started now looks: a component row searches its
    // component category; without one, the whole database for the side's
    // unit pair.
    SearchPlan PlanSearch() const;
    // Whether control is an editable box of a component row, which takes
    // typed names.
    static bool IsComponentBox(MainControl control);

   private:
    // Copy Result: the output value as shown, a blank and the output's unit
    // name (its prefix or derivation when one is chosen); for a combined
    // output unit, the value with its rows instead ("7.84048611111111 litre
    // (L) per 100 kilometre (km)"); "" without a result.
    std::string ResultText() const;
    // The selections and values as a conversion reads them.
    ConversionFields Fields() const;
    // Fills list with the owner's children and selects the last one flagged
    // as default, else fallback; returns the position selected. A null owner
    // empties the list and returns fallback; an owner without children leaves
    // the enabled state.
    static int LoadUnitList(const CategoryNode* category, SelectorState& list, int fallback);
    static int LoadVariantList(const UnitNode* unit, SelectorState& list, int fallback);

    // The typed values into the picture, unless a conversion is under way:
    // its fields then hold what it wrote.
    void ReadTypedValues();
    // Whether typed, in the component box given, names other than its entry
    // in use.
    bool NamesAnotherEntry(std::optional<MainControl> box, const std::string& typed) const;
    // Info line " ", every prefix and component list emptied and disabled,
    // both amount edits disabled; the category and unit lists keep theirs.
    void ResetAllLists();
    void LoadCategoryList();
    void EmptyMainWindow();

    // The rules of a pick, by selector; the pick is already in the picture.
    void RunSelectionRule(MainControl control);
    void CategoryChosen();
    void UnitChosen(ConversionSide side);
    void VariantChosen(ConversionSide side);
    void ComponentUnitChosen(ConversionSide side, ComponentRow row);
    void ComponentVariantChosen(ConversionSide side, ComponentRow row);
    bool ComponentNameTyped(MainControl box, const std::string& typed);
    void FocusArrived(FocusedField field, SearchTarget target);
    void FocusArrived(FocusedField field);
    void ConvertKey();
    void Swap();
    void ApplySearchChoice(const SearchChoice& choice, SearchTarget target);

    const CategoryNode* SelectedCategory() const;
    void FillBelowUnit(const CategoryNode* category, ConversionSide side);
    void FillComponentRows(ConversionSide side, const UnitNode& unit);
    void EnableAmountEdits();
    void RefillComponentPrefixes(ConversionSide side, ComponentRow row);
    void ShowDefinition();
    void ChooseComponent(ConversionSide side, ComponentRow row, UnitSelection choice);
    void ApplyToSidePair(const SearchChoice& choice, SearchTarget target, UnitSelection output);
    // Converts the current selection into the output value; a call while a
    // conversion is under way does nothing. A result that is not a number
    // shows as an empty output and is said once.
    void ConvertCurrentSelection();

    UnitDatabase& m_db;
    MainWindowHost& m_host;
    MainWindowView m_view;
    FocusedField m_focused = FocusedField::None;
    SearchTarget m_target = SearchTarget::None;
    bool m_converting = false;
};

// "Info: ..." for a category: its units, variants and entries (simple), or
// its combined units (compound).
std::string CategoryInfoText(const UnitDatabase& db, const CategoryNode& category);

}  // namespace quillon
