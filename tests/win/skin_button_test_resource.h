#pragma once
// Resource ids of the button skin tests' dialog (clear of the program's ids
// and of the other skin tests').

#define IDD_BUTTON_TEST 1200
#define IDC_BUTTON_PUSH 1210
#define IDC_BUTTON_OWNER 1211
#define IDC_BUTTON_CHECK 1212
#define IDC_BUTTON_THREE_STATE 1213
#define IDC_BUTTON_DISABLED_CHECK 1214
#define IDC_BUTTON_LEFT_TEXT 1215
#define IDC_BUTTON_NO_CAPTION 1216
#define IDC_BUTTON_RADIO 1217
#define IDC_BUTTON_GROUP 1218
#define IDC_BUTTON_EMPTY_GROUP 1219
#define IDC_BUTTON_INSIDE_GROUP 1220
#define IDC_BUTTON_PUSH_BOX 1221
#define IDC_BUTTON_RADIO_SECOND 1222
