// The class record of CStatic, the base that dynamic controls name.
#include "afx_controls.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
