#include "framework/current_directory.h"

#include <windows.h>

#include <vector>

std::string CurrentDirectory() {
    // The first call gives the size the path needs, NUL included; the
    // directory may change in between, so the second call is checked again.
    DWORD size = ::GetCurrentDirectoryA(0, nullptr);
    if (size == 0) return {};
    std::vector<char> buffer(size);
    DWORD length = ::GetCurrentDirectoryA(size, buffer.data());
    return length > 0 && length < size ? std::string(buffer.data(), length) : std::string();
}
