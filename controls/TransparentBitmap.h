// TransparentBitmap: a bitmap static that draws its picture with white as see-through.
#pragma once

#include <afxwin.h>

class TransparentBitmap : public CStatic {
 public:
  TransparentBitmap();

  // The MaskBlt that OnPaint calls; tests put in one that fails, to run the fallback.
  static decltype(&::MaskBlt) s_pfnMaskBlt;

 protected:
  afx_msg void OnPaint();

  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_crTransparent;
};
