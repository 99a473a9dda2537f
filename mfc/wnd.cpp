// CWnd's window operations and its borrowed wrappers.
#include <vector>

#include "afx_app.h"
#include "afx_wnd.h"
#include "temp_map.h"

// Implements the window operations as thin calls on m_hWnd, and turns raw handles into CWnd
// pointers. FromHandle prefers the object bound to a handle and otherwise lends a wrapper from a
// map kept for each thread, which AfxDeleteTempMaps empties. GetDC and ReleaseDC belong together:
// for some child windows the first borrows the parent's context and records the loan, and the
// second looks it up to undo it.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

using TempWndMap = TempMap<CWnd, HWND, &CWnd::m_hWnd>;

TempWndMap& TempWindows() {
  static thread_local TempWndMap map;
  return map;
}

// A parent's context that GetDC lent to a CS_PARENTDC child, and its saved state.
struct DCLoan {
  HDC hDC;
  HWND hParent;
  int nSavedDC;
};

std::vector<DCLoan>& DCLoans() {
  static thread_local std::vector<DCLoan> loans;
  return loans;
}

}  // namespace

void AfxDeleteTempMaps() {
  // Pointers that FromHandle took from this map are dead from here on, so they must not be kept
  // beyond the handling of a message.
  TempWindows().Clear();
  AfxDeleteTempDCMap();
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  CWnd* pWnd = FromHandlePermanent(hWnd);
  // The same handle gives the same wrapper until the map is cleared.
  return pWnd != nullptr ? pWnd : TempWindows().Get(hWnd);
}

// Without a window the result is FALSE and the system is not called.
BOOL CWnd::DestroyWindow() { return m_hWnd != nullptr && ::DestroyWindow(m_hWnd); }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
  // The extra byte holds the terminator, so an empty text still gets a valid buffer of one byte.
  std::vector<char> buffer(static_cast<size_t>(::GetWindowTextLengthA(m_hWnd)) + 1);
  ::GetWindowTextA(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
  rString = buffer.data();
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  // The message returns the icon that was set before, or null.
  return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                                             reinterpret_cast<LPARAM>(hIcon)));
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  // Without a caption the box carries the application's name.
  return ::MessageBoxA(m_hWnd, lpszText, lpszCaption != nullptr ? lpszCaption : AfxGetAppName(), nType);
}

CDC* CWnd::GetDC() {
  HWND hParent = ::GetParent(m_hWnd);
  // Three things together select the loan: the class style CS_PARENTDC, the WS_CHILD style and an
  // existing parent. Other windows take their own context.
  const bool parentDC = (::GetClassLongPtrA(m_hWnd, GCL_STYLE) & CS_PARENTDC) &&
                        (GetStyle() & WS_CHILD) && hParent != nullptr;
  if (!parentDC) return CDC::FromHandle(::GetDC(m_hWnd));
  HDC hDC = ::GetDC(hParent);
  if (hDC == nullptr) return nullptr;
  // The child's corner in parent coordinates becomes the viewport origin. For a child at (30, 20),
  // drawing at (0, 0) lands on (30, 20) of the parent.
  POINT origin = {0, 0};
  ::MapWindowPoints(m_hWnd, hParent, &origin, 1);
  // Saved before the origin moves, so that RestoreDC takes back the shift and whatever the caller
  // selected.
  const int nSavedDC = ::SaveDC(hDC);
  ::SetViewportOrgEx(hDC, origin.x, origin.y, nullptr);
  // ReleaseDC is given no more than the context, so the parent and the saved state are remembered
  // here.
  DCLoans().push_back({hDC, hParent, nSavedDC});
  return CDC::FromHandle(hDC);
}

int CWnd::ReleaseDC(CDC* pDC) {
  if (pDC == nullptr || pDC->m_hDC == nullptr) return 0;
  HDC hDC = pDC->m_hDC;
  std::vector<DCLoan>& loans = DCLoans();
  // Searched from the newest loan, so that if one context was lent twice, the saved states are
  // undone in reverse order.
  for (auto loan = loans.rbegin(); loan != loans.rend(); ++loan) {
    if (loan->hDC != hDC) continue;
    // Copied because erasing the entry ends the life of what the iterator refers to.
    const DCLoan found = *loan;
    // The base of a reverse iterator lies one element further on; stepping once first makes it
    // point at the loan itself.
    loans.erase(std::next(loan).base());
    ::RestoreDC(hDC, found.nSavedDC);
    // The context came from the parent, so it goes back under the parent's handle.
    return ::ReleaseDC(found.hParent, hDC);
  }
  return ::ReleaseDC(m_hWnd, hDC);
}
