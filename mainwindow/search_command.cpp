#include "mainwindow/search_command.h"

#include "convert/compound.h"
#include "convert/search_list.h"
#include "lookup/search_dialog.h"
#include "mainwindow/converter_notifications.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/results_window_link.h"
#include "mainwindow/window_conversion.h"
#include "resources/resource.h"

namespace {

// The selector pair of a component row, which a search can be narrowed to.
struct PartTarget {
    SearchTarget target;
    ConversionSide side;
    ComponentRow row;
    CComboBox CQuillonDlg::*unitList;
    int unitId;
    CComboBox CQuillonDlg::*prefixList;
    int prefixId;
    // Where the choice goes when the row has no component category to search.
    SearchTarget sidePair;
};

const PartTarget kPartTargets[] = {
    {SearchTarget::InputFirstPart, ConversionSide::Input, ComponentRow::First,
     &CQuillonDlg::m_inputfirstunits, IDC_INPUT_FIRST_UNIT, &CQuillonDlg::m_inputfirstprefixes,
     IDC_INPUT_FIRST_PREFIX, SearchTarget::InputPair},
    {SearchTarget::InputSecondPart, ConversionSide::Input, ComponentRow::Second,
     &CQuillonDlg::m_inputsecondunits, IDC_INPUT_SECOND_UNIT, &CQuillonDlg::m_inputsecondprefixes,
     IDC_INPUT_SECOND_PREFIX, SearchTarget::InputPair},
    {SearchTarget::OutputFirstPart, ConversionSide::Output, ComponentRow::First,
     &CQuillonDlg::m_outputfirstunits, IDC_OUTPUT_FIRST_UNIT, &CQuillonDlg::m_outputfirstprefixes,
     IDC_OUTPUT_FIRST_PREFIX, SearchTarget::OutputPair},
    {SearchTarget::OutputSecondPart, ConversionSide::Output, ComponentRow::Second,
     &CQuillonDlg::m_outputsecondunits, IDC_OUTPUT_SECOND_UNIT,
     &CQuillonDlg::m_outputsecondprefixes, IDC_OUTPUT_SECOND_PREFIX, SearchTarget::OutputPair},
};

const PartTarget* FindPartTarget(SearchTarget target) {
    for (const PartTarget& part : kPartTargets) {
        if (part.target == target) return &part;
    }
    return nullptr;
}

// The component category the row's search is narrowed to: the first or second
// category of the side's selected combined unit; -1 when there is none.
int32_t ScopeCategory(CQuillonDlg& dialog, const PartTarget& part) {
    const ConversionFields fields = SelectedFields(dialog);
    const ComponentCategoryPair pair = ComponentCategories(dialog.Database(), fields, part.side);
    const CategoryNode* category = part.row == ComponentRow::First ? pair.first : pair.second;
    return category ? category->id : -1;
}

// Puts id into the selector and runs the selector's handler, as a user's pick
// would; an id of -1 is skipped with its handler.
void Select(CQuillonDlg& dialog, CComboBox& list, int listId, int32_t id) {
    if (id == -1) return;
    list.SetCurSel(id);
    RunSelectionHandler(dialog, listId);
}

// A component row keeps its compound category: the chosen unit and variant of
// the component category go straight into the row's selectors. (Selecting the
// component category in the category selector first would refill every other
// list from it and leave them out of step with the compound category.)
void ApplyToPart(CQuillonDlg& dialog, const SearchChoice& choice, const PartTarget& part) {
    Select(dialog, dialog.*part.unitList, part.unitId, choice.unit);
    Select(dialog, dialog.*part.prefixList, part.prefixId, choice.variant);
}

// Where the output selectors stood when the search opened; the input pair's
// choice puts them back.
struct OutputPositions {
    int unit = -1;
    int variant = -1;
};

// Selects what choice names in the selectors that target stands for, each
// followed by its selection handler (choice.category is not -1).
void ApplySearchChoice(CQuillonDlg& dialog, const SearchChoice& choice, SearchTarget target,
                       const OutputPositions& output) {
    if (const PartTarget* part = FindPartTarget(target)) {
        ApplyToPart(dialog, choice, *part);
        return;
    }

    dialog.m_categories.SetCurSel(choice.category);
    RunSelectionHandler(dialog, IDC_CATEGORY);
    dialog.UpdateData(TRUE);
    if (target == SearchTarget::InputPair) {
        RunSelectionHandler(dialog, IDC_CATEGORY);
        if (choice.unit == -1 && choice.variant == -1) RunSelectionHandler(dialog, IDC_CATEGORY);
    }
    const CategoryNode* category = FindCategory(dialog.Database(), dialog.m_categories.GetCurSel());
    if (!category) return;

    switch (target) {
        case SearchTarget::InputPair:
            Select(dialog, dialog.m_inputunits, IDC_INPUT_UNIT, choice.unit);
            Select(dialog, dialog.m_inputprefixes, IDC_INPUT_PREFIX, choice.variant);
            // The output side goes back to where it stood when the search
            // opened. Where the category has no unit there (there was no
            // output unit, or a shorter list), the output keeps the default
            // the category choice gave it rather than no unit at all.
            if (const UnitNode* unit = FindUnit(category, output.unit)) {
                dialog.m_outputunits.SetCurSel(output.unit);
                RunSelectionHandler(dialog, IDC_OUTPUT_UNIT);
                dialog.LoadVariantList(unit, dialog.m_outputprefixes, output.variant);
                RunSelectionHandler(dialog, IDC_OUTPUT_PREFIX);
            }
            break;
        case SearchTarget::OutputPair:
            Select(dialog, dialog.m_outputunits, IDC_OUTPUT_UNIT, choice.unit);
            Select(dialog, dialog.m_outputprefixes, IDC_OUTPUT_PREFIX, choice.variant);
            break;
        case SearchTarget::InputSecondPrefix:
        case SearchTarget::OutputSecondPrefix:
            RunSelectionHandler(dialog, IDC_CATEGORY);
            break;
        default:
            break;
    }
}

}  // namespace

void RunSearchCommand(CQuillonDlg& dialog) {
    SearchTarget target = dialog.m_searchTarget;
    int32_t scope = -1;
    if (const PartTarget* part = FindPartTarget(target)) {
        scope = ScopeCategory(dialog, *part);
        // Without a compound unit to narrow to, the whole database is
        // searched and the choice goes to the unit pair of the row's side.
        if (scope < 0) target = part->sidePair;
    }

    MainWindowLookupHost host(dialog);
    CSearch search(host, scope, &dialog);
    const INT_PTR result = search.DoModal();
    const OutputPositions output{dialog.m_outputunits.GetCurSel(),
                                 dialog.m_outputprefixes.GetCurSel()};
    // Enter in the search field ends with IDOK and applies nothing.
    if (result != IDCANCEL) return;
    if (dialog.m_searchTarget == SearchTarget::None) {
        dialog.m_searchTarget = SearchTarget::InputPair;
        target = SearchTarget::InputPair;
    }
    if (search.Choice().category != -1) ApplySearchChoice(dialog, search.Choice(), target, output);
}
