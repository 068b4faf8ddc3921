#pragma once
// The rules of the main window over a plain picture of its controls
// (main_window_view.h): the selectors' fills and resets, Simple and Compound
// mode, the definition area, the conversions, Swap, the result to copy and
// where a search looks and puts its choice. Portable: no <windows.h>; the
// dialog turns notifications into these calls and shows the picture.

#include <cstdint>
#include <string>

#include "convert/compound.h"
#include "convert/conversion.h"
#include "convert/search_list.h"
#include "mainwindow/main_window_view.h"
#include "mainwindow/window_records.h"
#include "store/unit_database.h"

// What the rules need of the window while a handler runs.
class MainWindowHost {
   public:
    virtual ~MainWindowHost() = default;
    // A message of the conversion (a walk that cannot reach its default, a
    // value that is not a number): shown at once, OK only, owned by the window.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // A conversion wrote the values: the picture shows now, before a message
    // that may follow.
    virtual void ShowPicture() = 0;
    // The Show All Results window, when it is open, rebuilds its list.
    virtual void RefreshResults() = 0;
};

// Where a search looks and where its choice goes.
struct SearchPlan {
    SearchTarget target = SearchTarget::None;
    int32_t scope = -1;  // the component category searched; -1: the whole database
};

class MainWindowModel {
   public:
    MainWindowModel(UnitDatabase& db, MainWindowHost& host);
    MainWindowModel(const MainWindowModel&) = delete;
    MainWindowModel& operator=(const MainWindowModel&) = delete;

    MainWindowView& View() { return m_view; }
    const MainWindowView& View() const { return m_view; }
    // The control that last had the focus or a selection, and the selector
    // pair a search goes to; references so that the window can mirror them.
    const FocusedField& Focused() const { return m_focused; }
    const SearchTarget& Target() const { return m_target; }
    // True while a conversion runs: the focus leaving a value field for that
    // conversion's own message box must not start another one.
    bool Converting() const { return m_converting; }

    // --- Selectors
    // Info line " ", every prefix and component list emptied and disabled,
    // both amount edits disabled; the category and unit lists keep theirs.
    void ResetAllLists();
    // Every category name in list order; nothing selected.
    void LoadCategoryList();
    // Fills list with the owner's children and selects the last one flagged
    // as default, else fallback; returns the position selected. A null owner
    // empties the list and returns fallback; an owner without children leaves
    // the enabled state.
    int LoadUnitList(const CategoryNode* category, SelectorState& list, int fallback);
    int LoadVariantList(const UnitNode* unit, SelectorState& list, int fallback);
    // After the store was replaced or edited: empty lists, categories
    // refilled, the input value and both amounts back to 1, the output value
    // and the definition area as at start.
    void ReloadMainWindow();
    // After the store was emptied: every list empty, the values kept.
    void EmptyMainWindow();

    // --- Handlers, by what the user did; a pick is already in the picture.
    void CategoryChosen();
    void UnitChosen(ConversionSide side);
    void VariantChosen(ConversionSide side);
    void ComponentUnitChosen(ConversionSide side, ComponentRow row);
    void ComponentVariantChosen(ConversionSide side, ComponentRow row);
    // A name typed into the editable unit (or prefix) box of a component row,
    // on Enter or when the focus leaves it: the entry it names (MatchTypedName)
    // is chosen, with the handler of a pick. Text that names none puts the
    // box back to the entry in use, so that the box never shows one unit while
    // the result uses another. True when an entry was chosen.
    bool ComponentNameTyped(ConversionSide side, ComponentRow row, bool prefix,
                            const std::string& typed);
    // The focus arrived at a selector or the input amount: the field whose
    // definition shows and, when given, where a search result goes.
    void FocusArrived(FocusedField field, SearchTarget target);
    void FocusArrived(FocusedField field);
    // Enter: converts, and the results list follows.
    void ConvertKey();
    // The focus left a value field: converts.
    void ValueLeft();

    // --- Shortcuts
    // Swap: the input and output units, prefixes and component rows
    // exchange, the output value as shown becomes the input value, and the
    // conversion runs again. Nothing happens without a category or a result.
    void Swap();
    // Copy Result: the output value as shown, a blank and the output's unit
    // name (its prefix or derivation when one is chosen); for a combined
    // output unit, the value with its rows instead ("7.84048611111111 litre
    // (L) per 100 kilometre (km)"); "" without a result.
    std::string ResultText() const;

    // --- Search
    // Where a search started now looks: a component row searches its
    // component category; without one, the whole database for the side's
    // unit pair.
    SearchPlan PlanSearch() const;
    // The choice of a search (category not -1) selected where the plan's
    // target says, each selection followed by its handler. A window without
    // a search target yet takes the input pair from now on.
    void ApplySearchChoice(const SearchChoice& choice, SearchTarget target);

    // --- Pieces the handlers share
    // The selections and values as a conversion reads them.
    ConversionFields Fields() const;
    // Converts the current selection into the output value; a call while a
    // conversion is under way does nothing and returns the output as it is.
    // A result that is not a number shows as an empty output and is said once.
    double ConvertCurrentSelection();

   private:
    const CategoryNode* SelectedCategory() const;
    void FillBelowUnit(const CategoryNode* category, ConversionSide side);
    void FillComponentRows(ConversionSide side, const UnitNode& unit);
    void EnableAmountEdits();
    void RefillComponentPrefixes(ConversionSide side, ComponentRow row);
    void ShowDefinition();
    void ChooseComponent(ConversionSide side, ComponentRow row, UnitSelection choice);
    void ApplyToSidePair(const SearchChoice& choice, SearchTarget target, UnitSelection output);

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
