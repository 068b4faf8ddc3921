/*
 * Shows the program's message boxes with its narrow caption, and with either narrow or wide text.
 */
#include "framework/message_box.h"

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return ::MessageBoxA(owner, text.c_str(), caption.c_str(), type);
}

int ShowMessageBox(HWND owner, const std::wstring& text, const std::string& caption, UINT type) {
    std::wstring wideCaption(caption.size() + 1, L'\0');
    const int length = ::MultiByteToWideChar(CP_ACP, 0, caption.c_str(), -1, wideCaption.data(),
                                             static_cast<int>(wideCaption.size()));
    // Each ANSI byte gives at most one wide character, so the buffer fits; a failed conversion
    // gives an empty caption.
    wideCaption.resize(length > 0 ? static_cast<size_t>(length) - 1 : 0);
    return ::MessageBoxW(owner, text.c_str(), wideCaption.c_str(), type);
}
