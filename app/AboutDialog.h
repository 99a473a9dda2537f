// The About box: banner, name and version, rights notice; banner and version link to the maker.
#pragma once

#include "afxwin.h"

#include "XSysLink.h"
#include "resource.h"

// The maker's web address, the only target the links hand to the shell; set at build time.
extern const char MakerAddress[];

class AboutDialog : public CDialog {
 public:
  AboutDialog();
  ~AboutDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  DECLARE_MESSAGE_MAP()

 private:
  XSysLink m_BannerLink;
  XSysLink m_VersionLink;
  // The banner picture that the template's static loaded; the box deletes it itself.
  HBITMAP m_hBanner = nullptr;
};
