// The converter dialog: one coordinate in, five notations out.
#pragma once

#include "afxcmn.h"
#include "afxwin.h"

#include "FlatEdit.h"
#include "ScaledArt.h"
#include "TransparentBitmap.h"
#include "resource.h"

class ConverterDialog : public CDialog {
 public:
  explicit ConverterDialog(CWnd* pParent = nullptr);
  ~ConverterDialog() override;

  enum { IDD = IDD_CONVERTER };

  // The speaker call of the digits validation; tests count it.
  using BeepFunction = BOOL(WINAPI*)(DWORD dwFreq, DWORD dwDuration);
  static BeepFunction s_pfnBeep;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnDpiChanged(UINT nDpiX, UINT nDpiY, LPRECT pRect);
  afx_msg void OnAbout();
  afx_msg void ConvertInput();
  afx_msg void OnDeltaposDigitsSpin(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnUpdateDigits();

  DECLARE_MESSAGE_MAP()

 private:
  void ShowDigits(int nDigits);
  // The picture and the small icon drawn for the display scale.
  void ShowArtForDpi(UINT nDpi);

  TransparentBitmap m_Picture;
  FlatEdit m_DigitsEdit;
  CSpinButtonCtrl m_DigitsSpin;
  CButton m_ConvertButton;
  FlatEdit m_InputEdit;
  FlatEdit m_DmsEdit;
  FlatEdit m_DmEdit;
  FlatEdit m_DegEdit;
  FlatEdit m_Sif48Edit;
  FlatEdit m_Angl48Edit;
  int m_nFractionalDigits;
  HICON m_hIcon;
  CToolTipCtrl m_ToolTip;
  ScaledArt m_PictureArt;
  HICON m_hSmallIcon = nullptr;  // the caption's icon at the system's small size
};
