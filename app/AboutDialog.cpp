// The About box: attaches the two links and gives them the maker's address.
#include "AboutDialog.h"

const char MakerAddress[] = TAVIK_MAKER_ADDRESS;

namespace {

constexpr ArtScale kBannerScales[] = {
    {100, IDB_BANNER}, {125, IDB_BANNER_125}, {150, IDB_BANNER_150}, {200, IDB_BANNER_200}, {250, IDB_BANNER_250},
};

}  // namespace

BEGIN_MESSAGE_MAP(AboutDialog, CDialog)
  ON_WM_DPICHANGED()
END_MESSAGE_MAP()

AboutDialog::AboutDialog() : CDialog(IDD_ABOUT), m_BannerArt(kBannerScales) {}

void AboutDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BANNER_LINK, m_BannerLink);
  DDX_Control(pDX, IDC_VERSION_LINK, m_VersionLink);
}

// TRUE: the system puts the focus on the first tab stop, the OK button.
BOOL AboutDialog::OnInitDialog() {
  // Before the link is attached, so that its tip covers the banner at its final size.
  ShowBanner();
  CDialog::OnInitDialog();
  m_BannerLink.SetAddress(MakerAddress);
  m_VersionLink.SetAddress(MakerAddress);
  return TRUE;
}

// Called when the window has moved to a display of another scale; the system has rescaled the dialog.
void AboutDialog::OnDpiChanged(UINT, UINT, LPRECT) {
  Default();
  ShowBanner();
}

// The banner's box follows the dialog's font, whose metrics do not follow the scale exactly; the
// banners for larger scales are drawn a little larger than their box, and the dialog's edge cuts
// off what lies beyond it. A static smaller than its bitmap would shrink the picture instead.
void AboutDialog::ShowBanner() {
  HWND hBanner = ::GetDlgItem(m_hWnd, IDC_BANNER_LINK);
  if (hBanner != nullptr) m_BannerArt.Show(hBanner);
}
