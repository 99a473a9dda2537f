// CWnd: a C++ object bound to a window, with its message map and the window operations.
#pragma once

#include <windows.h>

#include "afx_gdi.h"
#include "afx_geometry.h"
#include "afx_string.h"
#include "message_map.h"

// A system size (SM_CXICON, SM_CXSMICON, ...) at nDpi; before Windows 10, scaled from the system's.
int AfxGetSystemMetricsForDpi(int nIndex, UINT nDpi);

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd() = default;
  // A window still bound to the object is unbound and destroyed.
  ~CWnd() override;

  // The bound object of hWnd, else a borrowed wrapper that lasts until no
  // message handler is running; null for a null handle.
  static CWnd* FromHandle(HWND hWnd);
  // The bound object of hWnd, or null.
  static CWnd* FromHandlePermanent(HWND hWnd);

  // Binds this object to an existing window: PreSubclassWindow, then the
  // window procedure is swapped; undone when the window is destroyed.
  BOOL SubclassWindow(HWND hWnd);
  BOOL DestroyWindow();
  HWND GetSafeHwnd() const { return m_hWnd; }

  // Called by the modal loop before a message for this window or a child is
  // dispatched; TRUE keeps it from being dispatched.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SetWindowText(LPCTSTR lpszString);
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  DWORD GetStyle() const;
  CWnd* GetDlgItem(int nID) const;
  CWnd* GetParent() const;
  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  CWnd* SetFocus();
  CWnd* SetCapture();
  BOOL IsWindowEnabled() const;
  // The DPI the window is shown at; on systems before Windows 10 the system's.
  UINT GetWindowDpi() const;
  BOOL IsIconic() const;
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

  // For a window whose class has CS_PARENTDC (edit, static, button) this is the
  // parent's context with its origin moved to this window's client corner, as
  // Windows gives it; Wine would clip drawing to the client area.
  CDC* GetDC();
  int ReleaseDC(CDC* pDC);

  HWND m_hWnd = nullptr;

 protected:
  // Hands the message being handled to the window procedure that was replaced.
  LRESULT Default();
  virtual void PreSubclassWindow();

  // A top-level window passes the change on to its bound descendants.
  afx_msg void OnSysColorChange();
  // F1 in a top-level window becomes ID_HELP for the main window, as in MFC.
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);

  DECLARE_MESSAGE_MAP()

 private:
  static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  BOOL ReflectCtlColor(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  void Unbind();

  WNDPROC m_pfnSuper = nullptr;
};
