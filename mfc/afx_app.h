// CWinApp: the one application object, its names, its registry profile and help.
#pragma once

#include <windows.h>

#include <string>

#include "message_map.h"

class CWnd;

#define ID_HELP 0xE146
#define AFX_IDS_APP_TITLE 0xE000

class CWinApp : public CCmdTarget {
 public:
  // A null name: the AFX_IDS_APP_TITLE string resource, else the executable's
  // file name without extension.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // Run by the entry point; FALSE ends the process without a message pump.
  virtual BOOL InitInstance();
  virtual int ExitInstance();

  // The profile moves to HKEY_CURRENT_USER\Software\<lpszRegistryKey>\<application name>.
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  // The section "" is the application key itself. Keys are created on every
  // access, reads included. The default when the value is missing or no REG_DWORD.
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);

  HICON LoadIcon(UINT nIDResource) const;

  // The ID_HELP command handler: opens the help file's contents.
  afx_msg void OnHelp();
  virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

  CWnd* m_pMainWnd = nullptr;
  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszHelpFilePath = nullptr;  // the executable's path with ".HLP"
  LPCTSTR m_pszRegistryKey = nullptr;
  LPCTSTR m_pszProfileName = nullptr;

 private:
  HKEY GetSectionKey(LPCTSTR lpszSection);

  std::string m_strAppName;
  std::string m_strHelpFilePath;
  std::string m_strRegistryKey;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
