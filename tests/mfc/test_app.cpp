// The layer tests' application object, with the program's ID_HELP command entry.
#include "test_app.h"

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

void TestApp::WinHelp(DWORD_PTR, UINT nCmd) { m_helpCommands.push_back(nCmd); }

TestApp theApp;
