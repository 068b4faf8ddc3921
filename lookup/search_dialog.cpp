#include "lookup/search_dialog.h"

#include <new>

#include "lookup/list_build_messages.h"
#include "lookup/shown_line.h"
#include "resources/resource.h"

using namespace quillon;

CSearch::CSearch(LookupHost& host, int32_t scopeCategory, CWnd* owner)
    : CDialog(IDD_SEARCH_BOX, owner), m_host(host), m_session(host.Database(), scopeCategory) {}

void CSearch::DoDataExchange(DataExchange& exchange) {
    exchange.Control(IDC_SEARCH_LIST, m_searchlist);
    exchange.Control(IDC_SEARCH_TEXT, m_searchedit);
    exchange.Text(IDC_SEARCH_TEXT, m_searchtext);
    exchange.Text(IDC_LOOKUP_COUNT, m_countline);
}

void CSearch::RunSearch() {
    m_lines.Clear();
    m_hitOfLine.clear();
    // Only the search text is read: the count line is the window's own.
    m_searchtext = m_searchedit.GetWindowText();
    // The database cannot change while this modal box is open.
    ListBuildMessages messages(m_hWnd, nullptr);
    const std::vector<SearchHit>& hits = m_session.Find(m_searchtext, &messages);
    ShowLineText(m_hWnd, IDC_LOOKUP_COUNT, m_countline, FoundCountLine(hits.size()));
    FillList();
}

void CSearch::FillList() {
    ListBuildMessages messages(m_hWnd, nullptr);
    try {
        // A hit without a category name has no line.
        m_hitOfLine.reserve(m_session.Hits().size());
        for (std::size_t hit = 0; hit < m_session.Hits().size(); ++hit) {
            if (!m_session.Hits()[hit].categoryName.empty()) m_hitOfLine.push_back(hit);
        }
    } catch (const std::bad_alloc&) {
        m_hitOfLine.clear();
        messages.ShowMessage(kNoMemoryMessage, kNoMemoryCaption);
        return;
    }
    const auto line = [this](std::size_t index, std::string& text) {
        AppendSearchHit(m_session.Hits()[m_hitOfLine[index]], text);
    };
    if (!m_lines.Show(m_hitOfLine.size(), line, true)) {
        messages.ShowMessage(kNoMemoryMessage, kNoMemoryCaption);
    }
}

void CSearch::TakeSelectedHit() {
    const int line = m_searchlist.GetCurSel();
    // A double-click that lands on no line chooses nothing and leaves the
    // dialog open: applying the hit of an earlier search would surprise.
    if (line < 0 || static_cast<std::size_t>(line) >= m_hitOfLine.size()) return;
    m_choice = ChooseSearchHit(m_host.Database(), m_session.Hits()[m_hitOfLine[line]]);
    OnCancel();
}

BOOL CSearch::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_SEARCH_TEXT && code == EN_CHANGE) {
        RunSearch();
        return TRUE;
    }
    if (id == IDC_SEARCH_LIST && code == LBN_DBLCLK) {
        TakeSelectedHit();
        return TRUE;
    }
    // Enter in the list takes the selected hit, as a double-click does; Enter
    // in the search field still ends the box with IDOK and takes nothing.
    if (id == IDOK && ::GetFocus() == m_searchlist.GetSafeHwnd()) {
        TakeSelectedHit();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

INT_PTR CSearch::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            m_lines.Attach(::GetDlgItem(m_hWnd, IDC_SEARCH_LIST));
            break;
        case WM_DRAWITEM:
            if (!m_lines.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) break;
            SetMessageResult(TRUE);
            return TRUE;
        case WM_HELP:
            m_host.ShowHelpTopic(m_hWnd, kSearchHelpTopic);
            SetMessageResult(TRUE);
            return TRUE;
        default:
            break;
    }
    return CDialog::DialogProc(message, wParam, lParam);
}
