#pragma once
// The process's working directory.

#include <string>

// The working directory, or empty when it cannot be read.
std::string CurrentDirectory();
