#pragma once
// The main window: the converter's one dialog (resource 102). A view over
// MainWindowModel (main_window_model.h), which holds the selections, values
// and rules: the dialog hands each notification to the model and shows the
// model's picture in its controls.
//
// The class is spread over files by concern: main_dialog.cpp (start-up, data
// exchange, command routing, painting, closing), converter_notifications.cpp
// (which notification becomes which model call) and selectors.cpp
// (showing the picture in the controls).

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/controls.h"
#include "framework/dialog.h"
#include "mainwindow/main_window_model.h"
#include "mainwindow/results_window_state.h"
#include "mainwindow/window_records.h"
#include "store/unit_database.h"

class MainAccelerators;

class CQuillonDlg : public CDialog, private MainWindowHost {
   public:
    explicit CQuillonDlg(UnitDatabase& db, CWnd* parent = nullptr);
    ~CQuillonDlg() override;

    UnitDatabase& Database() { return m_db; }
    MainWindowModel& Model() { return m_model; }
    const MainWindowModel& Model() const { return m_model; }
    // The program's own folder, taken when the window opened: the factory
    // database and the help file are found there, whatever the working
    // directory is.
    const std::string& StartDirectory() const { return m_startDirectory; }

    // Whether a model call reads the typed values first. A category choice
    // and the list resets set them instead.
    enum class ReadValues { kYes, kNo };
    // Runs a model call as the answer to a user's action: the typed values
    // are read into the picture first (a value that does not parse is
    // prompted for and its previous value kept), and what the call changed
    // is shown afterwards.
    void Run(const std::function<void()>& call, ReadValues read = ReadValues::kYes);

    // The model's selector calls on the selector that a control shows, with
    // the result shown at once.
    void ResetAllLists();
    int LoadUnitList(const CategoryNode* category, CComboBox& list, int fallback);
    int LoadVariantList(const UnitNode* unit, CComboBox& list, int fallback);
    void ReloadMainWindow();
    // After the store was emptied: every list empty.
    void EmptyMainWindow();

    // The modeless Show All Results window (results_window_link.cpp): whether
    // it is open, and rebuilding its list when it is.
    bool ResultsWindowOpen() const;
    void RefreshResultsIfOpen();
    ResultsWindowState m_resultsWindow;

   private:
    UnitDatabase& m_db;
    MainWindowModel m_model;

   public:
    // Mirrors of the model's records, read only.
    const FocusedField& m_focusedField;
    const SearchTarget& m_searchTarget;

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
    CEdit m_inputamountedit;           // 1013
    CComboBox m_outputfirstunits;      // 1019
    CComboBox m_outputfirstprefixes;   // 1018
    CComboBox m_outputsecondunits;     // 1015
    CComboBox m_outputsecondprefixes;  // 1017
    CEdit m_outputamountedit;          // 1014
    CEdit m_definitionedit;            // 1007

    // The picture's fields that data exchange moves to and from the controls.
    double& m_inputvalue;            // 1001
    double& m_outputvalue;           // 1003
    double& m_inputamount;           // 1013
    double& m_outputamount;          // 1014
    std::string& m_definitionlabel;  // 1072
    std::string& m_definitiontext;   // 1007
    std::string& m_infotext;         // 1075
    std::string& m_statustext;       // 1098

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
    void ShowPicture() override;
    void RefreshResults() override;

    // The window's own control that holds the keyboard focus (an editable
    // box's parent for its edit field); null when the focus is elsewhere.
    HWND FocusedControl() const;
    // A control that held the focus and has just been disabled hands it on
    // to the next enabled control in Tab order, so that the keyboard is
    // never left with no control to act on.
    void KeepFocusOnAnEnabledControl(HWND focused);
    // Writes what changed in one selector of the picture to its control;
    // false when its list could not store every entry.
    bool ShowSelector(CComboBox& control, SelectorState& state);
    // The picture's selector that control shows; null for any other control.
    SelectorState* SelectorOf(const CComboBox& control);

    // Enter in any control: converts and stays open.
    void OnEnterKey();
    // A unit name typed into the component box with the focus is taken before
    // a command that reads the result (Swap, Copy Result).
    void TakeTypedComponentName();
    void CaptureStartDirectory();
    void AddAboutItemToSystemMenu();
    void LoadStartDatabase();
    void PaintMinimisedIcon();

    HICON m_hIcon;
    HICON m_hSmallIcon;
    std::string m_startDirectory;
    std::unique_ptr<MainAccelerators> m_accelerators;
};
