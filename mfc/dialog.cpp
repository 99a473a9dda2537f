// CDialog: binding at WM_INITDIALOG, centring, the IDOK and IDCANCEL commands and data exchange.
#include <cstring>

#include "afx_app.h"
#include "afx_dialog.h"

namespace {

template <class T>
T ReadAt(const BYTE* p, size_t offset) {
  T value;
  std::memcpy(&value, p + offset, sizeof value);
  return value;
}

// True when the template puts the dialog at 0,0 and asks the system for no
// placement of its own (DS_CENTER, DS_CENTERMOUSE, DS_ABSALIGN).
bool TemplateLeavesPlacement(UINT nIDTemplate) {
  HINSTANCE hInstance = AfxGetInstanceHandle();
  HRSRC hResource = ::FindResourceA(hInstance, MAKEINTRESOURCEA(nIDTemplate), RT_DIALOG);
  if (hResource == nullptr) return false;
  const BYTE* p = static_cast<const BYTE*>(::LockResource(::LoadResource(hInstance, hResource)));
  if (p == nullptr) return false;
  // DLGTEMPLATEEX starts with version 1 and signature 0xFFFF; DLGTEMPLATE with its style.
  const bool extended = ReadAt<WORD>(p, 0) == 1 && ReadAt<WORD>(p, 2) == 0xFFFF;
  const DWORD style = ReadAt<DWORD>(p, extended ? 12 : 0);
  const short x = ReadAt<short>(p, extended ? 18 : 10);
  const short y = ReadAt<short>(p, extended ? 20 : 12);
  return x == 0 && y == 0 && !(style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN));
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  CDialog* pDialog = reinterpret_cast<CDialog*>(lParam);
  try {
    // From here on every message reaches the object's map first; the system's
    // dialog procedure stays underneath as the default processing.
    if (!pDialog->SubclassWindow(hWnd)) return FALSE;
    return pDialog->HandleInitDialog();
  } catch (...) {
    return FALSE;
  }
}

BOOL CDialog::HandleInitDialog() {
  RECT rectBefore;
  ::GetWindowRect(m_hWnd, &rectBefore);
  const BOOL bSetFocus = OnInitDialog();
  CenterIfPlacedAtOrigin(rectBefore);
  return bSetFocus;
}

// Windows leaves a template at 0,0 where it is (near the owner's corner); MFC centres
// such a dialog over its owner, or in the work area, once OnInitDialog has not moved it.
void CDialog::CenterIfPlacedAtOrigin(const RECT& rectBefore) {
  RECT rect;
  ::GetWindowRect(m_hWnd, &rect);
  if ((GetStyle() & (WS_VISIBLE | WS_CHILD)) || rect.left != rectBefore.left || rect.top != rectBefore.top ||
      !TemplateLeavesPlacement(m_nIDTemplate))
    return;
  HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoA(::MonitorFromWindow(hOwner != nullptr ? hOwner : m_hWnd, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
  const RECT area = monitor.rcWork;
  RECT center = area;
  if (hOwner != nullptr && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner)) ::GetWindowRect(hOwner, &center);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  int x = (center.left + center.right) / 2 - width / 2;
  int y = (center.top + center.bottom) / 2 - height / 2;
  if (x + width > area.right) x = area.right - width;
  if (x < area.left) x = area.left;
  if (y + height > area.bottom) y = area.bottom - height;
  if (y < area.top) y = area.top;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  const bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                     (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
  return input && ::IsDialogMessageA(m_hWnd, pMsg);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bContinueModal = false;
  // Wakes the loop's GetMessage when the end came from a sent message.
  if (m_hWnd != nullptr) ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd != nullptr) return;
  HWND hControl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
  if (hControl != nullptr) rControl.SubclassWindow(hControl);
}
