// The link tests' dialog: runs a test body inside its modal loop.
#pragma once

#include <afxwin.h>

#include <functional>

#include "link_test_resource.h"

class LinkTestDialog : public CDialog {
 public:
  LinkTestDialog() : CDialog(IDD_LINK_TEST) {}

  // Runs as the dialog's data exchange, where the test attaches its links.
  std::function<void(CDataExchange*)> m_onExchange;
  // Runs once the modal loop is running; the dialog ends after it.
  std::function<void()> m_onShown;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg LRESULT OnShown(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};
