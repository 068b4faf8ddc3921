#include "framework/system_libraries.h"

namespace system_libraries {
namespace {

// Shell's "the library is missing" code, as its own calls report it.
constexpr INT_PTR kLibraryNotFound = 32;

// The function name of library, or null. The library is loaded the first
// time and stays loaded for the life of the process, as an import would: a
// dialog or a shell call may leave its windows and threads in it. Found
// functions are cached by the caller.
FARPROC FindFunction(const char* library, const char* name) {
    HMODULE module = LoadSystemLibrary(library);
    return module ? ::GetProcAddress(module, name) : nullptr;
}

// The function, looked up once; a failed lookup is tried again next time.
template <typename Function>
Function Find(Function& cached, const char* library, const char* name) {
    if (!cached)
        cached = reinterpret_cast<Function>(reinterpret_cast<void*>(FindFunction(library, name)));
    return cached;
}

using FileDialogFn = BOOL(WINAPI*)(OPENFILENAMEW*);
using FolderPathFn = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

}  // namespace

bool RestrictLibrarySearchToSystemFolder() {
    return ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
}

HMODULE LoadSystemLibrary(const char* name) {
    return ::LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

std::filesystem::path DocumentsFolder() {
    constexpr int kPersonalFolder = 0x0005;  // CSIDL_PERSONAL: Documents
    static FolderPathFn function = nullptr;
    FolderPathFn call = Find(function, "shell32.dll", "SHGetFolderPathW");
    wchar_t folder[MAX_PATH] = L"";
    if (!call || call(nullptr, kPersonalFolder, nullptr, 0, folder) != S_OK) return {};
    return folder;
}

BOOL GetOpenFileNameW(OPENFILENAMEW* request) {
    static FileDialogFn function = nullptr;
    FileDialogFn call = Find(function, "comdlg32.dll", "GetOpenFileNameW");
    return call ? call(request) : FALSE;
}

BOOL GetSaveFileNameW(OPENFILENAMEW* request) {
    static FileDialogFn function = nullptr;
    FileDialogFn call = Find(function, "comdlg32.dll", "GetSaveFileNameW");
    return call ? call(request) : FALSE;
}

DWORD CommDlgExtendedError() {
    using ErrorFn = DWORD(WINAPI*)();
    static ErrorFn function = nullptr;
    ErrorFn call = Find(function, "comdlg32.dll", "CommDlgExtendedError");
    return call ? call() : 0;
}

HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* directory, int show) {
    static ShellExecuteFn function = nullptr;
    ShellExecuteFn call = Find(function, "shell32.dll", "ShellExecuteA");
    if (!call) return reinterpret_cast<HINSTANCE>(kLibraryNotFound);
    return call(owner, verb, file, parameters, directory, show);
}

}  // namespace system_libraries
