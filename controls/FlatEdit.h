// FlatEdit: an edit control drawn flat in the button-face colour, with a thin
// sunken frame while the pointer is over it or it has the focus.
#pragma once

#include <afxwin.h>

class FlatEdit : public CEdit {
 public:
  FlatEdit();

  // The system's TrackMouseEvent, which tells the control when the pointer leaves it; tests
  // put in one that records the requests.
  static decltype(&::TrackMouseEvent) s_pfnTrackMouseEvent;

 protected:
  afx_msg void OnPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnSysColorChange();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);

  DECLARE_MESSAGE_MAP()

 private:
  // Paints the rings for the current state at once, through the control's own DC.
  void DrawBorder();
  // The pointer has left: tracking ends and the frame is drawn again.
  void EndTracking();
  void RequestLeave(DWORD dwFlags);

  bool m_bHasFocus = false;
  bool m_bMouseOver = false;  // set while the pointer is over the control
  COLORREF m_crFace;
  COLORREF m_crHighlight;
  COLORREF m_crShadow;
};
