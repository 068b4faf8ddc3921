#pragma once
// A list box whose lines live in the program's data rather than in the
// control. The list box is made with LBS_NODATA | LBS_OWNERDRAWFIXED: it only
// knows how many lines it has, and its owner draws the few that are visible,
// so that showing 100,000 lines costs one message instead of 100,000 (each
// of which, with the skin's window hook installed, is a round trip to the
// server under Wine).
//
// Everything else a list box with strings does stays as it was: lines are
// drawn the way the system draws a list's text, in the list's font, with
// the selection and focus marks; LB_GETTEXTLEN and LB_GETTEXT answer with a
// line's text (to this program, to tests and to other processes alike); and
// typing a character moves to the next line that starts with it.

#include <windows.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

class VirtualListBox {
   public:
    // Appends the text of a line, by its position, to text.
    using LineText = std::function<void(std::size_t line, std::string& text)>;

    VirtualListBox() = default;
    ~VirtualListBox();
    VirtualListBox(const VirtualListBox&) = delete;
    VirtualListBox& operator=(const VirtualListBox&) = delete;

    // Takes over list (made with LBS_NODATA | LBS_OWNERDRAWFIXED) until it is
    // destroyed: its lines get its font's height, and it answers for their text.
    void Attach(HWND list);
    // Shows count lines, line i reading text(i); text stays in use until the
    // next Show or Clear. trackWidth: the horizontal scroll range follows the
    // widest line. False when the list has no room for them (it is then empty).
    bool Show(std::size_t count, LineText text, bool trackWidth);
    // No lines.
    void Clear();
    std::size_t Count() const { return m_count; }
    // The text of a line; empty when there is no such line.
    std::string Line(std::size_t line) const;

    // WM_DRAWITEM that the list sent its owner; false when it is not this list's.
    bool DrawItem(const DRAWITEMSTRUCT& item) const;

   private:
    static LRESULT CALLBACK Procedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Detach();
    LRESULT CopyLine(std::size_t line, char* buffer) const;
    void MoveToLineStartingWith(char character);
    void MoveCaretTo(std::size_t line, LONG_PTR style);
    int WidestLine() const;

    HWND m_list = nullptr;
    WNDPROC m_listProcedure = nullptr;
    std::size_t m_count = 0;
    LineText m_text;
};
