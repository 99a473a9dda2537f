// The About box: attaches the two links and gives them the maker's address.
#include "AboutDialog.h"

const char MakerAddress[] = TAVIK_MAKER_ADDRESS;

BEGIN_MESSAGE_MAP(AboutDialog, CDialog)
END_MESSAGE_MAP()

AboutDialog::AboutDialog() : CDialog(IDD_ABOUT) {}

void AboutDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BANNER_LINK, m_BannerLink);
  DDX_Control(pDX, IDC_VERSION_LINK, m_VersionLink);
}

// TRUE: the system puts the focus on the first tab stop, the OK button.
BOOL AboutDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_BannerLink.SetAddress(MakerAddress);
  m_VersionLink.SetAddress(MakerAddress);
  return TRUE;
}
