#pragma once
// Which skin object a window gets, by its class name (compared without regard
// to case) and, for buttons, by its style.

#include <windows.h>

#include <memory>
#include <string>

class CSkinCtrl;

// The skin classes of the factory table.
enum class SkinKind {
    kNone,
    kButtonPush,
    kButtonCheck,
    kButtonRadio,
    kButtonGroup,
    kStatic,
    kEdit,
    kCombobox,
    kCombolbox,
    kListbox,
    kScrollbar,
    kToolbar,
    kUpdown,
    kProgress,
    kTrackbar,
    kListview,
    kTreeview,
    kTabcontrol,
    kAnimate,
    kRichedit,
    kDatetimepick,
    kMonthcal,
    kIPaddress,
    kPager,
    kComboboxex,
    kHeader,
    kDialog,
    kTooltip,
    kOther,
};

struct SkinChoice {
    SkinKind kind = SkinKind::kNone;
    DWORD typeFlags = 0;
};

// The choice for a child window of the class and style; kNone: unskinned.
SkinChoice ChooseSkin(const std::string& className, DWORD style);
// Class names the dialog framework generates ("Afx...") become the name of
// their kind of window; every other name is kept.
std::string NormaliseClassName(const std::string& className);
// A new skin object of the choice (null for kNone).
std::unique_ptr<CSkinCtrl> CreateSkinCtrl(const SkinChoice& choice);
