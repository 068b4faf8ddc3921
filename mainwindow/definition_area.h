#pragma once
// The lower part of the main window: the name and definition text of the item
// last worked on, and the one-line summary of the category.

#include <string>

#include "store/unit_database.h"

class CQuillonDlg;

// Fills the label (1072) and the definition (1007) for the item that the
// window's focused field names, and for the category also the info line
// (1075). An item that cannot be found changes nothing; the fields are
// written to the controls in every case.
void ShowDefinition(CQuillonDlg& dialog);

// Sets the window's info text to the summary of category.
void ComposeCategoryInfo(CQuillonDlg& dialog, const CategoryNode& category);

// The summary line itself, ending with a blank.
std::string CategoryInfoText(const UnitDatabase& db, const CategoryNode& category);
