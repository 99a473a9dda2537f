// A picture drawn for several display scales, shown in a static control at the one that suits its DPI.
#pragma once

#include "afxwin.h"

#include <cstddef>

struct ArtScale {
  UINT nPercent;  // 100 for 96 DPI
  UINT nIDBitmap;
};

class ScaledArt {
 public:
  // The scales ascending, the first one 100 %.
  template <size_t N>
  explicit ScaledArt(const ArtScale (&scales)[N]) : m_pScales(scales), m_nCount(N) {}
  // Deletes the bitmap it loaded: by then the static must be gone.
  ~ScaledArt();
  ScaledArt(const ScaledArt&) = delete;
  ScaledArt& operator=(const ScaledArt&) = delete;

  // How large the dialog's layout is, in per cent of its size at 96 DPI. Dialog units follow the
  // template's font, which follows the display's DPI: the picture follows the layout it sits in.
  static UINT LayoutPercent(HWND hDialog);
  // The largest scale drawn that does not exceed the layout's (give or take a tenth, for the
  // rounding of font sizes), so that the picture never outgrows its place; 100 % below that.
  const ArtScale& ForPercent(UINT nPercent) const;
  // The static shows the picture for the dialog's layout and takes its size; the picture it
  // showed before, the template's or one of ours, is deleted.
  void Show(HWND hStatic);

 private:
  const ArtScale* m_pScales;
  size_t m_nCount;
  UINT m_nIDShown = 0;
  HBITMAP m_hBitmap = nullptr;
};
