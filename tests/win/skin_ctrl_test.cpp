// The skinned control base on real windows: frames and backgrounds in the
// scheme, control colours and custom draw answered for children, focus and
// enable handling, command forwarding and the delayed repaint.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include "skin/delay_redraw.h"
#include "skin/skin_colors.h"
#include "skin/skin_ctrl_mgr.h"
#include "skin/subclass_wnd.h"
#include "tests/win/skin_test_resource.h"
#include "tests/win/skin_test_support.h"

namespace {

// Answers TRUE only for WM_INITDIALOG, so the system gives the default focus itself, and FALSE for
// everything else, which leaves every other message to the default dialog handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Closes itself when its push button reports a click, as a dialog's OK does.
INT_PTR CALLBACK ClosingDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    // Destroys the dialog from inside its own WM_COMMAND for the recorded control's EN_CHANGE, so
    // skin code still on the call stack returns into a window that no longer exists;
    // ADialogClosedByANotificationIsLetGoSafely relies on this.
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_SKIN_RECORDED &&
        HIWORD(wParam) == EN_CHANGE) {
        ::DestroyWindow(hwnd);
        return TRUE;
    }
    return FALSE;
}

// Each test calls Open to create its dialog; SetUp starts the skin and clears the log before that,
// and TearDown destroys whatever dialog is still alive.
class SkinCtrlTest : public testing::Test {
   protected:
    void SetUp() override {
        StartSkinForTests();
        RecordedCalls().Clear();
    }
    void TearDown() override {
        if (::IsWindow(m_dialog)) ::DestroyWindow(m_dialog);
        // Pumps with no wait after the destruction, so messages it leaves queued are handled
        // before the next test starts.
        PumpFor(0);
    }

    // Creates the modeless dialog with the given procedure, moves it to 40,40 without resizing or
    // activating it, and shows it.
    HWND Open(DLGPROC procedure = &PlainDialogProc) {
        m_dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr),
                                        MAKEINTRESOURCEA(IDD_SKIN_TEST), nullptr, procedure, 0);
        ::SetWindowPos(m_dialog, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        ::ShowWindow(m_dialog, SW_SHOW);
        PumpFor(0);
        // Clears the log after creation and the first paint, so a test sees only the calls made by
        // its own steps.
        RecordedCalls().Clear();
        return m_dialog;
    }
    HWND Item(int id) const { return ::GetDlgItem(m_dialog, id); }
    // Returns nullptr for a window without a skin object, as after destruction.
    static CSkinCtrl* Skin(HWND hwnd) { return CSkinCtrl::FromHandle(hwnd); }

    HWND m_dialog = nullptr;
};

TEST_F(SkinCtrlTest, BackgroundAndFrameFollowTheFrameKind) {
    Open();
    CSkinCtrl* edit = Skin(Item(IDC_SKIN_EDIT));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetBkgndColor(), kWindowColor);  // kind 1
    EXPECT_EQ(edit->GetParentBkgndColor(), kParentBackground);
    // The edit's frame is 3 pixels wide, which the client-size check in the next test bears out.
    EXPECT_EQ(edit->GetFrameWidth(), 3);
    EXPECT_EQ(Skin(Item(IDC_SKIN_PUSH))->GetBkgndColor(),
              kParentBackground);  // kind 2: button face
    // A static text blends into its parent whatever its frame kind.
    EXPECT_EQ(Skin(Item(IDC_SKIN_LABEL))->GetBkgndColor(), kParentBackground);
    EXPECT_EQ(Skin(Item(IDC_SKIN_LABEL))->GetFrameWidth(), 0);
    EXPECT_EQ(Skin(m_dialog)->GetFrameWidth(), 2);  // top-level
    EXPECT_EQ(Skin(m_dialog)->GetBkgndColor(), kParentBackground);

    // Switches the edit to frame kind 3 to see its background follow the parent; 0x59 is set again
    // afterwards.
    edit->SetTypeFlags(0x5B);  // kind 3: the parent's background
    EXPECT_EQ(edit->GetBkgndColor(), kParentBackground);
    edit->SetTypeFlags(0x59);
}

TEST_F(SkinCtrlTest, FramedControlIsDrawnInTheSchemeWithAClientOnePixelSmaller) {
    Open();
    HWND edit = Item(IDC_SKIN_EDIT);
    RECT window{}, client{};
    ::GetWindowRect(edit, &window);
    ::GetClientRect(edit, &client);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // The system's client edge is 2 pixels; the skin's frame is 3.
    EXPECT_EQ(client.right, width - 6);
    EXPECT_EQ(client.bottom, height - 6);

    EXPECT_EQ(PrintedPixel(edit, 0, 0), kParentBackground) << "rounded corner";
    // Sampled halfway down the left edge, away from the rounded corners.
    COLORREF edge = PrintedPixel(edit, 0, height / 2);
    EXPECT_NE(edge, kParentBackground);
    EXPECT_LT(
        GetRValue(edge) + GetGValue(edge) + GetBValue(edge),
        GetRValue(kParentBackground) + GetGValue(kParentBackground) + GetBValue(kParentBackground))
        << "the edge is darker than the dialog";
    // Only column 0 is the dark edge: columns 1 and 2 of the frame, and the second-last column on
    // the right, show the control's background.
    EXPECT_EQ(PrintedPixel(edit, 1, height / 2), kWindowColor);
    EXPECT_EQ(PrintedPixel(edit, 2, height / 2), kWindowColor);
    EXPECT_EQ(PrintedPixel(edit, width - 2, height / 2), kWindowColor);
    // On the display as well.
    EXPECT_EQ(ScreenPixel(edit, 0, 0), kParentBackground);
    EXPECT_EQ(ScreenPixel(edit, 1, height / 2), kWindowColor);
}

TEST_F(SkinCtrlTest, DialogBackgroundIsTheParentBackgroundColour) {
    Open();
    RECT client{};
    ::GetClientRect(m_dialog, &client);
    // A point 4 pixels inside the client's bottom-right corner, away from the controls. It is
    // converted to screen coordinates and then made relative to the window rectangle, as
    // ScreenPixel expects.
    POINT empty{client.right - 4, client.bottom - 4};
    ::ClientToScreen(m_dialog, &empty);
    RECT window{};
    ::GetWindowRect(m_dialog, &window);
    EXPECT_EQ(ScreenPixel(m_dialog, empty.x - window.left, empty.y - window.top),
              kParentBackground);
}

TEST_F(SkinCtrlTest, ControlColoursAreAnsweredForSkinnedControlsOnly) {
    Open();
    HDC dc = ::GetDC(m_dialog);
    ::SetTextColor(dc, RGB(9, 9, 9));
    auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageA(m_dialog, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(Item(IDC_SKIN_EDIT))));
    ASSERT_NE(brush, nullptr);
    LOGBRUSH logBrush{};
    ::GetObjectA(brush, sizeof logBrush, &logBrush);
    EXPECT_EQ(logBrush.lbColor, kWindowColor);
    EXPECT_EQ(::GetTextColor(dc), RGB(1, 0, 0));  // WINDOWTEXT black, kept as 1
    EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);

    // A push button does not colour for its parent (no 0x40): the answer is 0.
    EXPECT_EQ(::SendMessageA(m_dialog, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                             reinterpret_cast<LPARAM>(Item(IDC_SKIN_PUSH))),
              0);
    ::ReleaseDC(m_dialog, dc);
}

TEST_F(SkinCtrlTest, CustomDrawPrepaintAsksForItemsAndIsStoredForTheDialog) {
    Open();
    NMCUSTOMDRAW draw{};
    draw.hdr.hwndFrom = Item(IDC_SKIN_RECORDED);
    draw.hdr.idFrom = IDC_SKIN_RECORDED;
    draw.hdr.code = NM_CUSTOMDRAW;
    draw.dwDrawStage = CDDS_PREPAINT;
    ::SetWindowLongPtrA(m_dialog, DWLP_MSGRESULT, 0);
    LRESULT answer =
        ::SendMessageA(m_dialog, WM_NOTIFY, IDC_SKIN_RECORDED, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(answer, CDRF_NOTIFYITEMDRAW);
    EXPECT_EQ(::GetWindowLongPtrA(m_dialog, DWLP_MSGRESULT), CDRF_NOTIFYITEMDRAW);
    EXPECT_FALSE(RecordedCalls().Has("custom draw 1")) << "prepaint is answered for it";

    // The item stage is passed on to the control's own object, which logs it as "custom draw
    // <stage>".
    draw.dwDrawStage = CDDS_ITEMPREPAINT;
    ::SendMessageA(m_dialog, WM_NOTIFY, IDC_SKIN_RECORDED, reinterpret_cast<LPARAM>(&draw));
    EXPECT_TRUE(RecordedCalls().Has("custom draw " + std::to_string(CDDS_ITEMPREPAINT)));
}

TEST_F(SkinCtrlTest, FocusRepaintsTheFrameBeforeTheControlReacts) {
    Open();
    ::SetFocus(Item(IDC_SKIN_EDIT));
    // With the focus already on the edit and the log cleared, the next SetFocus records only the
    // move to the recorded control.
    RecordedCalls().Clear();
    ::SetFocus(Item(IDC_SKIN_RECORDED));
    const SkinLog& log = RecordedCalls();
    int frame = log.IndexOf("nc paint");
    int focus = log.IndexOf("focus gained");
    int notified = log.IndexOf("parent command " + std::to_string(EN_SETFOCUS));
    ASSERT_GE(frame, 0);
    ASSERT_GE(focus, 0);
    ASSERT_GE(notified, 0);
    // The frame is repainted first, then the control handles the focus, and only then does the
    // parent receive EN_SETFOCUS.
    EXPECT_LT(frame, focus);
    EXPECT_LT(focus, notified);

    RecordedCalls().Clear();
    ::SetFocus(Item(IDC_SKIN_EDIT));
    EXPECT_TRUE(RecordedCalls().Has("focus lost"));
}

TEST_F(SkinCtrlTest, EnablingRedrawsOnceAndLeavesAHiddenControlHidden) {
    Open();
    HWND recorded = Item(IDC_SKIN_RECORDED);
    ::EnableWindow(recorded, FALSE);
    EXPECT_TRUE(RecordedCalls().Has("nc paint"));
    EXPECT_TRUE(::IsWindowVisible(recorded));
    EXPECT_FALSE(::IsWindowEnabled(recorded));

    ::ShowWindow(recorded, SW_HIDE);
    ::EnableWindow(recorded, TRUE);
    EXPECT_TRUE(::IsWindowEnabled(recorded));
    EXPECT_FALSE(::IsWindowVisible(recorded)) << "switching redraw back on must not show it";
}

TEST_F(SkinCtrlTest, NotificationsReachTheSendersSkinObject) {
    Open();
    ::SetWindowTextA(Item(IDC_SKIN_RECORDED), "12");
    EXPECT_TRUE(RecordedCalls().Has("parent command " + std::to_string(EN_CHANGE)));
}

TEST_F(SkinCtrlTest, ADialogClosedByANotificationIsLetGoSafely) {
    Open(&ClosingDialogProc);
    HWND recorded = Item(IDC_SKIN_RECORDED);
    ::SendMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(IDC_SKIN_RECORDED, EN_CHANGE),
                   reinterpret_cast<LPARAM>(recorded));
    // Both objects are gone after the procedure destroyed the dialog in the middle of the
    // notification.
    EXPECT_FALSE(::IsWindow(m_dialog));
    EXPECT_EQ(Skin(m_dialog), nullptr);
    EXPECT_EQ(Skin(recorded), nullptr);
}

TEST_F(SkinCtrlTest, DelayedRedrawRepaintsOnceAfterTheDelay) {
    Open();
    PumpFor(50);  // the buttons' own repaints 1 ms after their attach
    CSkinCtrl* recorded = Skin(Item(IDC_SKIN_RECORDED));
    ASSERT_NE(recorded, nullptr);
    // Schedules one repaint 40 ms ahead: it is pending now, and no nc paint has happened yet.
    recorded->DelayRedraw(40);
    EXPECT_EQ(PendingDelayedRedraws(), 1);
    EXPECT_FALSE(RecordedCalls().Has("nc paint"));
    // 200 ms is well past the 40 ms delay, so the timer has fired and the entry is gone.
    PumpFor(200);
    EXPECT_TRUE(RecordedCalls().Has("nc paint"));
    EXPECT_EQ(PendingDelayedRedraws(), 0);

    // No window and no delay: nothing is started.
    recorded->DelayRedraw(0);
    CDelayRedraw::Start(nullptr, 10);
    EXPECT_EQ(PendingDelayedRedraws(), 0);
}

TEST_F(SkinCtrlTest, DelayedRedrawOfAWindowGoneMeanwhileDoesNothing) {
    Open();
    Skin(Item(IDC_SKIN_RECORDED))->DelayRedraw(30);
    ::DestroyWindow(m_dialog);
    // The window was destroyed before its 30 ms ran out; after the pump the entry is dropped with
    // no window left to paint.
    PumpFor(150);
    EXPECT_EQ(PendingDelayedRedraws(), 0);
}

// --- Subclass chains, on a plain window with two objects of their own.

class CountingSubclass : public CSubclassWnd {
   public:
    // Logs its name for WM_USER + 7 and then hands every message to the base class, which passes
    // it on down the chain, as the answer 42 in the tests shows.
    explicit CountingSubclass(std::string name, std::vector<std::string>* log)
        : m_name(std::move(name)), m_log(log) {}
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_USER + 7) m_log->push_back(m_name);
        return CSubclassWnd::WindowProc(hwnd, message, wParam, lParam);
    }

   private:
    std::string m_name;
    // Not owned. Each test declares the vector before the objects, so it outlives them.
    std::vector<std::string>* m_log;
};

LRESULT CALLBACK AnsweringProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The class procedure at the bottom of every chain; 42 is an answer only it gives, so getting
    // 42 proves that a message went through every hook.
    if (message == WM_USER + 7) return 42;
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(SubclassChain, MessagesPassTopDownAndTheProcedureComesBack) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &AnsweringProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QuillonSubclassChainTest";
    ::RegisterClassA(&windowClass);
    HWND hwnd = ::CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    LONG_PTR original = ::GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
    std::vector<std::string> log;
    CountingSubclass lower("lower", &log), upper("upper", &log);

    // The object hooked last runs first, so the log reads upper then lower, and the map points to
    // the top object.
    ASSERT_TRUE(lower.HookWindow(hwnd));
    ASSERT_TRUE(upper.HookWindow(hwnd));
    EXPECT_FALSE(upper.HookWindow(hwnd)) << "already attached";
    EXPECT_EQ(CSubclassWndMap::Instance().Lookup(hwnd), &upper);
    EXPECT_EQ(::SendMessageA(hwnd, WM_USER + 7, 0, 0), 42);
    EXPECT_EQ(log, (std::vector<std::string>{"upper", "lower"}));

    log.clear();
    // A null window unhooks the object. Here it is taken out from under upper, while messages
    // still pass through upper down to the class procedure.
    ASSERT_TRUE(lower.HookWindow(nullptr));  // out of the middle of the chain
    EXPECT_EQ(::SendMessageA(hwnd, WM_USER + 7, 0, 0), 42);
    EXPECT_EQ(log, (std::vector<std::string>{"upper"}));

    // Unhooking the last object puts back the window's original procedure and removes the window
    // from the map.
    ASSERT_TRUE(upper.HookWindow(nullptr));
    EXPECT_EQ(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC), original);
    EXPECT_EQ(CSubclassWndMap::Instance().Lookup(hwnd), nullptr);

    // Destroying the window lets every object go.
    ASSERT_TRUE(lower.HookWindow(hwnd));
    ASSERT_TRUE(upper.HookWindow(hwnd));
    ::DestroyWindow(hwnd);
    EXPECT_FALSE(lower.IsHooked());
    EXPECT_FALSE(upper.IsHooked());
    EXPECT_EQ(CSubclassWndMap::Instance().Lookup(hwnd), nullptr);
    EXPECT_FALSE(upper.HookWindow(hwnd)) << "no window";
}

// Another procedure subclassed the window after our object: letting go must
// not cut it off, and messages still reach the window's own procedure.
WNDPROC g_ourProcedure = nullptr;
LRESULT CALLBACK LaterSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 8) return 7;
    // Passes every other message to the procedure it replaced, which is our object's.
    return ::CallWindowProcA(g_ourProcedure, hwnd, message, wParam, lParam);
}

TEST(SubclassChain, LettingGoUnderAnotherSubclassKeepsThatOne) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &AnsweringProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QuillonSubclassUnderTest";
    ::RegisterClassA(&windowClass);
    HWND hwnd = ::CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    std::vector<std::string> log;
    CountingSubclass ours("ours", &log);
    ASSERT_TRUE(ours.HookWindow(hwnd));
    // SetWindowLongPtrA returns the procedure it replaces, which LaterSubclass then calls.
    g_ourProcedure = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterSubclass)));

    // Our object lets go while it is not on top. The window keeps LaterSubclass, 42 still reaches
    // the class procedure, and the empty log shows our object is out of the path.
    ASSERT_TRUE(ours.HookWindow(nullptr));
    EXPECT_EQ(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&LaterSubclass));
    EXPECT_EQ(::SendMessageA(hwnd, WM_USER + 8, 0, 0), 7) << "the later procedure";
    EXPECT_EQ(::SendMessageA(hwnd, WM_USER + 7, 0, 0), 42) << "the window's own procedure";
    EXPECT_TRUE(log.empty());
    // HookWindow refuses here and returns false.
    EXPECT_FALSE(ours.HookWindow(hwnd)) << "not hooked again round the later procedure";
    EXPECT_TRUE(::DestroyWindow(hwnd));
}

}  // namespace
