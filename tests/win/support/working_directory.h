#pragma once
// A fresh, empty working directory for one test; the previous one is restored
// and the folder removed with its files afterwards. It is also the folder of
// the program's windows that the test runs in its own process: they find the
// factory database and the help file there, as the program finds them beside
// its executable.

#include <filesystem>
#include <string>

class TemporaryWorkingDirectory {
   public:
    TemporaryWorkingDirectory();
    ~TemporaryWorkingDirectory();
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

    const std::string& Path() const { return m_path; }

   private:
    std::string m_previous;
    std::filesystem::path m_previousProgramFolder;
    std::string m_path;
};
