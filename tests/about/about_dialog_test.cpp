// The About box under Wine, opened from the About button of the real converter
// dialog: modal over the disabled converter, focus on OK, no close box, links to
// the maker's address, Escape and OK closing it, and each opening unfollowed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AboutDialog.h"
#include "ConverterDialog.h"
#include "link_probes.h"

namespace {

// Drives the real converter dialog and its About box from a script of small steps, since DoModal
// does not return while a dialog is open. ConverterScript::Run starts a thread timer and then the
// dialog; each tick tries the current step inside whichever modal loop is running. Steps find the
// box by its caption, check it and post the input that opens or closes it. The last step closes
// the converter, which lets Run return and the test make its final checks. The application object
// supplies the main window pointer that leads the script to the converter.
class AboutTestApp : public CWinApp {
 public:
  AboutTestApp() : CWinApp("about_tests") { SetRegistryKey("halvern-tests"); }
};

// Global, so that its constructor registers it as the application before a test opens a dialog.
AboutTestApp theApp;

// Compared as a whole, so the box must carry this very caption to be found.
constexpr char kAboutCaption[] = "About Tavik LL...";
// With 200 tries a stuck step is given up after about 10 seconds, or later if the timer is held
// up.
constexpr UINT kTickMs = 50;
// A step still waiting after this many ticks has failed; the dialogs are closed
// so that the test ends instead of hanging.
constexpr int kMaxTries = 200;

// Carries the wanted caption into the enumeration callback and the window found back out.
struct CaptionSearch {
  const char* caption;
  HWND hFound;
};

BOOL CALLBACK MatchCaption(HWND hWnd, LPARAM lParam) {
  CaptionSearch& search = *reinterpret_cast<CaptionSearch*>(lParam);
  char caption[128] = "";
  ::GetWindowTextA(hWnd, caption, sizeof caption);
  // Hidden windows do not count. CDialog::DoModal enables the owner before it hides its window, so
  // a box that is gone by this test has already given the owner back.
  if (!::IsWindowVisible(hWnd) || std::string(caption) != search.caption) return TRUE;
  search.hFound = hWnd;
  // FALSE ends the enumeration at the first match.
  return FALSE;
}

// The visible About box of this thread, or null.
HWND AboutBox() {
  CaptionSearch search = {kAboutCaption, nullptr};
  ::EnumThreadWindows(::GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&search));
  return search.hFound;
}

BOOL CALLBACK CancelDialog(HWND hWnd, LPARAM) {
  char name[16] = "";
  ::GetClassNameA(hWnd, name, sizeof name);
  // #32770 is the system's class for dialogs, message boxes included. The command is posted, so
  // the enumeration finishes before a dialog starts to close.
  if (std::string(name) == "#32770") ::PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
  return TRUE;
}

// Runs the converter dialog modally and its steps one after another from a thread
// timer, so that each step runs inside whichever modal loop is current. A step
// returns false while what it waits for has not happened yet.
class ConverterScript {
 public:
  using Step = std::function<bool()>;

  // Returns only when the converter has closed, so the steps may refer to the test's local
  // variables.
  void Run(std::vector<Step> steps) {
    m_steps = std::move(steps);
    s_pScript = this;
    // Started before DoModal, which blocks. The timer belongs to no window, so the message loop of
    // either dialog dispatches it.
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, kTickMs, OnTimer);
    ConverterDialog dlg;
    // OnTimer reads the converter's handle through this pointer; Unbind sets it to null again when
    // the window goes.
    theApp.m_pMainWnd = &dlg;
    dlg.DoModal();
    ::KillTimer(nullptr, nTimer);
    s_pScript = nullptr;
    // Catches a converter that closed while steps were still to be run.
    EXPECT_EQ(m_steps.size(), m_nNext) << "steps done";
  }

  // Filled at the first tick that finds a window, and kept from then on.
  HWND m_hConverter = nullptr;

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    ConverterScript* pScript = s_pScript;
    // A step that pumps messages meets this timer again: one step at a time.
    if (pScript == nullptr || pScript->m_bRunning || pScript->m_nNext == pScript->m_steps.size()) return;
    // Set before the step is called, because a step that pumps messages would otherwise be started
    // again inside itself.
    pScript->m_bRunning = true;
    if (pScript->m_hConverter == nullptr && theApp.m_pMainWnd != nullptr)
      pScript->m_hConverter = theApp.m_pMainWnd->m_hWnd;
    // A step that returns false stays current and runs again from its beginning at a later tick.
    if (pScript->m_steps[pScript->m_nNext]()) {
      ++pScript->m_nNext;
      // Each step gets the full number of tries.
      pScript->m_nTries = 0;
    } else if (++pScript->m_nTries == kMaxTries) {
      ADD_FAILURE() << "step " << pScript->m_nNext << " still waiting";
      // Moving to the end stops further steps and satisfies the count in Run, so the timeout is
      // reported once. Closing the dialogs then lets DoModal return.
      pScript->m_nNext = pScript->m_steps.size();
      ::EnumThreadWindows(::GetCurrentThreadId(), CancelDialog, 0);
    }
    pScript->m_bRunning = false;
  }

  static ConverterScript* s_pScript;
  std::vector<Step> m_steps;
  size_t m_nNext = 0;
  int m_nTries = 0;
  bool m_bRunning = false;
};

ConverterScript* ConverterScript::s_pScript = nullptr;

// Steps shared by the tests.
ConverterScript::Step ClickAbout(ConverterScript& script) {
  // Waits until the converter is visible and enabled and no box is left. The click is posted:
  // sent, it would run the About box's modal loop inside this step, and with m_bRunning still set
  // no later step could start.
  return [&script] {
    if (script.m_hConverter == nullptr || !::IsWindowVisible(script.m_hConverter) ||
        !::IsWindowEnabled(script.m_hConverter) || AboutBox() != nullptr)
      return false;
    ::PostMessageA(::GetDlgItem(script.m_hConverter, IDC_ABOUT), BM_CLICK, 0, 0);
    return true;
  };
}

ConverterScript::Step WhenAboutIsUp(std::function<void(HWND hAbout)> body) {
  return [body] {
    HWND hAbout = AboutBox();
    if (hAbout == nullptr) return false;
    // A failed ASSERT leaves the body alone, and the step still counts as done. If the box then
    // stays open, the next step runs out of tries and the dialogs are closed.
    body(hAbout);
    return true;
  };
}

ConverterScript::Step CloseConverterOnceAboutIsGone(ConverterScript& script) {
  return [&script] {
    // Waiting for the box matters, because the converter is disabled while the box is open.
    if (AboutBox() != nullptr) return false;
    EXPECT_TRUE(::IsWindowEnabled(script.m_hConverter)) << "converter enabled again";
    ::PostMessageA(script.m_hConverter, WM_COMMAND, IDCANCEL, 0);
    return true;
  };
}

// The key goes to the focused control, as a typed key would, and so passes through the dialog's
// message loop. The box itself receives it when nothing has the focus.
void PressEscape(HWND hAbout) {
  ::PostMessageA(::GetFocus() != nullptr ? ::GetFocus() : hAbout, WM_KEYDOWN, VK_ESCAPE, 1);
}

// Posted, so the step ends before the box begins to close.
void PressOk(HWND hAbout) { ::PostMessageA(::GetDlgItem(hAbout, IDOK), BM_CLICK, 0, 0); }

RECT RectInParent(HWND hWnd) {
  // Screen coordinates at first, then mapped as two points into the parent's client area, where
  // layout positions can be compared.
  RECT rect;
  ::GetWindowRect(hWnd, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace

TEST(AboutBox, OpensModalOverTheDisabledConverterWithFocusOnOkAndClosesWithEscapeAndOk) {
  ConverterScript script;
  // Counts the closings by Escape and by OK that were followed by a new opening.
  int nClosedBy = 0;
  auto closedThenReopen = [&](const char* how) {
    // Copies the text pointer how, because closedThenReopen has returned by the time the step
    // runs; the script and the counter are taken by reference.
    return [&script, &nClosedBy, how] {
      if (AboutBox() != nullptr) return false;
      ++nClosedBy;
      EXPECT_TRUE(::IsWindowEnabled(script.m_hConverter)) << "converter enabled after " << how;
      return ClickAbout(script)();
    };
  };
  auto checkOpened = [&](HWND hAbout) {
    EXPECT_FALSE(::IsWindowEnabled(script.m_hConverter)) << "converter disabled";
    // Ownership keeps the box above the converter.
    EXPECT_EQ(script.m_hConverter, ::GetWindow(hAbout, GW_OWNER));
    EXPECT_EQ(::GetDlgItem(hAbout, IDOK), ::GetFocus()) << "focus on OK";
    // DM_GETDEFID returns the id in the low word and a marker in the high word, hence LOWORD.
    EXPECT_EQ(IDOK, LOWORD(::SendMessageA(hAbout, DM_GETDEFID, 0, 0))) << "default button";
    EXPECT_FALSE(::GetWindowLongPtrA(hAbout, GWL_STYLE) & WS_SYSMENU) << "no system menu, no close box";
  };
  script.Run({
      ClickAbout(script),
      WhenAboutIsUp([&](HWND hAbout) {
        checkOpened(hAbout);
        PressEscape(hAbout);
      }),
      closedThenReopen("Escape"),
      WhenAboutIsUp([&](HWND hAbout) {
        checkOpened(hAbout);
        PressOk(hAbout);
      }),
      closedThenReopen("OK"),
      WhenAboutIsUp(PressOk),
      CloseConverterOnceAboutIsGone(script),
  });
  // The box opens three times, but the last closing is handled by CloseConverterOnceAboutIsGone,
  // which does not count.
  EXPECT_EQ(2, nClosedBy);
}

// Under Wine the template's static never deleted its picture: each opening left a bitmap behind.
TEST(AboutBox, ClosingTheBoxDeletesItsBannerPicture) {
  ConverterScript script;
  // Lives outside the steps, so the handle can still be examined after the box is gone.
  HGDIOBJ hBanner = nullptr;
  script.Run({
      ClickAbout(script),
      WhenAboutIsUp([&](HWND hAbout) {
        // STM_GETIMAGE reports the static's bitmap and leaves it in place.
        hBanner = reinterpret_cast<HGDIOBJ>(::SendDlgItemMessageA(hAbout, IDC_BANNER_LINK, STM_GETIMAGE, IMAGE_BITMAP, 0));
        EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(hBanner)) << "the banner shows a bitmap";
        PressEscape(hAbout);
      }),
      CloseConverterOnceAboutIsGone(script),
  });
  // Needed before the next check: a null handle also has object type 0 and would pass without a
  // picture ever having been seen.
  ASSERT_NE(nullptr, hBanner);
  // Type 0 means that the handle no longer names a GDI object.
  EXPECT_EQ(0u, ::GetObjectType(hBanner)) << "the banner picture outlives its box";
}

TEST(AboutBox, BothLinksOpenTheMakerAddressAndTheNextOpeningStartsUnfollowed) {
  // ShellExecute reports success by values above 32, so 42 stands for a link that opened.
  FakeShell shell(42);
  ConverterScript script;
  script.Run({
      ClickAbout(script),
      WhenAboutIsUp([&](HWND hAbout) {
        HWND hVersion = ::GetDlgItem(hAbout, IDC_VERSION_LINK);
        HWND hBanner = ::GetDlgItem(hAbout, IDC_BANNER_LINK);
        EXPECT_EQ(MakerAddress, FindTipTool(hVersion).text) << "version tip";
        EXPECT_EQ(MakerAddress, FindTipTool(hBanner).text) << "banner tip";
        // Checked before the first click, so that the change to purple below is due to following
        // the link.
        EXPECT_EQ(ColorText(kLinkBlue), ColorText(AskLinkColors(hVersion).crText));

        ClickAt(hVersion, ClientMiddle(hVersion));
        EXPECT_EQ(ColorText(kLinkPurple), ColorText(AskLinkColors(hVersion).crText)) << "version followed";
        ClickAt(hBanner, ClientMiddle(hBanner));
        // Following the banner must not turn the version link back.
        EXPECT_EQ(ColorText(kLinkPurple), ColorText(AskLinkColors(hVersion).crText)) << "after the banner";
        ClickAt(hVersion, ClientMiddle(hVersion));
        EXPECT_EQ(ColorText(kLinkPurple), ColorText(AskLinkColors(hVersion).crText)) << "followed twice";
        EXPECT_EQ(::GetDlgItem(hAbout, IDOK), ::GetFocus()) << "the links leave the focus on OK";
        PressOk(hAbout);
      }),
      [&script] { return AboutBox() == nullptr && ClickAbout(script)(); },
      WhenAboutIsUp([&](HWND hAbout) {
        // The second opening must start afresh, so both links are blue again although they were
        // followed before.
        for (int nID : {IDC_VERSION_LINK, IDC_BANNER_LINK}) {
          HWND hLink = ::GetDlgItem(hAbout, nID);
          EXPECT_EQ(ColorText(kLinkBlue), ColorText(AskLinkColors(hLink).crText)) << "link " << nID;
          EXPECT_EQ(MakerAddress, FindTipTool(hLink).text) << "link " << nID;
        }
        PressEscape(hAbout);
      }),
      CloseConverterOnceAboutIsGone(script),
  });
  // The first opening clicks version, banner and version again, which makes three calls; the
  // second clicks nothing.
  ASSERT_EQ(3u, shell.m_calls.size());
  for (const ShellCall& call : shell.m_calls) {
    EXPECT_EQ("open", call.operation);
    EXPECT_EQ(MakerAddress, call.file);
  }
}

TEST(AboutBox, VersionLinkFitsItsTextAndTheBannerFillsTheTop) {
  ConverterScript script;
  script.Run({
      ClickAbout(script),
      WhenAboutIsUp([&](HWND hAbout) {
        HWND hVersion = ::GetDlgItem(hAbout, IDC_VERSION_LINK);
        // Position in dialog units, which MapDialogRect turns into pixels by the box's font. Width
        // and height are not used.
        RECT placed = {25, 90, 0, 0};
        ::MapDialogRect(hAbout, &placed);
        const RECT version = RectInParent(hVersion);
        const SIZE text = UnderlinedTextSize(hVersion);
        EXPECT_EQ(placed.left, version.left);
        EXPECT_EQ(placed.top, version.top);
        // The link window is exactly as large as its text, so the empty space around the words
        // cannot be clicked.
        EXPECT_EQ(text.cx, version.right - version.left);
        EXPECT_EQ(text.cy, version.bottom - version.top);

        HWND hBanner = ::GetDlgItem(hAbout, IDC_BANNER_LINK);
        const RECT banner = RectInParent(hBanner);
        RECT client;
        ::GetClientRect(hAbout, &client);
        EXPECT_EQ(0, banner.left);
        EXPECT_EQ(0, banner.top);
        // The banner's size is fixed at 254 by 137 pixels, whatever the dialog units come to.
        EXPECT_EQ(254, banner.right - banner.left);
        EXPECT_EQ(137, banner.bottom - banner.top);
        // Allows one uncovered pixel column: with a right edge of 254 the client area may be up to
        // 255 wide.
        EXPECT_LE(client.right - 1, banner.right) << "the banner spans the box";
        EXPECT_EQ(0, ::SendMessageA(hBanner, WM_GETFONT, 0, 0)) << "a picture has no font";
        PressOk(hAbout);
      }),
      CloseConverterOnceAboutIsGone(script),
  });
}

TEST(AboutBox, RightsNoticeShowsItsTwoLinesInFull) {
  ConverterScript script;
  script.Run({
      ClickAbout(script),
      WhenAboutIsUp([&](HWND hAbout) {
        HWND hNotice = ::GetDlgItem(hAbout, IDC_STATIC);
        // Without the control the measuring below would have nothing to work on, so the body stops
        // here.
        ASSERT_NE(nullptr, hNotice);
        char text[256] = "";
        const int length = ::GetWindowTextA(hNotice, text, sizeof text);
        const std::string notice(text, static_cast<size_t>(length));
        // One line break makes two lines.
        EXPECT_EQ(1, std::count(notice.begin(), notice.end(), '\n')) << notice;

        // Laid out as the static lays out SS_LEFT text: each line must fit without wrapping.
        RECT client;
        ::GetClientRect(hNotice, &client);
        // Starts as the client area because DT_CALCRECT wraps at the given width and then changes
        // the bottom edge to fit the text.
        RECT needed = client;
        HDC hDC = ::GetDC(hNotice);
        // A fresh context holds the system font; the text has to be measured in the control's own.
        HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageA(hNotice, WM_GETFONT, 0, 0)));
        TEXTMETRICA metrics;
        ::GetTextMetricsA(hDC, &metrics);
        ::DrawTextA(hDC, text, length, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(hNotice, hDC);
        // A line that wrapped would add a third: with a height of 13 the result would be 39
        // instead of 26.
        EXPECT_EQ(2 * metrics.tmHeight, needed.bottom - needed.top) << notice;
        EXPECT_LE(needed.bottom, client.bottom) << notice;
        PressOk(hAbout);
      }),
      CloseConverterOnceAboutIsGone(script),
  });
}

TEST(AboutBox, ShellRefusalShowsTheErrorBoxForEitherLinkAndTheBoxStaysOpen) {
  // 2 is in the range up to 32 by which ShellExecute reports failure, and the same number must
  // appear in the error text.
  FakeShell shell(2);
  ConverterScript script;
  script.Run({
      ClickAbout(script),
      WhenAboutIsUp([&](HWND hAbout) {
        HWND hVersion = ::GetDlgItem(hAbout, IDC_VERSION_LINK);
        // In place before the clicks, so that their message boxes are collected.
        MessageBoxCatcher catcher;
        // Two rounds over two links give four boxes. The second round shows that a refused link
        // can be tried again.
        for (int nRound = 0; nRound < 2; ++nRound)
          for (int nID : {IDC_VERSION_LINK, IDC_BANNER_LINK})
            ClickAt(::GetDlgItem(hAbout, nID), ClientMiddle(::GetDlgItem(hAbout, nID)));
        // Stops the body on a wrong count, before single boxes are compared.
        ASSERT_EQ(4u, catcher.m_boxes.size());
        for (const CaughtBox& box : catcher.m_boxes) {
          EXPECT_EQ("Pelmora", box.caption);
          EXPECT_EQ("ERROR:2 Cannot follow link.", box.text);
          EXPECT_EQ(hAbout, box.hOwner) << "shown over the About box";
        }
        // A refused link was not followed, so it keeps its first colour.
        EXPECT_EQ(ColorText(kLinkBlue), ColorText(AskLinkColors(hVersion).crText));
        EXPECT_EQ(hAbout, AboutBox()) << "still open";
        PressEscape(hAbout);
      }),
      CloseConverterOnceAboutIsGone(script),
  });
  // Each of the four clicks reached the shell, including those after the first refusal.
  EXPECT_EQ(4u, shell.m_calls.size());
}
