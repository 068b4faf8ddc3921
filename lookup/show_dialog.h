#pragma once
// Show All Results (dialog 158): the owner's input value converted into every
// unit and variant of its category (in a compound category, every plain unit
// and its variants), narrowed by a name filter. Modeless, at
// most one, owned by the main window; it deletes itself when it is destroyed.

#include <memory>
#include <string>
#include <vector>

#include "convert/results_list.h"
#include "framework/controls.h"
#include "framework/dialog.h"
#include "lookup/lookup_host.h"
#include "lookup/virtual_list_box.h"

class ModelessKeyboard;

inline constexpr const char* kShowAllResultsHelpTopic = "Show All Results Window.htm";
// The filter edit takes at most this many characters.
inline constexpr int kResultsFilterLimit = 50;

class CShow : public CDialog {
   public:
    // Create() the window with the owner as parent; the object is then the
    // window's and goes with it.
    CShow(std::unique_ptr<ResultsHost> host, CWnd* owner);
    ~CShow() override;

    // Rebuilds the lines and the list from the owner's current input and the
    // filter as last read, from scratch. Closes the window (and deletes this
    // object) when the owner's category is a compound one with no plain unit.
    void RefreshResults();
    // The owner's object is going away before its window: from now on the
    // window neither reads from it nor reports to it. The window then goes
    // with the owner's window.
    void ForgetHost();

   protected:
    void DoDataExchange(DataExchange& exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter in the filter: the window closes as with Cancel, since a modeless
    // window that only hid itself could not be brought back.
    void OnOK() override;
    // Cancel, Esc and Close: the owner forgets the window, which is destroyed.
    void OnCancel() override;
    void PostNcDestroy() override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    CListBox m_resultlist;       // 1079
    CEdit m_filteredit;          // 1086
    std::string m_categoryline;  // 1080
    std::string m_headerline;    // 1081
    std::string m_countline;     // 1082
    std::string m_filter;        // 1086

    // A filter keystroke: rebuilds with the work kept from the keystroke
    // before, when that may be trusted.
    void RefreshForFilter();
    void Rebuild();
    // Whether work kept now may be used by the next keystroke: this window
    // is active and its owner enabled (see m_work).
    bool MayKeepWork() const;
    // Drops the kept work; during a build, once the build is over.
    void ForgetWork();
    // Shows m_entries in the list control, one line each.
    void FillList();
    // Copy (Ctrl+C) and Copy all: the selected lines, or every line, on the
    // clipboard as rows for a spreadsheet (value, a tab, the unit; CRLF).
    // FALSE when there is nothing to copy or the clipboard cannot be had.
    bool CopySelectedLines();
    bool CopyAllLines();
    bool CopyRows(const std::vector<int>& positions);
    // The list's own keys first: -2 when the key was a command of ours,
    // -1 for the list's default handling.
    INT_PTR OnListKey(UINT key);
    // The context menu at a point on the screen; (-1, -1) from the keyboard.
    void ShowListMenu(LPARAM screenPoint);
    // A right click on a line outside the selection selects that line alone.
    void SelectLineUnder(POINT screenPoint);

    // What the list's lines were made from, line for line: copies are taken
    // from here, not read back from the list.
    std::vector<quillon::ResultEntry> m_entries;
    // Each build goes into this and swaps its entries with m_entries, so
    // that the room of the list before is used again.
    quillon::ResultsOutcome m_built;
    // The filter-independent work of the last build, for the next keystroke.
    // It points into the store, so it must not outlive a change of it. The
    // store is changed only by the owner: by its editors and file commands,
    // which run in modal loops of the owner (its editors, file dialogs and
    // message boxes), and right after such a loop, before the owner reloads
    // its lists (which clears its category). A modal loop of the owner
    // disables it and takes the activation from this window; so the work is
    // kept only while this window is active and the owner enabled, and it is
    // dropped when this window is deactivated, when the owner refreshes it
    // and after a build that showed a message box.
    quillon::ResultsWork m_work;
    bool m_building = false;
    bool m_forgetAfterBuild = false;
    VirtualListBox m_lines;
    std::unique_ptr<ResultsHost> m_host;
    std::unique_ptr<ModelessKeyboard> m_keyboard;
};
