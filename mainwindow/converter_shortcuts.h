#pragma once
// The converter's shortcuts beyond its lists and fields: Swap reads the shown
// conversion the other way round, Copy Result puts the result on the
// clipboard. Their rules are the model's (MainWindowModel::Swap, ResultText).

#include <windows.h>

#include <string>

class CQuillonDlg;

// Exchanges the input and output units, prefixes and component rows, moves
// the output value into the input field and converts again. Nothing happens
// without a category or a result.
void SwapConversion(CQuillonDlg& dialog);

// Copy Result: the model's result text on the clipboard; false when there is
// nothing to copy or the clipboard cannot be had.
bool CopyResult(CQuillonDlg& dialog);
