#pragma once
// Moves values between a dialog's controls and its fields in one direction.
// Saving stops at the first field whose text is not a number: the user is
// asked for a number, that field gets the focus with its text selected, and
// the fields after it keep their values.

#include <windows.h>

#include <string>

class CDialog;
class CWnd;

inline constexpr const char* kNumberPrompt = "Please enter a number.";

class DataExchange {
   public:
    DataExchange(CDialog& dialog, bool saveAndValidate)
        : m_dialog(dialog), m_saveAndValidate(saveAndValidate) {}
    DataExchange(const DataExchange&) = delete;
    DataExchange& operator=(const DataExchange&) = delete;

    // True when moving controls into fields, false when writing fields to controls.
    bool SaveAndValidate() const { return m_saveAndValidate; }
    bool Failed() const { return m_failed; }

    // Binds a control view to the dialog's control with that id.
    void Control(int id, CWnd& control);
    // A double shown with 15 significant digits; read back strictly, as a
    // number or arithmetic (ParseValue) with the user's separators. The text
    // last written here reads back with the point in every locale.
    void Text(int id, double& value);
    void Text(int id, std::string& value);

   private:
    HWND Item(int id) const;

    CDialog& m_dialog;
    bool m_saveAndValidate;
    bool m_failed = false;
};
