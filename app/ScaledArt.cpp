// ScaledArt: the bitmap for a DPI, loaded from the program's resources, never stretched.
#include "ScaledArt.h"

ScaledArt::~ScaledArt() {
  if (m_hBitmap != nullptr) ::DeleteObject(m_hBitmap);
}

namespace {

// The dialog font's height in pixels at 96 DPI, 8 points. Font sizes come in whole pixels, so a
// layout at 200 % may measure 192 %: a scale counts as reached within a tenth of it.
constexpr int kBaseUnitHeightAt96Dpi = 13;

}  // namespace

UINT ScaledArt::LayoutPercent(HWND hDialog) {
  RECT units = {0, 0, 4, 8};
  ::MapDialogRect(hDialog, &units);
  return static_cast<UINT>(::MulDiv(units.bottom, 100, kBaseUnitHeightAt96Dpi));
}

const ArtScale& ScaledArt::ForPercent(UINT nPercent) const {
  size_t nPick = 0;
  for (size_t i = 1; i < m_nCount; ++i)
    if (m_pScales[i].nPercent <= nPercent * 11 / 10) nPick = i;
  return m_pScales[nPick];
}

void ScaledArt::Show(HWND hStatic) {
  const UINT nID = ForPercent(LayoutPercent(::GetParent(hStatic))).nIDBitmap;
  if (nID == m_nIDShown) return;
  HBITMAP hBitmap = static_cast<HBITMAP>(
      ::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nID), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  if (hBitmap == nullptr) return;
  HBITMAP hBefore = reinterpret_cast<HBITMAP>(
      ::SendMessageA(hStatic, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
  // The static deletes no bitmap: neither the one it loaded for its template nor ours.
  if (hBefore != nullptr && hBefore != m_hBitmap) ::DeleteObject(hBefore);
  if (m_hBitmap != nullptr) ::DeleteObject(m_hBitmap);
  m_hBitmap = hBitmap;
  m_nIDShown = nID;
}
