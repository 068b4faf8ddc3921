#include "mainwindow/window_conversion.h"

#include <cmath>

#include "convert/non_finite_values.h"
#include "framework/message_box.h"
#include "mainwindow/main_dialog.h"

ConversionFields SelectedFields(const CQuillonDlg& dialog) {
    ConversionFields fields;
    fields.category = dialog.m_categories.GetCurSel();
    fields.input = {dialog.m_inputunits.GetCurSel(), dialog.m_inputprefixes.GetCurSel()};
    fields.output = {dialog.m_outputunits.GetCurSel(), dialog.m_outputprefixes.GetCurSel()};
    fields.inputFirst = {dialog.m_inputfirstunits.GetCurSel(),
                         dialog.m_inputfirstprefixes.GetCurSel()};
    fields.inputSecond = {dialog.m_inputsecondunits.GetCurSel(),
                          dialog.m_inputsecondprefixes.GetCurSel()};
    fields.outputFirst = {dialog.m_outputfirstunits.GetCurSel(),
                          dialog.m_outputfirstprefixes.GetCurSel()};
    fields.outputSecond = {dialog.m_outputsecondunits.GetCurSel(),
                           dialog.m_outputsecondprefixes.GetCurSel()};
    fields.inputValue = dialog.m_inputvalue;
    fields.outputValue = dialog.m_outputvalue;
    fields.inputAmount = dialog.m_inputamount;
    fields.outputAmount = dialog.m_outputamount;
    return fields;
}

void WindowFieldWriter::WriteFields(const ConversionFields& fields) {
    m_dialog.m_inputvalue = fields.inputValue;
    m_dialog.m_outputvalue = fields.outputValue;
    m_dialog.m_inputamount = fields.inputAmount;
    m_dialog.m_outputamount = fields.outputAmount;
    m_dialog.UpdateData(FALSE);
}

void OwnedMessageBoxSink::ShowMessage(const std::string& text, const std::string& caption) {
    ShowMessageBox(m_owner, text, caption, MB_OK);
}

namespace {

class ConversionInProgress {
   public:
    explicit ConversionInProgress(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ConversionInProgress() { m_flag = false; }
    ConversionInProgress(const ConversionInProgress&) = delete;
    ConversionInProgress& operator=(const ConversionInProgress&) = delete;

   private:
    bool& m_flag;
};

}  // namespace

double ConvertCurrentSelection(CQuillonDlg& dialog) {
    if (dialog.m_converting) return dialog.m_outputvalue;
    ConversionInProgress inProgress(dialog.m_converting);
    // A field that does not parse has been prompted for; the conversion goes
    // on with that field's previous value.
    dialog.UpdateData(TRUE);
    ConversionFields fields = SelectedFields(dialog);
    WindowFieldWriter writer(dialog);
    OwnedMessageBoxSink messages(dialog.GetSafeHwnd());
    const double result =
        Convert(dialog.Database(), fields, ConversionHooks{&messages, &writer, nullptr});
    if (std::isfinite(result) && !SimpleConversionMeetsNonFiniteValue(dialog.Database(), fields)) {
        return result;
    }
    // No number to stand behind: the output stays empty and the user is told
    // once, while the conversion is still in progress so that the focus
    // leaving a field for the message box starts no second one.
    dialog.m_outputvalue = std::nan("");
    dialog.UpdateData(FALSE);
    messages.ShowMessage(kValueNotANumberMessage, kAppName);
    return dialog.m_outputvalue;
}
