#include "framework/program_folder.h"

#include <windows.h>

#include <vector>

namespace {

std::string& ReplacedFolder() {
    static std::string folder;
    return folder;
}

// The full path of the executable. The buffer grows until the path fits, so
// that a long install path is never cut short.
std::wstring ModulePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

// The ANSI form of a wide path; empty when a character has none (it would
// come out as "?" and name another file, or none).
std::string AnsiPath(const std::wstring& path) {
    if (path.empty()) return {};
    BOOL lossy = FALSE;
    const int size =
        ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.data(),
                              static_cast<int>(path.size()), nullptr, 0, nullptr, &lossy);
    if (size <= 0 || lossy) return {};
    std::string ansi(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.data(), static_cast<int>(path.size()),
                          ansi.data(), size, nullptr, nullptr);
    return ansi;
}

// The folder as the program's ANSI file calls can open it. A folder named
// outside the ANSI code page (C:\Users\Иван\Downloads) is taken by its short
// name, which is plain ASCII, where the volume keeps short names.
std::string AnsiFolder(const std::wstring& folder) {
    std::string ansi = AnsiPath(folder);
    if (!ansi.empty() || folder.empty()) return ansi;
    const DWORD size = ::GetShortPathNameW(folder.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::wstring shortName(size, L'\0');
    const DWORD length = ::GetShortPathNameW(folder.c_str(), shortName.data(), size);
    if (length == 0 || length >= size) return {};
    shortName.resize(length);
    return AnsiPath(shortName);
}

std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

}  // namespace

std::string ProgramFolder() {
    if (!ReplacedFolder().empty()) return ReplacedFolder();
    static const std::string folder = [] {
        const std::wstring path = ModulePath();
        const std::wstring::size_type separator = path.find_last_of(L"\\/");
        return separator == std::wstring::npos ? std::string()
                                               : AnsiFolder(path.substr(0, separator));
    }();
    return folder;
}

void SetProgramFolder(const std::string& folder) {
    ReplacedFolder() = WithoutTrailingSeparator(folder);
}

std::string FolderOfPath(const std::string& path) {
    const std::string::size_type separator = path.find_last_of("\\/");
    if (separator == std::string::npos) return {};
    // "C:\file" lives in "C:\", not in the drive-relative "C:".
    if (separator == 2 && path[1] == ':') return path.substr(0, 3);
    return path.substr(0, separator);
}

bool IsSameFolder(const std::string& first, const std::string& second) {
    const std::string a = WithoutTrailingSeparator(first);
    const std::string b = WithoutTrailingSeparator(second);
    if (a.empty() || b.empty()) return false;
    return ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(),
                            static_cast<int>(a.size()), b.c_str(),
                            static_cast<int>(b.size())) == CSTR_EQUAL;
}
