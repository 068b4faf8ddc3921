#include "lookup/search_dialog.h"

#include <new>

#include "lookup/list_box_fill.h"
#include "lookup/list_build_messages.h"
#include "resources/resource.h"

CSearch::CSearch(LookupHost& host, int32_t scopeCategory, CWnd* owner)
    : CDialog(IDD_SEARCH_BOX, owner), m_host(host), m_scopeCategory(scopeCategory) {}

void CSearch::DoDataExchange(DataExchange& exchange) {
    exchange.Control(IDC_SEARCH_LIST, m_searchlist);
    exchange.Control(IDC_SEARCH_TEXT, m_searchedit);
    exchange.Text(IDC_SEARCH_TEXT, m_searchtext);
    exchange.Text(IDC_LOOKUP_COUNT, m_countline);
}

void CSearch::RunSearch() {
    m_searchlist.ResetContent();
    m_hits.clear();
    m_hitOfLine.clear();
    UpdateData(TRUE);
    const std::string text = m_searchtext;

    ListBuildMessages messages(m_hWnd, nullptr);
    const UnitDatabase& db = m_host.Database();
    if (m_scopeCategory < 0) {
        m_hits = SearchDatabase(db, text, &messages);
    } else if (const CategoryNode* scope = FindCategory(db, m_scopeCategory)) {
        m_hits = SearchCategory(*scope, text, &messages);
    }
    m_countline = FoundCountLine(m_hits.size());
    UpdateData(FALSE);
    FillList();
}

void CSearch::FillList() {
    ListBuildMessages messages(m_hWnd, nullptr);
    try {
        m_hitOfLine.reserve(m_hits.size());
    } catch (const std::bad_alloc&) {
        // Lines are then noted one by one below, each with its own check.
    }
    // A line holds up to three names and two arrows: 48 bytes on average.
    ListBoxFill fill(m_searchlist, m_hits.size(), m_hits.size() * 48, true);
    for (std::size_t hit = 0; hit < m_hits.size(); ++hit) {
        bool added = false;
        try {
            const std::string line = FormatSearchHit(m_hits[hit]);
            if (line.empty()) continue;
            m_hitOfLine.push_back(hit);
            added = fill.Add(line);
            if (!added) m_hitOfLine.pop_back();
        } catch (const std::bad_alloc&) {
            added = false;
        }
        if (!added) messages.ShowMessage(kNoMemoryMessage, kNoMemoryCaption);
    }
}

void CSearch::OnDoubleClickHit() {
    const int line = m_searchlist.GetCurSel();
    // A double-click that lands on no line chooses nothing and leaves the
    // dialog open: applying the hit of an earlier search would surprise.
    if (line < 0 || static_cast<std::size_t>(line) >= m_hitOfLine.size()) return;
    m_choice = ChooseSearchHit(m_host.Database(), m_hits[m_hitOfLine[line]]);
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
        OnDoubleClickHit();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

INT_PTR CSearch::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HELP) {
        m_host.ShowHelpTopic(m_hWnd, kSearchHelpTopic);
        SetMessageResult(TRUE);
        return TRUE;
    }
    return CDialog::DialogProc(message, wParam, lParam);
}
