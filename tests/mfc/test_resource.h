// Resource ids of the test dialog.
#pragma once

#define IDD_TEST 200
#define IDB_TEST_PICTURE 300

#define IDC_TEST_EDIT1 1000
#define IDC_TEST_EDIT2 1001
#define IDC_TEST_READONLY 1002
#define IDC_TEST_BUTTON 1010
#define IDC_TEST_PICTURE 1011
#define IDC_TEST_LABEL 1012
#define IDC_TEST_NO_PICTURE 1013
