#pragma once
// A small dialog for the framework's own tests.

#define IDD_EXCHANGE_TEST 9000
#define IDC_TEST_FIRST 9001
#define IDC_TEST_SECOND 9002
#define IDC_TEST_TEXT 9003
#define IDC_TEST_COMBO 9004
#define IDC_TEST_LIST 9005
