#pragma once
// The Search Box (dialog 153): finds categories, units and variants by a part
// of their name as the user types, and records the hit the user takes (a
// double-click, or Enter in the list) for the main window to select. Modal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/search_list.h"
#include "framework/controls.h"
#include "framework/dialog.h"
#include "lookup/lookup_host.h"
#include "lookup/search_session.h"
#include "lookup/virtual_list_box.h"

inline constexpr const char* kSearchHelpTopic = "Search Window.htm";

class CSearch : public CDialog {
   public:
    // scopeCategory: the id of the one category to search (its own name is
    // not tested); -1 searches the whole database.
    CSearch(LookupHost& host, int32_t scopeCategory, CWnd* owner);

    // What the user took; every id -1 when the dialog ended otherwise.
    const quillon::SearchChoice& Choice() const { return m_choice; }

   protected:
    void DoDataExchange(DataExchange& exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    // Rebuilds the hit list from the search text: on every keystroke.
    void RunSearch();
    // Records the hit on the selected line and ends the dialog as Cancel does;
    // with no line selected the dialog stays open.
    void TakeSelectedHit();
    void FillList();

    CListBox m_searchlist;     // 1068
    CEdit m_searchedit;        // 1069
    std::string m_searchtext;  // 1069
    std::string m_countline;   // 1082

    LookupHost& m_host;
    quillon::SearchSession m_session;
    // The hit each line shows: a hit without a category name has no line.
    std::vector<std::size_t> m_hitOfLine;
    // The list control 1068 shows the lines of m_hitOfLine.
    VirtualListBox m_lines;
    quillon::SearchChoice m_choice;
};
