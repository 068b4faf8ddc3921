#pragma once
// Routing of the notifications that the converter's controls send to the main
// window (selections, focus gained and focus lost) to the model's handlers.

class CQuillonDlg;

// Handles one WM_COMMAND notification (control id, code) of the converter;
// false when it is not one of them.
bool HandleConverterNotification(CQuillonDlg& dialog, int id, int code);
