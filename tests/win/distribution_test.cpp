// What a Windows user is given, as that user gets it: the installer run
// silently into a temporary folder, the installed program started from its
// folder, the silent uninstall that must leave nothing of ours; the portable
// zip's contents; the program's version resource. The installer and the zip
// are found in the distribution folder (QUILLON_DIST_WIN), made by `make dist`.

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/win/support/remote_program.h"
#include "tests/win/zip_unpacker.h"

namespace {

const std::string kVersion = QUILLON_VERSION;
const std::string kPackageName = "QuillonConverter-" + kVersion;
constexpr const char* kProduct = "Quillon Unit Converter";
constexpr const char* kPublisher = "The Quillon Unit Converter team";
constexpr const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QuillonConverter";
// Every file the program's folder holds, in the zip and after an install.
const std::vector<std::string> kProgramFiles = {
    "QuillonConverter.exe", "data.qvx", "quillonconverter.chm", "README.txt", "LICENSE.txt"};

bool FileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder name under the temporary folder; the folder does not exist.
std::string FreshTemporaryFolder(const std::string& stem) {
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    std::string folder;
    for (int i = 0; folder.empty() || FolderExists(folder); ++i) {
        folder = std::string(temp) + stem + "-" + std::to_string(::GetCurrentProcessId()) + "-" +
                 std::to_string(i);
    }
    return folder;
}

// Runs a command line and waits for it to end; its exit code, or -1 when it
// could not start or did not end in time.
long RunAndWait(const std::string& commandLine, DWORD timeoutMs = 120000) {
    std::string line = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info)) {
        return -1;
    }
    long result = -1;
    if (::WaitForSingleObject(info.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        DWORD code = 0;
        ::GetExitCodeProcess(info.hProcess, &code);
        result = static_cast<long>(code);
    } else {
        ::TerminateProcess(info.hProcess, 1);
    }
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return result;
}

// A string value of a key under HKEY_LOCAL_MACHINE; empty when absent.
std::string MachineValue(const char* key, const char* name) {
    char value[1024] = "";
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return "";
    }
    return value;
}

bool MachineKeyExists(const char* key) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return false;
    }
    ::RegCloseKey(opened);
    return true;
}

std::string StartMenuShortcut() {
    char programs[MAX_PATH] = "";
    ::SHGetFolderPathA(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, programs);
    return std::string(programs) + "\\" + kProduct + ".lnk";
}

struct ShortcutTarget {
    std::string path;
    std::string workingFolder;
};

// What a shortcut file starts, read through the shell's link object.
bool ReadShortcut(const std::string& file, ShortcutTarget& target) {
    IShellLinkA* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&link)))) {
        return false;
    }
    IPersistFile* persist = nullptr;
    bool read = false;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
        const std::wstring wide(file.begin(), file.end());
        char path[MAX_PATH] = "";
        char folder[MAX_PATH] = "";
        read = SUCCEEDED(persist->Load(wide.c_str(), STGM_READ)) &&
               SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0)) &&
               SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH));
        target = {path, folder};
        persist->Release();
    }
    link->Release();
    return read;
}

bool SameFolder(const std::string& a, const std::string& b) {
    return ::lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// The installed program shows the factory categories of its own data.qvx and
// converts 100 degrees Celsius to 212 degrees Fahrenheit.
void ExpectProgramRunsFrom(const std::string& folder) {
    const std::vector<std::string> expected = FactoryCategoryNames(folder);
    ASSERT_FALSE(expected.empty()) << "no readable data.qvx with categories in " << folder;

    RemoteProgram program;
    HWND window = nullptr;
    ASSERT_TRUE(StartAndWaitForMainWindow(program, folder, window));
    EXPECT_EQ(RemoteComboItems(::GetDlgItem(window, IDC_CATEGORY)), expected);

    ASSERT_TRUE(ConvertHundredCelsius(window));
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "212");

    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(program, window, exitCode))
        << "the program did not end when closed";
}

class ComApartment {
   public:
    ComApartment() { ::CoInitialize(nullptr); }
    ~ComApartment() { ::CoUninitialize(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

TEST(Installer, InstallsSilentlyRunsAndUninstallsWithoutATrace) {
    ComApartment com;
    const std::string setup = DistributionFolder() + "\\" + kPackageName + "-setup.exe";
    ASSERT_TRUE(FileExists(setup)) << setup << " missing: make dist builds it";
    const std::string folder = FreshTemporaryFolder("quillon-install");

    // NSIS takes the folder as the last argument, unquoted.
    ASSERT_EQ(RunAndWait("\"" + setup + "\" /S /D=" + folder), 0);
    for (const std::string& file : kProgramFiles) {
        EXPECT_TRUE(FileExists(folder + "\\" + file)) << file << " not installed";
    }
    const std::string uninstaller = folder + "\\Uninstall.exe";
    ASSERT_TRUE(FileExists(uninstaller));
    // Its own earlier installation is no stranger's folder: installing again
    // updates it in place.
    EXPECT_EQ(RunAndWait("\"" + setup + "\" /S /D=" + folder), 0);

    ShortcutTarget shortcut;
    ASSERT_TRUE(ReadShortcut(StartMenuShortcut(), shortcut)) << "no Start menu shortcut";
    EXPECT_TRUE(SameFolder(shortcut.path, folder + "\\QuillonConverter.exe")) << shortcut.path;
    EXPECT_TRUE(SameFolder(shortcut.workingFolder, folder))
        << "the shortcut starts in the program's folder";

    EXPECT_EQ(MachineValue(kUninstallKey, "DisplayName"), kProduct);
    EXPECT_EQ(MachineValue(kUninstallKey, "DisplayVersion"), kVersion);
    EXPECT_EQ(MachineValue(kUninstallKey, "Publisher"), kPublisher);
    EXPECT_EQ(MachineValue(kUninstallKey, "UninstallString"), "\"" + uninstaller + "\"");

    ExpectProgramRunsFrom(folder);

    // The uninstaller copies itself to the temporary folder, starts the copy
    // and ends at once; the copy then removes the installed files, and the
    // uninstall entry last.
    EXPECT_EQ(RunAndWait("\"" + uninstaller + "\" /S"), 0);
    EXPECT_TRUE(WaitUntil([] { return !MachineKeyExists(kUninstallKey); }, 30000))
        << "the uninstall entry is left";
    EXPECT_FALSE(FolderExists(folder)) << folder << " still there after the uninstall";
    EXPECT_FALSE(FileExists(StartMenuShortcut())) << "the shortcut is left";
}

// The manifest of an executable (resource 1 of type RT_MANIFEST); empty when
// it has none.
std::string ManifestOf(const std::string& file) {
    HMODULE image = ::LoadLibraryExA(file.c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!image) return "";
    std::string manifest;
    if (HRSRC found = ::FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
        if (HGLOBAL loaded = ::LoadResource(image, found)) {
            manifest.assign(static_cast<const char*>(::LockResource(loaded)),
                            ::SizeofResource(image, found));
        }
    }
    ::FreeLibrary(image);
    return manifest;
}

// Common controls 6 come from Windows' side-by-side store, never from a
// COMCTL32.dll lying beside the executable.
void ExpectCommonControlsSix(const std::string& file) {
    const std::string manifest = ManifestOf(file);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos)
        << file << " asks for no common controls:\n"
        << manifest;
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos) << manifest;
}

TEST(Installer, SetupAndUninstallerCarryAManifestWithCommonControlsSix) {
    const std::string setup = DistributionFolder() + "\\" + kPackageName + "-setup.exe";
    ASSERT_TRUE(FileExists(setup)) << setup << " missing: make dist builds it";
    ExpectCommonControlsSix(setup);

    const std::string folder = FreshTemporaryFolder("quillon-manifest");
    ASSERT_EQ(RunAndWait("\"" + setup + "\" /S /D=" + folder), 0);
    ExpectCommonControlsSix(folder + "\\Uninstall.exe");
    EXPECT_EQ(RunAndWait("\"" + folder + "\\Uninstall.exe\" /S"), 0);
    EXPECT_TRUE(WaitUntil([] { return !MachineKeyExists(kUninstallKey); }, 30000));
}

// Where Windows has long paths enabled, only a program that declares itself
// aware of them is given paths beyond 260 characters by the system.
TEST(ProgramManifest, DeclaresLongPathAwareness) {
    const std::string manifest = ManifestOf(DistributionFolder() + "\\QuillonConverter.exe");
    ASSERT_FALSE(manifest.empty()) << "QuillonConverter.exe carries no manifest";
    EXPECT_NE(manifest.find("<longPathAware "
                            "xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"
                            "</longPathAware>"),
              std::string::npos)
        << manifest;
}

// A folder that holds the user's own files is not the program's to fill: the
// installer refuses it and changes nothing there (a README.txt and a data.qvx
// of the user's would have been overwritten, and deleted by the uninstaller).
TEST(Installer, RefusesAFolderThatHoldsTheUsersFiles) {
    const std::string setup = DistributionFolder() + "\\" + kPackageName + "-setup.exe";
    ASSERT_TRUE(FileExists(setup)) << setup << " missing: make dist builds it";
    const std::string folder = FreshTemporaryFolder("quillon-users-folder");
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    const std::string readme = folder + "\\README.txt";
    const std::string data = folder + "\\data.qvx";
    { std::ofstream(readme, std::ios::binary) << "my notes"; }
    { std::ofstream(data, std::ios::binary) << "my data"; }

    EXPECT_EQ(RunAndWait("\"" + setup + "\" /S /D=" + folder), 2);

    const std::vector<unsigned char> notes{'m', 'y', ' ', 'n', 'o', 't', 'e', 's'};
    const std::vector<unsigned char> mine{'m', 'y', ' ', 'd', 'a', 't', 'a'};
    EXPECT_EQ(ReadBytes(readme), notes);
    EXPECT_EQ(ReadBytes(data), mine);
    EXPECT_FALSE(FileExists(folder + "\\QuillonConverter.exe"));
    EXPECT_FALSE(FileExists(folder + "\\Uninstall.exe"));
    EXPECT_NE(MachineValue(kUninstallKey, "InstallLocation"), folder);
    ::DeleteFileA(readme.c_str());
    ::DeleteFileA(data.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

// A database the user saved into the program's folder is the user's: the
// uninstaller keeps it, and the folder with it.
TEST(Installer, UninstallKeepsAFileTheUserPutInTheFolder) {
    const std::string setup = DistributionFolder() + "\\" + kPackageName + "-setup.exe";
    ASSERT_TRUE(FileExists(setup)) << setup << " missing: make dist builds it";
    const std::string folder = FreshTemporaryFolder("quillon-keep");
    ASSERT_EQ(RunAndWait("\"" + setup + "\" /S /D=" + folder), 0);
    const std::string mine = folder + "\\my units.qvx";
    { std::ofstream(mine, std::ios::binary) << "mine"; }

    EXPECT_EQ(RunAndWait("\"" + folder + "\\Uninstall.exe\" /S"), 0);
    EXPECT_TRUE(WaitUntil([] { return !MachineKeyExists(kUninstallKey); }, 30000))
        << "the uninstall entry is left";
    EXPECT_FALSE(FileExists(folder + "\\QuillonConverter.exe"));
    EXPECT_FALSE(FileExists(folder + "\\Uninstall.exe"));
    EXPECT_TRUE(FileExists(mine));
    ::DeleteFileA(mine.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

// The zip holds one folder with the program's files, and its program, database
// and help file are byte for byte the ones the other tests run.
TEST(PortableZip, HoldsTheProgramsFolderAndNothingElse) {
    const std::string zipFile = DistributionFolder() + "\\" + kPackageName + ".zip";
    ASSERT_TRUE(FileExists(zipFile)) << zipFile << " missing: make dist builds it";
    std::vector<ZipEntry> entries;
    ASSERT_TRUE(ReadZipDirectory(ReadBytes(zipFile), entries)) << "not a readable zip";

    std::vector<std::string> names;
    for (const ZipEntry& entry : entries) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {kPackageName + "/"};
    for (const std::string& file : kProgramFiles) expected.push_back(kPackageName + "/" + file);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

// Unpacked into a folder of its own, as a user does, the zip's program starts
// from there with its own database, shows the factory categories and
// converts; the readme says which version it is.
TEST(PortableZip, UnpackedProgramRunsFromItsFolder) {
    const std::string zipFile = DistributionFolder() + "\\" + kPackageName + ".zip";
    ASSERT_TRUE(FileExists(zipFile)) << zipFile << " missing: make dist builds it";
    const std::vector<unsigned char> zip = ReadBytes(zipFile);
    std::vector<ZipEntry> entries;
    ASSERT_TRUE(ReadZipDirectory(zip, entries)) << "not a readable zip";

    const std::string target = FreshTemporaryFolder("quillon-zip");
    ASSERT_TRUE(::CreateDirectoryA(target.c_str(), nullptr));
    std::vector<std::string> written;
    for (const ZipEntry& entry : entries) {
        std::string path = target + "\\" + entry.name;
        std::replace(path.begin(), path.end(), '/', '\\');
        if (entry.name.ends_with("/")) {
            ASSERT_TRUE(::CreateDirectoryA(path.c_str(), nullptr)) << path;
            continue;
        }
        std::vector<unsigned char> content;
        std::string error;
        ASSERT_TRUE(ExtractZipEntry(zip, entry, content, error)) << error;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()),
                   static_cast<std::streamsize>(content.size()));
        written.push_back(path);
    }
    const std::string folder = target + "\\" + kPackageName;
    const std::vector<unsigned char> readme = ReadBytes(folder + "\\README.txt");
    EXPECT_NE(std::string(readme.begin(), readme.end()).find("Quillon Unit Converter " + kVersion),
              std::string::npos);

    ExpectProgramRunsFrom(folder);

    for (const std::string& path : written) ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(folder.c_str());
    ::RemoveDirectoryA(target.c_str());
}

// One string of the version resource's US English, Windows-1252 block.
std::string VersionString(const std::vector<char>& block, const std::string& name) {
    char* value = nullptr;
    UINT length = 0;
    const std::string path = "\\StringFileInfo\\040904E4\\" + name;
    if (!::VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        length == 0) {
        return "";
    }
    return std::string(value);
}

TEST(VersionResource, ProgramSaysWhatItIsAndWhichVersion) {
    const std::string program = DistributionFolder() + "\\QuillonConverter.exe";
    const DWORD size = ::GetFileVersionInfoSizeA(program.c_str(), nullptr);
    ASSERT_GT(size, 0u) << "no version resource in " << program;
    std::vector<char> block(size);
    ASSERT_TRUE(::GetFileVersionInfoA(program.c_str(), 0, size, block.data()));

    EXPECT_EQ(VersionString(block, "ProductName"), kProduct);
    EXPECT_EQ(VersionString(block, "ProductVersion"), kVersion);
    EXPECT_EQ(VersionString(block, "FileDescription"), kProduct);
    EXPECT_EQ(VersionString(block, "CompanyName"), kPublisher);
    EXPECT_NE(VersionString(block, "LegalCopyright").find(kPublisher), std::string::npos);

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    const std::string fixedVersion = std::to_string(HIWORD(fixed->dwProductVersionMS)) + "." +
                                     std::to_string(LOWORD(fixed->dwProductVersionMS));
    EXPECT_EQ(fixedVersion, kVersion);
}

}  // namespace
