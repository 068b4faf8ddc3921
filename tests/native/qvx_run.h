#pragma once
// Runs the qvx executable (QVX_PATH, given by the build) with arguments and
// collects its exit status and both output streams, for the tool's tests.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/native/store_test_support.h"

namespace quillon {

namespace qvx_test {

struct QvxRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The text in single quotes for the shell, quotes inside it escaped.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Output goes through files in folder, removed afterwards.
inline QvxRun RunQvx(const store_test::ScratchFolder& folder,
                     const std::vector<std::string>& args) {
    std::string command = ShellQuoted(QVX_PATH);
    for (const std::string& arg : args) command += " " + ShellQuoted(arg);
    const std::string outPath = folder.File("qvx.out");
    const std::string errPath = folder.File("qvx.err");
    command += " >" + ShellQuoted(outPath) + " 2>" + ShellQuoted(errPath);
    const int raw = std::system(command.c_str());
    QvxRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = store_test::ReadBytes(outPath);
    run.err = store_test::ReadBytes(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

}  // namespace qvx_test

}  // namespace quillon
