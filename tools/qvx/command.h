#pragma once
// What every qvx command gets and returns. A command lives in its own
// cmd_*.cpp file and is listed once in main.cpp's command table.

#include <ostream>
#include <string>
#include <vector>

namespace quillon {

// Exit codes shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1;  // a check found problems
inline constexpr int kExitError = 2;     // usage, unknown names, a file that is not a database
inline constexpr int kExitConversionFailed = 3;

struct CommandIo {
    std::ostream& out;
    std::ostream& err;
};

// args are UTF-8 and no longer hold the program and command names.
using CommandFunction = int (*)(const std::vector<std::string>& args, CommandIo& io);

// Prints "qvx NAME: message" and the command's usage line; returns kExitError.
int UsageError(CommandIo& io, const std::string& name, const std::string& message,
               const std::string& usage);

}  // namespace quillon
