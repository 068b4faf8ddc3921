#pragma once
// Dialogs built from dialog templates, run modally (DoModal) or modelessly
// (Create). One dialog procedure serves every dialog: it stores the object at
// WM_INITDIALOG and forgets it when the window is destroyed, so a late message
// never reaches an object that is gone. Subclasses override the On* handlers
// and, for other messages, DialogProc (calling the base for the default path).

#include <windows.h>

#include <map>
#include <optional>
#include <string>

#include "framework/data_exchange.h"
#include "framework/wnd.h"

class CDialog : public CWnd {
   public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Runs the dialog until EndDialog; returns its result, or -1 when the
    // template could not be loaded.
    INT_PTR DoModal();
    // Creates the dialog modelessly (templateId 0: the one given at construction).
    BOOL Create(UINT templateId = 0, CWnd* parent = nullptr);
    // Ends a modal run with result; a modeless dialog is destroyed and keeps
    // result in ModelessResult().
    void EndDialog(int result);
    BOOL DestroyWindow();
    std::optional<int> ModelessResult() const { return m_modelessResult; }

    // TRUE: controls into fields, with validation; FALSE: fields into controls.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // The text the data exchange last wrote into the value field id (empty
    // when none): while the field shows it, it reads as the program's own.
    std::string WrittenValueText(int id) const;

   protected:
    virtual BOOL OnInitDialog();
    // Default: read the fields and end with IDOK when they are valid.
    virtual void OnOK();
    virtual void OnCancel();
    // WM_COMMAND; TRUE when handled. Default: IDOK and IDCANCEL buttons.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_SYSCOMMAND; TRUE when handled, FALSE for the system's own handling.
    virtual BOOL OnSysCommand(UINT id, LPARAM lParam);
    virtual void DoDataExchange(DataExchange& exchange);
    // Every message after WM_INITDIALOG's arrival; return as a dialog procedure does.
    virtual INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called after the window is gone; a self-owned modeless dialog deletes itself here.
    virtual void PostNcDestroy() {}

    // The result of a message whose dialog-procedure return value is only "handled".
    void SetMessageResult(LRESULT result);

   private:
    static INT_PTR CALLBACK DispatchDialogMessage(HWND hwnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam);
    void PromptForNumber(HWND control);

    UINT m_templateId;
    HWND m_parent;
    bool m_modal = false;
    // While the prompt for a number is up, focus changes may ask for another
    // exchange; it is refused so the prompt cannot repeat or its field be overwritten.
    bool m_prompting = false;
    std::optional<int> m_modelessResult;
    std::map<int, std::string> m_writtenValueTexts;
};
