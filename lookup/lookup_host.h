#pragma once
// What the lookup dialogs need of the window that opens them. The main window
// implements it, so that this library does not depend on the main window.

#include <windows.h>

#include <string>

#include "convert/conversion.h"
#include "store/unit_database.h"

class LookupHost {
   public:
    virtual ~LookupHost() = default;
    virtual const quillon::UnitDatabase& Database() = 0;
    // Opens topic of the program's help file, the way the Help menu does.
    virtual void ShowHelpTopic(HWND window, const std::string& topic) = 0;
};

// The owner of the Show All Results window.
class ResultsHost : public LookupHost {
   public:
    // The selected category, input unit and input variant and the input value
    // as the owner shows them now.
    virtual quillon::ConversionFields CurrentInput() = 0;
    // The results window is closing: the owner forgets it.
    virtual void ResultsWindowGone() = 0;
};
