#pragma once
// Colour indexes of the skin: the system colour indexes of GetSysColor, plus
// one for the background of a control's parent.

namespace skin_color {
constexpr int SCROLLBAR = 0;
constexpr int BACKGROUND = 1;
constexpr int DESKTOP = 1;
constexpr int ACTIVECAPTION = 2;
constexpr int INACTIVECAPTION = 3;
constexpr int MENU = 4;
constexpr int WINDOW = 5;
constexpr int WINDOWFRAME = 6;
constexpr int MENUTEXT = 7;
constexpr int WINDOWTEXT = 8;
constexpr int CAPTIONTEXT = 9;
constexpr int ACTIVEBORDER = 10;
constexpr int INACTIVEBORDER = 11;
constexpr int APPWORKSPACE = 12;
constexpr int HIGHLIGHT = 13;
constexpr int HIGHLIGHTTEXT = 14;
constexpr int BTNFACE = 15;
constexpr int FACE_3D = 15;
constexpr int BTNSHADOW = 16;
constexpr int SHADOW_3D = 16;
constexpr int GRAYTEXT = 17;
constexpr int BTNTEXT = 18;
constexpr int INACTIVECAPTIONTEXT = 19;
constexpr int BTNHIGHLIGHT = 20;
constexpr int HIGHLIGHT_3D = 20;
constexpr int DKSHADOW_3D = 21;
constexpr int LIGHT_3D = 22;
constexpr int INFOTEXT = 23;
constexpr int INFOBK = 24;
constexpr int HOTLIGHT = 26;
constexpr int GRADIENTACTIVECAPTION = 27;
constexpr int GRADIENTINACTIVECAPTION = 28;
constexpr int PARENTBKGND = 255;
}  // namespace skin_color
