// FlatEdit: flat rings over the edit's sunken edge, hot tracking of the pointer and the focus.
#include "FlatEdit.h"

decltype(&::TrackMouseEvent) FlatEdit::s_pfnTrackMouseEvent = &::TrackMouseEvent;

BEGIN_MESSAGE_MAP(FlatEdit, CEdit)
  ON_WM_PAINT()
  ON_WM_NCHITTEST()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_CAPTURECHANGED()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

FlatEdit::FlatEdit()
    : m_crFace(::GetSysColor(COLOR_BTNFACE)),
      m_crHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_crShadow(::GetSysColor(COLOR_BTNSHADOW)) {}

void FlatEdit::OnPaint() {
  Default();
  DrawBorder();
}

// The border counts as client area too, so the pointer on it is tracked.
LRESULT FlatEdit::OnNcHitTest(CPoint) { return HTCLIENT; }

// The system says when the pointer leaves (TrackMouseEvent) instead of the control holding the
// mouse capture, which the edit needs for itself: a drag selects text as in any edit.
void FlatEdit::OnMouseMove(UINT, CPoint point) {
  if (!m_bMouseOver) {
    m_bMouseOver = true;
    DrawBorder();
    RequestLeave(TME_LEAVE);
  } else {
    CRect rect;
    GetClientRect(rect);
    // While the edit holds the capture for a drag, the pointer may roam; the drag's end decides.
    if (!rect.PtInRect(point) && ::GetCapture() != m_hWnd) {
      RequestLeave(TME_LEAVE | TME_CANCEL);
      EndTracking();
    }
  }
  Default();
}

void FlatEdit::OnMouseLeave() {
  if (m_bMouseOver && ::GetCapture() != m_hWnd) EndTracking();
  Default();
}

// Called when a drag ends: the pointer may have been let go outside the control.
void FlatEdit::OnCaptureChanged(CWnd*) {
  Default();
  if (!m_bMouseOver) return;
  POINT cursor;
  ::GetCursorPos(&cursor);
  CRect rect;
  GetWindowRect(rect);
  if (rect.PtInRect(cursor))
    RequestLeave(TME_LEAVE);
  else
    EndTracking();
}

void FlatEdit::EndTracking() {
  m_bMouseOver = false;
  DrawBorder();
}

void FlatEdit::RequestLeave(DWORD dwFlags) {
  TRACKMOUSEEVENT track = {sizeof track, dwFlags, m_hWnd, 0};
  s_pfnTrackMouseEvent(&track);
}

void FlatEdit::OnSysColorChange() {
  CWnd::OnSysColorChange();
  m_crFace = ::GetSysColor(COLOR_BTNFACE);
  m_crHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  m_crShadow = ::GetSysColor(COLOR_BTNSHADOW);
}

void FlatEdit::OnSetFocus(CWnd*) {
  m_bHasFocus = true;
  Default();
  DrawBorder();
}

void FlatEdit::OnKillFocus(CWnd*) {
  m_bHasFocus = false;
  Default();
  DrawBorder();
}

// Ring 0 is the outermost pixel of the client area; rings 1 to 4 lie outside it,
// over the sunken edge and the dialog next to it, which the edit class's
// CS_PARENTDC context reaches.
void FlatEdit::DrawBorder() {
  CRect rect;
  GetClientRect(rect);
  CDC* pDC = GetDC();
  const bool bEnabled = IsWindowEnabled() != FALSE;

  pDC->Draw3dRect(rect, m_crFace, m_crFace);
  rect.InflateRect(1, 1);
  const COLORREF crRing1 = bEnabled ? m_crFace : m_crHighlight;
  pDC->Draw3dRect(rect, crRing1, crRing1);
  for (int ring = 2; ring <= 4; ++ring) {
    rect.InflateRect(1, 1);
    pDC->Draw3dRect(rect, m_crFace, m_crFace);
  }
  rect.InflateRect(-4, -4);

  if (bEnabled && (m_bMouseOver || m_bHasFocus)) {
    rect.InflateRect(1, 1);
    pDC->Draw3dRect(rect, m_crShadow, m_crHighlight);
  }
  ReleaseDC(pDC);
}
