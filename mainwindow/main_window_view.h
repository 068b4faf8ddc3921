#pragma once
// What the controls of the main window show, as plain data. The window's
// rules (main_window_model.h) read and change this picture; the dialog hands
// each user action to them and then shows what changed. Every selector is an
// unsorted drop-down list, so a position in its items is the id of the node
// shown there.

#include <string>
#include <vector>

namespace quillon {

// One selector: its entries, the one selected and whether it can be used.
// Every change is remembered until the window has shown it, so that the
// window touches exactly the controls a rule changed (a list of many
// thousand entries is not refilled because a neighbour was).
class SelectorState {
   public:
    const std::vector<std::string>& Items() const { return m_items; }
    int Selection() const { return m_selection; }  // -1: nothing selected
    bool Enabled() const { return m_enabled; }
    // The text of the selected entry, or "" with none selected.
    std::string SelectedText() const;

    // New entries, nothing selected; the enabled state is left as it is.
    void Fill(std::vector<std::string> names);
    void Clear() { Fill({}); }
    void EmptyAndDisable();
    // Selects index; an index outside the list selects nothing.
    void Select(int index);
    void Enable(bool enabled);
    // The user picked index in the control itself: recorded, nothing to show.
    void Picked(int index);

    struct Changes {
        bool items = false;
        bool selection = false;
        bool enabled = false;
    };
    // What changed since the window last showed the selector.
    const Changes& Pending() const { return m_changes; }
    void Shown() { m_changes = {}; }

   private:
    std::vector<std::string> m_items;
    int m_selection = -1;
    bool m_enabled = true;
    Changes m_changes;
};

// Whether an edit can be used, with the same memory of a change.
class EnabledState {
   public:
    bool Enabled() const { return m_enabled; }
    void Enable(bool enabled);
    // Whether Enable was called since the window last showed the edit.
    bool Changed() const { return m_changed; }
    void Shown() { m_changed = false; }

   private:
    bool m_enabled = true;
    bool m_changed = false;
};

// The controls of the main window a user picks in or moves the focus to.
enum class MainControl {
    Category,            // 1000
    InputUnit,           // 1002
    InputPrefix,         // 1009
    OutputUnit,          // 1004
    OutputPrefix,        // 1010
    InputFirstUnit,      // 1021
    InputFirstPrefix,    // 1020
    InputSecondUnit,     // 1008
    InputSecondPrefix,   // 1016
    OutputFirstUnit,     // 1019
    OutputFirstPrefix,   // 1018
    OutputSecondUnit,    // 1015
    OutputSecondPrefix,  // 1017
    InputAmount,         // 1013, the one edit whose focus the window records
};

// The value fields a user types into, as the window last read or showed them.
struct TypedValues {
    double inputValue = 0.0;
    double outputValue = 0.0;
    double inputAmount = 0.0;
    double outputAmount = 0.0;
};

struct MainWindowView {
    // The selector a control shows; null for the amount edit.
    SelectorState* Selector(MainControl control);
    const SelectorState* Selector(MainControl control) const;
    // Every change of every selector and edit has been shown.
    void Shown();

    SelectorState category;            // 1000
    SelectorState inputUnit;           // 1002
    SelectorState inputPrefix;         // 1009
    SelectorState outputUnit;          // 1004
    SelectorState outputPrefix;        // 1010
    SelectorState inputFirstUnit;      // 1021
    SelectorState inputFirstPrefix;    // 1020
    SelectorState inputSecondUnit;     // 1008
    SelectorState inputSecondPrefix;   // 1016
    SelectorState outputFirstUnit;     // 1019
    SelectorState outputFirstPrefix;   // 1018
    SelectorState outputSecondUnit;    // 1015
    SelectorState outputSecondPrefix;  // 1017

    // The value fields; the window shows a value that is not finite as an
    // empty field.
    double inputValue = 0.0;    // 1001
    double outputValue = 0.0;   // 1003
    double inputAmount = 0.0;   // 1013
    double outputAmount = 0.0;  // 1014
    EnabledState inputAmountEdit;
    EnabledState outputAmountEdit;

    std::string definitionLabel;  // 1072
    std::string definitionText;   // 1007
    std::string infoText;         // 1075
    std::wstring statusText;      // 1098, wide: it names the database file
    // The menu item "Show All Results" (32774): only for simple categories.
    bool showAllResultsEnabled = true;
    // What the Show All Results list converts has changed: the window, when
    // open, rebuilds it once the picture shows.
    bool resultsChanged = false;
};

}  // namespace quillon
