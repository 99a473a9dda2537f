// TransparentBitmap: white shows the dialog beneath, near-white and other colours
// are drawn, the same with the five-blit fallback; no bitmap, the static's own painting.
#include <gtest/gtest.h>

#include <TransparentBitmap.h>

#include <string>

#include "test_support.h"

namespace {

const COLORREF kBackground = RGB(0, 128, 0);

// The test dialog on a green background, so that see-through pixels are plain to see.
class PictureDialog : public HookDialog {
 public:
  PictureDialog() : m_brush(::CreateSolidBrush(kBackground)) {
    m_onExchange = [this](CDataExchange* pDX) {
      DDX_Control(pDX, IDC_TEST_PICTURE, m_picture);
      DDX_Control(pDX, IDC_TEST_NO_PICTURE, m_empty);
    };
  }
  ~PictureDialog() override { ::DeleteObject(m_brush); }

  TransparentBitmap m_picture;
  TransparentBitmap m_empty;

 protected:
  afx_msg LRESULT OnCtlColorDlg(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_brush); }

  DECLARE_MESSAGE_MAP()

 private:
  HBRUSH m_brush;
};

BEGIN_MESSAGE_MAP(PictureDialog, HookDialog)
  ON_MESSAGE(WM_CTLCOLORDLG, OnCtlColorDlg)
END_MESSAGE_MAP()

int g_nFailedMaskBlts = 0;

BOOL WINAPI FailingMaskBlt(HDC, int, int, int, int, HDC, int, int, HBITMAP, int, int, DWORD) {
  ++g_nFailedMaskBlts;
  return FALSE;
}

// The picture's columns 0-5 are white, 6-11 are 254,254,254 and 12-15 blue.
std::string PictureRow(HWND hPicture, int y) {
  std::string text;
  for (int x : {0, 5, 6, 11, 12, 15}) text += ColorText(PixelAt(hPicture, {x, y})) + " ";
  return text;
}

TEST(TransparentBitmapTest, WhiteIsSeeThroughWithMaskBltAndWithTheFallback) {
  const std::string green = ColorText(kBackground) + " ";
  const std::string nearWhite = ColorText(RGB(254, 254, 254)) + " ";
  const std::string blue = ColorText(RGB(0, 0, 255)) + " ";
  const std::string expected = green + green + nearWhite + nearWhite + blue + blue;

  PictureDialog dialog;
  dialog.m_onShown = [&](HookDialog& dlg) {
    HWND hPicture = dialog.m_picture.m_hWnd;
    RECT client;
    ::GetClientRect(hPicture, &client);
    EXPECT_EQ(client.right, 16);
    EXPECT_EQ(client.bottom, 8);

    RepaintNow(dlg.m_hWnd);
    EXPECT_EQ(PictureRow(hPicture, 0), expected) << "MaskBlt, top row";
    EXPECT_EQ(PictureRow(hPicture, 7), expected) << "MaskBlt, bottom row";

    g_nFailedMaskBlts = 0;
    TransparentBitmap::s_pfnMaskBlt = FailingMaskBlt;
    RepaintNow(dlg.m_hWnd);
    TransparentBitmap::s_pfnMaskBlt = &::MaskBlt;
    EXPECT_EQ(g_nFailedMaskBlts, 1) << "only the control with a bitmap blits";
    EXPECT_EQ(PictureRow(hPicture, 0), expected) << "fallback, top row";
    EXPECT_EQ(PictureRow(hPicture, 7), expected) << "fallback, bottom row";

    // Without a bitmap the static's own painting runs, and validates the control.
    EXPECT_EQ(dialog.m_empty.GetBitmap(), nullptr);
    EXPECT_FALSE(::GetUpdateRect(dialog.m_empty.m_hWnd, nullptr, FALSE));
  };
  dialog.DoModal();
}

}  // namespace
