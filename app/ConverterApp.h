// The application object: runs the converter dialog as the main window.
#pragma once

#include "afxwin.h"

class ConverterApp : public CWinApp {
 public:
  ConverterApp();

  BOOL InitInstance() override;
  // F1: the help window inside the program; there is no help file.
  void WinHelp(DWORD_PTR dwData, UINT nCmd) override;

  DECLARE_MESSAGE_MAP()
};

extern ConverterApp theApp;
