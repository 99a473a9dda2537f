// XSysLink: a static text or picture that works as a hyperlink to an address.
#pragma once

#include "afxcmn.h"
#include "afxwin.h"

class XSysLink : public CStatic {
  DECLARE_DYNAMIC(XSysLink)

 public:
  XSysLink();
  ~XSysLink() override;

  // The address handed to the shell and shown in the tip; the link is unfollowed again.
  void SetAddress(CString strAddress);

  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The shell's open call. Tests put a stand-in here: a web address really
  // starts a browser.
  using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile,
                                                  LPCSTR lpParameters, LPCSTR lpDirectory, INT nShowCmd);
  static ShellExecuteFunction s_pfnShellExecute;

 protected:
  void PreSubclassWindow() override;

  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  BOOL ApplyUnderlineFont();
  void FitToText();
  void ToggleFocusFrame();
  void FollowLink();

  BOOL m_bFitToText;
  BOOL m_bFollowed;
  CFont m_UnderlineFont;
  CString m_strAddress;
  HCURSOR m_hHandCursor;
  COLORREF m_crNormal;
  COLORREF m_crFollowed;
  CToolTipCtrl m_AddressTip;
};
