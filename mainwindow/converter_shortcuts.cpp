#include "mainwindow/converter_shortcuts.h"

#include <cstring>

#include "convert/swap.h"
#include "mainwindow/compound_mode.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/simple_mode.h"
#include "mainwindow/window_conversion.h"
#include "resources/resource.h"

namespace {

// The selected entry's text of a list, or "" with none selected.
std::string SelectedText(const CComboBox& list) {
    const int selected = list.GetCurSel();
    return selected < 0 ? std::string() : list.GetLBText(selected);
}

// Selects the unit in a component row and lets the window react as to a click.
void ChooseComponent(CQuillonDlg& dialog, ConversionSide side, ComponentRow row, CComboBox& units,
                     CComboBox& variants, UnitSelection choice) {
    if (choice.unit < 0 || !units.IsWindowEnabled()) return;
    units.SetCurSel(choice.unit);
    OnComponentUnitChosen(dialog, side, row);
    if (choice.variant < 0 || !variants.IsWindowEnabled()) return;
    variants.SetCurSel(choice.variant);
    OnComponentVariantChosen(dialog, side, row);
}

}  // namespace

void SwapConversion(CQuillonDlg& dialog) {
    if (dialog.m_categories.GetCurSel() < 0) return;
    const std::string outputText = dialog.GetDlgItemText(IDC_OUTPUT_VALUE);
    if (outputText.empty()) return;
    const ConversionFields swapped = SwappedFields(SelectedFields(dialog));
    const std::string inputAmount = dialog.GetDlgItemText(IDC_INPUT_AMOUNT);
    const std::string outputAmount = dialog.GetDlgItemText(IDC_OUTPUT_AMOUNT);

    if (swapped.input.unit >= 0) {
        dialog.m_inputunits.SetCurSel(swapped.input.unit);
        OnInputUnitChosen(dialog);
    }
    if (swapped.input.variant >= 0 && dialog.m_inputprefixes.IsWindowEnabled()) {
        dialog.m_inputprefixes.SetCurSel(swapped.input.variant);
        OnInputVariantChosen(dialog);
    }
    if (swapped.output.unit >= 0) {
        dialog.m_outputunits.SetCurSel(swapped.output.unit);
        OnOutputUnitChosen(dialog);
    }
    if (swapped.output.variant >= 0 && dialog.m_outputprefixes.IsWindowEnabled()) {
        dialog.m_outputprefixes.SetCurSel(swapped.output.variant);
        OnOutputVariantChosen(dialog);
    }
    ChooseComponent(dialog, ConversionSide::Input, ComponentRow::First, dialog.m_inputfirstunits,
                    dialog.m_inputfirstprefixes, swapped.inputFirst);
    ChooseComponent(dialog, ConversionSide::Input, ComponentRow::Second, dialog.m_inputsecondunits,
                    dialog.m_inputsecondprefixes, swapped.inputSecond);
    ChooseComponent(dialog, ConversionSide::Output, ComponentRow::First, dialog.m_outputfirstunits,
                    dialog.m_outputfirstprefixes, swapped.outputFirst);
    ChooseComponent(dialog, ConversionSide::Output, ComponentRow::Second,
                    dialog.m_outputsecondunits, dialog.m_outputsecondprefixes,
                    swapped.outputSecond);
    // The amounts as shown, exchanged like the rows they belong to.
    if (dialog.m_inputamountedit.IsWindowEnabled()) {
        dialog.SetDlgItemText(IDC_INPUT_AMOUNT, outputAmount);
    }
    if (dialog.m_outputamountedit.IsWindowEnabled()) {
        dialog.SetDlgItemText(IDC_OUTPUT_AMOUNT, inputAmount);
    }
    dialog.SetDlgItemText(IDC_INPUT_VALUE, outputText);
    OnConvertKey(dialog);
}

std::string ResultText(const CQuillonDlg& dialog) {
    const std::string value = dialog.GetDlgItemText(IDC_OUTPUT_VALUE);
    if (value.empty()) return {};
    std::string unit = SelectedText(dialog.m_outputprefixes);
    if (unit.empty()) unit = SelectedText(dialog.m_outputunits);
    return unit.empty() ? value : value + " " + unit;
}

bool CopyResult(CQuillonDlg& dialog) {
    const std::string text = ResultText(dialog);
    if (text.empty()) return false;
    return CopyTextToClipboard(dialog.GetSafeHwnd(), text);
}

bool CopyTextToClipboard(HWND owner, const std::string& text) {
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory) return false;
    void* bytes = ::GlobalLock(memory);
    if (!bytes) {
        ::GlobalFree(memory);
        return false;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    ::GlobalUnlock(memory);
    if (!::OpenClipboard(owner)) {
        ::GlobalFree(memory);
        return false;
    }
    ::EmptyClipboard();
    // The clipboard owns the memory once it took it.
    const bool taken = ::SetClipboardData(CF_TEXT, memory) != nullptr;
    ::CloseClipboard();
    if (!taken) ::GlobalFree(memory);
    return taken;
}
