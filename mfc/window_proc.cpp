// CWnd's window procedure: binding objects to windows, dispatch through the
// message maps, reflection to child controls and default processing.
#include <unordered_map>

#include "afx_app.h"
#include "afx_wnd.h"
#include "temp_map.h"

namespace {

// Connects windows to their CWnd objects through a map kept for each thread and routes the
// messages of bound windows. SubclassWindow enters the object and installs WndProc, which finds
// the object again, records the message and calls WindowProc. From there a message goes to
// reflection, the window's own map, for some commands the application's map, and at last the
// procedure that was there before. Default resends the recorded message to that earlier procedure.
// Unbind undoes the binding, after WM_NCDESTROY or from the destructor.
std::unordered_map<HWND, CWnd*>& BoundWindows() {
  static thread_local std::unordered_map<HWND, CWnd*> map;
  return map;
}

// Counts nested runs of WndProc, as when a handler sends a message to another bound window. The
// modal loop deletes borrowed wrappers at depth 0, when no handler can still be using one.
thread_local int t_handlerDepth = 0;
thread_local MSG t_currentMessage = {};

// The message being handled, for Default(); nested messages restore it on the way out.
class CurrentMessageScope {
 public:
  CurrentMessageScope(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
      : m_saved(t_currentMessage) {
    t_currentMessage.hwnd = hWnd;
    t_currentMessage.message = message;
    t_currentMessage.wParam = wParam;
    t_currentMessage.lParam = lParam;
    ++t_handlerDepth;
  }
  // Runs on exceptions too, so the depth and the outer message are right again whichever way the
  // handler ends.
  ~CurrentMessageScope() {
    --t_handlerDepth;
    t_currentMessage = m_saved;
  }
  CurrentMessageScope(const CurrentMessageScope&) = delete;
  CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

 private:
  MSG m_saved;
};

BOOL CALLBACK SendSysColorChange(HWND hWnd, LPARAM) {
  if (CWnd::FromHandlePermanent(hWnd) != nullptr) ::SendMessageA(hWnd, WM_SYSCOLORCHANGE, 0, 0);
  // TRUE keeps the enumeration going past windows that have no object.
  return TRUE;
}

}  // namespace

int AfxHandlerDepth() { return t_handlerDepth; }

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_SYSCOLORCHANGE()
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  auto found = BoundWindows().find(hWnd);
  return found == BoundWindows().end() ? nullptr : found->second;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // An object holds one window and a window one object; a second binding on either side is
  // refused.
  if (m_hWnd != nullptr || !::IsWindow(hWnd) || FromHandlePermanent(hWnd) != nullptr) return FALSE;
  m_hWnd = hWnd;
  // Entered before PreSubclassWindow, so an override can already use m_hWnd and be found by
  // handle. The old procedure is still in place then, and m_pfnSuper is not yet set from it.
  BoundWindows()[hWnd] = this;
  PreSubclassWindow();
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::WndProc)));
  return TRUE;
}

void CWnd::PreSubclassWindow() {}

void CWnd::Unbind() {
  // The old procedure goes back only while WndProc is still the installed one. If something else
  // has subclassed the window since, its procedure stays.
  if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == &CWnd::WndProc)
    ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  BoundWindows().erase(m_hWnd);
  CWinApp* pApp = AfxGetApp();
  // Keeps AfxGetMainWnd from returning an object whose window is gone.
  if (pApp != nullptr && pApp->m_pMainWnd == this) pApp->m_pMainWnd = nullptr;
  m_hWnd = nullptr;
  m_pfnSuper = nullptr;
}

CWnd::~CWnd() {
  if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
    // Unbound first, so that no message of the destruction reaches a half-destroyed object.
    HWND hWnd = m_hWnd;
    Unbind();
    ::DestroyWindow(hWnd);
  }
}

LRESULT CALLBACK CWnd::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = FromHandlePermanent(hWnd);
  // Reached when the window has been unbound but its messages still arrive here.
  if (pWnd == nullptr) return ::DefWindowProcA(hWnd, message, wParam, lParam);
  LRESULT lResult = 0;
  {
    CurrentMessageScope scope(hWnd, message, wParam, lParam);
    try {
      lResult = pWnd->WindowProc(message, wParam, lParam);
    } catch (...) {
      // Nothing may unwind into the system's frames; the message counts as handled.
      lResult = 0;
    }
  }
  // WM_NCDESTROY is a window's last message, so the binding ends after it is handled. The map is
  // asked again because a handler may have deleted the object; comparing pointers does not touch
  // it.
  if (message == WM_NCDESTROY && FromHandlePermanent(hWnd) == pWnd) pWnd->Unbind();
  return lResult;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (ReflectCtlColor(message, wParam, lParam, &lResult)) return lResult;
  if (OnWndMsg(message, wParam, lParam, &lResult)) return lResult;
  // Commands that the window's map left alone get a last chance in the
  // application's map, as MFC's dialogs route them (ID_HELP to CWinApp::OnHelp).
  if (message == WM_COMMAND && (HIWORD(wParam) == 0 || lParam == 0) && LOWORD(wParam) >= 0x8000 &&
      LOWORD(wParam) < 0xF000) {
    // Ids from 0x8000 to 0xEFFF come here if the notification code is 0 or no control handle is
    // given.
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->OnWndMsg(message, wParam, lParam, &lResult)) return lResult;
  }
  return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
}

BOOL CWnd::ReflectCtlColor(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC) return FALSE;
  CWnd* pChild = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
  // A dialog gets WM_CTLCOLORDLG with its own handle in lParam; that is not reflected but goes on
  // to its own map.
  if (pChild == nullptr || pChild == this) return FALSE;
  // The seven messages are consecutive, so the difference is the control type: 0 for
  // WM_CTLCOLORMSGBOX, 6 for WM_CTLCOLORSTATIC.
  return pChild->OnWndMsg(WM_REFLECT_CTLCOLOR, wParam, message - WM_CTLCOLORMSGBOX, pResult);
}

LRESULT CWnd::Default() {
  // These are the parameters as they arrived, so a handler that changes its own copies does not
  // affect default processing.
  const MSG& msg = t_currentMessage;
  if (m_pfnSuper == nullptr) return ::DefWindowProcA(m_hWnd, msg.message, msg.wParam, msg.lParam);
  return ::CallWindowProcA(m_pfnSuper, m_hWnd, msg.message, msg.wParam, msg.lParam);
}

void CWnd::OnSysColorChange() {
  // EnumChildWindows reaches grandchildren as well, so only a window without WS_CHILD passes the
  // message on; if children did so too, deeper windows would get it repeatedly.
  if (!(GetStyle() & WS_CHILD)) ::EnumChildWindows(m_hWnd, SendSysColorChange, 0);
  Default();
}

BOOL CWnd::OnHelpInfo(HELPINFO*) {
  CWnd* pMainWnd = AfxGetMainWnd();
  // GetKeyState is negative while a key is down, so help opens only with Shift, Ctrl and Alt all
  // up.
  if (!(GetStyle() & WS_CHILD) && pMainWnd != nullptr && ::GetKeyState(VK_SHIFT) >= 0 &&
      ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0) {
    pMainWnd->SendMessage(WM_COMMAND, ID_HELP);
    return TRUE;
  }
  return static_cast<BOOL>(Default());
}
