#pragma once
// Menu command "Search Item": the Search Box, run modally, and what the main
// window does with the hit the user double-clicked, by where its focus was
// last (the window's SearchTarget).

class CQuillonDlg;

void RunSearchCommand(CQuillonDlg& dialog);
