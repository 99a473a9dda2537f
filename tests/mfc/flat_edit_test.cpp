// FlatEdit: the rings read back from the dialog's surface in each state, the mouse
// capture of hot tracking, and the system colour refresh.
#include <gtest/gtest.h>

#include <FlatEdit.h>

#include <functional>
#include <string>

#include "test_support.h"

namespace {

class FlatDialog : public HookDialog {
 public:
  FlatDialog() {
    m_onExchange = [this](CDataExchange* pDX) { DDX_Control(pDX, IDC_TEST_EDIT1, m_edit); };
  }
  FlatEdit m_edit;
};

char ColorLetter(COLORREF color) {
  if (color == ::GetSysColor(COLOR_BTNFACE)) return 'F';
  if (color == ::GetSysColor(COLOR_BTNHIGHLIGHT)) return 'H';
  if (color == ::GetSysColor(COLOR_BTNSHADOW)) return 'S';
  return '?';
}

// Rings 0 to 4 of the edit as the dialog shows them, one letter each (F face,
// H highlight, S shadow), sampled on the top, left, bottom and right sides.
std::string Rings(HWND hDialog, HWND hEdit) {
  RECT client;
  ::GetClientRect(hEdit, &client);
  const int midX = client.right / 2, midY = client.bottom / 2;
  std::string text;
  for (int side = 0; side < 4; ++side) {
    if (side > 0) text += ' ';
    for (int ring = 0; ring <= 4; ++ring) {
      const POINT sides[] = {{midX, -ring}, {-ring, midY}, {midX, client.bottom - 1 + ring},
                             {client.right - 1 + ring, midY}};
      text += ColorLetter(PixelAt(hDialog, MapPoint(hEdit, hDialog, sides[side])));
    }
  }
  return text;
}

constexpr char kFlat[] = "FFFFF FFFFF FFFFF FFFFF";
constexpr char kHot[] = "FSFFF FSFFF FHFFF FHFFF";
constexpr char kDisabled[] = "FHFFF FHFFF FHFFF FHFFF";

void MoveMouse(HWND hEdit, int x, int y) {
  ::SendMessageA(hEdit, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

TEST(FlatEditTest, RingsAndCaptureFollowFocusPointerAndEnabledState) {
  FlatDialog dialog;
  dialog.m_onShown = [&](HookDialog& dlg) {
    HWND hEdit = dialog.m_edit.m_hWnd;
    HWND hButton = ::GetDlgItem(dlg.m_hWnd, IDC_TEST_BUTTON);
    struct Step {
      const char* name;
      std::function<void()> action;
      const char* expectedRings;
      HWND expectedCapture;
    };
    const Step steps[] = {
        {"focus elsewhere: flat", [&] { ::SetFocus(hButton); }, kFlat, nullptr},
        {"focus: hot frame", [&] { ::SetFocus(hEdit); }, kHot, nullptr},
        {"focus gone: flat", [&] { ::SetFocus(hButton); }, kFlat, nullptr},
        {"pointer comes: hot, captured", [&] { MoveMouse(hEdit, 5, 5); }, kHot, hEdit},
        {"pointer moves inside", [&] { MoveMouse(hEdit, 6, 4); }, kHot, hEdit},
        {"pointer leaves: flat, released", [&] { MoveMouse(hEdit, 5, -3); }, kFlat, nullptr},
        {"pointer on the border starts tracking", [&] { MoveMouse(hEdit, -1, 5); }, kHot, hEdit},
        {"and the next move there ends it", [&] { MoveMouse(hEdit, -1, 5); }, kFlat, nullptr},
        {"focused, pointer comes and goes: stays hot",
         [&] {
           ::SetFocus(hEdit);
           MoveMouse(hEdit, 5, 5);
           MoveMouse(hEdit, 500, 5);
         },
         kHot, nullptr},
        {"focus goes while the pointer is over it: stays hot",
         [&] {
           MoveMouse(hEdit, 5, 5);
           ::SetFocus(hButton);
         },
         kHot, hEdit},
        {"pointer leaves: flat", [&] { MoveMouse(hEdit, 5, 50); }, kFlat, nullptr},
        {"disabled, pointer comes: no hot frame",
         [&] {
           ::EnableWindow(hEdit, FALSE);
           MoveMouse(hEdit, 5, 5);
         },
         kDisabled, hEdit},
        {"disabled, pointer leaves", [&] { MoveMouse(hEdit, -9, 5); }, kDisabled, nullptr},
        {"enabled again, at its next paint",
         [&] {
           ::EnableWindow(hEdit, TRUE);
           RepaintNow(dlg.m_hWnd);
         },
         kFlat, nullptr},
    };
    for (const Step& step : steps) {
      step.action();
      EXPECT_EQ(::GetCapture(), step.expectedCapture) << step.name;
      EXPECT_EQ(Rings(dlg.m_hWnd, hEdit), step.expectedRings) << step.name << ", as drawn";
      RepaintNow(dlg.m_hWnd);
      EXPECT_EQ(Rings(dlg.m_hWnd, hEdit), step.expectedRings) << step.name << ", after a repaint";
    }
  };
  dialog.DoModal();
}

TEST(FlatEditTest, SystemColourChangesReachTheRingsAtTheNextDrawing) {
  const INT element = COLOR_BTNFACE;
  const COLORREF original = ::GetSysColor(element);
  const COLORREF changed = RGB(30, 160, 90);
  FlatDialog dialog;
  std::string before, after;
  dialog.m_onShown = [&](HookDialog& dlg) {
    HWND hEdit = dialog.m_edit.m_hWnd;
    ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_TEST_BUTTON));
    RepaintNow(dlg.m_hWnd);
    const POINT ring0 = MapPoint(hEdit, dlg.m_hWnd, {3, 0});
    before = ColorText(PixelAt(dlg.m_hWnd, ring0));
    ::SetSysColors(1, &element, &changed);
    RepaintNow(dlg.m_hWnd);
    after = ColorText(PixelAt(dlg.m_hWnd, ring0));
    ::SetSysColors(1, &element, &original);
  };
  dialog.DoModal();
  EXPECT_EQ(before, ColorText(original));
  EXPECT_EQ(after, ColorText(changed));
}

}  // namespace
