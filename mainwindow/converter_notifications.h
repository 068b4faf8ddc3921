#pragma once
// Routing of the notifications that the converter's controls send to the main
// window (selections, focus gained and focus lost) to the model's handlers.

#include <windows.h>

#include <optional>
#include <string>

#include "convert/compound.h"

class CQuillonDlg;

// Text typed into an editable component box that is not the name of the
// entry in use there.
struct TypedComponentName {
    ConversionSide side;
    ComponentRow row;
    bool prefix;  // the row's prefix box, else its unit box
    std::string text;
};
// The typed name in control, when it is a component box or its edit field.
std::optional<TypedComponentName> TypedComponentNameIn(CQuillonDlg& dialog, HWND control);

// Handles one WM_COMMAND notification (control id, code) of the converter;
// false when it is not one of them.
bool HandleConverterNotification(CQuillonDlg& dialog, int id, int code);
