#include "lookup/virtual_list_box.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/callback_barrier.h"
#include "framework/gdi_objects.h"

namespace {

// The object that serves a list, and the list's own procedure (kept apart, so
// that a list whose object is gone still reaches its procedure).
constexpr const char* kObjectProperty = "QuillonVirtualListBox";
constexpr const char* kProcedureProperty = "QuillonVirtualListBoxProcedure";

// A margin so that the last character of the widest line is not flush with
// the border.
constexpr int kWidthMargin = 8;

std::wstring Widened(const std::string& text) {
    if (text.empty()) return {};
    const int length =
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    if (length > 0) {
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                              length);
    }
    return wide;
}

bool StartsWithIgnoringCase(const std::string& line, char character) {
    return !line.empty() && ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, line.data(), 1,
                                             &character, 1) == CSTR_EQUAL;
}

}  // namespace

VirtualListBox::~VirtualListBox() {
    Detach();
}

void VirtualListBox::Attach(HWND list) {
    Detach();
    if (!list) return;
    m_list = list;
    ::SetPropA(list, kObjectProperty, this);
    m_listProcedure = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    ::SetPropA(list, kProcedureProperty, reinterpret_cast<HANDLE>(m_listProcedure));
    // The list keeps the no-data storage it was made with; the style bit only
    // tells the system's message conversion (for callers in other processes
    // and Unicode callers) that LB_GETTEXT carries text, which this answers.
    ::SetWindowLongPtrA(list, GWL_STYLE, ::GetWindowLongPtrA(list, GWL_STYLE) | LBS_HASSTRINGS);

    // As high as a list with strings makes its lines: the height of its font.
    ClientDC dc(list);
    if (!dc.Get()) return;
    ScopedSelect font(dc.Get(), reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    if (::GetTextMetricsA(dc.Get(), &metrics)) {
        ::SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight, 0));
    }
}

void VirtualListBox::Detach() {
    if (!m_list) return;
    ::RemovePropA(m_list, kObjectProperty);
    // Put back only while no one has subclassed the list since; otherwise the
    // procedure stays and passes every message on through the kept property.
    if (::GetWindowLongPtrA(m_list, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Procedure)) {
        ::SetWindowLongPtrA(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_listProcedure));
        ::RemovePropA(m_list, kProcedureProperty);
    }
    m_list = nullptr;
    m_listProcedure = nullptr;
    m_count = 0;
    m_text = nullptr;
}

bool VirtualListBox::Show(std::size_t count, LineText text, bool trackWidth) {
    Clear();
    if (!m_list) return false;
    const LRESULT set = ::SendMessageA(m_list, LB_SETCOUNT, count, 0);
    if (set == LB_ERR || set == LB_ERRSPACE) return false;
    m_text = std::move(text);
    m_count = count;
    if (trackWidth) {
        ::SendMessageA(m_list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(WidestLine()), 0);
    }
    return true;
}

void VirtualListBox::Clear() {
    m_count = 0;
    m_text = nullptr;
    if (m_list) ::SendMessageA(m_list, LB_RESETCONTENT, 0, 0);
}

std::string VirtualListBox::Line(std::size_t line) const {
    std::string text;
    if (line < m_count && m_text) m_text(line, text);
    return text;
}

bool VirtualListBox::DrawItem(const DRAWITEMSTRUCT& item) const {
    if (!m_list || item.hwndItem != m_list) return false;
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    if (item.itemAction == ODA_FOCUS) {
        ::DrawFocusRect(dc, &rect);
        return true;
    }
    std::wstring text;
    try {
        text = Widened(Line(item.itemID));
    } catch (const std::bad_alloc&) {
        text.clear();  // the line shows empty rather than stop the painting
    }
    // As the system draws a line of a list with strings: the context comes
    // with the list's font and colours; a selected line takes the highlight.
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    COLORREF oldBackground = 0;
    COLORREF oldText = 0;
    if (selected) {
        oldBackground = ::SetBkColor(dc, ::GetSysColor(COLOR_HIGHLIGHT));
        oldText = ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    ::ExtTextOutW(dc, rect.left + 1, rect.top, ETO_OPAQUE | ETO_CLIPPED, &rect, text.data(),
                  static_cast<UINT>(text.size()), nullptr);
    if (selected) {
        ::SetBkColor(dc, oldBackground);
        ::SetTextColor(dc, oldText);
    }
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &rect);
    return true;
}

LRESULT CALLBACK VirtualListBox::Procedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* self = static_cast<VirtualListBox*>(::GetPropA(list, kObjectProperty))) {
        return self->OnMessage(message, wParam, lParam);
    }
    auto procedure = reinterpret_cast<WNDPROC>(::GetPropA(list, kProcedureProperty));
    if (!procedure) return ::DefWindowProcA(list, message, wParam, lParam);
    if (message == WM_NCDESTROY) ::RemovePropA(list, kProcedureProperty);
    return ::CallWindowProcA(procedure, list, message, wParam, lParam);
}

LRESULT VirtualListBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND list = m_list;
    WNDPROC procedure = m_listProcedure;
    switch (message) {
        case LB_GETTEXTLEN:
            return CallbackBarrier<LRESULT>(LB_ERR, [&]() -> LRESULT {
                if (wParam >= m_count) return LB_ERR;
                return static_cast<LRESULT>(Line(wParam).size());
            });
        case LB_GETTEXT:
            return CallbackBarrier<LRESULT>(
                LB_ERR, [&] { return CopyLine(wParam, reinterpret_cast<char*>(lParam)); });
        case WM_CHAR:
            // Printable characters move to a line; control characters are the list's.
            if (static_cast<unsigned char>(wParam) >= ' ') {
                CallbackBarrier([&] { MoveToLineStartingWith(static_cast<char>(wParam)); });
                return 0;
            }
            break;
        case WM_NCDESTROY:
            Detach();
            return ::CallWindowProcA(procedure, list, message, wParam, lParam);
        default:
            break;
    }
    return ::CallWindowProcA(procedure, list, message, wParam, lParam);
}

LRESULT VirtualListBox::CopyLine(std::size_t line, char* buffer) const {
    if (line >= m_count || !buffer) return LB_ERR;
    const std::string text = Line(line);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

// As a list with strings answers a typed character: a list that wants the
// keyboard first asks its owner (WM_CHARTOITEM: -2 done, -1 search, else the
// line); the search finds the next line after the focused one (round to the
// top) that starts with the character, without regard to case. That line
// becomes the focused one; a single-selection list selects it, an
// extended-selection list selects from its anchor to it; a list that
// notifies tells its owner.
void VirtualListBox::MoveToLineStartingWith(char character) {
    const LONG_PTR style = ::GetWindowLongPtrA(m_list, GWL_STYLE);
    const LRESULT caret = ::CallWindowProcA(m_listProcedure, m_list, LB_GETCARETINDEX, 0, 0);
    LRESULT target = -1;
    if (style & LBS_WANTKEYBOARDINPUT) {
        const WPARAM key = MAKEWPARAM(static_cast<unsigned char>(character), caret);
        target = ::SendMessageA(::GetParent(m_list), WM_CHARTOITEM, key,
                                reinterpret_cast<LPARAM>(m_list));
        if (target == -2) return;
    }
    if (target == -1 && m_count > 0) {
        const std::size_t start = caret < 0 ? m_count - 1 : static_cast<std::size_t>(caret);
        for (std::size_t step = 1; step <= m_count; ++step) {
            const std::size_t line = (start + step) % m_count;
            if (!StartsWithIgnoringCase(Line(line), character)) continue;
            target = static_cast<LRESULT>(line);
            break;
        }
    }
    if (target < 0 || static_cast<std::size_t>(target) >= m_count) return;
    MoveCaretTo(static_cast<std::size_t>(target), style);
    if (style & LBS_NOTIFY) {
        const int id = ::GetDlgCtrlID(m_list);
        ::SendMessageA(::GetParent(m_list), WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(m_list));
    }
}

void VirtualListBox::MoveCaretTo(std::size_t line, LONG_PTR style) {
    if (style & LBS_NOSEL) {
        ::SendMessageA(m_list, LB_SETCARETINDEX, line, FALSE);
        return;
    }
    if (style & LBS_EXTENDEDSEL) {
        const LRESULT anchor = ::SendMessageA(m_list, LB_GETANCHORINDEX, 0, 0);
        if (anchor >= 0) {
            const std::size_t from = std::min(line, static_cast<std::size_t>(anchor));
            const std::size_t to = std::max(line, static_cast<std::size_t>(anchor));
            ::SendMessageA(m_list, LB_SETSEL, FALSE, -1);
            ::SendMessageA(m_list, LB_SELITEMRANGEEX, from, static_cast<LPARAM>(to));
        }
        ::SendMessageA(m_list, LB_SETCARETINDEX, line, FALSE);
        return;
    }
    if (style & LBS_MULTIPLESEL) {
        ::SendMessageA(m_list, LB_SETCARETINDEX, line, FALSE);
        return;
    }
    ::SendMessageA(m_list, LB_SETCURSEL, line, 0);
}

// The widths of the font's characters summed over each line (no kerning in a
// list box): measuring 100,000 lines with the font one by one would take long.
int VirtualListBox::WidestLine() const {
    ClientDC dc(m_list);
    if (!dc.Get()) return kWidthMargin;
    ScopedSelect font(dc.Get(),
                      reinterpret_cast<HGDIOBJ>(::SendMessageA(m_list, WM_GETFONT, 0, 0)));
    std::array<int, 256> widths{};
    const bool haveWidths = ::GetCharWidth32A(dc.Get(), 0, 255, widths.data()) != FALSE;
    int widest = 0;
    std::string text;  // one buffer for every line
    for (std::size_t line = 0; line < m_count; ++line) {
        text.clear();
        m_text(line, text);
        int width = 0;
        if (haveWidths) {
            for (unsigned char character : text) width += widths[character];
        } else {
            SIZE size{};
            if (::GetTextExtentPoint32A(dc.Get(), text.data(), static_cast<int>(text.size()),
                                        &size)) {
                width = size.cx;
            }
        }
        widest = std::max(widest, width);
    }
    return widest + kWidthMargin;
}
