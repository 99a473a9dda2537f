// CWinApp: the one application object, its names and help.
#include "afx_app.h"
#include "afx_wnd.h"

namespace {

// Holds the pointer to the current application object, which the Afx functions read to find the
// main window, the name and the help file. The CWinApp constructor sets it and works out the
// names, so the object must exist before the rest asks for them. Without one, the pointer getters
// return null and the name is empty.
CWinApp* g_pApp = nullptr;

}  // namespace

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr; }

LPCTSTR AfxGetAppName() { return g_pApp != nullptr ? g_pApp->m_pszAppName : ""; }

HINSTANCE AfxGetInstanceHandle() { return ::GetModuleHandleA(nullptr); }

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  g_pApp = this;
  char path[MAX_PATH] = "";
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string modulePath = path;
  // Without a separator find_last_of gives npos, and adding 1 wraps to 0, the start of the path.
  const size_t nameStart = modulePath.find_last_of("\\/") + 1;
  size_t extension = modulePath.find_last_of('.');
  // A dot in a folder name is no extension: in C:\a.b\prog the dot is at 4 and the name starts at
  // 7.
  if (extension == std::string::npos || extension < nameStart) extension = modulePath.size();

  m_strHelpFilePath = modulePath.substr(0, extension) + ".HLP";
  m_pszHelpFilePath = m_strHelpFilePath.c_str();

  char title[256] = "";
  // The caller's name comes first, then the title resource, then the module's file name without
  // its extension.
  if (lpszAppName != nullptr)
    m_strAppName = lpszAppName;
  else if (::LoadStringA(AfxGetInstanceHandle(), AFX_IDS_APP_TITLE, title, sizeof title) > 0)
    m_strAppName = title;
  else
    m_strAppName = modulePath.substr(nameStart, extension - nameStart);
  m_pszAppName = m_strAppName.c_str();
}

CWinApp::~CWinApp() {
  // A later application object may have taken the place; its registration is left alone.
  if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

HICON CWinApp::LoadIcon(UINT nIDResource) const {
  return ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nIDResource));
}

void CWinApp::OnHelp() { WinHelp(0, HELP_CONTENTS); }

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  ::WinHelpA(m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr, m_pszHelpFilePath, nCmd, dwData);
}
