#pragma once
// The commands of qvx, each defined in its own cmd_*.cpp file.

#include "tools/qvx/command.h"

namespace quillon {

int RunDump(const std::vector<std::string>& args, CommandIo& io);     // cmd_dump.cpp
int RunBuild(const std::vector<std::string>& args, CommandIo& io);    // cmd_build.cpp
int RunConvert(const std::vector<std::string>& args, CommandIo& io);  // cmd_convert.cpp
int RunAll(const std::vector<std::string>& args, CommandIo& io);      // cmd_all.cpp
int RunCheck(const std::vector<std::string>& args, CommandIo& io);    // cmd_check.cpp
int RunSearch(const std::vector<std::string>& args, CommandIo& io);   // cmd_search.cpp

}  // namespace quillon
