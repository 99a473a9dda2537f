// Wrappers of the standard controls: CEdit, CStatic, CButton.
#pragma once

#include <windows.h>

#include "afx_wnd.h"

class CEdit : public CWnd {
 public:
  // Selects the characters nStartChar up to nEndChar (-1: to the end) and, unless
  // bNoScroll, scrolls the caret into view.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
  }
  void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
};

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  HBITMAP GetBitmap() const {
    return reinterpret_cast<HBITMAP>(::SendMessageA(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
  }
};

class CButton : public CWnd {};
