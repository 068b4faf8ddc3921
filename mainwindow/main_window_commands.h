#pragma once
// What the main window's commands (the menus, the shortcuts, the lookup and
// editor windows it opens) need of the window. The dialog implements it, so
// that the command files depend on this and not on the dialog class.

#include <functional>
#include <string>

#include "convert/conversion.h"
#include "framework/wnd.h"
#include "store/unit_database.h"

namespace quillon {
class MainWindowModel;
}
struct ResultsWindowState;

class MainWindowCommands {
   public:
    virtual ~MainWindowCommands() = default;
    // The window: the owner of the dialogs and message boxes a command opens.
    virtual CWnd& Window() = 0;
    virtual quillon::UnitDatabase& Database() = 0;
    // The program's own folder, taken when the window opened: the factory
    // database and the help file are found there, whatever the working
    // directory is.
    virtual const quillon::FilePath& StartDirectory() const = 0;
    virtual const quillon::MainWindowModel& Model() const = 0;
    // One user action: the model call, then the window shows the picture once.
    virtual void Act(const std::function<void(quillon::MainWindowModel&)>& action) = 0;
    // The modeless Show All Results window, or none.
    virtual ResultsWindowState& ResultsWindow() = 0;
    // The input the results list converts: the window's selections and values,
    // with the input value as its field holds it now when that is a number.
    virtual quillon::ConversionFields ResultsInput() = 0;
};
