#pragma once
// Filling a combo box's list with many entries at once: the list's storage is
// reserved up front (growing it entry by entry copies the whole list again
// and again, which made a list of 100,000 entries take about a minute) and
// drawing is suspended until the list is full.

#include <cstddef>
#include <string>

#include "framework/controls.h"

class ComboBoxFill {
   public:
    // Empties the list and reserves room for entries names of bytes in all.
    ComboBoxFill(CComboBox& list, std::size_t entries, std::size_t bytes);
    ~ComboBoxFill();
    ComboBoxFill(const ComboBoxFill&) = delete;
    ComboBoxFill& operator=(const ComboBoxFill&) = delete;

    void Add(const std::string& name) { m_list.AddString(name); }

   private:
    CComboBox& m_list;
    bool m_redrawOff = false;
};

// Reserving room for a list of nodes: how many there are and the bytes of
// their names with the terminating NULs.
template <typename Nodes>
std::size_t NameBytes(const Nodes& nodes) {
    std::size_t bytes = 0;
    for (const auto& node : nodes) bytes += node->name.size() + 1;
    return bytes;
}
