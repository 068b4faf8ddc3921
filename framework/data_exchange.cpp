#include "framework/data_exchange.h"

#include <cmath>

#include "framework/app_profile.h"
#include "framework/user_number_format.h"
#include "framework/wnd.h"

HWND DataExchange::Item(int id) const {
    return ::GetDlgItem(m_dialog, id);
}

void DataExchange::Control(int id, CWnd& control) {
    if (Failed()) return;
    control.Attach(Item(id));
}

void DataExchange::Text(int id, double& value) {
    if (Failed()) return;
    CWnd item(Item(id));
    if (!item.GetSafeHwnd()) return;
    const AppProfile& profile = GetAppProfile();
    if (!profile.formatValue || !profile.readValue) return;
    if (!m_saveAndValidate) {
        // Only on change, as for texts: a field that already shows the value
        // keeps its caret and selection. A value that is not a number shows
        // as an empty field, never as "nan" or "inf".
        const std::string text = std::isfinite(value) ? profile.formatValue(value) : std::string();
        if (item.GetWindowText() != text) item.SetWindowText(text);
        m_written[id] = text;
        return;
    }
    const auto written = m_written.find(id);
    const LocaleNumberSeparators separators = UserNumberSeparators();
    if (!profile.readValue(item.GetWindowText(), written != m_written.end() ? written->second : "",
                           value, separators.decimal, separators.grouping)) {
        // A read-only field holds what the program put there (an empty result,
        // say); the user cannot change it, so it is not prompted for.
        if (::GetWindowLongA(item.GetSafeHwnd(), GWL_STYLE) & ES_READONLY) return;
        m_failedControl = item.GetSafeHwnd();
    }
}

void DataExchange::Text(int id, std::string& value) {
    if (Failed()) return;
    CWnd item(Item(id));
    if (!item.GetSafeHwnd()) return;
    if (m_saveAndValidate) {
        value = item.GetWindowText();
    } else if (item.GetWindowText() != value) {
        // Only on change: every new text makes an edit notify and repaint.
        item.SetWindowText(value);
    }
}
