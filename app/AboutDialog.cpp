// The About box: attaches the two links and gives them the maker's address.
#include "AboutDialog.h"

const char MakerAddress[] = TAVIK_MAKER_ADDRESS;

BEGIN_MESSAGE_MAP(AboutDialog, CDialog)
END_MESSAGE_MAP()

AboutDialog::AboutDialog() : CDialog(IDD_ABOUT) {}

// The window and its static are gone by now.
AboutDialog::~AboutDialog() {
  if (m_hBanner != nullptr) ::DeleteObject(m_hBanner);
}

void AboutDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BANNER_LINK, m_BannerLink);
  DDX_Control(pDX, IDC_VERSION_LINK, m_VersionLink);
}

// TRUE: the system puts the focus on the first tab stop, the OK button.
BOOL AboutDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // A static deletes the picture it loaded from the template when it is destroyed on
  // Windows, but not under Wine. Setting the same picture again makes it ours on both,
  // so the box deletes it, and each opening leaves nothing behind.
  m_hBanner = reinterpret_cast<HBITMAP>(m_BannerLink.SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0));
  if (m_hBanner != nullptr) m_BannerLink.SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hBanner));
  m_BannerLink.SetAddress(MakerAddress);
  m_VersionLink.SetAddress(MakerAddress);
  return TRUE;
}
