/*
 * Drives a dialog with the same WM_COMMAND messages its controls would send, and reads the
 * controls back through the ANSI calls by id.
 */
#include "tests/win/support/dialog_driver.h"

// The control's own window goes in lParam, as it does in a real notification; it is null when the
// dialog has no such id.
void SendCommand(HWND dialog, int id, int code) {
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void ChooseComboItem(HWND dialog, int id, int index) {
    ::SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL sends no notification of its own, so the dialog hears of the pick only through
    // this message.
    SendCommand(dialog, id, CBN_SELENDOK);
}

void PumpMessages() {
    MSG message;
    // Returns as soon as the queue is empty; it does not wait for messages posted later.
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

std::vector<std::string> ComboItems(HWND dialog, int id) {
    std::vector<std::string> items;
    HWND combo = ::GetDlgItem(dialog, id);
    LRESULT count = ::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = ::SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        // One extra char makes room for the terminator. A CB_ERR length counts as 0.
        std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
        LRESULT copied = ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                        reinterpret_cast<LPARAM>(text.data()));
        // Trims to the copied length, so an entry that fails to read comes back empty.
        text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
        items.push_back(text);
    }
    return items;
}

int ComboSelection(HWND dialog, int id) {
    return static_cast<int>(::SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

std::string ControlText(HWND dialog, int id) {
    // Longer texts are cut to 4095 chars.
    char buffer[4096] = {};
    UINT length = ::GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return std::string(buffer, length);
}

void SetControlText(HWND dialog, int id, const std::string& text) {
    ::SetDlgItemTextA(dialog, id, text.c_str());
}

bool IsControlEnabled(HWND dialog, int id) {
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

std::string ClassOf(HWND hwnd) {
    char name[64] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    return name;
}
