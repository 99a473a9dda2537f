// Resource ids of the converter program, one block per dialog.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Shared resources
#define IDI_MAINFRAME 128
#define IDB_BANNER 129
#define IDC_HAND_CURSOR 130
#define IDB_BIPLANE 131

// Converter dialog
#define IDD_CONVERTER 101
#define IDC_INPUT 1000
#define IDC_DMS 1001
#define IDC_DM 1002
#define IDC_DEG 1003
#define IDC_SIF48 1004
#define IDC_ABOUT 1006
#define IDC_ANGL48 1007
#define IDC_DIGITS 1008
#define IDC_DIGITS_SPIN 1009
#define IDC_CONVERT 1010
#define IDC_PICTURE 1011

// About dialog
#define IDD_ABOUT 100
#define IDC_BANNER_LINK 1006
#define IDC_VERSION_LINK 1007
