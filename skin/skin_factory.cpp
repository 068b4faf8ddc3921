#include "skin/skin_factory.h"

#include <cstring>

#include "skin/skin_button_box.h"
#include "skin/skin_button_group.h"
#include "skin/skin_button_push.h"
#include "skin/skin_combobox.h"
#include "skin/skin_ctrl.h"
#include "skin/skin_edit.h"
#include "skin/skin_listbox.h"
#include "skin/skin_scrollbar.h"
#include "skin/skin_static.h"

namespace {

struct FactoryEntry {
    const char* className;
    SkinKind kind;
    DWORD typeFlags;
};

// First match wins.
constexpr FactoryEntry kFactory[] = {
    {"Static", SkinKind::kStatic, 0x48},
    {"Edit", SkinKind::kEdit, 0x59},
    {"ComboBox", SkinKind::kCombobox, 0x21D},
    {"ComboLBox", SkinKind::kCombolbox, 0x49},
    {"ListBox", SkinKind::kListbox, 0x49},
    {"ScrollBar", SkinKind::kScrollbar, 0},
    {"toolbarwindow32", SkinKind::kToolbar, 0x10},
    {"msctls_updown32", SkinKind::kUpdown, 0x1E},
    {"msctls_progress32", SkinKind::kProgress, 0x1D},
    {"msctls_trackbar32", SkinKind::kTrackbar, 0x64},
    {"SysListView32", SkinKind::kListview, 0x29},
    {"SysTreeView32", SkinKind::kTreeview, 0x39},
    {"SysTabControl32", SkinKind::kTabcontrol, 0x1E},
    {"SysAnimate32", SkinKind::kAnimate, 0x19},
    {"Richedit", SkinKind::kRichedit, 0x59},
    {"RichEdit20W", SkinKind::kRichedit, 0x59},
    {"SysDateTimePick32", SkinKind::kDatetimepick, 0x31D},
    {"SysMonthCal32", SkinKind::kMonthcal, 0x19},
    {"SysIPAddress32", SkinKind::kIPaddress, 0x1D},
    {"SysPager", SkinKind::kPager, 0x19},
    {"ComboBoxEx32", SkinKind::kComboboxex, 0x21D},
    {"SysHeader32", SkinKind::kHeader, 0x1E},
    {"#32770", SkinKind::kDialog, 0x3C},
    {"tooltips_class32", SkinKind::kTooltip, 0},
    {"ThumbnailVwExtWnd32", SkinKind::kOther, 0x10},
    {"Link Window", SkinKind::kStatic, 0x48},
};

SkinChoice ChooseButtonSkin(DWORD style) {
    switch (style & 0x0F) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
        case BS_USERBUTTON:
        case BS_OWNERDRAW:
            return {SkinKind::kButtonPush, 0x06};
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return {SkinKind::kButtonCheck, 0x44};
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return {SkinKind::kButtonRadio, 0x44};
        case BS_GROUPBOX:
            return {SkinKind::kButtonGroup, 0x44};
        default:  // BS_PUSHBOX and the styles above it keep the system's look
            return {};
    }
}

}  // namespace

SkinChoice ChooseSkin(const std::string& className, DWORD style) {
    if (_stricmp(className.c_str(), "Button") == 0) return ChooseButtonSkin(style);
    for (const FactoryEntry& entry : kFactory) {
        if (_stricmp(className.c_str(), entry.className) == 0) {
            return {entry.kind, entry.typeFlags};
        }
    }
    return {};
}

std::string NormaliseClassName(const std::string& className) {
    // Our dialog framework registers no generated classes, so no window of
    // this program has a kind to tell them apart; all are plain framework windows.
    if (className.compare(0, 3, "Afx") == 0) return "MfcWnd";
    return className;
}

CSkinCtrl* CreateSkinCtrl(const SkinChoice& choice) {
    switch (choice.kind) {
        case SkinKind::kNone:
            return nullptr;
        case SkinKind::kButtonPush:
            return new CSkinButtonPush(choice.typeFlags);
        case SkinKind::kButtonCheck:
            return new CSkinButtonCheck(choice.typeFlags);
        case SkinKind::kButtonRadio:
            return new CSkinButtonRadio(choice.typeFlags);
        case SkinKind::kButtonGroup:
            return new CSkinButtonGroup(choice.typeFlags);
        case SkinKind::kListbox:
            return new CSkinListbox(choice.typeFlags);
        case SkinKind::kCombolbox:
            return new CSkinCombolbox(choice.typeFlags);
        case SkinKind::kScrollbar:
            return new CSkinScrollbar(choice.typeFlags);
        case SkinKind::kStatic:
            return new CSkinStatic(choice.typeFlags);
        case SkinKind::kEdit:
            return new CSkinEdit(choice.typeFlags);
        case SkinKind::kCombobox:
            return new CSkinCombobox(choice.typeFlags);
        case SkinKind::kComboboxex:
            return new CSkinComboboxex(choice.typeFlags);
        default:
            // Control kinds without a drawing class of their own are served
            // by the base: frame, background and control colours by their
            // type flags.
            return new CSkinCtrl(choice.typeFlags);
    }
}
