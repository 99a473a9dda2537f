// XSysLink: underlined link colours, a hand cursor, the address in a balloon tip,
// a window fitted to its text, and the shell's "open" on a click or Space.
#include "XSysLink.h"

#include <cstdio>

namespace {

// The pointing hand in the program's own resources.
constexpr WORD kHandCursorId = 130;
constexpr UINT_PTR kAddressToolId = 1;
constexpr DWORD kTipStyle = TTS_ALWAYSTIP | TTS_BALLOON;

}  // namespace

IMPLEMENT_DYNAMIC(XSysLink, CStatic)

XSysLink::ShellExecuteFunction XSysLink::s_pfnShellExecute = ::ShellExecuteA;

BEGIN_MESSAGE_MAP(XSysLink, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_SETCURSOR()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_NCHITTEST()
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

XSysLink::XSysLink()
    : m_bFitToText(TRUE),
      m_bFollowed(FALSE),
      m_hHandCursor(::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kHandCursorId))),
      m_crNormal(RGB(0, 0, 255)),
      m_crFollowed(RGB(128, 0, 128)) {}

XSysLink::~XSysLink() { m_UnderlineFont.DeleteObject(); }

void XSysLink::SetAddress(CString strAddress) {
  m_strAddress = strAddress;
  m_bFollowed = FALSE;
  if (m_hWnd == nullptr) return;
  m_AddressTip.UpdateTipText(m_strAddress, this, kAddressToolId);
  InvalidateRect(nullptr, TRUE);
}

BOOL XSysLink::PreTranslateMessage(MSG* pMsg) {
  // The tool does not subclass the control, so the tip sees the mouse only from here.
  m_AddressTip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
  return CStatic::PreTranslateMessage(pMsg);
}

void XSysLink::PreSubclassWindow() {
  if (m_strAddress.IsEmpty()) GetWindowText(m_strAddress);
  CString strText;
  GetWindowText(strText);
  if (strText.IsEmpty() && !m_strAddress.IsEmpty()) SetWindowText(m_strAddress);

  m_bFitToText = ApplyUnderlineFont();

  CRect rectClient;
  GetClientRect(rectClient);
  m_AddressTip.Create(this, kTipStyle);
  m_AddressTip.AddTool(this, m_strAddress, rectClient, kAddressToolId);

  CStatic::PreSubclassWindow();
}

// FALSE when the control has no font (a picture): then it is neither underlined nor fitted.
BOOL XSysLink::ApplyUnderlineFont() {
  HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  if (hFont == nullptr) return FALSE;

  LOGFONTA logFont;
  ::GetObjectA(hFont, sizeof logFont, &logFont);
  logFont.lfUnderline = 1;
  if (m_UnderlineFont.Attach(::CreateFontIndirectA(&logFont)))
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_UnderlineFont.GetSafeHandle()), TRUE);

  FitToText();
  return TRUE;
}

// Keeps the left, right or centre edge that the alignment bits name and the top
// edge or, with SS_CENTERIMAGE, the vertical centre; a border is added back.
void XSysLink::FitToText() {
  if (!m_bFitToText) return;

  CRect rectWindow;
  GetWindowRect(rectWindow);
  CWnd* pParent = GetParent();
  if (pParent != nullptr) pParent->ScreenToClient(rectWindow);
  CRect rectClient;
  GetClientRect(rectClient);
  const int dx = rectWindow.Width() - rectClient.Width();
  const int dy = rectWindow.Height() - rectClient.Height();

  // One line, every character literal: no line breaks, no mnemonic prefixes.
  CString strText;
  GetWindowText(strText);
  CDC* pDC = GetDC();
  if (pDC == nullptr) return;
  CSize extent;
  {
    CScopedSelect font(*pDC, m_UnderlineFont);
    extent = pDC->GetTextExtent(strText);
  }
  ReleaseDC(pDC);

  const DWORD dwStyle = GetStyle();
  if (dwStyle & SS_CENTERIMAGE)
    rectWindow.InflateRect(0, -((rectWindow.Height() - extent.cy) / 2));
  else
    rectWindow.bottom = rectWindow.top + extent.cy;
  if (dwStyle & SS_CENTER)
    rectWindow.InflateRect(-((rectWindow.Width() - extent.cx) / 2), 0);
  else if (dwStyle & SS_RIGHT)
    rectWindow.left = rectWindow.right - extent.cx;
  else
    rectWindow.right = rectWindow.left + extent.cx;

  MoveWindow(rectWindow.left, rectWindow.top, rectWindow.Width() + dx, rectWindow.Height() + dy, TRUE);
}

// DrawFocusRect inverts, so the same call draws the frame and erases it again.
void XSysLink::ToggleFocusFrame() {
  CRect rectClient;
  GetClientRect(rectClient);
  CDC* pDC = GetDC();
  if (pDC == nullptr) return;
  pDC->DrawFocusRect(rectClient);
  ReleaseDC(pDC);
}

void XSysLink::FollowLink() {
  const INT_PTR nResult = reinterpret_cast<INT_PTR>(
      s_pfnShellExecute(nullptr, "open", m_strAddress, nullptr, nullptr, SW_SHOW));
  if (nResult > 32) {
    m_bFollowed = TRUE;
    InvalidateRect(nullptr, TRUE);
    return;
  }
  char szMessage[260];
  std::snprintf(szMessage, sizeof szMessage, "ERROR:%X Cannot follow link.", static_cast<unsigned>(nResult));
  MessageBox(szMessage, "Pelmora", MB_OK);
}

HBRUSH XSysLink::CtlColor(CDC* pDC, UINT nCtlColor) {
  if (nCtlColor == CTLCOLOR_STATIC) {
    pDC->SetTextColor(m_bFollowed ? m_crFollowed : m_crNormal);
    pDC->SetBkMode(TRANSPARENT);
  }
  // No background of its own: the dialog shows through.
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL XSysLink::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(m_hHandCursor);
  return TRUE;
}

// Without WS_TABSTOP the link refuses the focus and hands it back.
void XSysLink::OnSetFocus(CWnd* pOldWnd) {
  if (GetStyle() & WS_TABSTOP)
    ToggleFocusFrame();
  else if (pOldWnd != nullptr)
    pOldWnd->SetFocus();
}

void XSysLink::OnKillFocus(CWnd*) {
  if (GetStyle() & WS_TABSTOP) ToggleFocusFrame();
}

// Every key-down of Space follows, auto-repeat included.
void XSysLink::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_SPACE)
    FollowLink();
  else
    Default();
}

// A plain static is transparent to the mouse; the link wants all of it.
LRESULT XSysLink::OnNcHitTest(CPoint) { return HTCLIENT; }

void XSysLink::OnLButtonDown(UINT, CPoint) {
  SetFocus();
  FollowLink();
}
