// CDialog with its modal run, and the data exchange that binds controls to members.
#pragma once

#include <windows.h>

#include "afx_wnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
  CWnd* m_pDlgWnd;
};

// Binds rControl to the dialog's control nIDC, unless it is bound already.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // Creates the dialog from its template and runs it until EndDialog. The owner,
  // the given parent or else the application's main window, is disabled meanwhile.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // Runs the data exchange into the controls; TRUE lets the system set the focus.
  virtual BOOL OnInitDialog();
  // Keyboard and mouse messages of the dialog and its controls go to IsDialogMessage.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  // Called for IDOK: data exchange in save mode, then EndDialog(IDOK).
  virtual void OnOK();
  // Called for IDCANCEL: EndDialog(IDCANCEL).
  virtual void OnCancel();

  DECLARE_MESSAGE_MAP()

 private:
  static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  BOOL HandleInitDialog();
  void CenterIfPlacedAtOrigin(const RECT& rectBefore);
  void RunModalLoop();

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
  INT_PTR m_nModalResult = -1;
  bool m_bContinueModal = false;
};
