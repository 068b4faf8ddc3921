#pragma once
// Resource ids of the skinned-field tests' dialog (clear of the program's
// ids and of the other skin tests').

#define IDD_FIELD_TEST 2600
#define IDC_FIELD_EDIT 2610
#define IDC_FIELD_READONLY 2611
#define IDC_FIELD_PLAIN 2612
#define IDC_FIELD_MULTILINE 2613
#define IDC_FIELD_LABEL 2614
#define IDC_FIELD_ETCHED 2615
#define IDC_FIELD_GRAYRECT 2616
#define IDC_FIELD_BLACKFRAME 2617
#define IDC_FIELD_SUNKEN 2618
#define IDC_FIELD_COMBO 2620
#define IDC_FIELD_LISTCOMBO 2621
#define IDC_FIELD_DISABLED_COMBO 2622
#define IDC_FIELD_OWNERDRAWN 2623
#define IDC_FIELD_SIMPLE 2624
