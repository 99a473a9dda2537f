// The link tests' dialog, message pump and pixel probe.
#include "link_test_dialog.h"

#include <vector>

namespace {

constexpr UINT WM_TEST_SHOWN = WM_APP + 100;

}  // namespace

BEGIN_MESSAGE_MAP(LinkTestDialog, CDialog)
  ON_MESSAGE(WM_TEST_SHOWN, OnShown)
END_MESSAGE_MAP()

BOOL LinkTestDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ::PostMessageA(m_hWnd, WM_TEST_SHOWN, 0, 0);
  return TRUE;
}

void LinkTestDialog::DoDataExchange(CDataExchange* pDX) {
  if (m_onExchange) m_onExchange(pDX);
}

LRESULT LinkTestDialog::OnShown(WPARAM, LPARAM) {
  if (m_onShown) m_onShown();
  EndDialog(IDOK);
  return 0;
}

void PumpMessages(HWND hDialog) {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    bool bClaimed = false;
    for (HWND hWnd = msg.hwnd; hWnd != nullptr && !bClaimed; hWnd = ::GetParent(hWnd)) {
      CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
      bClaimed = pWnd != nullptr && pWnd->PreTranslateMessage(&msg);
      if (hWnd == hDialog) break;
    }
    if (bClaimed) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

void RepaintNow(HWND hWnd) {
  PumpMessages(hWnd);
  ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void ClickAt(HWND hWnd, POINT point) {
  const LPARAM lParam = MAKELPARAM(point.x, point.y);
  ::PostMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
  ::PostMessageA(hWnd, WM_LBUTTONUP, 0, lParam);
  PumpMessages(::GetAncestor(hWnd, GA_ROOT));
}

void KeyDown(HWND hWnd, WPARAM vk, bool bRepeat) {
  // Bit 30: the key was already down, as in auto-repeat.
  const LPARAM lParam = bRepeat ? 0x40000001 : 0x00000001;
  ::PostMessageA(hWnd, WM_KEYDOWN, vk, lParam);
  PumpMessages(::GetAncestor(hWnd, GA_ROOT));
}

std::vector<COLORREF> TopRowPixels(HWND hWnd) {
  HWND hParent = ::GetParent(hWnd);
  RECT rect;
  ::GetClientRect(hWnd, &rect);
  ::MapWindowPoints(hWnd, hParent, reinterpret_cast<POINT*>(&rect), 2);
  std::vector<COLORREF> pixels;
  HDC hDC = ::GetDC(hParent);
  for (int x = rect.left; x < rect.right; ++x) pixels.push_back(::GetPixel(hDC, x, rect.top));
  ::ReleaseDC(hParent, hDC);
  return pixels;
}
