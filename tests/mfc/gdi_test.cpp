// GDI wrappers: owning and borrowing, the scoped selector, the drawing helpers,
// and the CS_PARENTDC device context.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// Checks the GDI wrapper classes by holding what they do against what raw calls such as
// GetCurrentObject, GetObjectType and GetPixel say about the same handles. The first four tests
// draw on memory device contexts and need no window. The last one opens the test dialog and draws
// from inside its modal loop, because a control's own context needs a live control. Scopes matter
// throughout: a selector has to end before its bitmap or font is deleted, and a context is given
// back before the next one is inspected.
TEST(GdiWrappers, ScopedSelectorsRestoreIntoTheirOwnContextInReverseOrder) {
  CDC first, second;
  ASSERT_TRUE(first.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(second.CreateCompatibleDC(nullptr));
  const HGDIOBJ firstBitmap = ::GetCurrentObject(first.m_hDC, OBJ_BITMAP);
  const HGDIOBJ firstFont = ::GetCurrentObject(first.m_hDC, OBJ_FONT);
  const HGDIOBJ secondBitmap = ::GetCurrentObject(second.m_hDC, OBJ_BITMAP);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 1, nullptr));
  LOGFONTA logFont = {};
  logFont.lfHeight = 12;
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&logFont));
  {
    CScopedSelect keepBitmap(first, bitmap);
    {
      CScopedSelect keepFont(first, font);
      EXPECT_EQ(::GetCurrentObject(first.m_hDC, OBJ_FONT), font.m_hObject);
    }
    EXPECT_EQ(::GetCurrentObject(first.m_hDC, OBJ_FONT), firstFont);
    EXPECT_EQ(::GetCurrentObject(first.m_hDC, OBJ_BITMAP), bitmap.m_hObject);
    // A selector that put its object into the wrong context would show up here, on the context
    // that nothing was selected into.
    EXPECT_EQ(::GetCurrentObject(second.m_hDC, OBJ_BITMAP), secondBitmap);
  }
  EXPECT_EQ(::GetCurrentObject(first.m_hDC, OBJ_BITMAP), firstBitmap);
  EXPECT_EQ(::GetCurrentObject(second.m_hDC, OBJ_BITMAP), secondBitmap);
  EXPECT_TRUE(bitmap.DeleteObject()) << "deselected, so it can be deleted";
}

TEST(GdiWrappers, OwnersDeleteWhatTheyMadeUnlessDetached) {
  HGDIOBJ hBitmap = nullptr, hKept = nullptr;
  HDC hDC = nullptr;
  {
    CBitmap bitmap, kept;
    bitmap.CreateBitmap(2, 2, 1, 1, nullptr);
    kept.CreateBitmap(2, 2, 1, 1, nullptr);
    hBitmap = bitmap.m_hObject;
    // Detach passes the handle to the test, so kept's destructor has nothing to delete and the
    // test must delete hKept itself.
    hKept = kept.Detach();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    hDC = dc.m_hDC;
  }
  // GetObjectType gives 0 for a handle that no longer names an object, so the copied handle values
  // can be probed after their owners are gone.
  EXPECT_EQ(::GetObjectType(hBitmap), 0u);
  EXPECT_EQ(::GetObjectType(hDC), 0u);
  EXPECT_EQ(::GetObjectType(hKept), static_cast<DWORD>(OBJ_BITMAP));
  ::DeleteObject(hKept);

  CFont font;
  EXPECT_FALSE(font.Attach(nullptr));
  EXPECT_EQ(font.m_hObject, nullptr);
}

TEST(GdiWrappers, FillAndFramePixels) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HDC hScreen = ::GetDC(nullptr);
  CBitmap bitmap;
  // Made from the screen's context because a new memory context holds a monochrome bitmap, and a
  // bitmap compatible with that would lose the colours compared below.
  bitmap.Attach(::CreateCompatibleBitmap(hScreen, 6, 5));
  ::ReleaseDC(nullptr, hScreen);
  CScopedSelect keep(dc, bitmap);

  const COLORREF fill = RGB(10, 20, 30), topLeft = RGB(200, 0, 0), bottomRight = RGB(0, 0, 200);
  const RECT all = {0, 0, 6, 5};
  dc.FillSolidRect(&all, fill);
  EXPECT_EQ(::GetBkColor(dc.m_hDC), fill) << "FillSolidRect leaves its colour as the background colour";
  // Right and bottom are exclusive: the frame covers columns 1 to 4 and rows 1 to 3, so its right
  // edge is x = 4 and its bottom edge y = 3.
  const RECT frame = {1, 1, 5, 4};
  dc.Draw3dRect(&frame, topLeft, bottomRight);

  struct Case {
    int x, y;
    COLORREF expected;
  };
  // The two shared corners, (4,1) and (1,3), belong to the bottom-right colour. The point (2,2)
  // lies inside the frame and must keep the fill.
  const Case cases[] = {
      {1, 1, topLeft},     {3, 1, topLeft},     {4, 1, bottomRight}, {1, 2, topLeft},
      {1, 3, bottomRight}, {4, 2, bottomRight}, {2, 3, bottomRight}, {4, 3, bottomRight},
      {2, 2, fill},        {0, 0, fill},        {5, 4, fill},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColorText(::GetPixel(dc.m_hDC, c.x, c.y)), ColorText(c.expected)) << c.x << "," << c.y;
}

TEST(GdiWrappers, TextExtentMeasuresTheString) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  const CSize one = dc.GetTextExtent("W", 1);
  const CSize three = dc.GetTextExtent(CString("WWW"));
  EXPECT_GT(one.cx, 0);
  EXPECT_EQ(three.cx, 3 * one.cx);
  EXPECT_EQ(three.cy, one.cy);
}

TEST(ParentDC, AnEditsContextDrawsOutsideItsClientAreaAndIsGivenBack) {
  CEdit edit;
  HookDialog dialog;
  dialog.m_onExchange = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_TEST_EDIT1, edit); };
  dialog.m_onShown = [&](HookDialog& dlg) {
    RepaintNow(dlg.m_hWnd);
    const COLORREF mark = RGB(250, 0, 250);
    CDC* pDC = edit.GetDC();
    ASSERT_NE(pDC, nullptr);
    // Covers -4 to -1 on both axes, up and left of the client area, where an ordinary client
    // context would clip the drawing away. The probe at (-3,-3) falls inside it.
    const RECT outside = {-4, -4, 0, 0};
    pDC->FillSolidRect(&outside, mark);
    edit.ReleaseDC(pDC);
    EXPECT_EQ(ColorText(PixelAt(dlg.m_hWnd, MapPoint(edit.m_hWnd, dlg.m_hWnd, {-3, -3}))), ColorText(mark));

    HDC hDialogDC = ::GetDC(dlg.m_hWnd);
    // Starts away from zero so that a failed query cannot pass for an origin of 0,0.
    POINT origin = {1, 1};
    ::GetViewportOrgEx(hDialogDC, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    ::ReleaseDC(dlg.m_hWnd, hDialogDC);
  };
  dialog.DoModal();
}

}  // namespace
