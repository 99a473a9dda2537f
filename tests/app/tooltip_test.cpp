// The converter dialog's balloon tips: the ten tools and their texts, and the
// tip of the control under the pointer, asked from the tooltip control itself.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "program_driver.h"
#include "resource.h"

namespace {

struct Tip {
  int nID;
  const char* text;
};

const Tip kTips[] = {
    {IDC_INPUT, "Enter a latitude or longitude value in any reasonable format"},
    {IDC_DIGITS, "Set the number of digits following the decimal point, 0 through 10"},
    {IDC_CONVERT, "Convert the input value"},
    {IDC_DMS, "Input value in degrees, minutes and seconds format"},
    {IDC_DM, "Input value in degrees and minutes format"},
    {IDC_DEG, "Input value in degrees format"},
    {IDC_SIF48, "Input value in Flight Simulator SIF48, (Latitude), format"},
    {IDC_ANGL48, "Input value in Flight Simulator ANGL48, (Longitude), format"},
    {IDC_ABOUT, "About Tavik LL"},
    {IDOK, "Quit"},
};

HWND FindToolTip(HWND hDlg) {
  struct Search {
    HWND hOwner;
    HWND hFound;
  } search = {hDlg, nullptr};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND hWnd, LPARAM lParam) -> BOOL {
        Search* pSearch = reinterpret_cast<Search*>(lParam);
        char className[64] = "";
        ::GetClassNameA(hWnd, className, sizeof className);
        if (lstrcmpiA(className, TOOLTIPS_CLASSA) != 0 || ::GetWindow(hWnd, GW_OWNER) != pSearch->hOwner) return TRUE;
        pSearch->hFound = hWnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.hFound;
}

TOOLINFOA ToolInfo() {
  TOOLINFOA info = {};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  return info;
}

std::string ToolText(HWND hTip, TOOLINFOA info) {
  char text[256] = "";
  info.lpszText = text;
  ::SendMessageA(hTip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
  return text;
}

// The pointer moved as a real mouse moves it, to the middle of the control nID,
// nOffset pixels to the right.
void MovePointerTo(HWND hDlg, int nID, int nOffset) {
  RECT rect;
  ::GetWindowRect(::GetDlgItem(hDlg, nID), &rect);
  rect.left += 2 * nOffset;
  const int cx = ::GetSystemMetrics(SM_CXSCREEN);
  const int cy = ::GetSystemMetrics(SM_CYSCREEN);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = ((rect.left + rect.right) / 2) * 65535 / (cx - 1);
  input.mi.dy = ((rect.top + rect.bottom) / 2) * 65535 / (cy - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  ::SendInput(1, &input, sizeof input);
}

// The control whose balloon is showing, or 0.
int ShownToolId(HWND hDlg) {
  HWND hTip = FindToolTip(hDlg);
  TOOLINFOA info = ToolInfo();
  if (!::IsWindowVisible(hTip) || !::SendMessageA(hTip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&info)))
    return 0;
  return ::GetDlgCtrlID(reinterpret_cast<HWND>(info.uId));
}

TEST(ConverterToolTips, TenToolsByWindowWithTheirTexts) {
  Script script;
  script
      .Do([](HWND hDlg) {
        HWND hTip = FindToolTip(hDlg);
        ASSERT_NE(hTip, nullptr);
        const LONG style = ::GetWindowLongA(hTip, GWL_STYLE);
        EXPECT_EQ(style & (TTS_ALWAYSTIP | TTS_BALLOON), 0x41);
        EXPECT_TRUE(style & WS_POPUP);
        ASSERT_EQ(::SendMessageA(hTip, TTM_GETTOOLCOUNT, 0, 0), 10);
        for (UINT i = 0; i < 10; ++i) {
          TOOLINFOA info = ToolInfo();
          ASSERT_TRUE(::SendMessageA(hTip, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&info))) << "tool " << i;
          HWND hTool = reinterpret_cast<HWND>(info.uId);
          EXPECT_EQ(::GetDlgCtrlID(hTool), kTips[i].nID) << "tool " << i;
          EXPECT_EQ(::GetParent(hTool), hDlg) << "tool " << i;
          EXPECT_EQ(info.hwnd, hDlg) << "tool " << i << " is not owned by the dialog";
          EXPECT_EQ(info.uFlags & (TTF_IDISHWND | TTF_SUBCLASS), UINT{TTF_IDISHWND}) << "tool " << i;
          EXPECT_EQ(ToolText(hTip, info), kTips[i].text) << "tool " << i;
        }
      })
      .Key(VK_ESCAPE);
  script.RunProgram();
}

TEST(ConverterToolTips, ThePointerShowsTheBalloonOfTheControlUnderIt) {
  // The input field holds the capture while the pointer is over it, so the
  // move to the next control reaches the input field first.
  const int path[] = {IDC_INPUT, IDC_DMS, IDOK, IDC_DIGITS};
  Script script;
  for (int nID : path) {
    // Wine echoes its own pointer warps back from the X server late, which can
    // put the pointer back for a moment or lose a move: move again now and then,
    // by one pixel, seldom enough for the tip's delay to run out in between.
    int nTurn = 0;
    script.WaitUntil("the balloon of control " + std::to_string(nID), [nID, nTurn](HWND hDlg) mutable {
      if (ShownToolId(hDlg) == nID) return true;
      if (nTurn++ % 60 == 0) MovePointerTo(hDlg, nID, nTurn / 60 % 2);
      return false;
    });
  }
  script.Key(VK_ESCAPE);
  script.RunProgram();
}

}  // namespace
