// TransparentBitmap: the picture through a mask built at every paint, with MaskBlt
// or, where MaskBlt fails, five plain blits.
#include "TransparentBitmap.h"

// Where a mask bit is 1 the destination stays (0xAA); where it is 0 the source is copied (0xCC).
constexpr DWORD kMaskCopyRop = 0xCCAA0020;
// Destination AND NOT source.
constexpr DWORD kDestAndNotSrcRop = 0x00220326;

decltype(&::MaskBlt) TransparentBitmap::s_pfnMaskBlt = &::MaskBlt;

BEGIN_MESSAGE_MAP(TransparentBitmap, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TransparentBitmap::TransparentBitmap() : m_crTransparent(RGB(255, 255, 255)) {}

void TransparentBitmap::OnPaint() {
  HBITMAP hPicture = GetBitmap();
  if (hPicture == nullptr) {
    Default();
    return;
  }
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(rect);
  const int w = rect.Width();
  const int h = rect.Height();

  CDC workDC;
  CBitmap workBitmap;
  CDC maskDC;
  CBitmap maskBitmap;
  CDC pictureDC;
  {
    workDC.CreateCompatibleDC(&dc);
    workBitmap.CreateCompatibleBitmap(&dc, w, h);
    CScopedSelect keepWork(workDC, workBitmap);

    maskDC.CreateCompatibleDC(&dc);
    maskBitmap.CreateBitmap(w, h, 1, 1, nullptr);
    CScopedSelect keepMask(maskDC, maskBitmap);

    // What the picture does not cover counts as see-through.
    workDC.FillSolidRect(rect, m_crTransparent);

    // The control's own bitmap is only borrowed, for this one copy.
    pictureDC.CreateCompatibleDC(&dc);
    {
      CScopedSelect keepPicture(pictureDC, hPicture);
      workDC.BitBlt(0, 0, w, h, &pictureDC, 0, 0, SRCCOPY);
    }

    // Colour to monochrome: pixels of the background colour become 1, all others 0.
    const COLORREF crOldBack = workDC.SetBkColor(m_crTransparent);
    maskDC.BitBlt(0, 0, w, h, &workDC, 0, 0, SRCCOPY);
    workDC.SetBkColor(crOldBack);

    if (!s_pfnMaskBlt(dc.m_hDC, 0, 0, w, h, workDC.m_hDC, 0, 0, maskBitmap, 0, 0, kMaskCopyRop)) {
      // Monochrome to colour: a mask bit of 0 becomes the text colour (black), 1 the
      // background colour; the work DC's background is the transparent colour, left
      // there by the fill, so step 3 blacks out exactly the see-through pixels.
      CDC compositeDC;
      compositeDC.CreateCompatibleDC(&dc);
      CBitmap compositeBitmap;
      compositeBitmap.CreateCompatibleBitmap(&dc, w, h);
      CScopedSelect keepComposite(compositeDC, compositeBitmap);
      compositeDC.BitBlt(0, 0, w, h, &dc, 0, 0, SRCCOPY);
      compositeDC.BitBlt(0, 0, w, h, &maskDC, 0, 0, SRCAND);
      workDC.BitBlt(0, 0, w, h, &maskDC, 0, 0, kDestAndNotSrcRop);
      compositeDC.BitBlt(0, 0, w, h, &workDC, 0, 0, SRCPAINT);
      dc.BitBlt(0, 0, w, h, &compositeDC, 0, 0, SRCCOPY);
    }
  }
}
