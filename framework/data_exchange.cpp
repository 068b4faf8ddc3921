#include "framework/data_exchange.h"

#include <cmath>

#include "convert/number_text.h"
#include "framework/dialog.h"
#include "framework/user_number_format.h"

HWND DataExchange::Item(int id) const {
    return ::GetDlgItem(m_dialog.GetSafeHwnd(), id);
}

void DataExchange::Control(int id, CWnd& control) {
    if (m_failed) return;
    control.Attach(Item(id));
}

void DataExchange::Text(int id, double& value) {
    if (m_failed) return;
    CWnd item(Item(id));
    if (!item.GetSafeHwnd()) return;
    if (!m_saveAndValidate) {
        // Only on change, as for texts: a field that already shows the value
        // keeps its caret and selection. A value that is not a number shows
        // as an empty field, never as "nan" or "inf".
        const std::string text = std::isfinite(value) ? FormatValue(value) : std::string();
        if (item.GetWindowText() != text) item.SetWindowText(text);
        m_dialog.m_writtenValueTexts[id] = text;
        return;
    }
    if (!ParseFieldValue(item.GetWindowText(), m_dialog.WrittenValueText(id), value,
                         UserNumberSeparators())) {
        // A read-only field holds what the program put there (an empty result,
        // say); the user cannot change it, so it is not prompted for.
        if (::GetWindowLongA(item.GetSafeHwnd(), GWL_STYLE) & ES_READONLY) return;
        m_failed = true;
        m_dialog.PromptForNumber(item.GetSafeHwnd());
    }
}

void DataExchange::Text(int id, std::string& value) {
    if (m_failed) return;
    CWnd item(Item(id));
    if (!item.GetSafeHwnd()) return;
    if (m_saveAndValidate) {
        value = item.GetWindowText();
    } else if (item.GetWindowText() != value) {
        // Only on change: every new text makes an edit notify and repaint.
        item.SetWindowText(value);
    }
}
