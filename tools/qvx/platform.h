#pragma once
// The few places where qvx meets the operating system differently on Windows:
// it works in UTF-8 throughout, while Windows hands out and takes ANSI text.

#include <cstddef>
#include <string>
#include <vector>

// The command line as UTF-8 (on Windows read from the wide command line, so
// that no character is lost to the ANSI code page).
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Lets the Windows console show UTF-8 output; nothing elsewhere.
void PrepareConsole();

// A UTF-8 path in the form the C runtime's fopen takes: unchanged on POSIX, in
// the ANSI code page on Windows. False when the path has no such form.
bool FileSystemPath(const std::string& utf8Path, std::string& path);

// A file's bytes mapped read-only into memory, so that a one-shot command
// pays only for the pages it touches. Map gives false where the system or
// the file does not allow it (always on Windows); the caller then reads the
// file instead.
class MappedFile {
   public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool Map(const std::string& path);
    const unsigned char* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

   private:
    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};
