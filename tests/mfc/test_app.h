// The layer tests' application object: records help requests instead of opening help.
#pragma once

#include <afxwin.h>

#include <vector>

class TestApp : public CWinApp {
 public:
  void WinHelp(DWORD_PTR dwData, UINT nCmd) override;

  std::vector<UINT> m_helpCommands;

 protected:
  DECLARE_MESSAGE_MAP()
};

extern TestApp theApp;
