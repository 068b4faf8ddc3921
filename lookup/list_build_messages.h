#pragma once
// Message boxes shown while a lookup window builds its list (a walk that
// fails, an entry that cannot be stored). The list is half built at that
// moment, so no input may reach the window or its owner until the box is
// answered: both are disabled while it is up.

#include <windows.h>

#include <string>

#include "store/messages.h"

class ListBuildMessages final : public quillon::MessageSink {
   public:
    // window owns the boxes; also is disabled while they are up (null: none).
    ListBuildMessages(HWND window, HWND also) : m_window(window), m_also(also) {}
    void ShowMessage(const std::string& text, const std::string& caption) override;
    // Whether a box has been shown: the list was then built with a gap.
    bool AnyShown() const { return m_anyShown; }

   private:
    HWND m_window;
    HWND m_also;
    bool m_anyShown = false;
};
