// The link tests' dialog.
#include "link_test_dialog.h"

namespace {

// Carries the test body into the modal loop: OnInitDialog posts this message, it waits until
// DoModal's loop takes it, and OnShown then runs the body and ends the dialog.
constexpr UINT WM_TEST_SHOWN = WM_APP + 100;

}  // namespace

BEGIN_MESSAGE_MAP(LinkTestDialog, CDialog)
  ON_MESSAGE(WM_TEST_SHOWN, OnShown)
END_MESSAGE_MAP()

BOOL LinkTestDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ::PostMessageA(m_hWnd, WM_TEST_SHOWN, 0, 0);
  return TRUE;
}

void LinkTestDialog::DoDataExchange(CDataExchange* pDX) {
  if (m_onExchange) m_onExchange(pDX);
}

LRESULT LinkTestDialog::OnShown(WPARAM, LPARAM) {
  if (m_onShown) m_onShown();
  EndDialog(IDOK);
  return 0;
}
