/*
 * Keeps the picture's selectors and edits as plain state with change flags: each setter marks what
 * it touched, Picked records the user's own pick without marking it, and Selector maps a
 * MainControl to its SelectorState. The window reads the flags, writes only those controls, then
 * Shown clears every flag at once.
 */
#include "mainwindow/main_window_view.h"

namespace quillon {

std::string SelectorState::SelectedText() const {
    return m_selection < 0 ? std::string() : m_items[static_cast<size_t>(m_selection)];
}

void SelectorState::Fill(std::vector<std::string> names) {
    m_items = std::move(names);
    // The old positions no longer name the same nodes, so the selection goes with them.
    m_selection = -1;
    m_changes.items = true;
    m_changes.selection = true;
}

void SelectorState::EmptyAndDisable() {
    Clear();
    Enable(false);
}

void SelectorState::Select(int index) {
    // With 3 items, Select(3) or Select(-2) stores -1; the flag is set either way, so the window
    // clears its own selection too.
    m_selection = index >= 0 && index < static_cast<int>(m_items.size()) ? index : -1;
    m_changes.selection = true;
}

void SelectorState::Enable(bool enabled) {
    m_enabled = enabled;
    m_changes.enabled = true;
}

void SelectorState::Picked(int index) {
    // Not flagged: the control already shows this pick.
    m_selection = index >= 0 && index < static_cast<int>(m_items.size()) ? index : -1;
}

void EnabledState::Enable(bool enabled) {
    m_enabled = enabled;
    m_changed = true;
}

const SelectorState* MainWindowView::Selector(MainControl control) const {
    // Reuses the non-const switch; the cast only takes a member's address and writes nothing.
    return const_cast<MainWindowView*>(this)->Selector(control);
}

SelectorState* MainWindowView::Selector(MainControl control) {
    switch (control) {
        case MainControl::Category:
            return &category;
        case MainControl::InputUnit:
            return &inputUnit;
        case MainControl::InputPrefix:
            return &inputPrefix;
        case MainControl::OutputUnit:
            return &outputUnit;
        case MainControl::OutputPrefix:
            return &outputPrefix;
        case MainControl::InputFirstUnit:
            return &inputFirstUnit;
        case MainControl::InputFirstPrefix:
            return &inputFirstPrefix;
        case MainControl::InputSecondUnit:
            return &inputSecondUnit;
        case MainControl::InputSecondPrefix:
            return &inputSecondPrefix;
        case MainControl::OutputFirstUnit:
            return &outputFirstUnit;
        case MainControl::OutputFirstPrefix:
            return &outputFirstPrefix;
        case MainControl::OutputSecondUnit:
            return &outputSecondUnit;
        case MainControl::OutputSecondPrefix:
            return &outputSecondPrefix;
        case MainControl::InputAmount:
            // The amount is an edit, not a selector, so it has no SelectorState.
            break;
    }
    return nullptr;
}

void MainWindowView::Shown() {
    // Must name every selector Selector returns, or one left out keeps its flags and is rewritten
    // on every later showing.
    for (SelectorState* selector :
         {&category, &inputUnit, &inputPrefix, &outputUnit, &outputPrefix, &inputFirstUnit,
          &inputFirstPrefix, &inputSecondUnit, &inputSecondPrefix, &outputFirstUnit,
          &outputFirstPrefix, &outputSecondUnit, &outputSecondPrefix}) {
        selector->Shown();
    }
    inputAmountEdit.Shown();
    outputAmountEdit.Shown();
    // Cleared here as well, once the window has read it.
    resultsChanged = false;
}

}  // namespace quillon
