/*
 * Implements the dialog class on top of the Win32 dialog manager. DoModal and Create both pass the
 * object's address to one static procedure. That procedure stores the address in the window's
 * DWLP_USER slot at WM_INITDIALOG, clears it at WM_NCDESTROY, and in between routes messages
 * through DialogProc to the virtual handlers. UpdateData runs the subclass's DoDataExchange; when
 * a field holds no number, it prompts and puts the focus back on that control.
 */
#include "framework/dialog.h"

#include "framework/app_profile.h"
#include "framework/callback_barrier.h"
#include "framework/message_box.h"
#include "framework/module_resources.h"
#include "framework/user_number_format.h"

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_templateId(templateId), m_parent(parent ? parent->GetSafeHwnd() : nullptr) {}

// Only a modeless window is destroyed here; a modal one belongs to the DialogBoxParamA run, which
// ends through EndDialog.
CDialog::~CDialog() {
    HWND hwnd = m_hWnd;
    if (!hwnd) return;
    // Forget the object first: the destruction messages must not reach it.
    ::SetWindowLongPtrA(hwnd, DWLP_USER, 0);
    m_hWnd = nullptr;
    if (!m_modal && ::IsWindow(hwnd)) ::DestroyWindow(hwnd);
}

INT_PTR CDialog::DoModal() {
    m_modal = true;
    // Clears a result left by an earlier modeless run, so ModelessResult() stays empty after a
    // modal one.
    m_modelessResult.reset();
    return ::DialogBoxParamA(ResourceInstance(), MAKEINTRESOURCEA(m_templateId), m_parent,
                             &CDialog::DispatchDialogMessage, reinterpret_cast<LPARAM>(this));
}

// m_hWnd is set during CreateDialogParamA, when WM_INITDIALOG arrives, before this returns; the
// dialog then lives on the caller's message loop.
BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (templateId != 0) m_templateId = templateId;
    if (parent) m_parent = parent->GetSafeHwnd();
    m_modal = false;
    m_modelessResult.reset();
    HWND hwnd =
        ::CreateDialogParamA(ResourceInstance(), MAKEINTRESOURCEA(m_templateId), m_parent,
                             &CDialog::DispatchDialogMessage, reinterpret_cast<LPARAM>(this));
    return hwnd != nullptr;
}

void CDialog::EndDialog(int result) {
    if (m_modal) {
        ::EndDialog(m_hWnd, result);
        return;
    }
    // The result is stored before the window is destroyed, since the destruction may end in
    // PostNcDestroy deleting the object.
    m_modelessResult = result;
    DestroyWindow();
}

BOOL CDialog::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

// Example: on OK with a value box reading "abc", the exchange stops at that box. The prompt shows,
// the focus returns there with the text selected, and FALSE keeps OnOK from ending the dialog.
BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    if (m_prompting) return FALSE;
    DataExchange exchange(m_hWnd, saveAndValidate != FALSE, m_writtenValueTexts);
    DoDataExchange(exchange);
    if (!exchange.Failed()) return TRUE;
    PromptForNumber(exchange.FailedControl());
    return FALSE;
}

// Returns a copy, so the caller keeps it after the record is cleared at WM_NCDESTROY.
std::string CDialog::WrittenValueText(int id) const {
    const auto written = m_writtenValueTexts.find(id);
    return written != m_writtenValueTexts.end() ? written->second : std::string();
}

void CDialog::PromptForNumber(HWND control) {
    // Set before the message box as well, since its modal loop still delivers messages to this
    // dialog.
    m_prompting = true;
    ShowMessageBox(m_hWnd, kNumberPrompt, GetAppProfile().name, MB_OK | MB_ICONEXCLAMATION);
    // Still prompting while the focus goes back: a handler that the focus
    // arriving there runs must not read the fields and prompt a second time.
    ::SetFocus(control);
    ::SendMessageA(control, EM_SETSEL, 0, -1);
    m_prompting = false;
}

BOOL CDialog::OnInitDialog() {
    // Binds the controls and shows the fields' starting values.
    UpdateData(FALSE);
    // TRUE lets the dialog manager put the focus on the first control that takes it.
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
    // Notifications other than BN_CLICKED are left unhandled.
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            return TRUE;
        case IDCANCEL:
            OnCancel();
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CDialog::OnSysCommand(UINT, LPARAM) {
    return FALSE;
}

void CDialog::DoDataExchange(DataExchange&) {}

void CDialog::SetMessageResult(LRESULT result) {
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
}

INT_PTR CDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_COMMAND:
            return OnCommand(wParam, lParam);
        case WM_SYSCOMMAND:
            // A handled system command is answered with 0 through DWLP_MSGRESULT; FALSE leaves it
            // to the system's default handling.
            if (!OnSysCommand(static_cast<UINT>(wParam), lParam)) return FALSE;
            SetMessageResult(0);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK CDialog::DispatchDialogMessage(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    return CallbackBarrier<INT_PTR>(FALSE, [&]() -> INT_PTR {
        CDialog* dialog = nullptr;
        // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find DWLP_USER still zero and
        // return FALSE.
        if (message == WM_INITDIALOG) {
            dialog = reinterpret_cast<CDialog*>(lParam);
            ::SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
            dialog->m_hWnd = hwnd;
        } else {
            dialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
        }
        if (!dialog) return FALSE;
        // The user may have changed the decimal separator (Control Panel >
        // Region); the values typed from now on are read with the new one.
        if (message == WM_SETTINGCHANGE) ReloadUserNumberSeparators();
        // The object is forgotten before PostNcDestroy, which may delete it; the record is cleared
        // so a later Create or DoModal starts empty.
        if (message == WM_NCDESTROY) {
            ::SetWindowLongPtrA(hwnd, DWLP_USER, 0);
            dialog->m_hWnd = nullptr;
            dialog->m_writtenValueTexts.clear();
            dialog->PostNcDestroy();
            return FALSE;
        }
        // The handler may destroy the window (and a self-owned dialog with it):
        // nothing of the object is touched after it returns.
        return dialog->DialogProc(message, wParam, lParam);
    });
}
