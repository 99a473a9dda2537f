// The common-control wrappers: CSpinButtonCtrl and CToolTipCtrl.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "afxwin.h"

class CSpinButtonCtrl : public CWnd {};

class CToolTipCtrl : public CWnd {
 public:
  // A tooltip window owned by pParentWnd; WS_POPUP is always added to dwStyle.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  // Without a rectangle and with id 0 the tool is pWnd's window itself, owned by
  // its parent; otherwise the rectangle lpRectTool of pWnd under nIDTool. The tool
  // does not subclass the window: feed it mouse messages with RelayEvent.
  BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACKA, LPCRECT lpRectTool = nullptr,
               UINT_PTR nIDTool = 0);
  void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void Activate(BOOL bActivate);
  void RelayEvent(LPMSG lpMsg);

 protected:
  // TTM_WINDOWFROMPOINT: the window under the point, or the disabled child of it there.
  afx_msg LRESULT OnWindowFromPoint(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  void FillInToolInfo(TOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};
