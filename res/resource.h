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

// The pictures drawn for larger display scales: 125, 150, 200 and 250 %
#define IDB_BANNER_125 141
#define IDB_BANNER_150 142
#define IDB_BANNER_200 143
#define IDB_BANNER_250 144
#define IDB_BIPLANE_125 151
#define IDB_BIPLANE_150 152
#define IDB_BIPLANE_200 153
#define IDB_BIPLANE_250 154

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

// Help window
#define IDD_HELP 102
#define IDC_HELP_TEXT 1200
