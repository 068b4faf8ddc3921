#pragma once
// A small in-memory file system (tmpfs) mounted for one test and unmounted
// after it, to fill a disk for real. The Unix mount and umount commands are run
// through Wine, which starts Unix programs as well as Windows ones; mounting
// needs root, and where it is not allowed Mounted() is false and Why() says so.

#include <cstdint>
#include <string>
#include <vector>

class SmallFilesystem {
   public:
    explicit SmallFilesystem(std::uint64_t bytes);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Why() const { return m_why; }
    // The mount point as the Windows program sees it.
    const std::string& Path() const { return m_windowsPath; }
    std::string PathOf(const std::string& name) const { return m_windowsPath + "\\" + name; }

    // Bytes a program may still write there.
    std::uint64_t FreeBytes() const;
    // Grows or shrinks the file "filler" there until exactly free bytes (a
    // whole number of pages) are left. False when that cannot be reached.
    bool LeaveFree(std::uint64_t free);

   private:
    std::string m_unixPath;
    std::string m_windowsPath;
    std::string m_why;
    bool m_mounted = false;
};

// The names in a folder, without "." and "..", sorted.
std::vector<std::string> FolderEntries(const std::string& folder);
