#pragma once
// Menu command "Search Item": the Search Box, run modally, and what the main
// window does with the hit the user double-clicked, by where its focus was
// last (the window's SearchTarget).

#include <windows.h>

#include "convert/search_list.h"
#include "mainwindow/window_records.h"

class CQuillonDlg;

void RunSearchCommand(CQuillonDlg& dialog);

// Where the output selectors stood when the search opened; the input pair's
// choice puts them back.
struct OutputPositions {
    int unit = -1;
    int variant = -1;
};

// Selects what choice names in the selectors that target stands for, each
// followed by its selection handler (choice.category is not -1).
void ApplySearchChoice(CQuillonDlg& dialog, const SearchChoice& choice, SearchTarget target,
                       const OutputPositions& output);
