/*
 * Plays a user's input on dialogs of the test's own thread by sending each control the messages it
 * would get from the keyboard or mouse. Every input helper first checks that the control exists
 * and is enabled, and otherwise records a non-fatal gtest failure and does nothing. ModalScript
 * registers itself in one global and starts a 50 ms thread timer. Because a modal loop dispatches
 * thread timer messages, OnTimer runs inside the editor's loop, finds the window by caption and
 * runs the script once. BuildEditorFixture fills the database the editor tests start from.
 */
#include "tests/win/editor_test_support.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/fixture_database.h"

using namespace quillon;

namespace {

// Only one script can be live: a second constructor overwrites this pointer, and either destructor
// clears it.
ModalScript* g_script = nullptr;

// The control that takes the keyboard: a combo box's edit field, or the control itself.
HWND KeyboardTarget(HWND dialog, int id) {
    HWND control = ::GetDlgItem(dialog, id);
    // A combo box that can be typed into has an "Edit" child; other controls take the keys
    // themselves.
    HWND edit = ::FindWindowExA(control, nullptr, "Edit", nullptr);
    return edit ? edit : control;
}

bool UsableByUser(HWND dialog, int id) {
    HWND control = ::GetDlgItem(dialog, id);
    if (!control) {
        ADD_FAILURE() << "no control " << id;
        return false;
    }
    if (!::IsWindowEnabled(control)) {
        ADD_FAILURE() << "control " << id << " is disabled";
        return false;
    }
    return true;
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

}  // namespace

void FocusControl(HWND dialog, int id) {
    if (!UsableByUser(dialog, id)) return;
    ::SetFocus(KeyboardTarget(dialog, id));
}

void TypeText(HWND dialog, int id, const std::string& text) {
    if (!UsableByUser(dialog, id)) return;
    HWND target = KeyboardTarget(dialog, id);
    ::SetFocus(target);
    ::SendMessageA(target, EM_SETSEL, 0, -1);
    // Backspace over the selection deletes it.
    if (text.empty()) ::SendMessageA(target, WM_CHAR, VK_BACK, 0);
    for (char c : text) {
        ::SendMessageA(target, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
}

void PickItem(HWND dialog, int id, int index) {
    if (!UsableByUser(dialog, id)) return;
    FocusControl(dialog, id);
    // What a pick from the drop-down sends, in the order the list sends it.
    ::SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendCommand(dialog, id, CBN_SELENDOK);
    SendCommand(dialog, id, CBN_SELCHANGE);
}

void ClickButton(HWND dialog, int id) {
    if (!UsableByUser(dialog, id)) return;
    ::SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0);
}

bool IsChecked(HWND dialog, int id) {
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

HWND FindThreadWindow(const std::string& caption) {
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND hwnd : windows) {
        char text[256] = {};
        ::GetWindowTextA(hwnd, text, sizeof text);
        // Visibility is checked so a dialog that exists but is not yet shown is not picked.
        if (::IsWindowVisible(hwnd) && caption == text) return hwnd;
    }
    return nullptr;
}

ModalScript::ModalScript(std::string caption, std::function<void(HWND)> script)
    : m_caption(std::move(caption)), m_script(std::move(script)) {
    g_script = this;
    m_timer = ::SetTimer(nullptr, 0, 50, &ModalScript::OnTimer);
}

ModalScript::~ModalScript() {
    if (m_timer) ::KillTimer(nullptr, m_timer);
    g_script = nullptr;
}

void CALLBACK ModalScript::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    ModalScript* script = g_script;
    if (!script || script->m_ran) return;
    HWND window = FindThreadWindow(script->m_caption);
    if (!window) return;
    ::KillTimer(nullptr, script->m_timer);
    script->m_timer = 0;
    script->m_ran = true;
    script->m_script(window);
}

void BuildEditorFixture(UnitDatabase& db) {
    CategoryNode& length = AddCategory(db, "Length");
    length.definition = "Distances";
    UnitNode& metre = AddUnit(db, length, "metre", true);
    VariantNode& kilo = AddVariant(db, metre, "kilo", true);
    kilo.factor = 1000;
    kilo.refUnitName = "metre";
    VariantNode& centi = AddVariant(db, metre, "centi");
    centi.factor = 0.01;
    centi.refUnitName = "metre";
    UnitNode& inch = AddUnit(db, length, "inch");
    inch.factor = 0.0254;
    inch.refUnitName = "metre";
    inch.definition = "in";
    UnitNode& foot = AddUnit(db, length, "foot");
    // foot is defined through inch, which is defined through metre, giving a two-step chain.
    foot.factor = 12;
    foot.refUnitName = "inch";

    CategoryNode& time = AddCategory(db, "Time");
    AddUnit(db, time, "second", true);
    UnitNode& minute = AddUnit(db, time, "minute");
    minute.factor = 60;
    minute.refUnitName = "second";

    CategoryNode& speed = AddCategory(db, "Speed", false);
    UnitNode& metresPerSecond = AddUnit(db, speed, "m/s", true);
    metresPerSecond.isPlain = 0;
    metresPerSecond.firstCategoryName = "Length";
    metresPerSecond.secondCategoryName = "Time";
    UnitNode& knot = AddUnit(db, speed, "knot");
    knot.factor = 0.514444;
    knot.refUnitName = "m/s";

    // A category with no units.
    AddCategory(db, "Rate", false);
}
