#pragma once
// For the unit editor tests: a user's typing, picking and clicking on a
// dialog of the test's thread; a script run inside a modal dialog's own loop;
// and the database the editor tests start from.

#include <windows.h>

#include <functional>
#include <string>

#include "store/unit_database.h"

// Clicks into the control: it gets the keyboard focus.
void FocusControl(HWND dialog, int id);
// Focuses a box or an edit, selects its text and types text over it, one
// character at a time; an empty text deletes what was there.
void TypeText(HWND dialog, int id, const std::string& text);
// Focuses a combo box and picks entry index from its list.
void PickItem(HWND dialog, int id, int index);
// A mouse click on a button or box; a disabled one fails the test.
void ClickButton(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);
// The visible window of this thread whose caption is caption, or null.
HWND FindThreadWindow(const std::string& caption);

// Runs script once, from inside the modal loop of the window captioned
// caption, as soon as that window is up. The script must end the dialog.
class ModalScript {
   public:
    ModalScript(std::string caption, std::function<void(HWND)> script);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    bool Ran() const { return m_ran; }

   private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

    std::string m_caption;
    std::function<void(HWND)> m_script;
    UINT_PTR m_timer = 0;
    bool m_ran = false;
};

// Length (basic, "Distances"): metre (default, 1 metre; variants kilo
//   (default, 1000 metre) and centi (0.01 metre)), inch (0.0254 metre),
//   foot (12 inch).
// Time (basic): second (default, 1 second), minute (60 second).
// Speed (compound): m/s (combined Length per Time, default), knot (plain).
// Rate (compound, no units).
void BuildEditorFixture(quillon::UnitDatabase& db);
