#pragma once
// Which combo box of the main window shows which selector of the model's
// picture.

#include <span>

#include "framework/controls.h"
#include "mainwindow/main_window_view.h"

class CQuillonDlg;

struct SelectorControl {
    int id;
    CComboBox CQuillonDlg::*control;
    SelectorState MainWindowView::*state;
};

std::span<const SelectorControl> SelectorControls();
// The selector shown in the control id; null for any other id.
const SelectorControl* FindSelectorControl(int id);
