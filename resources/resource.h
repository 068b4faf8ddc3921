#pragma once
// Resource ids shared by the resource script and the code.

// Main window (dialog 102) and what it loads.
#define IDD_QUILLON_DIALOG 102
#define IDS_ABOUTBOX 101
#define IDR_MAINFRAME 128
#define IDB_BANNER 154
#define IDR_MAINMENU 160

// System-menu command of the About item.
#define IDM_ABOUTBOX 0x0010

// Controls of the main window.
#define IDC_CATEGORY 1000
#define IDC_INPUT_VALUE 1001
#define IDC_INPUT_UNIT 1002
#define IDC_OUTPUT_VALUE 1003
#define IDC_OUTPUT_UNIT 1004
#define IDC_DEFINITION 1007
#define IDC_INPUT_SECOND_UNIT 1008
#define IDC_INPUT_PREFIX 1009
#define IDC_OUTPUT_PREFIX 1010
#define IDC_INPUT_AMOUNT 1013
#define IDC_OUTPUT_AMOUNT 1014
#define IDC_OUTPUT_SECOND_UNIT 1015
#define IDC_INPUT_SECOND_PREFIX 1016
#define IDC_OUTPUT_SECOND_PREFIX 1017
#define IDC_OUTPUT_FIRST_PREFIX 1018
#define IDC_OUTPUT_FIRST_UNIT 1019
#define IDC_INPUT_FIRST_PREFIX 1020
#define IDC_INPUT_FIRST_UNIT 1021
#define IDC_DEFINITION_LABEL 1072
#define IDC_CATEGORY_INFO 1075
#define IDC_STATUS 1098

// Menu commands (menu 160).
#define ID_MAIN_EXIT 32772
#define ID_MAIN_SHOW_ALL_RESULTS 32774
#define ID_MAIN_SEARCH_ITEM 32775
#define ID_HELP_ABOUT 32776
#define ID_MAIN_ADD_SIMPLE 32777
#define ID_MAIN_ADD_COMPOUND 32778
#define ID_MAIN_LOAD 32779
#define ID_MAIN_SAVE_AS 32780
#define ID_MAIN_CREATE_NEW 32781
#define ID_HELP_CONTEXT 32783
#define ID_HELP_CONTENTS 32784
#define ID_HELP_INTRODUCTION 32785
#define ID_HELP_WHATS_NEW 32786
#define ID_HELP_HOMEPAGE 32787

// About box (dialog 100) and its banner.
#define IDD_ABOUTBOX 100
#define IDB_ABOUT_BANNER 164
#define IDC_ABOUT_BANNER 1100
#define IDC_ABOUT_VERSION 1101
#define IDC_ABOUT_CREDITS 1102
#define IDC_ABOUT_SOURCES 1103

// Skin control bitmaps, four per kind (hot, normal, pressed, disabled):
// push button left edges, right edges and middles, two spare edge kinds, and
// the arrow button that every scroll, drop-down and spin arrow is drawn from.
#define IDB_SKIN_BUTTON_LEFT_HOT 169
#define IDB_SKIN_BUTTON_LEFT 170
#define IDB_SKIN_BUTTON_LEFT_DISABLED 172
#define IDB_SKIN_BUTTON_RIGHT_HOT 173
#define IDB_SKIN_BUTTON_RIGHT 174
#define IDB_SKIN_BUTTON_RIGHT_DISABLED 175
#define IDB_SKIN_BUTTON_MIDDLE_HOT 176
#define IDB_SKIN_BUTTON_MIDDLE 177
#define IDB_SKIN_BUTTON_MIDDLE_DISABLED 178
#define IDB_SKIN_EDGE3_HOT 179
#define IDB_SKIN_EDGE3 180
#define IDB_SKIN_EDGE3_DISABLED 181
#define IDB_SKIN_EDGE4_HOT 182
#define IDB_SKIN_EDGE4 183
#define IDB_SKIN_EDGE4_DISABLED 184
#define IDB_SKIN_ARROW_HOT 185
#define IDB_SKIN_ARROW 186
#define IDB_SKIN_ARROW_DISABLED 187
