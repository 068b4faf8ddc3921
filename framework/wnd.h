#pragma once
// A non-owning view of a window handle with the calls the program makes on
// windows and controls. Copies refer to the same window; nothing is destroyed
// when a view goes away.

#include <windows.h>

#include <string>

class CWnd {
   public:
    CWnd() = default;
    explicit CWnd(HWND hwnd) : m_hWnd(hwnd) {}
    virtual ~CWnd() = default;

    HWND GetSafeHwnd() const { return m_hWnd; }
    void Attach(HWND hwnd) { m_hWnd = hwnd; }
    bool IsValid() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

    // The child control with the given id (an empty view when there is none).
    CWnd GetDlgItem(int id) const;
    int GetDlgCtrlID() const;

    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    void SetFocus();
    void Invalidate(BOOL erase = TRUE);

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    HMENU GetMenu() const;
    HMENU GetSystemMenu(BOOL revert) const;
    HICON SetIcon(HICON icon, BOOL big);
    RECT GetClientRect() const;

   protected:
    HWND m_hWnd = nullptr;
};
