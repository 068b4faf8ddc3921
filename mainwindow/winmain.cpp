// Entry point of QuillonConverter.exe.

#include <windows.h>

#include "mainwindow/quillon_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    CQuillonApp app;
    return app.Run(instance);
}
