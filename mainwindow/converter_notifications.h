#pragma once
// Routing of the notifications that the converter's controls send to the main
// window: selections, focus gained and focus lost.

class CQuillonDlg;

// Handles one WM_COMMAND notification (control id, code) of the converter;
// false when it is not one of them.
bool HandleConverterNotification(CQuillonDlg& dialog, int id, int code);

// Runs what picking an entry in the selector id does (the category, unit and
// prefix selectors of both sides and of the component rows); false for any
// other id.
bool RunSelectionHandler(CQuillonDlg& dialog, int id);
