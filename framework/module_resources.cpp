/*
 * Finds resources in the executable's own module: its handle, string table entries and icons at
 * the system's icon sizes.
 */
#include "framework/module_resources.h"

HINSTANCE ResourceInstance() {
    return ::GetModuleHandleA(nullptr);
}

std::string LoadResourceString(UINT id) {
    char buffer[512];
    // A string longer than 511 characters comes back cut to fit the buffer.
    int length = ::LoadStringA(ResourceInstance(), id, buffer, static_cast<int>(sizeof buffer));
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

HICON LoadResourceIcon(UINT id, bool big) {
    int cx = ::GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON);
    int cy = ::GetSystemMetrics(big ? SM_CYICON : SM_CYSMICON);
    // Shared icons are owned by the system, so nobody has to destroy them.
    return static_cast<HICON>(
        ::LoadImageA(ResourceInstance(), MAKEINTRESOURCEA(id), IMAGE_ICON, cx, cy, LR_SHARED));
}
