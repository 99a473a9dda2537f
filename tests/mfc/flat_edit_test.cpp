// FlatEdit: the rings read back from the dialog's surface in each state, the leave tracking
// of the pointer, a drag that selects text, and the system colour refresh.
#include <gtest/gtest.h>

#include <FlatEdit.h>

#include <functional>
#include <string>

#include "test_support.h"

namespace {

// Binds the edit in the data exchange, so m_edit has a window from the dialog's initialisation
// until its destruction; the tests fetch its handle inside m_onShown for that reason.
class FlatDialog : public HookDialog {
 public:
  FlatDialog() {
    m_onExchange = [this](CDataExchange* pDX) { DDX_Control(pDX, IDC_TEST_EDIT1, m_edit); };
  }
  FlatEdit m_edit;
};

// The first match wins, so the letters tell the states apart only under a colour scheme where
// these three system colours differ. Any other colour becomes '?' and fails the comparison
// visibly.
char ColorLetter(COLORREF color) {
  if (color == ::GetSysColor(COLOR_BTNFACE)) return 'F';
  if (color == ::GetSysColor(COLOR_BTNHIGHLIGHT)) return 'H';
  if (color == ::GetSysColor(COLOR_BTNSHADOW)) return 'S';
  return '?';
}

// Rings 0 to 4 of the edit as the dialog shows them, one letter each (F face,
// H highlight, S shadow), sampled on the top, left, bottom and right sides.
std::string Rings(HWND hDialog, HWND hEdit) {
  // The client rectangle starts at 0,0, so right and bottom are its width and height.
  RECT client;
  ::GetClientRect(hEdit, &client);
  const int midX = client.right / 2, midY = client.bottom / 2;
  std::string text;
  for (int side = 0; side < 4; ++side) {
    if (side > 0) text += ' ';
    for (int ring = 0; ring <= 4; ++ring) {
      // Ring 0 is the outermost row or column inside the client area, and each further ring lies
      // one pixel outward. With a client area of 100 by 20, ring 1 is at y = -1 on top and at y =
      // 20 - 1 + 1 = 20 at the bottom.
      const POINT sides[] = {{midX, -ring}, {-ring, midY}, {midX, client.bottom - 1 + ring},
                             {client.right - 1 + ring, midY}};
      // Sampled in the dialog's coordinates, because rings 1 to 4 lie outside the edit's client
      // area.
      text += ColorLetter(PixelAt(hDialog, MapPoint(hEdit, hDialog, sides[side])));
    }
  }
  return text;
}

constexpr char kFlat[] = "FFFFF FFFFF FFFFF FFFFF";
// Ring 1 carries the frame: shadow on top and left, highlight at the bottom and right, which looks
// sunken. The disabled frame below has highlight on all four sides.
constexpr char kHot[] = "FSFFF FSFFF FHFFF FHFFF";
constexpr char kDisabled[] = "FHFFF FHFFF FHFFF FHFFF";

// Coordinates may be negative: -3 travels as the 16-bit value 0xFFFD and is read back as signed.
// Being sent, the move has been handled when the function returns, so its effect can be checked at
// once.
void MoveMouse(HWND hEdit, int x, int y, WPARAM keys = 0) {
  ::SendMessageA(hEdit, WM_MOUSEMOVE, keys, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// The window whose leave the control last asked to hear of, or null once it cancelled.
HWND g_hLeaveTracked = nullptr;

// Stands in for the system function and reports success, but no leave message will follow; the
// tests play the leaving themselves.
BOOL WINAPI RecordTrackMouseEvent(TRACKMOUSEEVENT* pTrack) {
  g_hLeaveTracked = (pTrack->dwFlags & TME_CANCEL) ? nullptr : pTrack->hwndTrack;
  return TRUE;
}

// Moves made up by the test: the real pointer is elsewhere, so the system must not report leaving.
class RecordedTracking {
 public:
  RecordedTracking() {
    g_hLeaveTracked = nullptr;
    // The pointer is static and so shared by every FlatEdit. The destructor puts the system
    // function back for later tests, also when a test returns early.
    FlatEdit::s_pfnTrackMouseEvent = RecordTrackMouseEvent;
  }
  ~RecordedTracking() { FlatEdit::s_pfnTrackMouseEvent = &::TrackMouseEvent; }
};

// Walks one control through a chain of states. Each step starts from what the one before left
// behind, so steps can't be reordered or removed on their own.
TEST(FlatEditTest, RingsAndTrackingFollowFocusPointerAndEnabledState) {
  RecordedTracking tracking;
  FlatDialog dialog;
  dialog.m_onShown = [&](HookDialog& dlg) {
    HWND hEdit = dialog.m_edit.m_hWnd;
    HWND hButton = ::GetDlgItem(dlg.m_hWnd, IDC_TEST_BUTTON);
    struct Step {
      const char* name;
      std::function<void()> action;
      const char* expectedRings;
      HWND expectedTracked;
    };
    // The frame is hot while the enabled edit has the focus or the pointer, and it turns flat when
    // both are gone. Tracking follows the pointer alone, even in a disabled edit. A first move at
    // x = -1 still counts as arriving, since the border belongs to the window; the next move there
    // lies outside the client area and counts as leaving.
    const Step steps[] = {
        {"focus elsewhere: flat", [&] { ::SetFocus(hButton); }, kFlat, nullptr},
        {"focus: hot frame", [&] { ::SetFocus(hEdit); }, kHot, nullptr},
        {"focus gone: flat", [&] { ::SetFocus(hButton); }, kFlat, nullptr},
        {"pointer comes: hot, leave tracked", [&] { MoveMouse(hEdit, 5, 5); }, kHot, hEdit},
        {"pointer moves inside", [&] { MoveMouse(hEdit, 6, 4); }, kHot, hEdit},
        {"pointer leaves: flat, tracking cancelled", [&] { MoveMouse(hEdit, 5, -3); }, kFlat, nullptr},
        {"pointer on the border starts tracking", [&] { MoveMouse(hEdit, -1, 5); }, kHot, hEdit},
        {"and the next move there ends it", [&] { MoveMouse(hEdit, -1, 5); }, kFlat, nullptr},
        {"focused, pointer comes and goes: stays hot",
         [&] {
           ::SetFocus(hEdit);
           MoveMouse(hEdit, 5, 5);
           // Far to the right of the edit, so it counts as leaving; the focus alone now keeps the
           // frame hot.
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
           // A real pointer would send a disabled window no moves, but a sent message still
           // reaches it.
           MoveMouse(hEdit, 5, 5);
         },
         kDisabled, hEdit},
        {"disabled, pointer leaves", [&] { MoveMouse(hEdit, -9, 5); }, kDisabled, nullptr},
        {"enabled again, at its next paint",
         [&] {
           ::EnableWindow(hEdit, TRUE);
           // Enabling alone isn't expected to redraw the rings at once, so this step paints before
           // the first check.
           RepaintNow(dlg.m_hWnd);
         },
         kFlat, nullptr},
    };
    for (const Step& step : steps) {
      step.action();
      EXPECT_EQ(g_hLeaveTracked, step.expectedTracked) << step.name;
      // Tracking must work without mouse capture, which would take the pointer's input away from
      // other windows.
      EXPECT_EQ(::GetCapture(), nullptr) << step.name << ": the control holds no capture";
      // Checked twice: first what the control drew by itself in response to the step, then whether
      // ordinary painting arrives at the same picture.
      EXPECT_EQ(Rings(dlg.m_hWnd, hEdit), step.expectedRings) << step.name << ", as drawn";
      RepaintNow(dlg.m_hWnd);
      EXPECT_EQ(Rings(dlg.m_hWnd, hEdit), step.expectedRings) << step.name << ", after a repaint";
    }
  };
  dialog.DoModal();
}

// The system's own report of the real pointer leaving, after a click too, which used to
// leave the hot frame behind.
TEST(FlatEditTest, TheHotFrameGoesWhenThePointerHasLeftAndTheFocusHasGone) {
  // No RecordedTracking here: this test needs the system's real leave report and therefore moves
  // the real pointer.
  FlatDialog dialog;
  dialog.m_onShown = [&](HookDialog& dlg) {
    HWND hEdit = dialog.m_edit.m_hWnd;
    // A null target window gives screen coordinates, as SetCursorPos expects.
    const POINT middle = MapPoint(hEdit, nullptr, {5, 5});
    ::SetCursorPos(middle.x, middle.y);
    RepaintNow(dlg.m_hWnd);
    MoveMouse(hEdit, 5, 5);
    ::SendMessageA(hEdit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageA(hEdit, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    RepaintNow(dlg.m_hWnd);
    EXPECT_EQ(Rings(dlg.m_hWnd, hEdit), kHot) << "clicked: focus and pointer";
    ::SetCursorPos(0, 0);
    ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_TEST_BUTTON));
    const DWORD start = ::GetTickCount();
    // The leave report comes in the system's own time, so the rings are polled for up to 2000 ms.
    // The unsigned difference stays right even if the tick count wraps to 0 meanwhile.
    while (Rings(dlg.m_hWnd, hEdit) != kFlat && ::GetTickCount() - start < 2000) {
      RepaintNow(dlg.m_hWnd);
      ::Sleep(20);
    }
    EXPECT_EQ(Rings(dlg.m_hWnd, hEdit), kFlat) << "pointer and focus gone";
  };
  dialog.DoModal();
}

// A drag over the text selects it as in a plain edit of the same template given the same input.
TEST(FlatEditTest, ADragSelectsTextAsInAPlainEdit) {
  // The real pointer is not over the edits, so a real leave report could arrive in the middle of
  // the drag.
  RecordedTracking tracking;
  FlatDialog dialog;
  dialog.m_onShown = [&](HookDialog& dlg) {
    // The first edit is bound to FlatEdit, the second is left plain; the same input must give the
    // same selection in both.
    for (int nID : {IDC_TEST_EDIT1, IDC_TEST_EDIT2}) {
      HWND hEdit = ::GetDlgItem(dlg.m_hWnd, nID);
      ::SetWindowTextA(hEdit, "N 45 30 15.5");
      RECT client;
      ::GetClientRect(hEdit, &client);
      ::SendMessageA(hEdit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, client.bottom / 2));
      MoveMouse(hEdit, client.right / 4, client.bottom / 2, MK_LBUTTON);
      // Two pixels from the right edge is beyond the end of the text, so the selection runs to its
      // last character.
      MoveMouse(hEdit, client.right - 2, client.bottom / 2, MK_LBUTTON);
      ::SendMessageA(hEdit, WM_LBUTTONUP, 0, MAKELPARAM(client.right - 2, client.bottom / 2));
      // EM_GETSEL packs the start into the low word and the end into the high word: 0 and 12, the
      // length of "N 45 30 15.5".
      const DWORD sel = static_cast<DWORD>(::SendMessageA(hEdit, EM_GETSEL, 0, 0));
      EXPECT_EQ(LOWORD(sel), 0) << "edit " << nID;
      EXPECT_EQ(HIWORD(sel), 12) << "edit " << nID;
    }
  };
  dialog.DoModal();
}

TEST(FlatEditTest, SystemColourChangesReachTheRingsAtTheNextDrawing) {
  // The face colour, because ring 0 shows it while the edit is flat.
  const INT element = COLOR_BTNFACE;
  const COLORREF original = ::GetSysColor(element);
  const COLORREF changed = RGB(30, 160, 90);
  FlatDialog dialog;
  // Filled in the callback and compared after the dialog has closed, so no check comes between
  // changing the desktop's colours and restoring them.
  std::string before, after;
  dialog.m_onShown = [&](HookDialog& dlg) {
    HWND hEdit = dialog.m_edit.m_hWnd;
    ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_TEST_BUTTON));
    RepaintNow(dlg.m_hWnd);
    // Ring 0 on the top side, read while the focus is on the button so that the edit is flat.
    const POINT ring0 = MapPoint(hEdit, dlg.m_hWnd, {3, 0});
    before = ColorText(PixelAt(dlg.m_hWnd, ring0));
    ::SetSysColors(1, &element, &changed);
    // SetSysColors notifies top-level windows, and the edit is a child, so this drawing shows
    // whether the new colour got as far as the control.
    RepaintNow(dlg.m_hWnd);
    after = ColorText(PixelAt(dlg.m_hWnd, ring0));
    ::SetSysColors(1, &element, &original);
  };
  dialog.DoModal();
  EXPECT_EQ(before, ColorText(original));
  EXPECT_EQ(after, ColorText(changed));
}

}  // namespace
