// The help window that F1 opens: what the program reads and shows, its keys and its setting.
#pragma once

#include "afxwin.h"

#include "resource.h"

class HelpDialog : public CDialog {
 public:
  explicit HelpDialog(CWnd* pParent = nullptr);

  // Runs the help window modally, unless one is open already.
  static void ShowHelp();
  // The help's text, lines ending in CR LF.
  static CString HelpText();

 protected:
  BOOL OnInitDialog() override;

  DECLARE_MESSAGE_MAP()

 private:
  static bool s_bOpen;
};
