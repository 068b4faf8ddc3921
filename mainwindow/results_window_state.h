#pragma once
// The main window's one modeless Show All Results window, or none, and
// whether it is open. The window clears both when it closes.

class CShow;

struct ResultsWindowState {
    ResultsWindowState() = default;
    // An open window is told to forget the main window's object, whose
    // members are going; it is destroyed with the main window's own window.
    ~ResultsWindowState();
    ResultsWindowState(const ResultsWindowState&) = delete;
    ResultsWindowState& operator=(const ResultsWindowState&) = delete;

    bool IsOpen() const { return open && window != nullptr; }
    // Rebuilds the open window's list; nothing when none is open.
    void RefreshIfOpen();

    CShow* window = nullptr;
    bool open = false;
};
