#include "lookup/list_build_messages.h"

#include "framework/message_box.h"

using namespace quillon;

namespace {

// Disables a window for as long as it lives; a window that was disabled
// already stays so.
class DisabledWhile {
   public:
    explicit DisabledWhile(HWND window)
        : m_window(window), m_wasEnabled(window && ::IsWindowEnabled(window)) {
        if (m_wasEnabled) ::EnableWindow(m_window, FALSE);
    }
    ~DisabledWhile() {
        if (m_wasEnabled) ::EnableWindow(m_window, TRUE);
    }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

   private:
    HWND m_window;
    bool m_wasEnabled;
};

}  // namespace

void ListBuildMessages::ShowMessage(const std::string& text, const std::string& caption) {
    m_anyShown = true;
    // The box disables its owner itself, and gives it the activation back.
    DisabledWhile also(m_also);
    ShowMessageBox(m_window, text, caption, MB_OK);
}
