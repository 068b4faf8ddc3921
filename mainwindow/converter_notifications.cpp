#include "mainwindow/converter_notifications.h"

#include <optional>

#include "mainwindow/main_dialog.h"
#include "mainwindow/selector_controls.h"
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
        MainWindowModel& model = dialog.Model();
        dialog.Run([&model, &record] {
            if (record.target) {
                model.FocusArrived(record.field, *record.target);
            } else {
                model.FocusArrived(record.field);
            }
        });
        return true;
    }
    return false;
}

// The editable boxes of the component rows.
struct ComponentBox {
    int id;
    ConversionSide side;
    ComponentRow row;
    bool prefix;
};

constexpr ComponentBox kComponentBoxes[] = {
    {IDC_INPUT_FIRST_UNIT, ConversionSide::Input, ComponentRow::First, false},
    {IDC_INPUT_FIRST_PREFIX, ConversionSide::Input, ComponentRow::First, true},
    {IDC_INPUT_SECOND_UNIT, ConversionSide::Input, ComponentRow::Second, false},
    {IDC_INPUT_SECOND_PREFIX, ConversionSide::Input, ComponentRow::Second, true},
    {IDC_OUTPUT_FIRST_UNIT, ConversionSide::Output, ComponentRow::First, false},
    {IDC_OUTPUT_FIRST_PREFIX, ConversionSide::Output, ComponentRow::First, true},
    {IDC_OUTPUT_SECOND_UNIT, ConversionSide::Output, ComponentRow::Second, false},
    {IDC_OUTPUT_SECOND_PREFIX, ConversionSide::Output, ComponentRow::Second, true},
};

const ComponentBox* FindComponentBox(int id) {
    for (const ComponentBox& box : kComponentBoxes) {
        if (box.id == id) return &box;
    }
    return nullptr;
}

// The focus leaving a component box: a name typed there is taken, or the box
// is put back to its entry.
bool OnComponentBoxLeft(CQuillonDlg& dialog, int id) {
    if (!FindComponentBox(id)) return false;
    // The focus leaving for a conversion's own message box takes nothing.
    if (dialog.Model().Converting()) return true;
    const std::optional<TypedComponentName> typed =
        TypedComponentNameIn(dialog, dialog.GetDlgItem(id).GetSafeHwnd());
    if (!typed) return true;
    MainWindowModel& model = dialog.Model();
    dialog.Run([&model, &typed] {
        model.ComponentNameTyped(typed->side, typed->row, typed->prefix, typed->text);
    });
    return true;
}

bool IsValueEdit(int id) {
    return id == IDC_INPUT_VALUE || id == IDC_INPUT_AMOUNT || id == IDC_OUTPUT_AMOUNT;
}

// The model's handler for a pick in the selector id.
void RunSelectionHandler(MainWindowModel& model, int id) {
    using enum ConversionSide;
    using enum ComponentRow;
    switch (id) {
        case IDC_CATEGORY:
            model.CategoryChosen();
            break;
        case IDC_INPUT_UNIT:
            model.UnitChosen(Input);
            break;
        case IDC_OUTPUT_UNIT:
            model.UnitChosen(Output);
            break;
        case IDC_INPUT_PREFIX:
            model.VariantChosen(Input);
            break;
        case IDC_OUTPUT_PREFIX:
            model.VariantChosen(Output);
            break;
        case IDC_INPUT_FIRST_UNIT:
            model.ComponentUnitChosen(Input, First);
            break;
        case IDC_OUTPUT_FIRST_UNIT:
            model.ComponentUnitChosen(Output, First);
            break;
        case IDC_INPUT_SECOND_UNIT:
            model.ComponentUnitChosen(Input, Second);
            break;
        case IDC_OUTPUT_SECOND_UNIT:
            model.ComponentUnitChosen(Output, Second);
            break;
        case IDC_INPUT_FIRST_PREFIX:
            model.ComponentVariantChosen(Input, First);
            break;
        case IDC_INPUT_SECOND_PREFIX:
            model.ComponentVariantChosen(Input, Second);
            break;
        case IDC_OUTPUT_FIRST_PREFIX:
            model.ComponentVariantChosen(Output, First);
            break;
        case IDC_OUTPUT_SECOND_PREFIX:
            model.ComponentVariantChosen(Output, Second);
            break;
        default:
            break;
    }
}

// A pick in a selector: the entry the user picked goes into the picture,
// then the selector's handler runs. A category choice sets the values
// rather than reading them.
bool OnSelectionMade(CQuillonDlg& dialog, int id) {
    const SelectorControl* selector = FindSelectorControl(id);
    if (!selector) return false;
    MainWindowModel& model = dialog.Model();
    (model.View().*selector->state).Picked((dialog.*selector->control).GetCurSel());
    const auto read =
        id == IDC_CATEGORY ? CQuillonDlg::ReadValues::kNo : CQuillonDlg::ReadValues::kYes;
    dialog.Run([&model, id] { RunSelectionHandler(model, id); }, read);
    return true;
}

}  // namespace

std::optional<TypedComponentName> TypedComponentNameIn(CQuillonDlg& dialog, HWND control) {
    // The focus sits in the edit field inside the box.
    HWND box = control;
    if (box && ::GetParent(box) != dialog.GetSafeHwnd()) box = ::GetParent(box);
    if (!box || ::GetParent(box) != dialog.GetSafeHwnd()) return std::nullopt;
    const int id = ::GetDlgCtrlID(box);
    const ComponentBox* component = FindComponentBox(id);
    const SelectorControl* selector = FindSelectorControl(id);
    if (!component || !selector) return std::nullopt;
    std::string text = CWnd(box).GetWindowText();
    if (text == (dialog.Model().View().*selector->state).SelectedText()) return std::nullopt;
    return TypedComponentName{component->side, component->row, component->prefix, std::move(text)};
}

bool HandleConverterNotification(CQuillonDlg& dialog, int id, int code) {
    switch (code) {
        case CBN_SELENDOK:
            return OnSelectionMade(dialog, id);
        case CBN_SETFOCUS:
            return id != IDC_INPUT_AMOUNT && OnFocusReceived(dialog, id);
        case EN_SETFOCUS:
            return id == IDC_INPUT_AMOUNT && OnFocusReceived(dialog, id);
        case CBN_KILLFOCUS:
            return OnComponentBoxLeft(dialog, id);
        case EN_KILLFOCUS:
            if (!IsValueEdit(id)) return false;
            // The focus leaving for a conversion's own message box starts no
            // second conversion.
            if (!dialog.Model().Converting()) dialog.Run([&dialog] { dialog.Model().ValueLeft(); });
            return true;
        default:
            return false;
    }
}
