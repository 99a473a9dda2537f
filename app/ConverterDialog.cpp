// The converter dialog: conversion on focus loss, Convert and spin steps; digits validation; tooltips.
#include "ConverterDialog.h"

#include "AboutDialog.h"
#include "coord.h"

namespace {

constexpr int kMinDigits = 0;
constexpr int kMaxDigits = 10;
constexpr int kDefaultDigits = 4;
constexpr int kInputLimit = 64;
constexpr int kDigitsTextSize = 32;
constexpr UINT kTipStyle = TTS_ALWAYSTIP | TTS_BALLOON;
constexpr LPCTSTR kDigitsEntry = "FractionalDigits";

struct ToolTipText {
  int nID;
  LPCTSTR lpszText;
};

constexpr ToolTipText kToolTips[] = {
    {IDC_INPUT, "Enter a latitude or longitude value in any reasonable format"},
    {IDC_DIGITS, "Set the number of digits following the decimal point, 0 through 10"},
    {IDC_CONVERT, "Convert the input value"},
    {IDC_DMS, "Input value in degrees, minutes and seconds format"},
    {IDC_DM, "Input value in degrees and minutes format"},
    {IDC_DEG, "Input value in degrees format"},
    {IDC_SIF48, "Input value in Flight Simulator SIF48, (Latitude), format"},
    {IDC_ANGL48, "Input value in Flight Simulator ANGL48, (Longitude), format"},
    {IDC_ABOUT, "About Tavik LL"},
    {IDOK, "Quit"},
};

constexpr ArtScale kPictureScales[] = {
    {100, IDB_BIPLANE}, {125, IDB_BIPLANE_125}, {150, IDB_BIPLANE_150}, {200, IDB_BIPLANE_200}, {250, IDB_BIPLANE_250},
};

bool IsValidDigits(int nDigits) { return nDigits >= kMinDigits && nDigits <= kMaxDigits; }

}  // namespace

ConverterDialog::BeepFunction ConverterDialog::s_pfnBeep = ::Beep;

BEGIN_MESSAGE_MAP(ConverterDialog, CDialog)
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_WM_DPICHANGED()
  ON_BN_CLICKED(IDC_ABOUT, OnAbout)
  ON_EN_KILLFOCUS(IDC_INPUT, ConvertInput)
  ON_BN_CLICKED(IDC_CONVERT, ConvertInput)
  ON_NOTIFY(UDN_DELTAPOS, IDC_DIGITS_SPIN, OnDeltaposDigitsSpin)
  ON_EN_UPDATE(IDC_DIGITS, OnUpdateDigits)
  ON_EN_KILLFOCUS(IDC_DIGITS, ConvertInput)
END_MESSAGE_MAP()

ConverterDialog::ConverterDialog(CWnd* pParent)
    : CDialog(IDD_CONVERTER, pParent),
      m_nFractionalDigits(kDefaultDigits),
      m_hIcon(AfxGetApp()->LoadIcon(IDI_MAINFRAME)),
      m_PictureArt(kPictureScales) {}

ConverterDialog::~ConverterDialog() {
  if (m_hSmallIcon != nullptr) ::DestroyIcon(m_hSmallIcon);
}

void ConverterDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PICTURE, m_Picture);
  DDX_Control(pDX, IDC_DIGITS, m_DigitsEdit);
  DDX_Control(pDX, IDC_DIGITS_SPIN, m_DigitsSpin);
  DDX_Control(pDX, IDC_CONVERT, m_ConvertButton);
  DDX_Control(pDX, IDC_INPUT, m_InputEdit);
  DDX_Control(pDX, IDC_DMS, m_DmsEdit);
  DDX_Control(pDX, IDC_DM, m_DmEdit);
  DDX_Control(pDX, IDC_DEG, m_DegEdit);
  DDX_Control(pDX, IDC_SIF48, m_Sif48Edit);
  DDX_Control(pDX, IDC_ANGL48, m_Angl48Edit);
}

BOOL ConverterDialog::OnInitDialog() {
  CDialog::OnInitDialog();

  m_ToolTip.Create(this, kTipStyle);
  for (const ToolTipText& tip : kToolTips) m_ToolTip.AddTool(GetDlgItem(tip.nID), tip.lpszText);
  m_ToolTip.Activate(TRUE);

  SetIcon(m_hIcon, TRUE);
  ShowArtForDpi(GetWindowDpi());

  m_InputEdit.LimitText(kInputLimit);

  // Only another program can store a value the digits field would refuse.
  int nStored = static_cast<int>(AfxGetApp()->GetProfileInt("", kDigitsEntry, kDefaultDigits));
  m_nFractionalDigits = IsValidDigits(nStored) ? nStored : kDefaultDigits;
  ShowDigits(m_nFractionalDigits);

  ConvertInput();
  return TRUE;
}

BOOL ConverterDialog::PreTranslateMessage(MSG* pMsg) {
  // The tooltip learns of the mouse only from here, and must see each mouse
  // message as addressed to the window under the cursor, also while a field
  // holds the capture.
  MSG relayed = *pMsg;
  relayed.hwnd = reinterpret_cast<HWND>(
      m_ToolTip.SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&relayed.pt)));
  POINT point = pMsg->pt;
  if (pMsg->message >= WM_MOUSEMOVE && pMsg->message <= WM_MBUTTONDBLCLK)
    ::ScreenToClient(relayed.hwnd, &point);
  relayed.lParam = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
  m_ToolTip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));

  // Enter moves on like Tab and never presses a button.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) pMsg->wParam = VK_TAB;

  return CDialog::PreTranslateMessage(pMsg);
}

void ConverterDialog::OnDeltaposDigitsSpin(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMUPDOWN* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
  char szDigits[kDigitsTextSize] = "";
  m_DigitsEdit.GetWindowText(szDigits, sizeof szDigits);
  int32_t nDigits;
  if (CoordReadInt(szDigits, &nDigits) != CoordIntRead::Read) return;

  // The up arrow reports -1 with the control's default range (100 down to 0).
  long long nStepped = static_cast<long long>(nDigits) - pUpDown->iDelta;
  if (nStepped < kMinDigits)
    nStepped = kMaxDigits;
  else if (nStepped > kMaxDigits)
    nStepped = kMinDigits;

  ShowDigits(static_cast<int>(nStepped));
  m_DigitsEdit.SetSel(0, -1);
  *pResult = 0;
  ConvertInput();
}

void ConverterDialog::OnUpdateDigits() {
  char szDigits[kDigitsTextSize] = "";
  m_DigitsEdit.GetWindowText(szDigits, sizeof szDigits);
  int32_t nDigits;
  CoordIntRead read = CoordReadInt(szDigits, &nDigits);
  if (read == CoordIntRead::None) return;
  if (read == CoordIntRead::Read && IsValidDigits(nDigits)) return;

  s_pfnBeep(800, 100);
  ShowDigits(m_nFractionalDigits);
  m_DigitsEdit.SetSel(0, -1);
}

void ConverterDialog::ConvertInput() {
  // The digits text is read only as far as the validation reads it: a longer
  // text such as 31 zeros and "15" must not bring in digits it never checked.
  char szDigits[kDigitsTextSize] = "";
  char szInput[kCoordTextSize] = "";
  m_DigitsEdit.GetWindowText(szDigits, sizeof szDigits);
  m_InputEdit.GetWindowText(szInput, sizeof szInput);

  ConversionResult result = CoordConvert(szInput, szDigits, m_nFractionalDigits);
  m_nFractionalDigits = result.digits;

  m_DmsEdit.SetWindowText(result.dmsText);
  m_DmEdit.SetWindowText(result.dmText);
  m_DegEdit.SetWindowText(result.degText);
  m_Sif48Edit.SetWindowText(result.sif48Text);
  m_Angl48Edit.SetWindowText(result.angl48Text);
}

void ConverterDialog::OnOK() {
  AfxGetApp()->WriteProfileInt("", kDigitsEntry, m_nFractionalDigits);
  CDialog::OnOK();
}

void ConverterDialog::OnPaint() {
  if (!IsIconic()) {
    Default();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  int cxIcon = GetSystemMetrics(SM_CXICON);
  int cyIcon = GetSystemMetrics(SM_CYICON);
  CRect rect;
  GetClientRect(&rect);
  int x = (rect.Width() - cxIcon + 1) / 2;
  int y = (rect.Height() - cyIcon + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR ConverterDialog::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

// Called when the window has moved to a display of another scale: the system rescales the
// dialog and its controls, the pictures are ours to change.
void ConverterDialog::OnDpiChanged(UINT, UINT nDpiY, LPRECT) {
  Default();
  ShowArtForDpi(nDpiY);
}

void ConverterDialog::ShowArtForDpi(UINT nDpi) {
  m_PictureArt.Show(m_Picture.m_hWnd);
  // The standard-size icon would be shrunk for the caption; the group has an image of this size.
  HICON hSmallIcon = static_cast<HICON>(
      ::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDI_MAINFRAME), IMAGE_ICON,
                   AfxGetSystemMetricsForDpi(SM_CXSMICON, nDpi), AfxGetSystemMetricsForDpi(SM_CYSMICON, nDpi),
                   LR_DEFAULTCOLOR));
  if (hSmallIcon == nullptr) return;
  SetIcon(hSmallIcon, FALSE);
  if (m_hSmallIcon != nullptr) ::DestroyIcon(m_hSmallIcon);
  m_hSmallIcon = hSmallIcon;
}

// The converter stays disabled until the About box is closed; its result means nothing here.
void ConverterDialog::OnAbout() {
  AboutDialog dlg;
  dlg.DoModal();
}

// Setting the text runs OnUpdateDigits before it returns.
void ConverterDialog::ShowDigits(int nDigits) {
  char szDigits[kDigitsTextSize];
  wsprintfA(szDigits, "%d", nDigits);
  m_DigitsEdit.SetWindowText(szDigits);
}
