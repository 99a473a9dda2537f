// The About box: banner, name and version, rights notice; banner and version link to the maker.
#pragma once

#include "afxwin.h"

#include "ScaledArt.h"
#include "XSysLink.h"
#include "resource.h"

// The maker's web address, the only target the links hand to the shell; set at build time.
extern const char MakerAddress[];

class AboutDialog : public CDialog {
 public:
  AboutDialog();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnDpiChanged(UINT nDpiX, UINT nDpiY, LPRECT pRect);

  DECLARE_MESSAGE_MAP()

 private:
  XSysLink m_BannerLink;
  XSysLink m_VersionLink;
  ScaledArt m_BannerArt;

  // The banner drawn for the dialog's scale, at the top.
  void ShowBanner();
};
