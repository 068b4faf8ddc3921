#include "framework/combo_box_fill.h"

ComboBoxFill::ComboBoxFill(CComboBox& list, std::size_t entries, std::size_t bytes) : m_list(list) {
    m_list.ResetContent();
    // Turning drawing back on shows a window, so a list hidden by its own
    // style is left as it is; one whose dialog is not shown yet (as while the
    // main window starts) gains most from the pause.
    if (::GetWindowLongA(m_list.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) {
        m_list.SendMessage(WM_SETREDRAW, FALSE);
        m_redrawOff = true;
    }
    m_list.SendMessage(CB_INITSTORAGE, static_cast<WPARAM>(entries), static_cast<LPARAM>(bytes));
}

ComboBoxFill::~ComboBoxFill() {
    if (!m_redrawOff) return;
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    m_list.Invalidate();
}
