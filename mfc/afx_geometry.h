// CPoint, CSize and CRect: MFC's value types over POINT, SIZE and RECT.
#pragma once

#include <windows.h>

class CPoint : public tagPOINT {
 public:
  CPoint() : tagPOINT{0, 0} {}
  CPoint(int initX, int initY) : tagPOINT{initX, initY} {}
  CPoint(POINT initPt) : tagPOINT(initPt) {}
};

class CSize : public tagSIZE {
 public:
  CSize() : tagSIZE{0, 0} {}
  CSize(int initCX, int initCY) : tagSIZE{initCX, initCY} {}
  CSize(SIZE initSize) : tagSIZE(initSize) {}
};

class CRect : public tagRECT {
 public:
  CRect() : tagRECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : tagRECT{l, t, r, b} {}
  CRect(const RECT& srcRect) : tagRECT(srcRect) {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
  BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
};
