// Display scale: a window's DPI and system sizes for a DPI. The functions that give them
// came with Windows 10; they are looked up at run time so that the program still starts
// on Windows 7 and 8, where the system's DPI is the only one.
#include "afx_wnd.h"

namespace {

template <class Function>
Function User32Function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), name)));
}

UINT SystemDpi() {
  HDC hDC = ::GetDC(nullptr);
  const int nDpi = ::GetDeviceCaps(hDC, LOGPIXELSY);
  ::ReleaseDC(nullptr, hDC);
  return nDpi > 0 ? static_cast<UINT>(nDpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT CWnd::GetWindowDpi() const {
  static const auto pfnGetDpiForWindow = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  const UINT nDpi = pfnGetDpiForWindow != nullptr ? pfnGetDpiForWindow(m_hWnd) : 0;
  return nDpi != 0 ? nDpi : SystemDpi();
}

int AfxGetSystemMetricsForDpi(int nIndex, UINT nDpi) {
  static const auto pfnGetSystemMetricsForDpi =
      User32Function<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
  if (pfnGetSystemMetricsForDpi != nullptr) return pfnGetSystemMetricsForDpi(nIndex, nDpi);
  return ::MulDiv(::GetSystemMetrics(nIndex), static_cast<int>(nDpi), static_cast<int>(SystemDpi()));
}
