/*
 * Starts the main window, binds its controls to fields by id, and routes menu, shortcut,
 * system-menu and window messages either to the command files or to one model call. OnInitDialog
 * sets the order: the program folder and factory path first, then skin, banner, system menu,
 * shortcuts and icons, then the database is read and the model is told the window opened. Each
 * user action goes through Act, which runs the model call and then shows the picture. Closing
 * reads the typed values, clears the database and ends the dialog.
 */
#include "mainwindow/main_dialog.h"

#include "framework/clipboard.h"
#include "framework/message_box.h"
#include "framework/module_resources.h"
#include "framework/paint_dc.h"
#include "framework/program_folder.h"
#include "framework/user_number_format.h"
#include "mainwindow/about_dialog.h"
#include "mainwindow/always_on_top.h"
#include "mainwindow/editor_commands.h"
#include "mainwindow/file_commands.h"
#include "mainwindow/help_commands.h"
#include "mainwindow/main_accelerators.h"
#include "mainwindow/results_window_link.h"
#include "mainwindow/search_command.h"
#include "mainwindow/skin_scheme.h"
#include "resources/resource.h"
#include "store/messages.h"
#include "store/qvx_file.h"

using namespace quillon;

// m_db is declared before m_model, so the reference handed to the model is already bound; the
// model also takes this window as its host. The same icon resource is loaded large and small.
CQuillonDlg::CQuillonDlg(UnitDatabase& db, CWnd* parent)
    : CDialog(IDD_QUILLON_DIALOG, parent),
      m_db(db),
      m_model(db, *this),
      m_hIcon(LoadResourceIcon(IDR_MAINFRAME, true)),
      m_hSmallIcon(LoadResourceIcon(IDR_MAINFRAME, false)) {}

CQuillonDlg::~CQuillonDlg() = default;

void CQuillonDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Control(IDC_CATEGORY, m_categories);
    exchange.Text(IDC_INPUT_VALUE, m_values.inputValue);
    exchange.Control(IDC_INPUT_PREFIX, m_inputprefixes);
    exchange.Control(IDC_INPUT_UNIT, m_inputunits);
    exchange.Text(IDC_OUTPUT_VALUE, m_values.outputValue);
    exchange.Control(IDC_OUTPUT_PREFIX, m_outputprefixes);
    exchange.Control(IDC_OUTPUT_UNIT, m_outputunits);
    exchange.Control(IDC_INPUT_FIRST_UNIT, m_inputfirstunits);
    exchange.Control(IDC_INPUT_FIRST_PREFIX, m_inputfirstprefixes);
    exchange.Control(IDC_INPUT_SECOND_UNIT, m_inputsecondunits);
    exchange.Control(IDC_INPUT_SECOND_PREFIX, m_inputsecondprefixes);
    exchange.Control(IDC_INPUT_AMOUNT, m_inputamountedit);
    exchange.Text(IDC_INPUT_AMOUNT, m_values.inputAmount);
    exchange.Control(IDC_OUTPUT_FIRST_UNIT, m_outputfirstunits);
    exchange.Control(IDC_OUTPUT_FIRST_PREFIX, m_outputfirstprefixes);
    exchange.Control(IDC_OUTPUT_SECOND_UNIT, m_outputsecondunits);
    exchange.Control(IDC_OUTPUT_SECOND_PREFIX, m_outputsecondprefixes);
    exchange.Control(IDC_OUTPUT_AMOUNT, m_outputamountedit);
    exchange.Text(IDC_OUTPUT_AMOUNT, m_values.outputAmount);
    exchange.Text(IDC_DEFINITION_LABEL, m_definitionlabel);
    exchange.Control(IDC_DEFINITION, m_definitionedit);
    exchange.Text(IDC_DEFINITION, m_definitiontext);
    exchange.Text(IDC_CATEGORY_INFO, m_infotext);
}

BOOL CQuillonDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Runs first, so factoryPath is set before the database is read further down.
    CaptureStartDirectory();
    ApplySkinScheme();
    ShowBannerForDisplay(m_hWnd);
    AddAboutItemToSystemMenu();
    // When LoadAcceleratorsA fails the table is null and MainAccelerators installs no hook, so the
    // window simply has no shortcuts.
    m_accelerators = std::make_unique<MainAccelerators>(
        m_hWnd, ::LoadAcceleratorsA(ResourceInstance(), MAKEINTRESOURCEA(IDR_MAINMENU)));
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hSmallIcon, FALSE);

    LoadStartDatabase();
    // The model fills the lists only after the read, so they show the database just loaded, or
    // stay empty when the read failed.
    Act([](MainWindowModel& model) { model.WindowOpened(); });
    return TRUE;
}

void CQuillonDlg::CaptureStartDirectory() {
    m_startDirectory = ProgramFolder();
    // Without a folder there is no factory file to read: "Data file not found".
    m_db.factoryPath = m_startDirectory.empty()
                           ? quillon::FilePath()
                           : quillon::FilePath(m_startDirectory.native() + L"\\" +
                                               quillon::WideFromWindows1252(kDefaultDatabaseName));
}

// "Always on Top" goes before the separator of the About item, which stays
// the menu's last.
void CQuillonDlg::AddAboutItemToSystemMenu() {
    std::string about = LoadResourceString(IDS_ABOUTBOX);
    HMENU menu = GetSystemMenu(FALSE);
    // With no About string or no system menu neither item is added, so Always on Top appears only
    // together with About.
    if (about.empty() || !menu) return;
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu, MF_STRING, IDM_ALWAYS_ON_TOP, kAlwaysOnTopItem);
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu, MF_STRING, IDM_ABOUTBOX, about.c_str());
}

// The window opens even without a database: the lists then stay empty.
void CQuillonDlg::LoadStartDatabase() {
    // A failed read shows the message and goes on; the window still opens.
    if (!ReadDatabase(m_db, m_db.currentPath)) {
        ShowMessageBox(nullptr, "Data file not found", kAppName, MB_OK);
    }
}

void CQuillonDlg::OnOK() {
    // The fields are read first: when one does not hold a number the prompt is
    // shown and the window stays open, so the store must still be there.
    if (!UpdateData(TRUE)) return;
    // Cleared only after a successful read of the fields and before EndDialog, so nothing of the
    // store outlives the window.
    ClearDatabase(m_db);
    EndDialog(IDOK);
}

void CQuillonDlg::Act(const std::function<void(MainWindowModel&)>& action) {
    action(m_model);
    ShowPicture();
}

void CQuillonDlg::OnCopyResult() {
    const TypedText typed = TypedInFocusedBox();
    std::string text;
    // The lambda captures by reference; it runs inside Act while typed and text are still alive.
    Act([&typed, &text](MainWindowModel& model) {
        text = model.CopyResultPressed(typed.box, typed.text);
    });
    // An empty result (no finite output) copies nothing and says nothing; only a failed clipboard
    // write shows kNothingCopied.
    if (!text.empty() && !CopyTextToClipboard(m_hWnd, text)) ShowMessage(kNothingCopied, kAppName);
}

BOOL CQuillonDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word is the control or menu id, the high word the notification code.
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Converter controls are offered first, so their notifications never reach the menu switch
    // below.
    if (OnConverterNotification(id, code)) return TRUE;
    switch (id) {
        case IDOK: {
            // Other notifications from the default button fall through to the base class.
            if (code != BN_CLICKED) break;
            // Enter never ends the window.
            const TypedText typed = TypedInFocusedBox();
            Act([&typed](MainWindowModel& model) { model.EnterPressed(typed.box, typed.text); });
            return TRUE;
        }
        case IDCANCEL:
            if (code != BN_CLICKED) break;
            // Escape and the close box end the window the same way Exit does, through OnOK.
            OnOK();
            return TRUE;
        case ID_MAIN_EXIT:
            OnOK();
            return TRUE;
        case ID_MAIN_LOAD:
            LoadDatabaseFile(*this);
            return TRUE;
        case ID_MAIN_SAVE_AS:
            SaveDatabaseFileAs(*this);
            return TRUE;
        case ID_MAIN_CREATE_NEW:
            CreateNewDatabaseFile(*this);
            return TRUE;
        case ID_MAIN_ADD_SIMPLE:
        case ID_MAIN_ADD_COMPOUND:
            RunEditorCommand(*this, id);
            return TRUE;
        case ID_HELP_CONTEXT:
        case ID_HELP_CONTENTS:
        case ID_HELP_INTRODUCTION:
        case ID_HELP_WHATS_NEW:
        case ID_HELP_HOMEPAGE:
            // The result is not checked: each id routed here is one RunHelpCommand handles.
            RunHelpCommand(*this, id);
            return TRUE;
        case ID_HELP_ABOUT:
            ShowAboutBox(*this);
            return TRUE;
        case ID_MAIN_SHOW_ALL_RESULTS:
            OpenResultsWindow(*this);
            return TRUE;
        case ID_MAIN_SEARCH_ITEM:
            RunSearchCommand(*this);
            return TRUE;
        case ID_MAIN_SWAP: {
            const TypedText typed = TypedInFocusedBox();
            Act([&typed](MainWindowModel& model) { model.SwapPressed(typed.box, typed.text); });
            return TRUE;
        }
        case ID_MAIN_COPY_RESULT:
            OnCopyResult();
            return TRUE;
        default:
            break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CQuillonDlg::OnSysCommand(UINT id, LPARAM lParam) {
    // The low four bits of a system command are the system's own.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        ShowAboutBox(*this);
        return TRUE;
    }
    if ((id & 0xFFF0) == IDM_ALWAYS_ON_TOP) {
        ToggleAlwaysOnTop(*this);
        return TRUE;
    }
    return CDialog::OnSysCommand(id, lParam);
}

INT_PTR CQuillonDlg::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            // Only a minimised window is painted here; a normal one takes the default paint.
            if (!IsIconic()) break;
            PaintMinimisedIcon();
            return TRUE;
        case WM_QUERYDRAGICON:
            // The large icon is the one shown while the minimised window is dragged.
            return reinterpret_cast<INT_PTR>(m_hIcon);
        case WM_KEYDOWN: {
            // Enter reaching the window itself (no control has the focus).
            if (wParam != VK_RETURN) break;
            const TypedText typed = TypedInFocusedBox();
            Act([&typed](MainWindowModel& model) { model.EnterPressed(typed.box, typed.text); });
            return TRUE;
        }
        case WM_DESTROY:
            // The hook goes while the window handle is still valid, before the base class destroys
            // the window.
            m_accelerators.reset();
            break;
        case WM_HELP:
            ShowContextHelp(*this);
            // TRUE as the message result tells the system the help request was handled.
            SetMessageResult(TRUE);
            return TRUE;
        default:
            break;
    }
    return CDialog::DialogProc(message, wParam, lParam);
}

void CQuillonDlg::PaintMinimisedIcon() {
    CPaintDC dc(m_hWnd);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    RECT client = GetClientRect();
    // Centres the icon; the +1 rounds an odd difference up. A 41-pixel-wide client and a 32-pixel
    // icon give x = (41 - 32 + 1) / 2 = 5.
    int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
}

ConversionFields CQuillonDlg::ResultsInput() {
    // The user's own decimal and grouping separators, so the input is parsed the way the user's
    // number settings write it.
    const LocaleNumberSeparators locale = UserNumberSeparators();
    return m_model.ResultsInput(GetDlgItemText(IDC_INPUT_VALUE), WrittenValueText(IDC_INPUT_VALUE),
                                {locale.decimal, locale.grouping});
}
