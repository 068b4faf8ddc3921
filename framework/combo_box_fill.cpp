#include "framework/combo_box_fill.h"

namespace {

// A combo box that sorts its entries or changes their case does more with an
// entry than store it in its list.
constexpr LONG_PTR kStyleThatReworksEntries = CBS_SORT | CBS_LOWERCASE | CBS_UPPERCASE;

}  // namespace

ComboBoxFill::ComboBoxFill(CComboBox& list, std::size_t entries, std::size_t bytes) : m_list(list) {
    m_list.ResetContent();
    HWND combo = m_list.GetSafeHwnd();
    const LONG_PTR style = ::GetWindowLongPtrA(combo, GWL_STYLE);
    // Turning drawing back on shows a window, so a list hidden by its own
    // style is left as it is; one whose dialog is not shown yet (as while the
    // main window starts) gains most from the pause.
    if (style & WS_VISIBLE) {
        m_list.SendMessage(WM_SETREDRAW, FALSE);
        m_redrawOff = true;
    }
    m_list.SendMessage(CB_INITSTORAGE, static_cast<WPARAM>(entries), static_cast<LPARAM>(bytes));
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!(style & kStyleThatReworksEntries) && ::GetComboBoxInfo(combo, &info) && info.hwndList) {
        m_dropList = info.hwndList;
        m_dropListProcedure =
            reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_dropList, GWLP_WNDPROC));
    }
}

ComboBoxFill::~ComboBoxFill() {
    if (!m_redrawOff) return;
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    m_list.Invalidate();
}

bool ComboBoxFill::Add(const std::string& name) {
    LRESULT position = CB_ERR;
    if (m_dropListProcedure) {
        // What the combo box itself does with CB_ADDSTRING, without the hooks.
        position = ::CallWindowProcA(m_dropListProcedure, m_dropList, LB_ADDSTRING, 0,
                                     reinterpret_cast<LPARAM>(name.c_str()));
    } else {
        position = m_list.AddString(name);
    }
    return position != CB_ERR && position != CB_ERRSPACE;
}
