#include "skin/subclass_wnd.h"

#include "framework/callback_barrier.h"

namespace {
// The message the common procedure is delivering (single user-interface thread;
// saved and restored around each delivery, so nested messages are safe).
thread_local MSG t_currentMessage{};
CSubclassWnd::DestroyListener g_destroyListener = nullptr;

// A window procedure and the form, ANSI or wide, in which it takes messages.
struct Procedure {
    WNDPROC proc = nullptr;
    bool unicode = false;
};

LRESULT CallProcedure(const Procedure& procedure, HWND hwnd, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    if (!procedure.proc) return 0;
    return procedure.unicode ? ::CallWindowProcW(procedure.proc, hwnd, message, wParam, lParam)
                             : ::CallWindowProcA(procedure.proc, hwnd, message, wParam, lParam);
}

// The window's procedure is replaced through the call of its own kind: the
// ANSI call would turn a Unicode window into an ANSI one.
LONG_PTR ReplaceProcedure(HWND hwnd, bool unicode, LONG_PTR procedure) {
    return unicode ? ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, procedure)
                   : ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, procedure);
}

// Windows that another procedure subclassed after ours while our objects were
// attached: when the last object lets go, our procedure cannot be taken out
// of the chain without cutting the later one off, so it stays there and only
// passes each message on to the procedure it replaced.
std::unordered_map<HWND, Procedure>& PassThrough() {
    static std::unordered_map<HWND, Procedure> windows;
    return windows;
}

// Puts original back as the window's procedure when ours is still the
// window's procedure; otherwise ours stays and passes messages on to it.
void RestoreProcedure(HWND hwnd, WNDPROC ours, const Procedure& original) {
    const LONG_PTR current = original.unicode ? ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)
                                              : ::GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
    if (current == reinterpret_cast<LONG_PTR>(ours)) {
        ReplaceProcedure(hwnd, original.unicode, reinterpret_cast<LONG_PTR>(original.proc));
    } else {
        PassThrough()[hwnd] = original;
    }
}

// Restores the previous current message when a delivery ends.
class CurrentMessageScope {
   public:
    CurrentMessageScope(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        : m_saved(t_currentMessage) {
        t_currentMessage = MSG{hwnd, message, wParam, lParam, 0, {0, 0}};
    }
    ~CurrentMessageScope() { t_currentMessage = m_saved; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

   private:
    MSG m_saved;
};
}  // namespace

CSubclassWndMap& CSubclassWndMap::Instance() {
    static CSubclassWndMap map;
    return map;
}

CSubclassWnd* CSubclassWndMap::Lookup(HWND hwnd) const {
    auto found = m_map.find(hwnd);
    return found == m_map.end() ? nullptr : found->second;
}

void CSubclassWndMap::SetAt(HWND hwnd, CSubclassWnd* top) {
    m_map[hwnd] = top;
}

void CSubclassWndMap::RemoveKey(HWND hwnd) {
    m_map.erase(hwnd);
}

CSubclassWnd::~CSubclassWnd() {
    if (m_hWndHooked) Unhook();
}

BOOL CSubclassWnd::HookWindow(HWND hwnd, CSubclassWnd* delegate) {
    return hwnd ? Hook(hwnd, delegate) : Unhook();
}

BOOL CSubclassWnd::Hook(HWND hwnd, CSubclassWnd* delegate) {
    if (m_hWndHooked || !::IsWindow(hwnd)) return FALSE;
    // Our procedure, left in a foreign chain, would call itself round it.
    if (PassThrough().contains(hwnd)) return FALSE;
    CSubclassWndMap& map = CSubclassWndMap::Instance();
    CSubclassWnd* previousTop = map.Lookup(hwnd);
    if (previousTop) {
        m_pOldWndProc = previousTop->m_pOldWndProc;
        m_unicode = previousTop->m_unicode;
    } else {
        m_unicode = ::IsWindowUnicode(hwnd) != FALSE;
        m_pOldWndProc = reinterpret_cast<WNDPROC>(ReplaceProcedure(
            hwnd, m_unicode, reinterpret_cast<LONG_PTR>(&CSubclassWnd::CommonWindowProc)));
        if (!m_pOldWndProc) return FALSE;
    }
    m_pNext = previousTop;
    m_pDelegate = delegate;
    m_hWndHooked = hwnd;
    map.SetAt(hwnd, this);
    return TRUE;
}

BOOL CSubclassWnd::Unhook() {
    if (!m_hWndHooked) return FALSE;
    CSubclassWndMap& map = CSubclassWndMap::Instance();
    CSubclassWnd* top = map.Lookup(m_hWndHooked);
    if (top == this) {
        if (m_pNext) {
            map.SetAt(m_hWndHooked, m_pNext);
        } else {
            map.RemoveKey(m_hWndHooked);
            if (::IsWindow(m_hWndHooked)) {
                RestoreProcedure(m_hWndHooked, &CSubclassWnd::CommonWindowProc,
                                 Procedure{m_pOldWndProc, m_unicode});
            }
        }
    } else {
        for (CSubclassWnd* above = top; above; above = above->m_pNext) {
            if (above->m_pNext == this) {
                above->m_pNext = m_pNext;
                break;
            }
        }
    }
    m_hWndHooked = nullptr;
    m_pOldWndProc = nullptr;
    m_pNext = nullptr;
    m_pDelegate = nullptr;
    m_unicode = false;
    return TRUE;
}

void CSubclassWnd::Invalidate() const {
    if (IsValid()) ::InvalidateRect(m_hWndHooked, nullptr, TRUE);
}

// Messages go in the window's own form, so that one carrying text reaches a
// Unicode window unconverted.
BOOL CSubclassWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!m_hWndHooked) return FALSE;
    return m_unicode ? ::PostMessageW(m_hWndHooked, message, wParam, lParam)
                     : ::PostMessageA(m_hWndHooked, message, wParam, lParam);
}

LRESULT CSubclassWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!m_hWndHooked) return 0;
    return m_unicode ? ::SendMessageW(m_hWndHooked, message, wParam, lParam)
                     : ::SendMessageA(m_hWndHooked, message, wParam, lParam);
}

LRESULT CSubclassWnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!::IsWindow(hwnd)) return 0;
    if (m_pNext) {
        CSubclassWnd* next = m_pNext->m_pDelegate ? m_pNext->m_pDelegate : m_pNext;
        return next->WindowProc(hwnd, message, wParam, lParam);
    }
    return CallProcedure(Procedure{m_pOldWndProc, m_unicode}, hwnd, message, wParam, lParam);
}

LRESULT CSubclassWnd::Default() {
    // The base procedure: passing down must not come back into an override.
    const MSG& current = t_currentMessage;
    return CSubclassWnd::WindowProc(current.hwnd, current.message, current.wParam, current.lParam);
}

LRESULT CSubclassWnd::DefaultWith(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = t_currentMessage.hwnd;
    CurrentMessageScope scope(hwnd, message, wParam, lParam);
    return CSubclassWnd::WindowProc(hwnd, message, wParam, lParam);
}

const MSG& CSubclassWnd::CurrentMessage() {
    return t_currentMessage;
}

void CSubclassWnd::SetDestroyListener(DestroyListener listener) {
    g_destroyListener = listener;
}

LRESULT CALLBACK CSubclassWnd::CommonWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    return CallbackBarrier<LRESULT>(0, [&]() -> LRESULT {
        CurrentMessageScope scope(hwnd, message, wParam, lParam);
        if (auto passing = PassThrough().find(hwnd); passing != PassThrough().end()) {
            const Procedure original = passing->second;
            if (message == WM_NCDESTROY) PassThrough().erase(passing);
            return CallProcedure(original, hwnd, message, wParam, lParam);
        }
        if (message == WM_NCDESTROY) return DeliverNcDestroy(hwnd, wParam, lParam);
        CSubclassWnd* top = CSubclassWndMap::Instance().Lookup(hwnd);
        if (!top) return 0;
        CSubclassWnd* receiver = top->m_pDelegate ? top->m_pDelegate : top;
        return receiver->WindowProc(hwnd, message, wParam, lParam);
    });
}

// The window is going: every object lets go of it before its own procedure
// sees the last message, so no object outlives its window still hooked.
LRESULT CSubclassWnd::DeliverNcDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    CSubclassWndMap& map = CSubclassWndMap::Instance();
    CSubclassWnd* top = map.Lookup(hwnd);
    const Procedure original = top ? Procedure{top->m_pOldWndProc, top->m_unicode} : Procedure{};
    while (CSubclassWnd* object = map.Lookup(hwnd)) {
        object->PreDetachWindow();
        object->HookWindow(nullptr);
        object->PostDetachWindow();
        if (map.Lookup(hwnd) == object) map.RemoveKey(hwnd);  // never loop on a stuck entry
    }
    // The window is going: its handle may come again for another window.
    PassThrough().erase(hwnd);
    LRESULT result = CallProcedure(original, hwnd, WM_NCDESTROY, wParam, lParam);
    if (g_destroyListener) g_destroyListener(hwnd);
    return result;
}
