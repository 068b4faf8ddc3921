/*
 * Finds the executable's folder once from its module path and caches it, unless a folder set
 * through SetProgramFolder takes its place. Also takes a path's folder part and compares folders
 * without regard to case.
 */
#include "framework/program_folder.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Empty means no replacement is set.
std::wstring& ReplacedFolder() {
    static std::wstring folder;
    return folder;
}

// The full path of the executable. The buffer grows until the path fits, so
// that a long install path is never cut short.
std::wstring ModulePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // Zero means failure. A length equal to the buffer size means the path was cut, so the
        // buffer doubles from 260 until it reaches at least 32768 (33280 after seven doublings),
        // and a path still cut then gives empty.
        if (length == 0) return {};
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring WithoutTrailingSeparator(std::wstring folder) {
    // Example: "D:\Tools\\" becomes "D:\Tools"; a lone "\" is kept as it is.
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

std::filesystem::path ProgramFolder() {
    if (!ReplacedFolder().empty()) return ReplacedFolder();
    // Computed once per process; a replacement set later only takes precedence over it. A module
    // path with no separator gives an empty folder.
    static const std::wstring folder = [] {
        const std::wstring path = ModulePath();
        const std::wstring::size_type separator = path.find_last_of(L"\\/");
        return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
    }();
    return folder;
}

void SetProgramFolder(const std::filesystem::path& folder) {
    ReplacedFolder() = WithoutTrailingSeparator(folder.native());
}

std::filesystem::path FolderOfPath(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    const std::wstring::size_type separator = text.find_last_of(L"\\/");
    if (separator == std::wstring::npos) return {};
    // "C:\file" lives in "C:\", not in the drive-relative "C:".
    if (separator == 2 && text[1] == L':') return text.substr(0, 3);
    return text.substr(0, separator);
}

bool IsSameFolder(const std::filesystem::path& first, const std::filesystem::path& second) {
    const std::wstring a = WithoutTrailingSeparator(first.native());
    const std::wstring b = WithoutTrailingSeparator(second.native());
    if (a.empty() || b.empty()) return false;
    // Compared under the invariant locale, ignoring case, so "C:\Data" and "c:\data\" match; an
    // empty path never matches, not even another empty one.
    return ::CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(),
                            static_cast<int>(a.size()), b.c_str(),
                            static_cast<int>(b.size())) == CSTR_EQUAL;
}
