// A dialog that runs a test body inside its modal loop, and pixel probes.
#include "test_support.h"

#include <cstdio>

// Runs a test body inside a real modal dialog and reads pixels back as text. OnInitDialog posts a
// message to itself, so OnShown calls the body only once the modal loop is dispatching, and then
// ends the dialog.
BEGIN_MESSAGE_MAP(HookDialog, CDialog)
  ON_MESSAGE(WM_TEST_SHOWN, OnShown)
  ON_MESSAGE(WM_TEST_END, OnEnd)
END_MESSAGE_MAP()

BOOL HookDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ::PostMessageA(m_hWnd, WM_TEST_SHOWN, 0, 0);
  return TRUE;
}

void HookDialog::DoDataExchange(CDataExchange* pDX) {
  if (m_onExchange) m_onExchange(pDX);
}

LRESULT HookDialog::OnShown(WPARAM, LPARAM) {
  if (m_onShown) m_onShown(*this);
  // Read after the body has run, so the body itself can set m_bKeepOpen.
  if (!m_bKeepOpen) EndDialog(IDOK);
  return 0;
}

LRESULT HookDialog::OnEnd(WPARAM wParam, LPARAM) {
  EndDialog(static_cast<int>(wParam));
  return 0;
}

void RepaintNow(HWND hWnd) {
  MSG msg;
  // The null window takes in messages for every window of this thread, not just hWnd.
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

COLORREF PixelAt(HWND hWnd, POINT pt) {
  HDC hDC = ::GetDC(hWnd);
  const COLORREF color = ::GetPixel(hDC, pt.x, pt.y);
  ::ReleaseDC(hWnd, hDC);
  return color;
}

POINT MapPoint(HWND hFrom, HWND hTo, POINT pt) {
  ::MapWindowPoints(hFrom, hTo, &pt, 1);
  return pt;
}

std::string ColorText(COLORREF color) {
  // Comes first because CLR_INVALID would otherwise print as RGB(255,255,255), the same as white.
  if (color == CLR_INVALID) return "CLR_INVALID";
  char text[32];
  std::snprintf(text, sizeof text, "RGB(%d,%d,%d)", GetRValue(color), GetGValue(color), GetBValue(color));
  return text;
}
