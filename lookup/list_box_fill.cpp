#include "lookup/list_box_fill.h"

ListBoxFill::ListBoxFill(CListBox& list, std::size_t expectedLines, std::size_t expectedBytes,
                         bool trackWidth)
    : m_list(list), m_trackWidth(trackWidth) {
    m_list.SendMessage(WM_SETREDRAW, FALSE);
    m_list.SendMessage(LB_INITSTORAGE, static_cast<WPARAM>(expectedLines),
                       static_cast<LPARAM>(expectedBytes));
    if (!m_trackWidth) return;
    m_dc.emplace(m_list.GetSafeHwnd());
    if (!m_dc->Get()) {
        m_dc.reset();
        m_trackWidth = false;
        return;
    }
    HFONT font = reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT));
    m_font.emplace(m_dc->Get(), font);
    m_haveCharacterWidths =
        ::GetCharWidth32A(m_dc->Get(), 0, 255, m_characterWidths.data()) != FALSE;
}

ListBoxFill::~ListBoxFill() {
    if (m_dc) {
        m_font.reset();
        m_dc.reset();
        // A margin so that the last character is not flush with the border.
        m_list.SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(m_widest + 8));
    }
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    m_list.Invalidate();
}

bool ListBoxFill::Add(const std::string& line) {
    const int position = m_list.AddString(line);
    if (position == LB_ERR || position == LB_ERRSPACE) return false;
    if (m_trackWidth) TrackWidth(line);
    return true;
}

void ListBoxFill::TrackWidth(const std::string& line) {
    // A long list has too many lines to measure each with the font: the
    // widths of its characters are summed instead.
    int width = 0;
    if (m_haveCharacterWidths) {
        for (unsigned char character : line) width += m_characterWidths[character];
    } else {
        SIZE size{};
        if (::GetTextExtentPoint32A(m_dc->Get(), line.data(), static_cast<int>(line.size()),
                                    &size)) {
            width = size.cx;
        }
    }
    if (width > m_widest) m_widest = width;
}
