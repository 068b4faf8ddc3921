/*
 * Runs the Search Box modally over the scope PlanSearch chose, then passes how it ended and the
 * hit to the model through Act.
 */
#include "mainwindow/search_command.h"

#include "convert/search_list.h"
#include "framework/dialog.h"
#include "lookup/search_dialog.h"
#include "mainwindow/main_window_commands.h"
#include "mainwindow/main_window_model.h"
#include "mainwindow/results_window_link.h"

using namespace quillon;

void RunSearchCommand(MainWindowCommands& window) {
    const SearchPlan plan = window.Model().PlanSearch();
    MainWindowLookupHost host(window);
    CSearch search(host, plan.scope, &window.Window());
    const bool endedAsCancel = search.DoModal() == IDCANCEL;
    const SearchChoice choice = search.Choice();
    // The plan was made before the box opened, so the choice goes where the search started.
    window.Act([endedAsCancel, &choice, &plan](MainWindowModel& model) {
        model.SearchEnded(endedAsCancel, choice, plan);
    });
}
