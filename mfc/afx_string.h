// CString: MFC's byte string, held by value.
#pragma once

#include <windows.h>

#include <string>

class CString {
 public:
  CString() = default;
  CString(LPCTSTR psz) : m_str(psz ? psz : "") {}

  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty(); }
  operator LPCTSTR() const { return m_str.c_str(); }

  // printf-style, replacing the whole text.
  void Format(LPCTSTR pszFormat, ...) __attribute__((format(gnu_printf, 2, 3)));

 private:
  std::string m_str;
};
