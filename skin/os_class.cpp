/*
 * Sorts the running system once into the numbered classes of the header, and keeps the
 * process-wide theme switch, calling the theme library's SetThemeAppProperties when the switch
 * changes.
 */
#include "skin/os_class.h"

#include <windows.h>

#include "framework/system_libraries.h"

namespace {

constexpr DWORD kThemeFramesOnly = 1;          // STAP_ALLOW_NONCLIENT
constexpr DWORD kThemeEverything = 1 | 2 | 4;  // ... | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT

// Initialised from GetOsClass, so the switch is on at start exactly when the class is 5 or more.
bool g_themeSwitch = GetOsClass() >= 5;

using SetThemeAppPropertiesFn = void(WINAPI*)(DWORD);

SetThemeAppPropertiesFn ThemeAppPropertiesSetter() {
    static SetThemeAppPropertiesFn setter = [] {
        HMODULE theme = system_libraries::LoadSystemLibrary("UXTheme.dll");
        // Null when the library or its export is missing, and SetThemeSwitch then only records the
        // new value.
        return theme ? reinterpret_cast<SetThemeAppPropertiesFn>(reinterpret_cast<void*>(
                           ::GetProcAddress(theme, "SetThemeAppProperties")))
                     : nullptr;
    }();
    return setter;
}

}  // namespace

int OsClassOf(unsigned long platformId, unsigned long major, unsigned long minor) {
    if (platformId == VER_PLATFORM_WIN32_WINDOWS) {
        if (minor >= 90) return 2;
        if (minor >= 10) return 1;
        return 0;
    }
    // Version 5.2 or 6.0 falls through to class 6, and a 9x minor of 10 gives 1.
    if (platformId != VER_PLATFORM_WIN32_NT || major < 4) return -1;
    if (major == 4) return 3;
    if (major == 5 && minor == 0) return 4;
    if (major == 5 && minor == 1) return 5;
    return 6;
}

int GetOsClass() {
    static const int osClass = [] {
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
        // A failing call gives -1, which keeps the switch off.
        if (!::GetVersionExA(&version)) return -1;
        return OsClassOf(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion);
    }();
    return osClass;
}

bool IsThemeSwitchOn() {
    return g_themeSwitch;
}

void SetThemeSwitch(bool on) {
    if (GetOsClass() < 5 || on == g_themeSwitch) return;
    if (SetThemeAppPropertiesFn setter = ThemeAppPropertiesSetter()) {
        setter(on ? kThemeEverything : kThemeFramesOnly);
    }
    g_themeSwitch = on;
}
