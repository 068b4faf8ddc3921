#pragma once
// The real main window, created modelessly in the test's thread over a
// database file written into a fresh working directory, and the user's
// actions on it: picking entries, moving the focus, typing, pressing keys.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/main_dialog.h"
#include "store/messages.h"
#include "store/unit_database.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/working_directory.h"

inline const ShownMessageBox kWalkFailedBox{quillon::kAppName,
                                            "No default value find! Please redefine unit value."};

// Relates unit (or variant) to "factor times one to/of".
void Relate(quillon::UnitNode& unit, double factor, const std::string& to,
            const std::string& of = "");
void Relate(quillon::VariantNode& variant, double factor, const std::string& to,
            const std::string& of = "");

// A small database of the converter's cases:
//   Length (simple): metre (default) with variants plain (default), kilo and
//     milli; inch; foot; lost (relates to a unit that is not there); lost too
//     (relates to itself).
//   Time (simple): second (default) with variants plain (default) and milli;
//     minute; hour.
//   Speed (compound): length per time (combined Length/Time, default); metre
//     per second (plain); time per length (combined Time/Length); graded
//     (combined, variants fine: Length/Time, default, and coarse: Nowhere/Time).
//   Empty (simple, no units).
//   Plain rates (compound): per nothing (plain, default).
//   Graded rates (compound): graded as in Speed, the only and default unit.
void BuildConverterFixture(quillon::UnitDatabase& db);

class ConverterWindowTest : public testing::Test {
   protected:
    // Writes source as the working directory's data.qvx and opens the window.
    void Open(const quillon::UnitDatabase& source);
    // Opens the window over BuildConverterFixture's database.
    void OpenFixture();
    // Opens the window over the factory database of the distribution folder.
    void OpenFactory();

    // The user picks the entry at index in the selector id.
    void Choose(int id, int index);
    // The user picks the entry with that text.
    void Choose(int id, const std::string& text);
    // The focus moves to control id, as a click or Tab moves it.
    void Focus(int id);
    // The user types text into edit id (which has, or gets, the focus).
    void Type(int id, const std::string& text);
    // A key pressed and released in the focused control, delivered through
    // the dialog manager as the program's message loop delivers it.
    void PressKey(UINT key);

    std::string Text(int id) const;
    std::vector<std::string> Items(int id) const;
    int Selection(int id) const;
    std::string SelectedText(int id) const;
    bool Enabled(int id) const;
    // "Show All Results" in the Main menu can be chosen.
    bool ShowAllResultsEnabled() const;
    void ExpectEmptyAndDisabled(int id) const;

    TemporaryWorkingDirectory folder;
    MessageBoxWatcher boxes;
    quillon::UnitDatabase db;
    std::unique_ptr<CQuillonDlg> dialog;
    HWND hwnd = nullptr;
};
