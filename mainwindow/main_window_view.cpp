#include "mainwindow/main_window_view.h"

std::string SelectorState::SelectedText() const {
    return m_selection < 0 ? std::string() : m_items[static_cast<size_t>(m_selection)];
}

void SelectorState::Fill(std::vector<std::string> names) {
    m_items = std::move(names);
    m_selection = -1;
    m_changes.items = true;
    m_changes.selection = true;
}

void SelectorState::EmptyAndDisable() {
    Clear();
    Enable(false);
}

void SelectorState::Select(int index) {
    m_selection = index >= 0 && index < static_cast<int>(m_items.size()) ? index : -1;
    m_changes.selection = true;
}

void SelectorState::Enable(bool enabled) {
    m_enabled = enabled;
    m_changes.enabled = true;
}

void SelectorState::Picked(int index) {
    m_selection = index >= 0 && index < static_cast<int>(m_items.size()) ? index : -1;
}

SelectorState::Changes SelectorState::TakeChanges() {
    const Changes changes = m_changes;
    m_changes = {};
    return changes;
}

void EnabledState::Enable(bool enabled) {
    m_enabled = enabled;
    m_changed = true;
}

bool EnabledState::TakeChange() {
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}
