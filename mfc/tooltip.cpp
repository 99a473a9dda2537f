// CToolTipCtrl: creation, tools by window or by rectangle, and the mouse relay.
#include "afxcmn.h"

// Wraps the system tooltip control as a CWnd. Create makes the window and binds it to the object,
// after which the other methods turn their arguments into tooltip messages for it. AddTool and
// UpdateTipText describe a tool through the same FillInToolInfo, so the same window and id lead to
// the same tool. The message map also answers the control's question which window lies under the
// mouse, so that disabled controls can show tips.
BEGIN_MESSAGE_MAP(CToolTipCtrl, CWnd)
  ON_MESSAGE(TTM_WINDOWFROMPOINT, OnWindowFromPoint)
END_MESSAGE_MAP()

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  HWND hWnd = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT,
                                pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nullptr,
                                AfxGetInstanceHandle(), nullptr);
  if (hWnd == nullptr) return FALSE;
  // A window that could not be bound has no object to own it, so it is destroyed before FALSE is
  // returned.
  if (SubclassWindow(hWnd)) return TRUE;
  ::DestroyWindow(hWnd);
  return FALSE;
}

void CToolTipCtrl::FillInToolInfo(TOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
  ti = {};
  // Windows' version-5 common controls, in use without a manifest, refuse the newest size.
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  // Id 0 makes the whole window the tool, identified by its handle and reported under its parent.
  // Another id names an area inside pWnd itself, which then owns the tool.
  if (nIDTool == 0) {
    ti.hwnd = ::GetParent(pWnd->m_hWnd);
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
  } else {
    ti.hwnd = pWnd->m_hWnd;
    ti.uId = nIDTool;
  }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  if (pWnd == nullptr) return FALSE;
  TOOLINFOA ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // The rectangle matters for tools with an id of their own; with TTF_IDISHWND the control ignores
  // it.
  if (lpRectTool != nullptr) ti.rect = *lpRectTool;
  ti.lpszText = const_cast<LPSTR>(lpszText);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  if (pWnd == nullptr) return;
  TOOLINFOA ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ti.lpszText = const_cast<LPSTR>(lpszText);
  SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate)); }

void CToolTipCtrl::RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }

LRESULT CToolTipCtrl::OnWindowFromPoint(WPARAM, LPARAM lParam) {
  const POINT pt = *reinterpret_cast<const POINT*>(lParam);
  HWND hWnd = ::WindowFromPoint(pt);
  if (hWnd == nullptr) return 0;
  // WindowFromPoint passes over disabled children; their tips should show all the same.
  for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    // An id of -1, as plain labels have, becomes 0xFFFF as a WORD. Such children and hidden ones
    // are skipped, so they cannot hide a control lying beneath them.
    if (static_cast<WORD>(::GetDlgCtrlID(hChild)) == 0xFFFF || !::IsWindowVisible(hChild)) continue;
    RECT rect;
    ::GetWindowRect(hChild, &rect);
    if (!::PtInRect(&rect, pt)) continue;
    // The first child that contains the point ends the search. If it is enabled, the answer of
    // WindowFromPoint stands.
    if (!::IsWindowEnabled(hChild)) hWnd = hChild;
    break;
  }
  return reinterpret_cast<LRESULT>(hWnd);
}
