#include "mainwindow/search_command.h"

#include "convert/search_list.h"
#include "lookup/search_dialog.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/results_window_link.h"

void RunSearchCommand(CQuillonDlg& dialog) {
    MainWindowModel& model = dialog.Model();
    const SearchPlan plan = model.PlanSearch();
    MainWindowLookupHost host(dialog);
    CSearch search(host, plan.scope, &dialog);
    const INT_PTR result = search.DoModal();
    // Enter in the search field ends with IDOK and applies nothing.
    if (result != IDCANCEL) return;
    const SearchChoice choice = search.Choice();
    // A choice for a unit pair chooses its category, which sets the values;
    // a component row keeps its category and converts what was typed.
    const auto read =
        plan.scope >= 0 ? CQuillonDlg::ReadValues::kYes : CQuillonDlg::ReadValues::kNo;
    dialog.Run([&model, &choice, &plan] { model.ApplySearchChoice(choice, plan.target); }, read);
}
