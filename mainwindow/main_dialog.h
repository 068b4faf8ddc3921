#pragma once
// The main window: the converter's one dialog (resource 102). A view over
// MainWindowModel (main_window_model.h), which holds the selections, values
// and rules: the dialog reads a user's action, makes the one model call for
// it and shows the model's picture in its controls once.
//
// The class is spread over files by concern: main_dialog.cpp (start-up, data
// exchange, command routing, painting, closing), converter_notifications.cpp
// (which notification becomes which model call) and selectors.cpp (showing
// the picture in the controls). The command files see it only as
// MainWindowCommands.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/controls.h"
#include "framework/dialog.h"
#include "mainwindow/main_window_commands.h"
#include "mainwindow/main_window_model.h"
#include "mainwindow/results_window_state.h"
#include "store/unit_database.h"

class MainAccelerators;

class CQuillonDlg : public CDialog, public MainWindowCommands, private quillon::MainWindowHost {
   public:
    explicit CQuillonDlg(quillon::UnitDatabase& db, CWnd* parent = nullptr);
    ~CQuillonDlg() override;

    // MainWindowCommands
    CWnd& Window() override { return *this; }
    quillon::UnitDatabase& Database() override { return m_db; }
    const quillon::FilePath& StartDirectory() const override { return m_startDirectory; }
    const quillon::MainWindowModel& Model() const override { return m_model; }
    void Act(const std::function<void(quillon::MainWindowModel&)>& action) override;
    ResultsWindowState& ResultsWindow() override { return m_resultsWindow; }
    quillon::ConversionFields ResultsInput() override;

   protected:
    void DoDataExchange(DataExchange& exchange) override;
    BOOL OnInitDialog() override;
    // Escape, the close box and "Exit": the dialog ends and the store is cleared.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnSysCommand(UINT id, LPARAM lParam) override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    // MainWindowHost
    void ShowMessage(const std::string& text, const std::string& caption) override;
    void ReadTypedValues(quillon::TypedValues& values) override;

    // Shows what changed in the picture, then tells the model it is shown.
    void ShowPicture();
    // The window's own control that holds the keyboard focus (an editable
    // box's parent for its edit field); null when the focus is elsewhere.
    HWND FocusedControl() const;
    // A control that held the focus and has just been disabled hands it on
    // to the next enabled control in Tab order, so that the keyboard is
    // never left with no control to act on.
    void KeepFocusOnAnEnabledControl(HWND focused);
    // Writes what changed in one selector of the picture to its control;
    // false when its list could not store every entry.
    bool ShowSelector(CComboBox& control, const quillon::SelectorState& state);
    // The combo box that shows a selector of the picture.
    CComboBox& SelectorControl(quillon::MainControl control);

    // One WM_COMMAND notification of the converter's controls; false when it
    // is not one of them.
    bool OnConverterNotification(int id, int code);
    // The component box that holds the focus (or whose edit field does), and
    // the text in it.
    struct TypedText {
        std::optional<quillon::MainControl> box;
        std::string text;
    };
    TypedText TypedInFocusedBox() const;
    TypedText TypedIn(HWND control) const;

    void OnCopyResult();
    void CaptureStartDirectory();
    void AddAboutItemToSystemMenu();
    void LoadStartDatabase();
    void PaintMinimisedIcon();

    quillon::UnitDatabase& m_db;
    quillon::MainWindowModel m_model;
    ResultsWindowState m_resultsWindow;

    // Controls bound by id.
    CComboBox m_categories;            // 1000
    CComboBox m_inputunits;            // 1002
    CComboBox m_inputprefixes;         // 1009
    CComboBox m_outputunits;           // 1004
    CComboBox m_outputprefixes;        // 1010
    CComboBox m_inputfirstunits;       // 1021
    CComboBox m_inputfirstprefixes;    // 1020
    CComboBox m_inputsecondunits;      // 1008
    CComboBox m_inputsecondprefixes;   // 1016
    CComboBox m_outputfirstunits;      // 1019
    CComboBox m_outputfirstprefixes;   // 1018
    CComboBox m_outputsecondunits;     // 1015
    CComboBox m_outputsecondprefixes;  // 1017
    CEdit m_inputamountedit;           // 1013
    CEdit m_outputamountedit;          // 1014
    CEdit m_definitionedit;            // 1007

    // What data exchange moves between the value and text controls and the
    // picture: the picture is copied here to be shown, and the typed values
    // are read from here.
    quillon::TypedValues m_values;  // 1001, 1003, 1013, 1014
    std::string m_definitionlabel;  // 1072
    std::string m_definitiontext;   // 1007
    std::string m_infotext;         // 1075
    std::wstring m_statustext;      // 1098, written wide by ShowPicture
    // The values were read since the picture was last shown.
    bool m_valuesRead = false;

    HICON m_hIcon;
    HICON m_hSmallIcon;
    quillon::FilePath m_startDirectory;
    std::unique_ptr<MainAccelerators> m_accelerators;
};
