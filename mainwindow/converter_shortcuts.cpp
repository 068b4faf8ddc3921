/*
 * Runs Swap through the dialog, and copies the model's result text, when it is not empty, to the
 * clipboard.
 */
#include "mainwindow/converter_shortcuts.h"

#include "framework/clipboard.h"
#include "mainwindow/main_dialog.h"

void SwapConversion(CQuillonDlg& dialog) {
    dialog.Run([&dialog] { dialog.Model().Swap(); });
}

bool CopyResult(CQuillonDlg& dialog) {
    const std::string text = dialog.Model().ResultText();
    if (text.empty()) return false;
    return CopyTextToClipboard(dialog.GetSafeHwnd(), text);
}
