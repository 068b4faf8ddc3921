#pragma once
// Resource ids of the skin tests' own dialogs (clear of the program's ids).

#define IDD_SKIN_TEST 900
#define IDD_SKIN_EMPTY_POPUP 901
#define IDC_SKIN_EDIT 910
#define IDC_SKIN_MULTILINE 911
#define IDC_SKIN_COMBO 912
#define IDC_SKIN_LIST 913
#define IDC_SKIN_LABEL 914
#define IDC_SKIN_PUSH 915
#define IDC_SKIN_CHECK 916
#define IDC_SKIN_RADIO 917
#define IDC_SKIN_GROUP 918
#define IDC_SKIN_PLAIN_EDIT 919
// A control of this id gets a recording skin object from the tests' filter.
#define IDC_SKIN_RECORDED 950
