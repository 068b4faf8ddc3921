#include "mainwindow/converter_notifications.h"

#include <optional>

#include "mainwindow/compound_mode.h"
#include "mainwindow/definition_area.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/simple_mode.h"
#include "mainwindow/window_conversion.h"
#include "resources/resource.h"

namespace {

// What the focus arriving at a control records: the field whose definition
// is shown and, for the unit and prefix selectors, where a search result goes.
struct FocusRecord {
    int id;
    FocusedField field;
    std::optional<SearchTarget> target;
};

constexpr FocusRecord kFocusRecords[] = {
    {IDC_CATEGORY, FocusedField::Category, std::nullopt},
    {IDC_INPUT_UNIT, FocusedField::InputUnit, SearchTarget::InputPair},
    {IDC_INPUT_PREFIX, FocusedField::InputVariant, SearchTarget::None},
    {IDC_OUTPUT_UNIT, FocusedField::OutputUnit, SearchTarget::OutputPair},
    {IDC_OUTPUT_PREFIX, FocusedField::OutputVariant, SearchTarget::OutputPair},
    {IDC_INPUT_FIRST_UNIT, FocusedField::InputFirstUnit, SearchTarget::InputFirstPart},
    {IDC_INPUT_FIRST_PREFIX, FocusedField::InputFirstVariant, SearchTarget::InputFirstPart},
    {IDC_INPUT_SECOND_UNIT, FocusedField::InputSecondUnit, SearchTarget::InputSecondPart},
    {IDC_INPUT_AMOUNT, FocusedField::InputSecondUnit, SearchTarget::InputSecondPart},
    {IDC_INPUT_SECOND_PREFIX, FocusedField::InputSecondVariant, SearchTarget::InputSecondPrefix},
    {IDC_OUTPUT_FIRST_UNIT, FocusedField::OutputFirstUnit, SearchTarget::OutputFirstPart},
    {IDC_OUTPUT_FIRST_PREFIX, FocusedField::OutputFirstVariant, SearchTarget::OutputFirstPart},
    {IDC_OUTPUT_SECOND_UNIT, FocusedField::OutputSecondUnit, SearchTarget::OutputSecondPart},
    {IDC_OUTPUT_SECOND_PREFIX, FocusedField::OutputSecondVariant, SearchTarget::OutputSecondPrefix},
};

bool OnFocusReceived(CQuillonDlg& dialog, int id) {
    for (const FocusRecord& record : kFocusRecords) {
        if (record.id != id) continue;
        dialog.m_focusedField = record.field;
        if (record.target) dialog.m_searchTarget = *record.target;
        ShowDefinition(dialog);
        return true;
    }
    return false;
}

bool IsValueEdit(int id) {
    return id == IDC_INPUT_VALUE || id == IDC_INPUT_AMOUNT || id == IDC_OUTPUT_AMOUNT;
}

}  // namespace

bool RunSelectionHandler(CQuillonDlg& dialog, int id) {
    using enum ConversionSide;
    using enum ComponentRow;
    switch (id) {
        case IDC_CATEGORY:
            OnCategoryChosen(dialog);
            return true;
        case IDC_INPUT_UNIT:
            OnInputUnitChosen(dialog);
            return true;
        case IDC_OUTPUT_UNIT:
            OnOutputUnitChosen(dialog);
            return true;
        case IDC_INPUT_PREFIX:
            OnInputVariantChosen(dialog);
            return true;
        case IDC_OUTPUT_PREFIX:
            OnOutputVariantChosen(dialog);
            return true;
        case IDC_INPUT_FIRST_UNIT:
            OnComponentUnitChosen(dialog, Input, First);
            return true;
        case IDC_OUTPUT_FIRST_UNIT:
            OnComponentUnitChosen(dialog, Output, First);
            return true;
        case IDC_INPUT_SECOND_UNIT:
            OnComponentUnitChosen(dialog, Input, Second);
            return true;
        case IDC_OUTPUT_SECOND_UNIT:
            OnComponentUnitChosen(dialog, Output, Second);
            return true;
        case IDC_INPUT_FIRST_PREFIX:
            OnComponentVariantChosen(dialog, Input, First);
            return true;
        case IDC_INPUT_SECOND_PREFIX:
            OnComponentVariantChosen(dialog, Input, Second);
            return true;
        case IDC_OUTPUT_FIRST_PREFIX:
            OnComponentVariantChosen(dialog, Output, First);
            return true;
        case IDC_OUTPUT_SECOND_PREFIX:
            OnComponentVariantChosen(dialog, Output, Second);
            return true;
        default:
            return false;
    }
}

bool HandleConverterNotification(CQuillonDlg& dialog, int id, int code) {
    switch (code) {
        case CBN_SELENDOK:
            return RunSelectionHandler(dialog, id);
        case CBN_SETFOCUS:
            return id != IDC_INPUT_AMOUNT && OnFocusReceived(dialog, id);
        case EN_SETFOCUS:
            return id == IDC_INPUT_AMOUNT && OnFocusReceived(dialog, id);
        case EN_KILLFOCUS:
            if (!IsValueEdit(id)) return false;
            ConvertCurrentSelection(dialog);
            return true;
        default:
            return false;
    }
}
