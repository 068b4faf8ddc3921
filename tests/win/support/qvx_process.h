#pragma once
// Runs the built qvx.exe as its own process, as a user's command prompt would:
// the command line is wide, so file names in any letters reach it whole.
// The test program that includes this defines QVX_EXE_UNIX_PATH.

#include <windows.h>

#include <algorithm>
#include <string>

// Runs qvx.exe with arguments, its output to outputFile; gives its exit code,
// or -1 when it could not be run (or did not end within a minute).
inline int RunQvxProcess(const std::wstring& arguments, const std::wstring& outputFile) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE output = ::CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return -1;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    const std::string unixPath = QVX_EXE_UNIX_PATH;
    std::wstring program = L"Z:" + std::wstring(unixPath.begin(), unixPath.end());
    std::replace(program.begin(), program.end(), L'/', L'\\');
    std::wstring line = L"\"" + program + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          nullptr, &startup, &process);
    ::CloseHandle(output);
    if (!started) return -1;
    DWORD code = 0;
    if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 99);
        code = static_cast<DWORD>(-1);
    } else {
        ::GetExitCodeProcess(process.hProcess, &code);
    }
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return static_cast<int>(code);
}

// The same with arguments and output file in the ANSI code page.
inline int RunQvxProcess(const std::string& arguments, const std::string& outputFile) {
    auto wide = [](const std::string& text) {
        std::wstring result(text.size(), L'\0');
        result.resize(static_cast<size_t>(
            ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                  result.data(), static_cast<int>(result.size()))));
        return result;
    };
    return RunQvxProcess(wide(arguments), wide(outputFile));
}
