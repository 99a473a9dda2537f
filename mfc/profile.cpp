// CWinApp's profile functions, kept in the registry under SetRegistryKey's company key.
#include "afx_app.h"

// Keeps integer settings in the current user's registry, below a company key, a profile name and a
// section. Reading and writing both go through GetSectionKey, which hands back an open key that
// the accessor closes after one call. SetRegistryKey must come first: while m_pszRegistryKey is
// null, reads return the caller's default and writes return FALSE.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  m_strRegistryKey = lpszRegistryKey;
  // Points into the member string, so a change to m_strRegistryKey has to set this pointer again.
  m_pszRegistryKey = m_strRegistryKey.c_str();
  m_pszProfileName = m_pszAppName;
}

// HKEY_CURRENT_USER\Software\<company>\<profile>\<section>, created as needed;
// the section "" opens the application key itself. Null when there is no company key.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) {
  if (m_pszRegistryKey == nullptr) return nullptr;
  const REGSAM access = KEY_READ | KEY_WRITE;
  HKEY hSoftware = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, "software", 0, access, &hSoftware) != ERROR_SUCCESS) return nullptr;
  HKEY hKey = hSoftware;
  // Each pass creates or opens one level below the last and then closes its parent, so no more
  // than the newest handle stays open, even on failure.
  for (LPCTSTR lpszSubKey : {m_pszRegistryKey, m_pszProfileName, lpszSection}) {
    HKEY hSubKey = nullptr;
    const LONG status = ::RegCreateKeyExA(hKey, lpszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                          &hSubKey, nullptr);
    ::RegCloseKey(hKey);
    if (status != ERROR_SUCCESS) return nullptr;
    hKey = hSubKey;
  }
  return hKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  HKEY hKey = GetSectionKey(lpszSection);
  if (hKey == nullptr) return static_cast<UINT>(nDefault);
  DWORD type = REG_NONE;
  DWORD value = 0;
  DWORD size = sizeof value;
  const LONG status = ::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  ::RegCloseKey(hKey);
  // A value of another type or size counts as missing and gives the default.
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return static_cast<UINT>(nDefault);
  return value;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  HKEY hKey = GetSectionKey(lpszSection);
  if (hKey == nullptr) return FALSE;
  // Negative numbers survive the round trip as bits: -1 is stored as 0xFFFFFFFF and reads back as
  // that UINT.
  const DWORD value = static_cast<DWORD>(nValue);
  const LONG status =
      ::RegSetValueExA(hKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  ::RegCloseKey(hKey);
  return status == ERROR_SUCCESS;
}
