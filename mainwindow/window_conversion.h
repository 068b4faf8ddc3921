#pragma once
// Converting what the main window shows: its selections and value fields go
// to the conversion engine, and the engine's writes and messages come back to
// the window's controls and to message boxes owned by the window.

#include <windows.h>

#include <string>

#include "convert/conversion.h"
#include "store/messages.h"

class CQuillonDlg;

// The selected position of every selector (-1 for none) and the value fields
// as they are now; the controls are not read.
ConversionFields SelectedFields(const CQuillonDlg& dialog);

// Moves the engine's values into the window's fields and shows them.
class WindowFieldWriter final : public FieldWriter {
   public:
    explicit WindowFieldWriter(CQuillonDlg& dialog) : m_dialog(dialog) {}
    void WriteFields(const ConversionFields& fields) override;

   private:
    CQuillonDlg& m_dialog;
};

// OK-only message boxes owned by a window, which stays disabled while they
// are up.
class OwnedMessageBoxSink final : public MessageSink {
   public:
    explicit OwnedMessageBoxSink(HWND owner) : m_owner(owner) {}
    void ShowMessage(const std::string& text, const std::string& caption) override;

   private:
    HWND m_owner;
};

// Reads the controls into the fields and converts the current selection; the
// result shows in the output value. A value that does not parse is prompted
// for and its previous value used. A call made while a conversion is under
// way (the focus leaving an edit for that conversion's message box) does
// nothing and returns the output value as it stands.
double ConvertCurrentSelection(CQuillonDlg& dialog);
