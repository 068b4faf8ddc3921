#pragma once
// Compound mode of the main window: the two component rows under each side's
// combined unit (a unit and prefix of the first component category, a unit and
// prefix of the second with an amount), filled, enabled and reacted to.

#include "convert/compound.h"
#include "store/unit_database.h"

class CQuillonDlg;

// For a compound category: fills the side's component rows from the
// component categories that unit (the side's selected unit, or its selected
// variant) names, or empties and disables them for a plain unit; then enables
// or disables the amount edits by the kind of unit selected on each side.
// Nothing happens for a simple category or without one.
void FillComponentRows(CQuillonDlg& dialog, ConversionSide side, const UnitNode& unit);

// A unit chosen in a component row: its prefix list is refilled (the second
// row's is emptied and disabled first), the definition shown, and the value
// converted.
void OnComponentUnitChosen(CQuillonDlg& dialog, ConversionSide side, ComponentRow row);
// A prefix chosen in a component row: definition shown, value converted.
void OnComponentVariantChosen(CQuillonDlg& dialog, ConversionSide side, ComponentRow row);
