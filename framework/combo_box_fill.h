#pragma once
// Filling a combo box's list with many entries at once: the list's storage is
// reserved up front (growing it entry by entry copies the whole list again
// and again, which made a list of 100,000 entries take about a minute) and
// drawing is suspended until the list is full.
//
// The entries go straight to the window procedure of the combo box's own
// list rather than through SendMessage: a sent message passes every
// call-window-procedure hook of the thread (the skin installs one), and under
// Wine each such pass is a round trip to the server, which made 100,000
// entries take minutes. Storing an entry concerns no hook: the skin acts on
// windows being created, shown or destroyed, never on list contents.

#include <windows.h>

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

    // Appends name; false when the list has no room for it.
    bool Add(const std::string& name);

   private:
    CComboBox& m_list;
    bool m_redrawOff = false;
    // The combo box's list and its window procedure; null when the entries
    // go through the combo box (one that sorts or changes case).
    HWND m_dropList = nullptr;
    WNDPROC m_dropListProcedure = nullptr;
};
