#pragma once
// The base of every per-window skin object. Attached to one window by the
// skin manager, it receives each message of the window first and decides from
// its type flags which ones it draws itself; it hands the others to the
// window's own procedure, and passes notifications that concern other windows
// (control colours, owner draw, custom draw, scroll messages, commands and
// notifications) on to the skin objects of those windows. Subclasses override
// the drawing operations; the order and rules here are shared by all of them.

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <memory>

#include "skin/subclass_wnd.h"

class CSkinGlobals;

// Type-flag bits.
namespace skin_flag {
constexpr DWORD kFrameMask = 0x03;        // frame and background kind, one of:
constexpr DWORD kFrameNone = 0x00;        //   no skinned frame, the window colour
constexpr DWORD kFrameWindow = 0x01;      //   a skinned frame, the window colour
constexpr DWORD kFrameButtonFace = 0x02;  //   a skinned frame, the button face
constexpr DWORD kFrameParent = 0x03;      //   a skinned frame, the parent's background
constexpr DWORD kPaint = 0x04;            // WM_PAINT goes to OnPaint
constexpr DWORD kNcPaint = 0x08;          // WM_NCPAINT and WM_NCCALCSIZE to the skin
constexpr DWORD kEraseBkgnd = 0x10;       // WM_ERASEBKGND goes to OnEraseBkgnd
constexpr DWORD kCustomDraw = 0x20;       // NM_CUSTOMDRAW from the window to OnCustomDraw
constexpr DWORD kCtlColor = 0x40;         // the parent's WM_CTLCOLOR* for it to OnCtlColor
constexpr DWORD kDrawItem = 0x80;         // WM_DRAWITEM for it to OnDrawItem
// Carried in the date-time picker's word as it always was; nothing acts on it.
constexpr DWORD kUnassigned = 0x100;
constexpr DWORD kNoSystemNcPaint = 0x200;  // the system does not paint the non-client area
constexpr DWORD kDrawItemAfter = 0x800;    // WM_DRAWITEM: the system first, then OnDrawItem
}  // namespace skin_flag

// The window's non-client scroll bars, in window coordinates (empty when absent).
struct NcScrollRects {
    RECT window{};
    RECT vertical{};
    RECT horizontal{};
};

class CSkinCtrl : public CSubclassWnd {
   public:
    explicit CSkinCtrl(DWORD typeFlags = 0);

    // The skin object attached to a window; null when it has none.
    static CSkinCtrl* FromHandle(HWND hwnd);
    // The cursor position (screen) the hot-tracking timer saw last, which
    // IsHot measures against; the skin manager's timer sets it.
    static POINT LastCursorPos();
    static void SetLastCursorPos(POINT position);

    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // By the two low type-flag bits: 0 and 1 the window colour, 2 the button
    // face, 3 the parent's background.
    virtual COLORREF GetBkgndColor();
    // The parent skin object's background, else the button face.
    virtual COLORREF GetParentBkgndColor();
    ~CSkinCtrl() override;
    // TRUE when it painted; FALSE lets the window procedure paint into dc.
    virtual BOOL OnPaint(HDC dc);
    // The frame and the non-client scroll bars, in window coordinates.
    virtual void OnNcPaint(HDC dc);
    // Fills the client rectangle with the background; TRUE when erased.
    virtual BOOL OnEraseBkgnd(HDC dc);
    virtual LRESULT OnCustomDraw(NMHDR* header, DWORD stage);
    // WM_COMMAND received by this window.
    virtual void OnCommand(UINT code);
    // WM_NOTIFY received by this window.
    virtual void OnNotify(NMHDR* header);
    // A notification this window sent to its parent.
    virtual void OnParentCommand(UINT code);
    virtual void OnParentNotify(NMHDR* header);
    // Answers the parent's WM_CTLCOLOR* for this window: transparent text on
    // the background colour in WINDOWTEXT; the background brush.
    virtual HBRUSH OnCtlColor(HDC dc);
    virtual BOOL OnDrawItem(DRAWITEMSTRUCT* item);
    // Shrinks the client rectangle by GetFrameWidth() - 2 on every side.
    virtual void OnNcCalcSize(NCCALCSIZE_PARAMS* params);
    // Whether OnNcCalcSize gives the window another client rectangle than
    // the system's, so that attaching must have the frame computed again.
    virtual bool ChangesClientArea();
    // TRUE ends the message.
    virtual BOOL OnSize(int cx, int cy);
    virtual BOOL OnMove(int x, int y);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnStyleChanged(BOOL exStyle, DWORD oldStyle, DWORD newStyle);
    // From the hot-tracking timer: cursor positions in window coordinates
    // (null: not over this window) with their hit-test codes.
    virtual void OnHotTrack(const POINT* oldPoint, const POINT* newPoint, UINT oldHit, UINT newHit);
    virtual void OnSkinChanged();
    virtual void OnFocus(BOOL gained);
    // WM_HSCROLL or WM_VSCROLL from this window's own scroll bars.
    virtual void OnScroll(BOOL horizontal, UINT code, int pos);
    // Routes a message by the type flags; see the source for the order.
    virtual LRESULT DispatchSkinMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Hooks the window and redraws it; FALSE when it cannot be hooked. A child
    // that paints its non-client area has its frame computed again, so a
    // subclass sets its type flags before calling this.
    virtual BOOL AttachWindow(HWND hwnd);
    // Unhooks, ends a scroll-bar drag of the window, and gives a living window
    // back the look-related style bits it had at attach time. (The skin
    // objects of its children belong to whoever attached them.)
    virtual BOOL DetachWindow();
    virtual void GetNcScrollRects(NcScrollRects& rects);
    // 2 for a top-level window; 3 for a child with a frame kind; else 0.
    virtual int GetFrameWidth();
    // Where the scroll box of a bar is (window coordinates), following a drag
    // in progress; FALSE for a disabled window or a bar without room for a box.
    virtual BOOL TrackNcScroll(BOOL vertical, const NcScrollRects& rects, RECT& thumb);
    // Invalidates the whole window without erasing, updates it when asked, and
    // repaints the non-client area.
    virtual void Redraw(BOOL updateNow);
    // state: bit 0 the vertical bar, bit 1 the horizontal bar.
    virtual void DrawNcScrollbars(HDC dc, const NcScrollRects& rects, int state);

    DWORD GetTypeFlags() const { return m_typeFlags; }
    void SetTypeFlags(DWORD flags) { m_typeFlags = flags; }
    BOOL IsDialog() const { return m_isDialog; }
    DWORD GetAttachStyle() const { return m_style; }
    void SetGlobals(CSkinGlobals* globals) { m_globals = globals; }
    CSkinGlobals* GetGlobals() const { return m_globals; }

    // Drawing accessors: through CSkinGlobals, or the system's values without one.
    COLORREF GetColor(int index);
    HBRUSH GetBrush(COLORREF color);
    HBRUSH GetColorBrush(int index);
    HPEN GetColorPen(int index, int width);
    HFONT GetFont(int kind);
    HBITMAP GetBitmap(int kind, int state, COLORREF* transparent, int fallbackKind = -1);
    // FALSE while another window has the mouse capture; else whether the last
    // cursor position of the hot-tracking timer lies in rect (client or window
    // coordinates), or in the window when rect is null.
    BOOL IsHot(const RECT* rect = nullptr, BOOL client = FALSE);
    // Repaints the whole window and its frame once, after ms milliseconds.
    void DelayRedraw(UINT ms);
    // Repaints the non-client scroll bars now, when the window has any.
    void RedrawNcScrollbars();

   protected:
    // Draws the frame of the two low type-flag bits in the window rectangle,
    // GetFrameWidth() wide: the background inside, the parent's background outside.
    void DrawFrame(HDC dc, const RECT& window);
    // Whether the object still exists after a call that may have destroyed the window.
    std::weak_ptr<int> LifeToken() const { return m_life; }
    // WM_ENABLE handled by the system with redrawing switched off, so that it
    // does not paint the window in its own colours, then Redraw(updateNow).
    LRESULT EnableThenRedraw(BOOL updateNow);

   private:
    // One per message kind that DispatchSkinMessage routes; each ends with
    // the window's own procedure where the skin leaves the message to it.
    LRESULT HandlePaint(HDC given);
    LRESULT HandleEraseBkgnd(HDC dc);
    LRESULT HandlePrint(HDC dc, LPARAM flags);
    LRESULT HandleNcCalcSize(WPARAM calcValidRects, LPARAM params);
    LRESULT HandleSizeOrMove(UINT message, LPARAM position);
    LRESULT HandleFocus(BOOL gained);
    LRESULT HandleStyleChanged(WPARAM which, LPARAM lParam);
    LRESULT DefaultThenRedrawNcScrollbars();
    LRESULT HandleNcPaint(WPARAM region, HDC printContext, LPARAM printFlags);
    LRESULT SystemNcPaint(HDC printContext);
    LRESULT HandleCtlColor(WPARAM dc, LPARAM control);
    LRESULT HandleDrawItem(WPARAM wParam, LPARAM lParam);
    LRESULT HandleNotify(WPARAM wParam, LPARAM lParam);
    LRESULT HandleCommand(WPARAM wParam, LPARAM lParam);
    LRESULT HandleScroll(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleNcLButtonDown(WPARAM hit, LPARAM lParam);
    void DrawScrollBar(HDC dc, BOOL vertical, const NcScrollRects& rects);
    int ScrollPartAt(const NcScrollRects& rects, POINT point);
    CSkinGlobals& OwnGlobals();

    DWORD m_typeFlags;
    BOOL m_isDialog = FALSE;
    DWORD m_style = 0;
    CSkinGlobals* m_globals = nullptr;
    // Brushes and pens of an object without the manager's store.
    std::unique_ptr<CSkinGlobals> m_ownGlobals;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
