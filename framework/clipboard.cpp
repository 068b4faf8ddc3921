#include "framework/clipboard.h"

#include <cstring>

namespace {

// Clipboard viewers, sync clients and remote-desktop tools open the clipboard
// for a moment now and then; a copy waits up to half a second for it.
constexpr int kOpenAttempts = 20;
constexpr DWORD kOpenRetryMilliseconds = 25;

bool OpenClipboardWhenFree(HWND owner) {
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        if (::OpenClipboard(owner)) return true;
        if (attempt < kOpenAttempts) ::Sleep(kOpenRetryMilliseconds);
    }
    return false;
}

}  // namespace

bool CopyTextToClipboard(HWND owner, const std::string& text) {
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory) return false;
    void* bytes = ::GlobalLock(memory);
    if (!bytes) {
        ::GlobalFree(memory);
        return false;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    ::GlobalUnlock(memory);
    if (!OpenClipboardWhenFree(owner)) {
        ::GlobalFree(memory);
        return false;
    }
    ::EmptyClipboard();
    // The clipboard owns the memory once it took it.
    const bool taken = ::SetClipboardData(CF_TEXT, memory) != nullptr;
    ::CloseClipboard();
    if (!taken) ::GlobalFree(memory);
    return taken;
}
