// CDialog::DoModal: the one modal loop, with PreTranslateMessage from the
// message's window up through its parents.
#include "afx_app.h"
#include "afx_dialog.h"
#include "temp_map.h"

namespace {

// The window the message is for first, then each parent up to hWndStop; the first TRUE wins.
BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

}  // namespace

INT_PTR CDialog::DoModal() {
  CWnd* pOwner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
  HWND hOwner = nullptr;
  if (pOwner != nullptr && pOwner != this && pOwner->m_hWnd != nullptr)
    hOwner = ::GetAncestor(pOwner->m_hWnd, GA_ROOT);
  const bool bEnableOwner = hOwner != nullptr && ::IsWindowEnabled(hOwner);
  if (bEnableOwner) ::EnableWindow(hOwner, FALSE);

  // Templates may hold up-down controls; tooltips are registered by the same call.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);

  m_nModalResult = -1;
  m_bContinueModal = true;
  HWND hWnd = ::CreateDialogParamA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), hOwner,
                                   DialogProc, reinterpret_cast<LPARAM>(this));
  if (hWnd != nullptr && hWnd == m_hWnd) {
    if (!(GetStyle() & WS_VISIBLE)) ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    RunModalLoop();
  } else if (hWnd != nullptr) {
    ::DestroyWindow(hWnd);
  }
  m_bContinueModal = false;

  if (bEnableOwner) ::EnableWindow(hOwner, TRUE);
  if (m_hWnd != nullptr) {
    const bool bWasActive = ::GetActiveWindow() == m_hWnd;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (hOwner != nullptr && bWasActive) ::SetActiveWindow(hOwner);
    DestroyWindow();
  }
  return m_nModalResult;
}

void CDialog::RunModalLoop() {
  MSG msg;
  while (m_bContinueModal && m_hWnd != nullptr) {
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && AfxHandlerDepth() == 0) AfxDeleteTempMaps();
    const BOOL bGot = ::GetMessageA(&msg, nullptr, 0, 0);
    if (bGot == -1) break;
    if (bGot == 0) {
      // WM_QUIT ends the dialog and is left for the loop outside.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      m_nModalResult = -1;
      break;
    }
    if (!WalkPreTranslateTree(m_hWnd, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
}
