// The application object: runs the converter dialog as the main window.
#pragma once

#include "afxwin.h"

class ConverterApp : public CWinApp {
 public:
  ConverterApp();

  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};

extern ConverterApp theApp;
