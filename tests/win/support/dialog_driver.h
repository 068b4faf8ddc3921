#pragma once
// Drives a dialog of the test's own thread with the messages a user's actions
// send, and reads its controls back by id.

#include <windows.h>

#include <string>
#include <vector>

// A click on a button or a menu command: WM_COMMAND with the control's id.
void SendCommand(HWND dialog, int id, int code = BN_CLICKED);
// Picking an entry of a combo box: the new selection, then CBN_SELENDOK.
void ChooseComboItem(HWND dialog, int id, int index);
// Handles every message waiting for the thread's windows.
void PumpMessages();

std::vector<std::string> ComboItems(HWND dialog, int id);
int ComboSelection(HWND dialog, int id);
std::string ControlText(HWND dialog, int id);
void SetControlText(HWND dialog, int id, const std::string& text);
bool IsControlEnabled(HWND dialog, int id);
std::string ClassOf(HWND hwnd);
