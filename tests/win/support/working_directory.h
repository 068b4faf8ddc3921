#pragma once
// A fresh, empty working directory for one test; the previous one is restored
// and the folder removed with its files afterwards.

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
    std::string m_path;
};
