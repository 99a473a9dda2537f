// The class layer's main header, as MFC's afxwin.h: application, windows, dialogs, controls and GDI.
#pragma once

#include <windows.h>

#include "afx_app.h"
#include "afx_controls.h"
#include "afx_dialog.h"
#include "afx_gdi.h"
#include "afx_geometry.h"
#include "afx_runtime.h"
#include "afx_string.h"
#include "afx_wnd.h"
#include "message_map.h"
