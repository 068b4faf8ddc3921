#pragma once
// Filling a list box with many lines at once without freezing the window:
// drawing is suspended and the list's storage reserved for the fill, and the
// list is drawn once at the end.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "framework/controls.h"
#include "framework/gdi_objects.h"

class ListBoxFill {
   public:
    // expectedLines and expectedBytes size the list's storage up front.
    // trackWidth: the list's horizontal scroll range follows the widest line.
    ListBoxFill(CListBox& list, std::size_t expectedLines, std::size_t expectedBytes,
                bool trackWidth);
    ~ListBoxFill();
    ListBoxFill(const ListBoxFill&) = delete;
    ListBoxFill& operator=(const ListBoxFill&) = delete;

    // Appends line; false when the list has no room for it.
    bool Add(const std::string& line);

   private:
    void TrackWidth(const std::string& line);

    CListBox& m_list;
    bool m_trackWidth;
    // The list's context with its font selected, while widths are tracked.
    std::optional<ClientDC> m_dc;
    std::optional<ScopedSelect> m_font;
    // Advance widths of the font's 256 characters; the width of a line is
    // their sum (no kerning in a list box). Empty: each line is measured.
    std::array<int, 256> m_characterWidths{};
    bool m_haveCharacterWidths = false;
    int m_widest = 0;
};
