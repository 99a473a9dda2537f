// XSysLink fitting its window to its text: alignment bits, truncating halves,
// borders, and pictures left alone.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "XSysLink.h"
#include "link_probes.h"
#include "link_test_dialog.h"

namespace {

// Gives each control a window of known size around its text, attaches an XSysLink and checks where
// the window ends up. The work is split over the dialog's two hooks: m_onExchange measures, places
// and attaches, and m_onShown compares. Sizes are relative to the measured text width, so the
// table needs no absolute widths. Two further tests cover a picture, which must stay as it was,
// and the lifetime of the underlined font.
struct FitCase {
  const char* name;
  int nID;
  int nWidthOverText;  // the window before attaching: its width minus the text's
  int nHeight;         // and its height
  int nLeftMove;       // expected: how far the window's left edge moves
  int nTopMove;        // and its top edge
  int nClientOverText;  // the client width minus the text's
  int nClientHeight;    // 0: the text's height
};

// Halves truncate toward zero. 5 / 2 is 2, so the left edge moves by 2 and the width drops by 4,
// leaving 1 over the text; -5 / 2 is -2, which leaves it 1 short. In height, 20 - 13 is 7 and half
// of that is 3: the top moves by 3 and 20 - 6 leaves 14.
constexpr FitCase kFitCases[] = {
    {"left-aligned keeps its corner", IDC_LINK_LEFT, 40, 20, 0, 0, 0, 0},
    {"SS_CENTER 5 wider loses 2 each side", IDC_LINK_CENTER_ROOM, 5, 13, 2, 0, 1, 0},
    {"SS_CENTER 5 narrower gains 2 each side", IDC_LINK_CENTER_TIGHT, -5, 13, -2, 0, -1, 0},
    {"SS_RIGHT keeps its right edge", IDC_LINK_RIGHT, 40, 13, 40, 0, 0, 0},
    {"SS_CENTERIMAGE 20 high ends 14 high", IDC_LINK_CENTERIMAGE, 40, 20, 0, 3, 0, 14},
    {"bordered: the client area fits", IDC_LINK_BORDER, 40, 20, 0, 0, 0, 0},
    {"SS_SIMPLE has the SS_CENTER bit", IDC_LINK_SIMPLE, 6, 13, 3, 0, 0, 0},
    {"SS_LEFTNOWORDWRAP has no alignment bit", IDC_LINK_NOWRAP, 40, 13, 0, 0, 0, 0},
};

// Window rectangles come in screen coordinates; mapping both corners to the parent gives the
// coordinates MoveWindow expects for a child.
RECT RectInParent(HWND hWnd) {
  RECT rect;
  ::GetWindowRect(hWnd, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::string RectText(const RECT& rect) {
  return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" + std::to_string(rect.right) +
         "," + std::to_string(rect.bottom) + ")";
}

}  // namespace

TEST(XSysLinkFit, TextStaticsFitTheirTextKeepingTheEdgeTheirAlignmentNames) {
  constexpr size_t kCount = std::size(kFitCases);
  // Declared before the dialog, so the links are destroyed after it and are still there while its
  // windows go away.
  XSysLink links[kCount];
  SIZE text[kCount];
  RECT before[kCount];

  LinkTestDialog dlg;
  dlg.m_onExchange = [&](CDataExchange* pDX) {
    for (size_t i = 0; i < kCount; ++i) {
      HWND hControl = ::GetDlgItem(dlg.m_hWnd, kFitCases[i].nID);
      // Measuring, resizing and reading the rectangle must all come before DDX_Control, because
      // attaching is what refits the window.
      text[i] = UnderlinedTextSize(hControl);
      const RECT placed = RectInParent(hControl);
      ::MoveWindow(hControl, placed.left, placed.top, text[i].cx + kFitCases[i].nWidthOverText,
                   kFitCases[i].nHeight, FALSE);
      before[i] = RectInParent(hControl);
      DDX_Control(pDX, kFitCases[i].nID, links[i]);
    }
  };
  dlg.m_onShown = [&] {
    // The bitmap font of the test template: the cases' pixel numbers assume it.
    ASSERT_EQ(13, text[0].cy) << "height of the test font's text";
    for (size_t i = 0; i < kCount; ++i) {
      const FitCase& c = kFitCases[i];
      HWND hLink = links[i].m_hWnd;
      const RECT after = RectInParent(hLink);
      RECT client;
      ::GetClientRect(hLink, &client);
      const int nClientHeight = c.nClientHeight != 0 ? c.nClientHeight : text[i].cy;
      const std::string trace = std::string(c.name) + ": text " + std::to_string(text[i].cx) + "x" +
                                std::to_string(text[i].cy) + ", before " + RectText(before[i]) + ", after " +
                                RectText(after);
      EXPECT_EQ(before[i].left + c.nLeftMove, after.left) << trace;
      EXPECT_EQ(before[i].top + c.nTopMove, after.top) << trace;
      // A client rectangle starts at 0,0, so its right and bottom are its width and height. For
      // the bordered case this leaves the border out, while the checks above look at the outer
      // window.
      EXPECT_EQ(text[i].cx + c.nClientOverText, client.right) << trace;
      EXPECT_EQ(nClientHeight, client.bottom) << trace;
    }
  };
  dlg.DoModal();
}

TEST(XSysLinkFit, PictureKeepsItsRectangleAndGetsNoFont) {
  XSysLink link;
  RECT before = {};
  RECT after = {};
  // Starts at -1 so that the 0 expected at the end can only come from WM_GETFONT, which answers 0
  // when no font was set.
  LRESULT hFont = -1;
  LinkTestDialog dlg;
  dlg.m_onExchange = [&](CDataExchange* pDX) {
    before = RectInParent(::GetDlgItem(dlg.m_hWnd, IDC_LINK_PICTURE));
    DDX_Control(pDX, IDC_LINK_PICTURE, link);
  };
  dlg.m_onShown = [&] {
    after = RectInParent(link.m_hWnd);
    hFont = link.SendMessage(WM_GETFONT);
  };
  dlg.DoModal();
  EXPECT_EQ(RectText(before), RectText(after));
  EXPECT_EQ(0, hFont);
}

TEST(XSysLinkFit, UnderlinedFontBelongsToTheLinkAndDiesWithIt) {
  HFONT hFont = nullptr;
  bool bUnderlined = false;
  {
    // The link is declared before the dialog and so outlives it: the check after DoModal sees the
    // font with the window already gone, and the end of this block destroys the link.
    XSysLink link;
    LinkTestDialog dlg;
    dlg.m_onExchange = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_LINK_LEFT, link); };
    dlg.m_onShown = [&] {
      hFont = reinterpret_cast<HFONT>(link.SendMessage(WM_GETFONT));
      LOGFONTA logFont = {};
      ::GetObjectA(hFont, sizeof logFont, &logFont);
      // The underline is noted now because the font can no longer be queried once the link is
      // destroyed.
      bUnderlined = logFont.lfUnderline != 0;
    };
    dlg.DoModal();
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), ::GetObjectType(hFont)) << "alive while the link lives";
  }
  EXPECT_TRUE(bUnderlined);
  // GetObjectType answers 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(0u, ::GetObjectType(hFont)) << "deleted with the link";
}
