#include "lookup/show_dialog.h"

#include <new>

#include "lookup/list_box_fill.h"
#include "lookup/list_build_messages.h"
#include "lookup/modeless_keyboard.h"
#include "lookup/window_placement.h"
#include "resources/resource.h"
#include "store/no_memory_message.h"

CShow::CShow(std::unique_ptr<ResultsHost> host, CWnd* owner)
    : CDialog(IDD_SHOW_ALL_RESULTS, owner), m_host(std::move(host)) {}

CShow::~CShow() = default;

void CShow::DoDataExchange(DataExchange& exchange) {
    exchange.Control(IDC_RESULTS_LIST, m_resultlist);
    exchange.Text(IDC_RESULTS_CATEGORY, m_categoryline);
    exchange.Text(IDC_RESULTS_HEADER, m_headerline);
    exchange.Text(IDC_LOOKUP_COUNT, m_countline);
    exchange.Control(IDC_RESULTS_FILTER, m_filteredit);
    exchange.Text(IDC_RESULTS_FILTER, m_filter);
    if (!exchange.SaveAndValidate()) {
        m_filteredit.SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(kResultsFilterLimit));
    }
}

void CShow::ForgetHost() {
    m_host.reset();
}

void CShow::RefreshResults() {
    if (!m_host) return;
    m_resultlist.ResetContent();
    const std::string filter = m_filter;

    // The owner's controls are read once for the whole list, not once per entry.
    ConversionFields fields = m_host->CurrentInput();
    ListBuildMessages messages(m_hWnd, ::GetWindow(m_hWnd, GW_OWNER));
    ResultsOutcome outcome;
    try {
        outcome = BuildResultsList(m_host->Database(), fields, filter,
                                   ConversionHooks{&messages, nullptr, nullptr});
    } catch (const std::bad_alloc&) {
        // Entries that cannot be stored are left out one by one; this is
        // the list's own working room, without which there is no list.
        messages.ShowMessage(kNoMemoryMessage, kNoMemoryCaption);
        return;
    }
    switch (outcome.status) {
        case ResultsStatus::NoCategory:
            return;
        case ResultsStatus::Compound:
            OnCancel();  // this object is gone now
            return;
        case ResultsStatus::Built:
            break;
    }
    m_categoryline = outcome.list.categoryLine;
    m_headerline = outcome.list.headerLine;
    m_countline = outcome.list.countLine;
    UpdateData(FALSE);
    FillList(outcome.list);
}

void CShow::FillList(const ResultsList& list) {
    ListBuildMessages messages(m_hWnd, ::GetWindow(m_hWnd, GW_OWNER));
    // Lines run to about the value, two names and separators: 64 bytes on average.
    ListBoxFill fill(m_resultlist, list.entries.size(), list.entries.size() * 64, false);
    for (const ResultEntry& entry : list.entries) {
        bool added = false;
        try {
            added = fill.Add(FormatResultEntry(entry));
        } catch (const std::bad_alloc&) {
            added = false;
        }
        if (!added) messages.ShowMessage(kNoMemoryMessage, kNoMemoryCaption);
    }
}

BOOL CShow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_RESULTS_FILTER && HIWORD(wParam) == EN_CHANGE) {
        UpdateData(TRUE);
        RefreshResults();  // may close the window: nothing of this object after it
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CShow::OnOK() {
    OnCancel();
}

void CShow::OnCancel() {
    if (m_host) m_host->ResultsWindowGone();
    DestroyWindow();
}

void CShow::PostNcDestroy() {
    if (m_host) m_host->ResultsWindowGone();
    delete this;
}

INT_PTR CShow::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            m_keyboard = std::make_unique<ModelessKeyboard>(m_hWnd);
            // Beside the main window, not over its category list and input row.
            MoveBesideOwner(m_hWnd);
            break;
        case WM_DESTROY:
            m_keyboard.reset();
            break;
        case WM_HELP:
            if (m_host) m_host->ShowHelpTopic(m_hWnd, kShowAllResultsHelpTopic);
            SetMessageResult(TRUE);
            return TRUE;
        default:
            break;
    }
    return CDialog::DialogProc(message, wParam, lParam);
}
