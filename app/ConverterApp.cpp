// The application object: settings under HKCU\Software\halvern, one modal dialog, then exit.
#include "ConverterApp.h"

#include "ConverterDialog.h"
#include "HelpDialog.h"

BEGIN_MESSAGE_MAP(ConverterApp, CWinApp)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

ConverterApp::ConverterApp() : CWinApp(nullptr) {}

ConverterApp theApp;

BOOL ConverterApp::InitInstance() {
  SetRegistryKey("halvern");

  ConverterDialog dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();

  // The dialog is gone; FALSE ends the process without a message pump.
  return FALSE;
}

void ConverterApp::WinHelp(DWORD_PTR, UINT) { HelpDialog::ShowHelp(); }
