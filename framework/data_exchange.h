#pragma once
// Moves values between a dialog's controls and its fields in one direction.
// Saving stops at the first field whose text is not a number: the exchange
// then names that field's control, whose dialog asks the user for a number,
// and the fields after it keep their values.

#include <windows.h>

#include <map>
#include <string>

class CWnd;

inline constexpr const char* kNumberPrompt = "Please enter a number.";

class DataExchange {
   public:
    // writtenValueTexts: the dialog's record of the text last written into
    // each value field, read and kept up to date by the exchange.
    DataExchange(HWND dialog, bool saveAndValidate, std::map<int, std::string>& writtenValueTexts)
        : m_dialog(dialog), m_saveAndValidate(saveAndValidate), m_written(writtenValueTexts) {}
    DataExchange(const DataExchange&) = delete;
    DataExchange& operator=(const DataExchange&) = delete;

    // True when moving controls into fields, false when writing fields to controls.
    bool SaveAndValidate() const { return m_saveAndValidate; }
    bool Failed() const { return m_failedControl != nullptr; }
    // The control whose text was no number; null while nothing failed.
    HWND FailedControl() const { return m_failedControl; }

    // Binds a control view to the dialog's control with that id.
    void Control(int id, CWnd& control);
    // A double shown as the program formats its values; read back strictly,
    // as the program reads them, with the user's separators. The text last
    // written here reads back as the program's own in every locale.
    void Text(int id, double& value);
    void Text(int id, std::string& value);

   private:
    HWND Item(int id) const;

    HWND m_dialog;
    bool m_saveAndValidate;
    std::map<int, std::string>& m_written;
    HWND m_failedControl = nullptr;
};
