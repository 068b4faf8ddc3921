/*
 * Turns a child window's class name, and a button's style, into a SkinChoice: a skin kind plus the
 * type flags its skin object is built with. CreateSkinCtrl then turns that choice into an object.
 * ChooseSkin settles buttons by style first, then scans kFactory comparing names without regard to
 * case, and returns kNone for any class it does not find. CreateSkinCtrl returns null for kNone, a
 * dedicated class for the kinds that have one, and the base CSkinCtrl for every other kind.
 * NormaliseClassName stands apart and only rewrites names beginning with "Afx".
 */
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

using namespace skin_flag;

// One table row: a class name, the kind it maps to and the type flags handed unchanged to the skin
// object's constructor.
struct FactoryEntry {
    const char* className;
    SkinKind kind;
    DWORD typeFlags;
};

// First match wins.
constexpr FactoryEntry kFactory[] = {
    {"Static", SkinKind::kStatic, kCtlColor | kNcPaint},
    {"Edit", SkinKind::kEdit, kCtlColor | kEraseBkgnd | kNcPaint | kFrameWindow},
    {"ComboBox", SkinKind::kCombobox,
     kNoSystemNcPaint | kEraseBkgnd | kNcPaint | kPaint | kFrameWindow},
    {"ComboLBox", SkinKind::kCombolbox, kCtlColor | kNcPaint | kFrameWindow},
    {"ListBox", SkinKind::kListbox, kCtlColor | kNcPaint | kFrameWindow},
    {"ScrollBar", SkinKind::kScrollbar, 0},
    {"toolbarwindow32", SkinKind::kToolbar, kEraseBkgnd},
    {"msctls_updown32", SkinKind::kUpdown, kEraseBkgnd | kNcPaint | kPaint | kFrameButtonFace},
    {"msctls_progress32", SkinKind::kProgress, kEraseBkgnd | kNcPaint | kPaint | kFrameWindow},
    {"msctls_trackbar32", SkinKind::kTrackbar, kCtlColor | kCustomDraw | kPaint},
    {"SysListView32", SkinKind::kListview, kCustomDraw | kNcPaint | kFrameWindow},
    {"SysTreeView32", SkinKind::kTreeview, kCustomDraw | kEraseBkgnd | kNcPaint | kFrameWindow},
    {"SysTabControl32", SkinKind::kTabcontrol, kEraseBkgnd | kNcPaint | kPaint | kFrameButtonFace},
    {"SysAnimate32", SkinKind::kAnimate, kEraseBkgnd | kNcPaint | kFrameWindow},
    {"Richedit", SkinKind::kRichedit, kCtlColor | kEraseBkgnd | kNcPaint | kFrameWindow},
    {"RichEdit20W", SkinKind::kRichedit, kCtlColor | kEraseBkgnd | kNcPaint | kFrameWindow},
    {"SysDateTimePick32", SkinKind::kDatetimepick,
     kNoSystemNcPaint | kUnassigned | kEraseBkgnd | kNcPaint | kPaint | kFrameWindow},
    {"SysMonthCal32", SkinKind::kMonthcal, kEraseBkgnd | kNcPaint | kFrameWindow},
    {"SysIPAddress32", SkinKind::kIPaddress, kEraseBkgnd | kNcPaint | kPaint | kFrameWindow},
    {"SysPager", SkinKind::kPager, kEraseBkgnd | kNcPaint | kFrameWindow},
    {"ComboBoxEx32", SkinKind::kComboboxex,
     kNoSystemNcPaint | kEraseBkgnd | kNcPaint | kPaint | kFrameWindow},
    {"SysHeader32", SkinKind::kHeader, kEraseBkgnd | kNcPaint | kPaint | kFrameButtonFace},
    {"#32770", SkinKind::kDialog, kCustomDraw | kEraseBkgnd | kNcPaint | kPaint},
    {"tooltips_class32", SkinKind::kTooltip, 0},
    {"ThumbnailVwExtWnd32", SkinKind::kOther, kEraseBkgnd},
    {"Link Window", SkinKind::kStatic, kCtlColor | kNcPaint},
};

// Only the BS_TYPEMASK bits decide the kind, so other style bits such as WS_TABSTOP change
// nothing. For example, BS_AUTOCHECKBOX | WS_TABSTOP gives kButtonCheck with kCtlColor | kPaint.
// Push-style buttons get a button-face frame; checks, radios and group boxes answer control
// colours instead.
SkinChoice ChooseButtonSkin(DWORD style) {
    switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
        case BS_USERBUTTON:
        case BS_OWNERDRAW:
            return {SkinKind::kButtonPush, kPaint | kFrameButtonFace};
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return {SkinKind::kButtonCheck, kCtlColor | kPaint};
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return {SkinKind::kButtonRadio, kCtlColor | kPaint};
        case BS_GROUPBOX:
            return {SkinKind::kButtonGroup, kCtlColor | kPaint};
        default:  // BS_PUSHBOX and the styles above it keep the system's look
            // An empty choice is kNone with no flags, so CreateSkinCtrl makes no object and the
            // button stays unskinned.
            return {};
    }
}

}  // namespace

SkinChoice ChooseSkin(const std::string& className, DWORD style) {
    // Buttons are settled before the table because their kind depends on the style, not the class;
    // "Button" has no row of its own.
    if (_stricmp(className.c_str(), "Button") == 0) return ChooseButtonSkin(style);
    // The comparison ignores case, so "richedit20w" matches the "RichEdit20W" row.
    for (const FactoryEntry& entry : kFactory) {
        if (_stricmp(className.c_str(), entry.className) == 0) {
            return {entry.kind, entry.typeFlags};
        }
    }
    // A class found neither here nor in the table gets kNone.
    return {};
}

// Unlike ChooseSkin, this prefix test is case-sensitive, so "afxwnd" is kept as it is. A name
// shorter than three characters compares unequal and is also kept.
std::string NormaliseClassName(const std::string& className) {
    // Our dialog framework registers no generated classes, so no window of
    // this program has a kind to tell them apart; all are plain framework windows.
    if (className.compare(0, 3, "Afx") == 0) return "MfcWnd";
    return className;
}

// kToolbar, kDialog, kTooltip, kOther and the other kinds without a case of their own reach the
// default branch. kNone is the only kind that yields null.
std::unique_ptr<CSkinCtrl> CreateSkinCtrl(const SkinChoice& choice) {
    switch (choice.kind) {
        case SkinKind::kNone:
            return nullptr;
        case SkinKind::kButtonPush:
            return std::make_unique<CSkinButtonPush>(choice.typeFlags);
        case SkinKind::kButtonCheck:
            return std::make_unique<CSkinButtonCheck>(choice.typeFlags);
        case SkinKind::kButtonRadio:
            return std::make_unique<CSkinButtonRadio>(choice.typeFlags);
        case SkinKind::kButtonGroup:
            return std::make_unique<CSkinButtonGroup>(choice.typeFlags);
        case SkinKind::kListbox:
            return std::make_unique<CSkinListbox>(choice.typeFlags);
        case SkinKind::kCombolbox:
            return std::make_unique<CSkinCombolbox>(choice.typeFlags);
        case SkinKind::kScrollbar:
            return std::make_unique<CSkinScrollbar>(choice.typeFlags);
        case SkinKind::kStatic:
            return std::make_unique<CSkinStatic>(choice.typeFlags);
        case SkinKind::kEdit:
            return std::make_unique<CSkinEdit>(choice.typeFlags);
        case SkinKind::kCombobox:
            return std::make_unique<CSkinCombobox>(choice.typeFlags);
        case SkinKind::kComboboxex:
            return std::make_unique<CSkinComboboxex>(choice.typeFlags);
        default:
            // Control kinds without a drawing class of their own are served
            // by the base: frame, background and control colours by their
            // type flags.
            return std::make_unique<CSkinCtrl>(choice.typeFlags);
    }
}
