#pragma once
// Emptying a selector of the main window.

#include "framework/controls.h"

// Empties the list and disables it until something fills it again.
void EmptyAndDisable(CComboBox& list);
