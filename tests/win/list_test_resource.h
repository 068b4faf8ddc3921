#pragma once
// Resource ids of the list and scroll-bar skin tests' dialog.

#define IDD_LIST_TEST 1300
#define IDC_LIST_BORDERED 1310
#define IDC_LIST_NOSCROLL 1311
#define IDC_LIST_CLIENTEDGE 1312
#define IDC_LIST_SELECTOR 1313
#define IDC_LIST_GRIP 1314
#define IDC_LIST_HSCROLL 1315
#define IDC_LIST_VSCROLL 1316
