#include "lookup/show_dialog.h"

#include <windowsx.h>

#include <new>

#include "framework/clipboard.h"
#include "framework/message_box.h"
#include "framework/module_resources.h"
#include "lookup/list_build_messages.h"
#include "lookup/modeless_keyboard.h"
#include "lookup/shown_line.h"
#include "lookup/window_placement.h"
#include "resources/resource.h"
#include "store/messages.h"
#include "store/no_memory_message.h"

using namespace quillon;

namespace {

// Loaded from the resources for one showing, destroyed with it.
class LoadedMenu {
   public:
    explicit LoadedMenu(UINT id) : m_menu(::LoadMenuA(ResourceInstance(), MAKEINTRESOURCEA(id))) {}
    ~LoadedMenu() {
        if (m_menu) ::DestroyMenu(m_menu);
    }
    LoadedMenu(const LoadedMenu&) = delete;
    LoadedMenu& operator=(const LoadedMenu&) = delete;
    HMENU Popup() const { return m_menu ? ::GetSubMenu(m_menu, 0) : nullptr; }

   private:
    HMENU m_menu;
};

}  // namespace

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
    ForgetWork();
}

void CShow::RefreshResults() {
    ForgetWork();
    Rebuild();
}

void CShow::RefreshForFilter() {
    if (!MayKeepWork()) ForgetWork();
    Rebuild();
}

bool CShow::MayKeepWork() const {
    const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return ::GetActiveWindow() == m_hWnd && owner && ::IsWindowEnabled(owner);
}

void CShow::ForgetWork() {
    if (m_building) {
        m_forgetAfterBuild = true;
        return;
    }
    m_work.Forget();
}

void CShow::Rebuild() {
    if (!m_host) return;
    m_lines.Clear();
    m_entries.clear();
    const std::string filter = m_filter;

    // The owner's controls are read once for the whole list, not once per entry.
    ConversionFields fields = m_host->CurrentInput();
    ListBuildMessages messages(m_hWnd, ::GetWindow(m_hWnd, GW_OWNER));
    ResultsOutcome& outcome = m_built;
    m_building = true;
    m_forgetAfterBuild = false;
    try {
        const ConversionHooks hooks{&messages, nullptr, nullptr};
        BuildResultsList(m_host->Database(), fields, filter, hooks, outcome, m_work);
        // A compound category lists its plain units, from scratch: it has
        // few, and its input side depends on rows the kept work knows nothing of.
        if (outcome.status == ResultsStatus::Compound) {
            BuildCompoundResultsList(m_host->Database(), fields, filter, hooks, outcome);
        }
    } catch (const std::bad_alloc&) {
        m_building = false;
        m_work.Forget();
        // Entries that cannot be stored are left out one by one; this is
        // the list's own working room, without which there is no list.
        messages.ShowMessage(kNoMemoryMessage, kNoMemoryCaption);
        return;
    }
    m_building = false;
    if (m_forgetAfterBuild || !MayKeepWork()) m_work.Forget();
    switch (outcome.status) {
        case ResultsStatus::NoCategory:
            return;
        case ResultsStatus::Compound:
            // A compound category without a plain unit: nothing to list.
            OnCancel();  // this object is gone now
            return;
        case ResultsStatus::Built:
            break;
    }
    ShowLineText(m_hWnd, IDC_RESULTS_CATEGORY, m_categoryline, outcome.list.categoryLine);
    ShowLineText(m_hWnd, IDC_RESULTS_HEADER, m_headerline, outcome.list.headerLine);
    ShowLineText(m_hWnd, IDC_LOOKUP_COUNT, m_countline, outcome.list.countLine);
    m_entries.swap(outcome.list.entries);
    FillList();
}

void CShow::FillList() {
    const auto line = [this](std::size_t index, std::string& text) {
        text += FormatResultEntry(m_entries[index]);
    };
    if (!m_lines.Show(m_entries.size(), line, false)) {
        m_entries.clear();
        ListBuildMessages messages(m_hWnd, ::GetWindow(m_hWnd, GW_OWNER));
        messages.ShowMessage(kNoMemoryMessage, kNoMemoryCaption);
    }
}

bool CShow::CopySelectedLines() {
    return CopyRows(m_resultlist.GetSelectedItems());
}

bool CShow::CopyAllLines() {
    std::vector<int> all(m_entries.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    return CopyRows(all);
}

bool CShow::CopyRows(const std::vector<int>& positions) {
    std::string rows;
    for (int position : positions) {
        if (position < 0 || static_cast<size_t>(position) >= m_entries.size()) continue;
        rows += FormatResultRow(m_entries[static_cast<size_t>(position)]);
    }
    if (rows.empty()) return false;
    if (CopyTextToClipboard(m_hWnd, rows)) return true;
    ShowMessageBox(m_hWnd, kNothingCopied, kAppName, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

INT_PTR CShow::OnListKey(UINT key) {
    const bool control = ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0;
    if (!control) return -1;
    switch (key) {
        case 'C':
            CopySelectedLines();
            return -2;
        case 'A':
            m_resultlist.SendMessage(LB_SETSEL, TRUE, -1);
            return -2;
        default:
            return -1;
    }
}

void CShow::SelectLineUnder(POINT screenPoint) {
    POINT client = screenPoint;
    ::ScreenToClient(m_resultlist.GetSafeHwnd(), &client);
    const LRESULT hit =
        m_resultlist.SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
    if (HIWORD(hit) != 0) return;  // below the last line
    const int line = LOWORD(hit);
    if (m_resultlist.SendMessage(LB_GETSEL, static_cast<WPARAM>(line)) > 0) return;
    m_resultlist.SendMessage(LB_SETSEL, FALSE, -1);
    m_resultlist.SendMessage(LB_SETSEL, TRUE, line);
    m_resultlist.SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(line));
}

void CShow::ShowListMenu(LPARAM screenPoint) {
    POINT point{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: under the line with the caret, else at the list's corner.
        RECT line{};
        const LRESULT caret = m_resultlist.SendMessage(LB_GETCARETINDEX);
        if (caret < 0 || m_resultlist.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(caret),
                                                  reinterpret_cast<LPARAM>(&line)) == LB_ERR) {
            line = {};
        }
        point = {line.left, line.bottom};
        ::ClientToScreen(m_resultlist.GetSafeHwnd(), &point);
    } else {
        SelectLineUnder(point);
    }
    LoadedMenu menu(IDR_RESULTS_MENU);
    HMENU popup = menu.Popup();
    if (!popup) return;
    const bool anySelected = m_resultlist.SendMessage(LB_GETSELCOUNT) > 0;
    ::EnableMenuItem(popup, ID_RESULTS_COPY, anySelected ? MF_ENABLED : MF_GRAYED);
    ::EnableMenuItem(popup, ID_RESULTS_COPY_ALL, m_entries.empty() ? MF_GRAYED : MF_ENABLED);
    // The chosen command arrives as WM_COMMAND once the menu has closed.
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0,
                     m_hWnd, nullptr);
}

BOOL CShow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_RESULTS_FILTER && HIWORD(wParam) == EN_CHANGE) {
        // Only the filter is read: the other fields are the window's own lines.
        m_filter = m_filteredit.GetWindowText();
        RefreshForFilter();  // may close the window: nothing of this object after it
        return TRUE;
    }
    switch (LOWORD(wParam)) {
        case ID_RESULTS_COPY:
            CopySelectedLines();
            return TRUE;
        case ID_RESULTS_COPY_ALL:
            CopyAllLines();
            return TRUE;
        default:
            break;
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
            m_lines.Attach(::GetDlgItem(m_hWnd, IDC_RESULTS_LIST));
            m_keyboard = std::make_unique<ModelessKeyboard>(m_hWnd);
            // Beside the main window, not over its category list and input row.
            MoveBesideOwner(m_hWnd);
            break;
        case WM_DESTROY:
            m_keyboard.reset();
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) ForgetWork();
            break;
        case WM_VKEYTOITEM:
            // Returned as it is: this message's result is not the message result.
            if (reinterpret_cast<HWND>(lParam) == m_resultlist.GetSafeHwnd()) {
                return OnListKey(LOWORD(wParam));
            }
            break;
        case WM_CHARTOITEM:
            // Returned as it is, too: -1 lets the list move to the next line
            // that starts with the character. Left to the dialog manager the
            // answer would be 0, the first line, whatever was typed.
            if (reinterpret_cast<HWND>(lParam) == m_resultlist.GetSafeHwnd()) return -1;
            break;
        case WM_CONTEXTMENU:
            if (reinterpret_cast<HWND>(wParam) == m_resultlist.GetSafeHwnd()) {
                ShowListMenu(lParam);
                return TRUE;
            }
            break;
        case WM_DRAWITEM:
            if (!m_lines.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) break;
            SetMessageResult(TRUE);
            return TRUE;
        case WM_HELP:
            if (m_host) m_host->ShowHelpTopic(m_hWnd, kShowAllResultsHelpTopic);
            SetMessageResult(TRUE);
            return TRUE;
        default:
            break;
    }
    return CDialog::DialogProc(message, wParam, lParam);
}
