#pragma once
// Simple mode of the main window: choosing a category, units and prefixes
// converts at once and shows what was chosen. The same handlers serve a
// compound category, where they also fill the component rows.

class CQuillonDlg;

// The selection handlers of the category, unit and prefix selectors: what
// the window does when the user picks an entry there.
void OnCategoryChosen(CQuillonDlg& dialog);       // 1000
void OnInputUnitChosen(CQuillonDlg& dialog);      // 1002
void OnOutputUnitChosen(CQuillonDlg& dialog);     // 1004
void OnInputVariantChosen(CQuillonDlg& dialog);   // 1009
void OnOutputVariantChosen(CQuillonDlg& dialog);  // 1010

// Enter: converts, and rebuilds an open Show All Results window.
void OnConvertKey(CQuillonDlg& dialog);
