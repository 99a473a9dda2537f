// Typed message maps: CCmdTarget and the ON_ macros, each of which cracks its message
// and calls the handler with MFC's signature, so a handler of another type does not compile.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <type_traits>

#include "afx_runtime.h"

#define afx_msg

// Receiver of messages through a map; BEGIN_MESSAGE_MAP defines OnWndMsg for one class.
class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 protected:
  // Tries the class's entries in order, then its base's; FALSE when nobody handled it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  friend class CWnd;
};

// A handler's exact member-function type, for the checks in the ON_ macros.
template <class Class, class Signature>
using AfxHandler = Signature Class::*;

// WM_CTLCOLOR* handed back by the parent to the control it is about.
#define WM_REFLECT_BASE 0xBC00
#define WM_REFLECT_CTLCOLOR (WM_REFLECT_BASE + 0x0019)

#define DECLARE_MESSAGE_MAP() \
 protected:                   \
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
  BOOL theClass::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) { \
    using ThisClass = theClass;                                                         \
    using TheBaseClass = baseClass;

#define END_MESSAGE_MAP()                                                         \
    static_assert(std::is_base_of<TheBaseClass, ThisClass>::value,                \
                  "BEGIN_MESSAGE_MAP names a class that is not a base");          \
    return TheBaseClass::OnWndMsg(message, wParam, lParam, pResult);              \
  }

#define AFX_CALL(Signature, memberFxn) \
  (this->*static_cast<AfxHandler<ThisClass, Signature>>(&ThisClass::memberFxn))

#define AFX_POINT_FROM_LPARAM(lp) \
  CPoint(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)))

#define AFX_ON_WM(msg, call) \
  if (message == (msg)) {    \
    *pResult = 0;            \
    call;                    \
    return TRUE;             \
  }

// void OnPaint()
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, AFX_CALL(void(), OnPaint)())

// HCURSOR OnQueryDragIcon()
#define ON_WM_QUERYDRAGICON() \
  AFX_ON_WM(WM_QUERYDRAGICON, *pResult = reinterpret_cast<LRESULT>(AFX_CALL(HCURSOR(), OnQueryDragIcon)()))

// LRESULT OnNcHitTest(CPoint point), point in screen coordinates
#define ON_WM_NCHITTEST() \
  AFX_ON_WM(WM_NCHITTEST, *pResult = AFX_CALL(LRESULT(CPoint), OnNcHitTest)(AFX_POINT_FROM_LPARAM(lParam)))

// void OnMouseMove(UINT nFlags, CPoint point)
#define ON_WM_MOUSEMOVE() \
  AFX_ON_WM(WM_MOUSEMOVE, AFX_CALL(void(UINT, CPoint), OnMouseMove)(static_cast<UINT>(wParam), AFX_POINT_FROM_LPARAM(lParam)))

// void OnLButtonDown(UINT nFlags, CPoint point)
#define ON_WM_LBUTTONDOWN() \
  AFX_ON_WM(WM_LBUTTONDOWN, AFX_CALL(void(UINT, CPoint), OnLButtonDown)(static_cast<UINT>(wParam), AFX_POINT_FROM_LPARAM(lParam)))

// void OnMouseLeave(); after TrackMouseEvent with TME_LEAVE
#define ON_WM_MOUSELEAVE() AFX_ON_WM(WM_MOUSELEAVE, AFX_CALL(void(), OnMouseLeave)())

// void OnCaptureChanged(CWnd* pWnd), pWnd the window that gains the capture
#define ON_WM_CAPTURECHANGED() \
  AFX_ON_WM(WM_CAPTURECHANGED, AFX_CALL(void(CWnd*), OnCaptureChanged)(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))))

// void OnDpiChanged(UINT nDpiX, UINT nDpiY, LPRECT pRect), pRect the window rectangle the system suggests
#define ON_WM_DPICHANGED()                                                         \
  AFX_ON_WM(WM_DPICHANGED, AFX_CALL(void(UINT, UINT, LPRECT), OnDpiChanged)(        \
                               LOWORD(wParam), HIWORD(wParam), reinterpret_cast<LPRECT>(lParam)))

// void OnSysColorChange()
#define ON_WM_SYSCOLORCHANGE() AFX_ON_WM(WM_SYSCOLORCHANGE, AFX_CALL(void(), OnSysColorChange)())

// void OnSetFocus(CWnd* pOldWnd)
#define ON_WM_SETFOCUS() \
  AFX_ON_WM(WM_SETFOCUS, AFX_CALL(void(CWnd*), OnSetFocus)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))

// void OnKillFocus(CWnd* pNewWnd)
#define ON_WM_KILLFOCUS() \
  AFX_ON_WM(WM_KILLFOCUS, AFX_CALL(void(CWnd*), OnKillFocus)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))

// void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
#define ON_WM_KEYDOWN()                                                               \
  AFX_ON_WM(WM_KEYDOWN, AFX_CALL(void(UINT, UINT, UINT), OnKeyDown)(                  \
                            static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))

// BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
#define ON_WM_SETCURSOR()                                                             \
  AFX_ON_WM(WM_SETCURSOR, *pResult = AFX_CALL(BOOL(CWnd*, UINT, UINT), OnSetCursor)(  \
                              CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),        \
                              LOWORD(lParam), HIWORD(lParam)))

// BOOL OnHelpInfo(HELPINFO* pHelpInfo)
#define ON_WM_HELPINFO() \
  AFX_ON_WM(WM_HELP, *pResult = AFX_CALL(BOOL(HELPINFO*), OnHelpInfo)(reinterpret_cast<HELPINFO*>(lParam)))

// HBRUSH CtlColor(CDC* pDC, UINT nCtlColor); a null brush leaves the message to the parent
#define ON_WM_CTLCOLOR_REFLECT()                                                       \
  if (message == WM_REFLECT_CTLCOLOR) {                                                \
    HBRUSH hbr = AFX_CALL(HBRUSH(CDC*, UINT), CtlColor)(                               \
        CDC::FromHandle(reinterpret_cast<HDC>(wParam)), static_cast<UINT>(lParam));    \
    if (hbr != nullptr) {                                                              \
      *pResult = reinterpret_cast<LRESULT>(hbr);                                       \
      return TRUE;                                                                     \
    }                                                                                  \
  }

// LRESULT memberFxn(WPARAM wParam, LPARAM lParam)
#define ON_MESSAGE(msg, memberFxn) \
  AFX_ON_WM(msg, *pResult = AFX_CALL(LRESULT(WPARAM, LPARAM), memberFxn)(wParam, lParam))

#define AFX_ON_COMMAND_CODE(code, id, memberFxn)                                       \
  if (message == WM_COMMAND && HIWORD(wParam) == (code) && LOWORD(wParam) == (id)) {   \
    *pResult = 0;                                                                      \
    AFX_CALL(void(), memberFxn)();                                                     \
    return TRUE;                                                                       \
  }

// void memberFxn(); a menu or accelerator command, or a button click, with this id
#define ON_COMMAND(id, memberFxn)                                                      \
  if (message == WM_COMMAND && LOWORD(wParam) == (id) &&                               \
      (HIWORD(wParam) == 0 || lParam == 0)) {                                          \
    *pResult = 0;                                                                      \
    AFX_CALL(void(), memberFxn)();                                                     \
    return TRUE;                                                                       \
  }

// void memberFxn()
#define ON_BN_CLICKED(id, memberFxn) AFX_ON_COMMAND_CODE(BN_CLICKED, id, memberFxn)
// void memberFxn()
#define ON_EN_KILLFOCUS(id, memberFxn) AFX_ON_COMMAND_CODE(EN_KILLFOCUS, id, memberFxn)
// void memberFxn()
#define ON_EN_UPDATE(id, memberFxn) AFX_ON_COMMAND_CODE(EN_UPDATE, id, memberFxn)

// void memberFxn(NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                          \
  if (message == WM_NOTIFY) {                                                          \
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);                                  \
    if (pNMHDR->code == static_cast<UINT>(wNotifyCode) &&                              \
        pNMHDR->idFrom == static_cast<UINT_PTR>(id)) {                                 \
      *pResult = 0;                                                                    \
      AFX_CALL(void(NMHDR*, LRESULT*), memberFxn)(pNMHDR, pResult);                    \
      return TRUE;                                                                     \
    }                                                                                  \
  }
