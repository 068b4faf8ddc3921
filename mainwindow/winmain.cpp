// Entry point of QuillonConverter.exe.

#include <windows.h>

#include "framework/system_libraries.h"
#include "mainwindow/program_profile.h"
#include "mainwindow/quillon_app.h"

using namespace quillon;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Before anything loads a library by name: from here on only the system
    // folder is searched, so a UXTheme.dll or msimg32.dll planted beside the
    // program (a portable copy in Downloads) is never loaded.
    system_libraries::RestrictLibrarySearchToSystemFolder();
    SetAppProfile(QuillonAppProfile());
    CQuillonApp app;
    return app.Run(instance);
}
