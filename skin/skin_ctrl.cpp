#include "skin/skin_ctrl.h"

#include <cstring>

#include "framework/gdi_objects.h"
#include "framework/paint_dc.h"
#include "skin/delay_redraw.h"
#include "skin/nc_scroll_tracking.h"
#include "skin/skin_colors.h"
#include "skin/skin_globals.h"

namespace {
// Style bits that are state rather than look: a detach never changes them.
constexpr DWORD kStateStyles = WS_VISIBLE | WS_DISABLED;

bool IsChildWindow(HWND hwnd) {
    return (::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD) != 0;
}

bool Alive(const std::weak_ptr<int>& life) {
    return !life.expired();
}

// Where the hot-tracking timer saw the cursor last (one user-interface thread).
POINT g_lastCursorPos{-1, -1};
}  // namespace

CSkinCtrl* CSkinCtrl::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    return dynamic_cast<CSkinCtrl*>(CSubclassWndMap::Instance().Lookup(hwnd));
}

POINT CSkinCtrl::LastCursorPos() {
    return g_lastCursorPos;
}

void CSkinCtrl::SetLastCursorPos(POINT position) {
    g_lastCursorPos = position;
}

CSkinCtrl::CSkinCtrl(DWORD typeFlags) : m_typeFlags(typeFlags) {}

CSkinCtrl::~CSkinCtrl() {
    if (IsHooked()) CSkinCtrl::DetachWindow();
}

// --- Attaching

BOOL CSkinCtrl::AttachWindow(HWND hwnd) {
    if (!HookWindow(hwnd)) return FALSE;
    char className[128] = {};
    ::GetClassNameA(hwnd, className, sizeof className);
    m_isDialog = std::strcmp(className, "#32770") == 0;
    m_style = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE));
    // The window was sized before it was hooked: its frame is computed again
    // so that the skin's frame width takes effect. A window whose client
    // rectangle the skin leaves as it is (a static) is spared the messages.
    if ((m_typeFlags & skin_flag::kNcPaint) && (m_style & WS_CHILD) && ChangesClientArea()) {
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    OnSkinChanged();
    return TRUE;
}

BOOL CSkinCtrl::DetachWindow() {
    HWND hwnd = GetHwnd();
    if (!hwnd) return TRUE;
    CNcScrollTracking::Instance().EndFor(hwnd);
    HookWindow(nullptr);
    if (::IsWindow(hwnd)) {
        DWORD current = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE));
        DWORD restored = (m_style & ~kStateStyles) | (current & kStateStyles);
        if (restored != current) ::SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG>(restored));
    }
    return TRUE;
}

// --- Colours and drawing objects

COLORREF CSkinCtrl::GetBkgndColor() {
    switch (m_typeFlags & skin_flag::kFrameMask) {
        case skin_flag::kFrameButtonFace:
            return GetColor(skin_color::BTNFACE);
        case skin_flag::kFrameParent:
            return GetParentBkgndColor();
        default:
            return GetColor(skin_color::WINDOW);
    }
}

COLORREF CSkinCtrl::GetParentBkgndColor() {
    HWND parent = GetHwnd() ? ::GetParent(GetHwnd()) : nullptr;
    CSkinCtrl* parentSkin = FromHandle(parent);
    return parentSkin ? parentSkin->GetBkgndColor() : GetColor(skin_color::BTNFACE);
}

COLORREF CSkinCtrl::GetColor(int index) {
    return m_globals ? m_globals->GetColor(index) : CSkinGlobals::SystemColor(index);
}

// Without the manager's store the object keeps its own, so that a brush or pen
// it handed out stays valid for as long as the object lives.
CSkinGlobals& CSkinCtrl::OwnGlobals() {
    if (!m_ownGlobals) m_ownGlobals = std::make_unique<CSkinGlobals>();
    return *m_ownGlobals;
}

HBRUSH CSkinCtrl::GetBrush(COLORREF color) {
    return (m_globals ? *m_globals : OwnGlobals()).GetBrush(color);
}

HBRUSH CSkinCtrl::GetColorBrush(int index) {
    return m_globals ? m_globals->GetColorBrush(index) : GetBrush(GetColor(index));
}

HPEN CSkinCtrl::GetColorPen(int index, int width) {
    if (m_globals) return m_globals->GetColorPen(index, width);
    return OwnGlobals().GetPen(GetColor(index), width);
}

HFONT CSkinCtrl::GetFont(int kind) {
    if (m_globals) return m_globals->GetFont(kind);
    if (kind != CSkinGlobals::kGlyphFont)
        return static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    // The object's own store makes the glyph font and releases it with the object.
    return OwnGlobals().GetFont(kind);
}

HBITMAP CSkinCtrl::GetBitmap(int kind, int state, COLORREF* transparent, int fallbackKind) {
    return m_globals ? m_globals->GetBitmap(kind, state, transparent, fallbackKind) : nullptr;
}

BOOL CSkinCtrl::IsHot(const RECT* rect, BOOL client) {
    HWND hwnd = GetHwnd();
    if (!hwnd) return FALSE;
    HWND capture = ::GetCapture();
    if (capture && capture != hwnd) return FALSE;
    POINT point = LastCursorPos();
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    if (!rect) return ::PtInRect(&window, point);
    if (client) {
        ::ScreenToClient(hwnd, &point);
    } else {
        point.x -= window.left;
        point.y -= window.top;
    }
    return ::PtInRect(rect, point);
}

// --- The base drawing operations

BOOL CSkinCtrl::OnPaint(HDC) {
    return FALSE;
}

void CSkinCtrl::OnNcPaint(HDC dc) {
    NcScrollRects rects;
    GetNcScrollRects(rects);
    DrawFrame(dc, rects.window);
    DrawNcScrollbars(dc, rects, 3);
}

BOOL CSkinCtrl::OnEraseBkgnd(HDC dc) {
    RECT client{};
    ::GetClientRect(GetHwnd(), &client);
    ::FillRect(dc, &client, GetBrush(GetBkgndColor()));
    return TRUE;
}

LRESULT CSkinCtrl::OnCustomDraw(NMHDR*, DWORD) {
    return 0;
}
void CSkinCtrl::OnCommand(UINT) {}
void CSkinCtrl::OnNotify(NMHDR*) {}
void CSkinCtrl::OnParentCommand(UINT) {}
void CSkinCtrl::OnParentNotify(NMHDR*) {}

HBRUSH CSkinCtrl::OnCtlColor(HDC dc) {
    COLORREF background = GetBkgndColor();
    ::SetBkMode(dc, TRANSPARENT);
    ::SetBkColor(dc, background);
    ::SetTextColor(dc, GetColor(skin_color::WINDOWTEXT));
    return GetBrush(background);
}

BOOL CSkinCtrl::OnDrawItem(DRAWITEMSTRUCT*) {
    return FALSE;
}

void CSkinCtrl::OnNcCalcSize(NCCALCSIZE_PARAMS* params) {
    int shrink = GetFrameWidth() - 2;
    if (shrink > 0 && params) ::InflateRect(&params->rgrc[0], -shrink, -shrink);
}

bool CSkinCtrl::ChangesClientArea() {
    return GetFrameWidth() > 2;
}

BOOL CSkinCtrl::OnSize(int, int) {
    return FALSE;
}
BOOL CSkinCtrl::OnMove(int, int) {
    return FALSE;
}
void CSkinCtrl::OnTimer(UINT_PTR) {}
void CSkinCtrl::OnStyleChanged(BOOL, DWORD, DWORD) {}
void CSkinCtrl::OnFocus(BOOL) {}
void CSkinCtrl::OnScroll(BOOL, UINT, int) {}

void CSkinCtrl::OnSkinChanged() {
    Redraw(FALSE);
}

int CSkinCtrl::GetFrameWidth() {
    HWND hwnd = GetHwnd();
    if (hwnd && !IsChildWindow(hwnd)) return 2;
    return (m_typeFlags & skin_flag::kFrameMask) ? 3 : 0;
}

void CSkinCtrl::Redraw(BOOL updateNow) {
    HWND hwnd = GetHwnd();
    // A window that is not on screen (itself or a parent hidden, as every
    // control is while its dialog is being built) has nothing to redraw: the
    // system paints it whole, frame and all, when it is shown.
    if (!hwnd || !::IsWindowVisible(hwnd)) return;
    ::InvalidateRect(hwnd, nullptr, FALSE);
    if (updateNow) ::UpdateWindow(hwnd);
    SendMessage(WM_NCPAINT, 0, 0);
}

void CSkinCtrl::DelayRedraw(UINT ms) {
    CDelayRedraw::Start(GetHwnd(), ms);
}

// --- The dispatcher

LRESULT CSkinCtrl::WindowProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchSkinMessage(message, wParam, lParam);
}

LRESULT CSkinCtrl::DispatchSkinMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    CNcScrollTracking::Instance().EndIfButtonReleased();
    if (!GetHwnd()) return Default();
    switch (message) {
        case WM_PAINT:
            return HandlePaint(reinterpret_cast<HDC>(wParam));
        case WM_ERASEBKGND:
            return HandleEraseBkgnd(reinterpret_cast<HDC>(wParam));
        case WM_NCPAINT:
            return HandleNcPaint(wParam, nullptr, 0);
        case WM_PRINT:
            return HandlePrint(reinterpret_cast<HDC>(wParam), lParam);
        case WM_NCCALCSIZE:
            return HandleNcCalcSize(wParam, lParam);
        case WM_SIZE:
        case WM_MOVE:
            return HandleSizeOrMove(message, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return HandleFocus(message == WM_SETFOCUS);
        case WM_ENABLE:
            return EnableThenRedraw(TRUE);
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            return DefaultThenRedrawNcScrollbars();
        case WM_TIMER:
            OnTimer(wParam);
            return Default();
        case WM_HSCROLL:
        case WM_VSCROLL:
            return HandleScroll(message, wParam, lParam);
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return HandleCtlColor(wParam, lParam);
        case WM_DRAWITEM:
            return HandleDrawItem(wParam, lParam);
        case WM_NOTIFY:
            return HandleNotify(wParam, lParam);
        case WM_COMMAND:
            return HandleCommand(wParam, lParam);
        case WM_STYLECHANGED:
            return HandleStyleChanged(wParam, lParam);
        case WM_NCLBUTTONDOWN:
            return HandleNcLButtonDown(wParam, lParam);
        case WM_NCLBUTTONUP:
            CNcScrollTracking::Instance().End();
            return Default();
        default:
            return Default();
    }
}

LRESULT CSkinCtrl::HandlePaint(HDC given) {
    if (!(m_typeFlags & skin_flag::kPaint)) return Default();
    if (given) return OnPaint(given) ? 0 : Default();
    CPaintDC paint(GetHwnd());
    if (!OnPaint(paint.GetSafeHdc())) {
        DefaultWith(WM_PAINT, reinterpret_cast<WPARAM>(paint.GetSafeHdc()), 0);
    }
    return 0;
}

LRESULT CSkinCtrl::HandleEraseBkgnd(HDC dc) {
    if ((m_typeFlags & skin_flag::kEraseBkgnd) && OnEraseBkgnd(dc)) return TRUE;
    return Default();
}

LRESULT CSkinCtrl::HandlePrint(HDC dc, LPARAM flags) {
    if (!(flags & PRF_NONCLIENT)) return Default();
    return HandleNcPaint(0, dc, flags);
}

LRESULT CSkinCtrl::HandleNcCalcSize(WPARAM calcValidRects, LPARAM params) {
    if (!calcValidRects || !IsChildWindow(GetHwnd()) || !(m_typeFlags & skin_flag::kNcPaint)) {
        return Default();
    }
    std::weak_ptr<int> life = m_life;
    LRESULT result = Default();
    if (Alive(life)) OnNcCalcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(params));
    return result;
}

LRESULT CSkinCtrl::HandleSizeOrMove(UINT message, LPARAM position) {
    const int x = static_cast<short>(LOWORD(position));
    const int y = static_cast<short>(HIWORD(position));
    const BOOL ended = message == WM_SIZE ? OnSize(x, y) : OnMove(x, y);
    return ended ? 0 : Default();
}

LRESULT CSkinCtrl::HandleFocus(BOOL gained) {
    // The frame shows the focus before the control itself reacts.
    SendMessage(WM_NCPAINT, 0, 0);
    OnFocus(gained);
    return Default();
}

LRESULT CSkinCtrl::DefaultThenRedrawNcScrollbars() {
    std::weak_ptr<int> life = m_life;
    LRESULT result = Default();
    if (Alive(life)) RedrawNcScrollbars();
    return result;
}

LRESULT CSkinCtrl::HandleStyleChanged(WPARAM which, LPARAM lParam) {
    if (const auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam)) {
        OnStyleChanged(static_cast<int>(which) == GWL_EXSTYLE, change->styleOld, change->styleNew);
    }
    return Default();
}

LRESULT CSkinCtrl::HandleNcPaint(WPARAM region, HDC printContext, LPARAM printFlags) {
    HWND hwnd = GetHwnd();
    std::weak_ptr<int> life = m_life;
    if (!IsChildWindow(hwnd)) {
        // A top-level window keeps the system's frame; only its scroll bars are skinned.
        LRESULT result = SystemNcPaint(printContext);
        if (!Alive(life)) return result;
        NcScrollRects rects;
        GetNcScrollRects(rects);
        if (printContext) {
            DrawNcScrollbars(printContext, rects, 3);
        } else if (::GetWindowLongPtrA(hwnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) {
            WindowDC dc(hwnd);
            DrawNcScrollbars(dc.Get(), rects, 3);
        }
        return result;
    }
    if (!(m_typeFlags & skin_flag::kNcPaint)) return Default();

    LRESULT result = 0;
    if (!(m_typeFlags & skin_flag::kNoSystemNcPaint)) {
        if (!printContext && region > 1) {
            // The system paints only inside the skin's frame, which is painted next.
            RECT inside{};
            ::GetWindowRect(hwnd, &inside);
            int width = GetFrameWidth();
            ::InflateRect(&inside, -width, -width);
            CRgn limited(::CreateRectRgnIndirect(&inside));
            if (limited) {
                ::CombineRgn(limited.Get(), limited.Get(), reinterpret_cast<HRGN>(region), RGN_AND);
                result = DefaultWith(WM_NCPAINT, reinterpret_cast<WPARAM>(limited.Get()), 0);
            } else {
                result = Default();
            }
        } else {
            result = SystemNcPaint(printContext);
        }
    } else if (printContext) {
        // The client area is still printed by the system.
        ScopedSaveDC saved(printContext);
        result = DefaultWith(WM_PRINT, reinterpret_cast<WPARAM>(printContext),
                             printFlags & ~PRF_NONCLIENT);
    }
    if (!Alive(life)) return result;
    if (printContext) {
        OnNcPaint(printContext);
    } else {
        WindowDC dc(hwnd);
        if (dc.Get()) OnNcPaint(dc.Get());
    }
    return result;
}

// Printing leaves the context as the system left it (Wine keeps the client's
// clip region on it), so the skin draws into a context restored afterwards.
LRESULT CSkinCtrl::SystemNcPaint(HDC printContext) {
    if (!printContext) return Default();
    ScopedSaveDC saved(printContext);
    return Default();
}

LRESULT CSkinCtrl::EnableThenRedraw(BOOL updateNow) {
    HWND hwnd = GetHwnd();
    // WM_SETREDRAW TRUE makes a window visible: a hidden one is left alone.
    // One whose parent is hidden has no picture to keep from flickering and
    // is painted whole when it is shown.
    if (!::IsWindowVisible(hwnd)) return Default();
    std::weak_ptr<int> life = m_life;
    ::SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
    LRESULT result = Default();
    if (!::IsWindow(hwnd)) return result;
    ::SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
    if (Alive(life)) Redraw(updateNow);
    return result;
}

// The skin object of another window answers for it only when its type flags
// ask for the kind of message.
namespace {
CSkinCtrl* SkinWithFlag(HWND hwnd, DWORD flag) {
    CSkinCtrl* skin = CSkinCtrl::FromHandle(hwnd);
    return skin && (skin->GetTypeFlags() & flag) ? skin : nullptr;
}
}  // namespace

LRESULT CSkinCtrl::HandleCtlColor(WPARAM dc, LPARAM control) {
    CSkinCtrl* target = SkinWithFlag(reinterpret_cast<HWND>(control), skin_flag::kCtlColor);
    // Unskinned controls get 0 and fall back to the system's colours.
    return target ? reinterpret_cast<LRESULT>(target->OnCtlColor(reinterpret_cast<HDC>(dc))) : 0;
}

LRESULT CSkinCtrl::HandleDrawItem(WPARAM, LPARAM lParam) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (!item || item->CtlType == ODT_MENU) return Default();
    if (CSkinCtrl* target = SkinWithFlag(item->hwndItem, skin_flag::kDrawItem)) {
        return target->OnDrawItem(item);
    }
    if (!SkinWithFlag(item->hwndItem, skin_flag::kDrawItemAfter)) return Default();
    LRESULT result = Default();
    // The system's drawing may have made the item's object go.
    if (CSkinCtrl* target = SkinWithFlag(item->hwndItem, skin_flag::kDrawItemAfter)) {
        target->OnDrawItem(item);
    }
    return result;
}

LRESULT CSkinCtrl::HandleNotify(WPARAM, LPARAM lParam) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header) return Default();
    if (header->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
        CSkinCtrl* target = SkinWithFlag(header->hwndFrom, skin_flag::kCustomDraw);
        if (!target) return Default();
        const DWORD stage = reinterpret_cast<NMCUSTOMDRAW*>(header)->dwDrawStage;
        // Every skinned custom-draw control wants its items one by one.
        const LRESULT answer =
            stage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : target->OnCustomDraw(header, stage);
        if (m_isDialog) ::SetWindowLongPtrW(GetHwnd(), DWLP_MSGRESULT, answer);
        return answer;
    }
    std::weak_ptr<int> life = m_life;
    LRESULT result = Default();
    if (CSkinCtrl* sender = FromHandle(header->hwndFrom)) sender->OnParentNotify(header);
    if (Alive(life)) OnNotify(header);
    return result;
}

LRESULT CSkinCtrl::HandleCommand(WPARAM wParam, LPARAM lParam) {
    // Menu items (0) and accelerators (1) are no control's notification.
    if (HIWORD(wParam) <= 1) return Default();
    std::weak_ptr<int> life = m_life;
    LRESULT result = Default();
    // The handler may have destroyed the sender or this window: both are looked up afresh.
    if (CSkinCtrl* sender = FromHandle(reinterpret_cast<HWND>(lParam))) {
        sender->OnParentCommand(HIWORD(wParam));
    }
    if (Alive(life)) OnCommand(HIWORD(wParam));
    return result;
}

LRESULT CSkinCtrl::HandleScroll(UINT message, WPARAM wParam, LPARAM lParam) {
    BOOL horizontal = message == WM_HSCROLL;
    UINT code = LOWORD(wParam);
    int pos = HIWORD(wParam);
    if (lParam == 0) {
        OnScroll(horizontal, code, pos);
    } else if (CSkinCtrl* bar = FromHandle(reinterpret_cast<HWND>(lParam))) {
        bar->OnScroll(horizontal, code, pos);
    }
    return DefaultThenRedrawNcScrollbars();
}

LRESULT CSkinCtrl::HandleNcLButtonDown(WPARAM hit, LPARAM) {
    if (hit != HTHSCROLL && hit != HTVSCROLL) return Default();
    HWND hwnd = GetHwnd();
    CNcScrollTracking& tracking = CNcScrollTracking::Instance();
    // The repaint finds the window's object afresh: it may go during the drag.
    tracking.Begin(hwnd, hit == HTVSCROLL, [hwnd] {
        if (CSkinCtrl* skin = FromHandle(hwnd)) skin->RedrawNcScrollbars();
    });
    std::weak_ptr<int> life = m_life;
    // The system's scroll-bar tracking loop runs inside.
    LRESULT result = Default();
    tracking.EndFor(hwnd);
    if (Alive(life)) RedrawNcScrollbars();
    return result;
}
