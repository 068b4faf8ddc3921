#pragma once
// Views of the standard controls with the calls the program makes on them.
// A dialog binds them to its controls by id in its data exchange.

#include <string>
#include <vector>

#include "framework/wnd.h"

class CComboBox : public CWnd {
   public:
    void ResetContent();
    // Appends (the program's lists are unsorted); returns the new position or CB_ERR.
    int AddString(const std::string& text);
    int SetCurSel(int index);
    int GetCurSel() const;
    int GetCount() const;
    // The text at index; empty when there is no such item.
    std::string GetLBText(int index) const;
};

class CListBox : public CWnd {
   public:
    void ResetContent();
    int AddString(const std::string& text);
    int SetCurSel(int index);
    int GetCurSel() const;
    int GetCount() const;
    std::string GetText(int index) const;
    // The selected lines' indexes, in list order (a multiple-selection list).
    std::vector<int> GetSelectedItems() const;
};

class CEdit : public CWnd {
   public:
    // Selects characters first to last; (0, -1) selects everything.
    void SetSel(int first, int last);
    void SetReadOnly(BOOL readOnly = TRUE);
};

class CButton : public CWnd {
   public:
    int GetCheck() const;
    void SetCheck(int state);
};
