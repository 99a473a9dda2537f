// The link tests' dialog: runs a test body inside its modal loop, and a message
// pump that routes input as that loop does.
#pragma once

#include <afxwin.h>

#include <functional>
#include <vector>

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

// Dispatches what is queued: PreTranslateMessage from each message's window up to
// hDialog, as the modal loop walks it, then the window procedure.
void PumpMessages(HWND hDialog);
// Dispatches what is queued, then paints hWnd with its children at once.
void RepaintNow(HWND hWnd);
// A mouse click or a key-down on hWnd, posted and pumped as real input would be.
void ClickAt(HWND hWnd, POINT point);
void KeyDown(HWND hWnd, WPARAM vk, bool bRepeat = false);
// The pixel colours along the top row of hWnd's client area, as its parent shows them.
std::vector<COLORREF> TopRowPixels(HWND hWnd);
