// Reading and driving another program's windows from outside.
#define NOMINMAX
#include "remote_window.h"

#include <algorithm>

namespace remote {

void Fail(const std::string& message) { throw Failure(message); }

std::string WindowText(HWND hWnd) {
  char text[512] = "";
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(hWnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                           kAnswerMs, &length))
    Fail("the program does not answer WM_GETTEXT");
  return std::string(text, length);
}

LRESULT HitTest(HWND hWnd, LONG x, LONG y) {
  DWORD_PTR hit = 0;
  if (!SendMessageTimeoutA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, kAnswerMs, &hit))
    Fail("the program does not answer WM_NCHITTEST");
  return static_cast<LRESULT>(hit);
}

// The close box is wherever the window answers HTCLOSE: a row of the caption that has
// it, then the box's middle along that row and down its middle column.
POINT CloseBoxPoint(HWND hWnd) {
  RECT rc{};
  GetWindowRect(hWnd, &rc);
  const LONG farLeft = std::max(rc.left, rc.right - 96);
  for (LONG y = rc.top; y < std::min(rc.bottom, rc.top + 64); y += 2) {
    LONG right = rc.right - 1;
    while (right >= farLeft && HitTest(hWnd, right, y) != HTCLOSE) --right;
    if (right < farLeft) continue;
    LONG left = right;
    while (left > farLeft && HitTest(hWnd, left - 1, y) == HTCLOSE) --left;
    const LONG x = (left + right) / 2;
    LONG top = y, bottom = y;
    while (top > rc.top && HitTest(hWnd, x, top - 1) == HTCLOSE) --top;
    while (bottom < rc.bottom - 1 && HitTest(hWnd, x, bottom + 1) == HTCLOSE) ++bottom;
    return POINT{x, (top + bottom) / 2};
  }
  Fail("the window has no close box");
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void Send(std::vector<INPUT>& inputs) {
  if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
    Fail("SendInput refused the input");
}

}  // namespace remote
