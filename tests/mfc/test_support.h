// Shared by the layer's and the controls' tests: a dialog on the test template
// that runs a test body inside its modal loop, and pixel probes.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>

#include "test_resource.h"

constexpr UINT WM_TEST_SHOWN = WM_APP + 100;
constexpr UINT WM_TEST_END = WM_APP + 101;  // wParam: the result

// Runs m_onShown once its modal loop is running, then ends with IDOK, unless
// m_bKeepOpen is set: then posting WM_TEST_END ends it.
class HookDialog : public CDialog {
 public:
  explicit HookDialog(CWnd* pParent = nullptr) : CDialog(IDD_TEST, pParent) {}

  BOOL OnInitDialog() override;

  std::function<void(CDataExchange*)> m_onExchange;
  std::function<void(HookDialog&)> m_onShown;
  bool m_bKeepOpen = false;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg LRESULT OnShown(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnEnd(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};

// Dispatches what is queued, then paints hWnd and all its children at once.
void RepaintNow(HWND hWnd);
// The pixel at pt (client coordinates of hWnd) as the window shows it.
COLORREF PixelAt(HWND hWnd, POINT pt);
// pt in hFrom's client coordinates, moved into hTo's.
POINT MapPoint(HWND hFrom, HWND hTo, POINT pt);
std::string ColorText(COLORREF color);
