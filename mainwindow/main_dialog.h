#pragma once
// The main window: the converter's one dialog (resource 102). It owns every
// control of the converter and works on the unit database it is given.
//
// The class is spread over files by concern: main_dialog.cpp (start-up, data
// exchange, command routing, painting, closing) and selectors.cpp (emptying
// and filling the lists from the store).

#include <windows.h>

#include <memory>
#include <string>

#include "framework/controls.h"
#include "framework/dialog.h"
#include "mainwindow/results_window_state.h"
#include "mainwindow/window_records.h"
#include "store/unit_database.h"

class MainAccelerators;

class CQuillonDlg : public CDialog {
   public:
    explicit CQuillonDlg(UnitDatabase& db, CWnd* parent = nullptr);
    ~CQuillonDlg() override;

    UnitDatabase& Database() { return m_db; }
    // The working directory when the window opened; help paths start here.
    const std::string& StartDirectory() const { return m_startDirectory; }

    // Selector operations. Every list is unsorted and carries no item data:
    // a list position is the id of the node shown there.
    void ClearList(CComboBox& list);
    void ResetInputUnits();
    void ResetOutputUnits();
    void ResetInputPrefixes();
    void ResetOutputPrefixes();
    void ResetInputSecondComponent();
    void ResetOutputSecondComponent();
    void ResetInputSecondPrefix();
    void ResetOutputSecondPrefix();
    void ResetInputFirstComponent();
    void ResetOutputFirstComponent();
    // Info line to " ", fields to controls, every prefix and component list
    // emptied and disabled; the category and unit lists keep their contents.
    void ResetAllLists();
    // Every category name in list order; nothing selected.
    void LoadCategoryList();
    // Fill list from category (or unit) and select the last node flagged as
    // default, else fallback; returns the position selected. A null owner
    // returns fallback; an owner without children leaves the list's enabled
    // state as it was.
    int LoadUnitList(const CategoryNode* category, CComboBox& list, int fallback);
    int LoadVariantList(const UnitNode* unit, CComboBox& list, int fallback);
    // After the store was replaced or edited: empty lists, categories refilled,
    // values back to 1.
    void ReloadMainWindow();

    // The modeless Show All Results window (results_window_link.cpp): whether
    // it is open, and rebuilding its list when it is.
    bool ResultsWindowOpen() const;
    void RefreshResultsIfOpen();
    ResultsWindowState m_resultsWindow;

    FocusedField m_focusedField = FocusedField::None;
    SearchTarget m_searchTarget = SearchTarget::None;
    // True while a conversion runs: the focus leaving a value edit for that
    // conversion's own message box must not start another one.
    bool m_converting = false;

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

    // Fields exchanged with the controls.
    double m_inputvalue = 0.0;      // 1001
    double m_outputvalue = 0.0;     // 1003
    double m_inputamount = 0.0;     // 1013
    double m_outputamount = 0.0;    // 1014
    std::string m_definitionlabel;  // 1072
    std::string m_definitiontext;   // 1007
    std::string m_infotext;         // 1075
    std::string m_statustext;       // 1098

   protected:
    void DoDataExchange(DataExchange& exchange) override;
    BOOL OnInitDialog() override;
    // Escape, the close box and "Exit": the dialog ends and the store is cleared.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnSysCommand(UINT id, LPARAM lParam) override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    // Enter in any control: converts and stays open.
    void OnEnterKey();
    void CaptureStartDirectory();
    void AddAboutItemToSystemMenu();
    void LoadStartDatabase();
    void PaintMinimisedIcon();

    UnitDatabase& m_db;
    HICON m_hIcon;
    HICON m_hSmallIcon;
    std::string m_startDirectory;
    std::unique_ptr<MainAccelerators> m_accelerators;
};
