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
std::string ModulePath() {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        DWORD length =
            ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::string(buffer.data(), length);
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

}  // namespace

std::string ProgramFolder() {
    if (!ReplacedFolder().empty()) return ReplacedFolder();
    static const std::string folder = FolderOfPath(ModulePath());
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
