/*
 * Thin wrappers that send the control one message each and cast the LRESULT to int; item texts are
 * read in two steps through ReadItemText, so combo and list boxes share one reading path.
 */
#include "framework/controls.h"

#include <vector>

namespace {

// Reads an item text through a length message and a text message (combo and
// list boxes share the pattern with different message ids).
std::string ReadItemText(const CWnd& control, UINT lengthMessage, UINT textMessage, int errorValue,
                         int index) {
    // A length at the error value or below zero means there is no such index, and the text is
    // empty.
    LRESULT length = control.SendMessage(lengthMessage, static_cast<WPARAM>(index));
    if (length == errorValue || length < 0) return {};
    // One byte more than the length for the terminating NUL: a length of 5 gives a 6-byte buffer.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    LRESULT copied = control.SendMessage(textMessage, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(buffer.data()));
    if (copied == errorValue || copied < 0) return {};
    // The string is cut at the count the text message reports, not at the buffer's size.
    return std::string(buffer.data(), static_cast<size_t>(copied));
}

}  // namespace

void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT);
}

int CComboBox::AddString(const std::string& text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int CComboBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}

int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}

int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}

std::string CComboBox::GetLBText(int index) const {
    return ReadItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_ERR, index);
}

void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}

int CListBox::AddString(const std::string& text) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int CListBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}

int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}

std::vector<int> CListBox::GetSelectedItems() const {
    const LRESULT count = SendMessage(LB_GETSELCOUNT);
    // A single-selection list answers LB_GETSELCOUNT with LB_ERR, which is negative, so it yields
    // an empty vector like a list with nothing selected.
    if (count <= 0) return {};
    std::vector<int> items(static_cast<size_t>(count));
    const LRESULT copied =
        SendMessage(LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
    // The vector keeps only the indexes actually copied; a failed copy leaves it empty.
    items.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return items;
}

int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}

std::string CListBox::GetText(int index) const {
    return ReadItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, LB_ERR, index);
}

void CEdit::SetSel(int first, int last) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(first), static_cast<LPARAM>(last));
}

void CEdit::SetReadOnly(BOOL readOnly) {
    // Any nonzero BOOL is passed on as TRUE.
    SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE);
}

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int state) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(state));
}
