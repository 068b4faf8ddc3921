#pragma once
// Window subclassing shared by every skin object. Several objects can hook the
// same window: they form a chain whose top object receives each message first
// and passes it down with Default(); the lowest one calls the window's own
// procedure. One process-wide map leads from a window to the top of its chain,
// and one common window procedure serves every hooked window. A Unicode window
// (a common dialog's "File name" box, say) stays Unicode: it is subclassed and
// its messages passed on through the wide calls, so that text typed into it is
// never squeezed through the ANSI code page.

#include <windows.h>

#include <unordered_map>

class CSubclassWnd {
   public:
    CSubclassWnd() = default;
    // Unhooks the object if it is still attached.
    virtual ~CSubclassWnd();
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;

    // Attaches to hwnd, becoming the top of its chain; null detaches. Fails when
    // already attached (or, detaching, when not attached) or hwnd is no window.
    // A delegate, when given, receives the messages instead of WindowProc.
    virtual BOOL HookWindow(HWND hwnd, CSubclassWnd* delegate = nullptr);
    virtual BOOL IsValidHook() const { return IsValid(); }
    // Told before and after the common procedure unhooks the object at WM_NCDESTROY.
    virtual void PreDetachWindow() {}
    virtual void PostDetachWindow() {}
    virtual BOOL IsHooked() const { return m_hWndHooked != nullptr; }
    virtual BOOL IsValid() const { return m_hWndHooked && ::IsWindow(m_hWndHooked); }
    virtual void Invalidate() const;
    virtual BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    virtual LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Default handling: the next object down the chain, or the window's own procedure.
    virtual LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND GetHwnd() const { return m_hWndHooked; }
    // Passes the message being handled now down the chain.
    LRESULT Default();
    // Passes a changed form of it down the chain; objects further down see
    // the changed form as their current message.
    LRESULT DefaultWith(UINT message, WPARAM wParam, LPARAM lParam);

    // The message the common window procedure is delivering now.
    static const MSG& CurrentMessage();
    // Told the handle of every hooked window after its WM_NCDESTROY; null for none.
    using DestroyListener = void (*)(HWND);
    static void SetDestroyListener(DestroyListener listener);

   private:
    static LRESULT CALLBACK CommonWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT DeliverNcDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam);
    BOOL Hook(HWND hwnd, CSubclassWnd* delegate);
    BOOL Unhook();

    HWND m_hWndHooked = nullptr;
    WNDPROC m_pOldWndProc = nullptr;
    CSubclassWnd* m_pNext = nullptr;
    CSubclassWnd* m_pDelegate = nullptr;
    // The window takes its messages in their wide form.
    bool m_unicode = false;
};

// The top CSubclassWnd of every hooked window.
class CSubclassWndMap {
   public:
    static CSubclassWndMap& Instance();

    CSubclassWnd* Lookup(HWND hwnd) const;
    void SetAt(HWND hwnd, CSubclassWnd* top);
    void RemoveKey(HWND hwnd);

   private:
    std::unordered_map<HWND, CSubclassWnd*> m_map;
};
