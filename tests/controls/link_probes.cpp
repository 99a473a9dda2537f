// Probes for link tests: input, stand-in shell, colours, tips and message boxes.
#include "link_probes.h"

#include <commctrl.h>

#include <cstdio>

#include "XSysLink.h"

namespace {

// Drives links with posted input and reads back what they did: shell calls, colours, pixels, tips
// and message boxes. The shell hook and the timer are plain callbacks with no object argument, so
// they reach the living FakeShell and MessageBoxCatcher through these two pointers. That allows
// one of each at a time, and each must outlive the input pumped for it. The click and key helpers
// pump the queue before they return, so callers can check results straight away.
FakeShell* g_pFakeShell = nullptr;
MessageBoxCatcher* g_pCatcher = nullptr;

HINSTANCE WINAPI RecordShellCall(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                                 LPCSTR lpDirectory, INT nShowCmd) {
  // A std::string cannot be built from a null pointer, so null texts are stored as "<null>". For
  // the parameters and the directory only the fact that they were null is kept.
  g_pFakeShell->m_calls.push_back({hwnd, lpOperation != nullptr ? lpOperation : "<null>",
                                   lpFile != nullptr ? lpFile : "<null>", lpParameters == nullptr,
                                   lpDirectory == nullptr, nShowCmd});
  return reinterpret_cast<HINSTANCE>(g_pFakeShell->m_nResult);
}

std::string ClassName(HWND hWnd) {
  char name[64] = "";
  ::GetClassNameA(hWnd, name, sizeof name);
  return name;
}

std::string WindowText(HWND hWnd) {
  char text[512] = "";
  ::GetWindowTextA(hWnd, text, sizeof text);
  return text;
}

struct TipSearch {
  HWND hLink;
  TipTool tool;
};

// Returning TRUE goes on to the thread's next window; FALSE ends the search at the first tooltip
// that knows the tool.
BOOL CALLBACK AskTip(HWND hWnd, LPARAM lParam) {
  TipSearch& search = *reinterpret_cast<TipSearch*>(lParam);
  if (ClassName(hWnd) != TOOLTIPS_CLASSA) return TRUE;
  TOOLINFOA ti = {};
  // The V2 size leaves out the structure's last field, so versions of the common controls that
  // reject the full size accept it too.
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  ti.hwnd = search.hLink;
  ti.uId = 1;
  if (!::SendMessageA(hWnd, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti))) return TRUE;
  char text[512] = "";
  // The first query ran with a null text pointer and fetched only the rest; the text is asked for
  // once there is a buffer for it.
  ti.lpszText = text;
  ::SendMessageA(hWnd, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
  search.tool = {true, text, ti.rect};
  return FALSE;
}

// A dialog-class window that no object of ours is bound to: a message box.
BOOL CALLBACK CatchBox(HWND hWnd, LPARAM) {
  if (ClassName(hWnd) != "#32770" || CWnd::FromHandlePermanent(hWnd) != nullptr || !::IsWindowVisible(hWnd))
    return TRUE;
  CaughtBox box = {WindowText(hWnd), "", ::GetWindow(hWnd, GW_OWNER), 0};
  for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    const std::string kind = ClassName(hChild);
    if (kind == "Button" && ::IsWindowVisible(hChild)) ++box.nButtons;
    if (kind == "Static") box.text += WindowText(hChild);
  }
  // The box is recorded before it closes. The closing command is posted, not sent, so the box's
  // own loop handles it after this enumeration has returned.
  g_pCatcher->m_boxes.push_back(box);
  ::PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
  return TRUE;
}

}  // namespace

void PumpMessages(HWND hDialog) {
  MSG msg;
  // PeekMessage returns at once when the queue is empty, so the pump ends there instead of waiting
  // for more.
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    bool bClaimed = false;
    // A message without a window, such as the catcher's timer, skips this walk and goes to
    // DispatchMessage, which calls the timer's function.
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

POINT ClientMiddle(HWND hWnd) {
  RECT rect;
  ::GetClientRect(hWnd, &rect);
  return {rect.right / 2, rect.bottom / 2};
}

SIZE UnderlinedTextSize(HWND hControl) {
  LOGFONTA logFont;
  ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(hControl, WM_GETFONT, 0, 0)), sizeof logFont, &logFont);
  // The copy differs from the control's font only in the underline, and the control itself keeps
  // its font.
  logFont.lfUnderline = 1;
  HFONT hFont = ::CreateFontIndirectA(&logFont);
  char text[256] = "";
  const int length = ::GetWindowTextA(hControl, text, sizeof text);
  HDC hDC = ::GetDC(hControl);
  // The old font is kept so that it can be selected back: a font must not be deleted while a
  // device context still holds it.
  HGDIOBJ hOld = ::SelectObject(hDC, hFont);
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(hDC, text, length, &size);
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(hControl, hDC);
  ::DeleteObject(hFont);
  return size;
}

std::vector<COLORREF> TopRowPixels(HWND hWnd) {
  // The pixels are read through the parent's device context, so the link's client rectangle is
  // first mapped to the parent's coordinates.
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

FakeShell::FakeShell(INT_PTR nResult) : m_nResult(nResult) {
  g_pFakeShell = this;
  XSysLink::s_pfnShellExecute = RecordShellCall;
}

// Puts back ShellExecuteA itself, not whatever the hook held before, so fakes must not be nested.
// The hook goes first, while the pointer it uses is still set.
FakeShell::~FakeShell() {
  XSysLink::s_pfnShellExecute = ::ShellExecuteA;
  g_pFakeShell = nullptr;
}

LinkColors AskLinkColors(HWND hLink, UINT message) {
  // The context starts with a marker text colour and an opaque background, so a handler that sets
  // neither can be told from one that does.
  HDC hDC = ::CreateCompatibleDC(nullptr);
  ::SetTextColor(hDC, kUntouchedText);
  ::SetBkMode(hDC, OPAQUE);
  const LRESULT result =
      ::SendMessageA(::GetParent(hLink), message, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hLink));
  const LinkColors colors = {reinterpret_cast<HBRUSH>(result), ::GetTextColor(hDC), ::GetBkMode(hDC)};
  ::DeleteDC(hDC);
  return colors;
}

TipTool FindTipTool(HWND hLink) {
  TipSearch search = {hLink, {false, "", {0, 0, 0, 0}}};
  ::EnumThreadWindows(::GetCurrentThreadId(), AskTip, reinterpret_cast<LPARAM>(&search));
  return search.tool;
}

// A timer without a window fires in whichever message loop the thread is running, including a
// message box's own. It cannot fire before g_pCatcher is set, since nothing pumps messages in
// between.
MessageBoxCatcher::MessageBoxCatcher() : m_nTimer(::SetTimer(nullptr, 0, 50, OnTimer)) { g_pCatcher = this; }

MessageBoxCatcher::~MessageBoxCatcher() {
  ::KillTimer(nullptr, m_nTimer);
  g_pCatcher = nullptr;
}

// KillTimer does not remove a timer message that is already queued, so this can still run after
// the catcher is gone; the null check covers that.
void CALLBACK MessageBoxCatcher::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (g_pCatcher != nullptr) ::EnumThreadWindows(::GetCurrentThreadId(), CatchBox, 0);
}

std::string ColorText(COLORREF color) {
  char text[32];
  std::snprintf(text, sizeof text, "RGB(%d,%d,%d)", GetRValue(color), GetGValue(color), GetBValue(color));
  return text;
}
