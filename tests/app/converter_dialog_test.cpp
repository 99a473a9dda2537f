// The converter dialog as the user meets it: start, Enter as Tab, the digits
// field's validation and the spin steps, read from the dialog's own fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "program_driver.h"
#include "resource.h"

namespace {

// The tests queue steps in a Script, and RunProgram then opens the dialog and plays them from a
// timer, so the lambdas run long after the lines that queue them. Each script ends by closing the
// dialog with Escape or Quit, since the driver reports a dialog left open. Expected outputs come
// from calling the conversion directly, so what is tested is when the dialog converts and with
// which digits, not the arithmetic. The fixture removes the stored setting around each test and
// swaps the dialog's beep for a counter.
const std::string kEmptyInput;
const std::string kNorthInput = "N 45 30 15.5";
const std::string kWestInput = "45 30 15.5 W";

class ConverterDialogTest : public ::testing::Test {
 protected:
  // A value left in the registry by an earlier run would replace the 4 that these tests start
  // from.
  void SetUp() override { ForgetSetting(); }
  void TearDown() override { ForgetSetting(); }

  BeepCounter m_beeps;
};

// EM_GETSEL packs the start into the low word and the end into the high word, so a fully selected
// "10" reads "0..2".
std::string SelectionText(DWORD selection) {
  return std::to_string(LOWORD(selection)) + ".." + std::to_string(HIWORD(selection));
}

TEST_F(ConverterDialogTest, StartsWithDefaultDigitsFocusInInputAndOutputsFilled) {
  Script script;
  script
      .Do([](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), "4");
        EXPECT_EQ(ItemText(hDlg, IDC_INPUT), "");
        EXPECT_EQ(FocusedId(hDlg), IDC_INPUT);
        // Outputs are expected even for empty input: the dialog has to convert once while opening.
        EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kEmptyInput, "4", 4));
        // The edit control applies this limit to what the user enters; text set by the program may
        // be longer.
        EXPECT_EQ(::SendDlgItemMessageA(hDlg, IDC_INPUT, EM_GETLIMITTEXT, 0, 0), 64);
        char caption[64] = "";
        ::GetWindowTextA(hDlg, caption, sizeof caption);
        EXPECT_STREQ(caption, "Tavik Lat/Lon Converter");
        const LRESULT hBig = ::SendMessageA(hDlg, WM_GETICON, ICON_BIG, 0);
        EXPECT_NE(hBig, 0);
        // The caption's icon is the group's image at the small size, not the big one shrunk.
        const HICON hSmall = reinterpret_cast<HICON>(::SendMessageA(hDlg, WM_GETICON, ICON_SMALL, 0));
        ICONINFO info = {};
        // GetIconInfo creates two bitmaps that the caller must delete. If the assertion fails, it
        // leaves this lambda alone and the script goes on to Escape.
        ASSERT_TRUE(::GetIconInfo(hSmall, &info));
        BITMAP colour = {};
        ::GetObjectA(info.hbmColor, sizeof colour, &colour);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        EXPECT_EQ(colour.bmWidth, ::GetSystemMetrics(SM_CXSMICON));
        EXPECT_EQ(colour.bmBitsPixel, 32) << "an image with alpha";
        EXPECT_EQ(::SendMessageA(hDlg, WM_QUERYDRAGICON, 0, 0), hBig);
      })
      .Key(VK_ESCAPE);
  // FALSE from InitInstance tells MFC to exit instead of starting the application's message loop,
  // which is right once the modal dialog has closed.
  EXPECT_FALSE(script.RunProgram());
  EXPECT_EQ(m_beeps.Count(), 0);
}

TEST_F(ConverterDialogTest, EnterMovesLikeTabAndShiftEnterGoesBack) {
  struct Case {
    int nFrom;
    bool bShift;
    int nExpected;
  };
  // The rows cover both ends of the tab order: Enter on IDOK wraps to the input, and Shift+Enter
  // on the input wraps back to IDOK. On buttons too, Enter has to move the focus rather than press
  // them.
  const Case cases[] = {
      {IDC_INPUT, false, IDC_DIGITS},  {IDC_DIGITS, false, IDC_CONVERT}, {IDC_CONVERT, false, IDC_DMS},
      {IDC_DMS, false, IDC_DM},        {IDC_ANGL48, false, IDC_ABOUT},   {IDC_ABOUT, false, IDOK},
      {IDOK, false, IDC_INPUT},        {IDC_INPUT, true, IDOK},          {IDC_DIGITS, true, IDC_INPUT},
      {IDC_CONVERT, true, IDC_DIGITS}, {IDC_DMS, true, IDC_CONVERT},     {IDOK, true, IDC_ABOUT},
  };
  Script script;
  for (const Case& c : cases) {
    script.Focus(c.nFrom);
    if (c.bShift)
      script.ShiftKey(VK_RETURN);
    else
      script.Key(VK_RETURN);
    script.Do([c](HWND hDlg) {
      EXPECT_EQ(FocusedId(hDlg), c.nExpected) << "Enter" << (c.bShift ? " with Shift" : "") << " from " << c.nFrom;
      EXPECT_TRUE(::IsWindowVisible(hDlg)) << "Enter from " << c.nFrom << " closed the dialog";
    });
  }
  script.Key(VK_ESCAPE);
  script.RunProgram();
  // Escape closes without storing, so a value found here would mean that Enter had pressed Quit.
  EXPECT_FALSE(ReadSetting(OwnAppName()).exists) << "Enter on Quit stored the digits";
}

TEST_F(ConverterDialogTest, EnterConvertsWhenLeavingInputOrDigitsButNotConvert) {
  Script script;
  script.Type(IDC_INPUT, kNorthInput)
      .Do([](HWND hDlg) {
        EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kEmptyInput, "4", 4)) << "typing converted";
      })
      .Key(VK_RETURN)
      .Do([](HWND hDlg) {
        EXPECT_EQ(FocusedId(hDlg), IDC_DIGITS);
        EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kNorthInput, "4", 4));
      })
      .Type(IDC_DIGITS, "2")
      .Key(VK_RETURN)
      .Do([](HWND hDlg) {
        EXPECT_EQ(FocusedId(hDlg), IDC_CONVERT);
        // The digits text "2" decides here; the last argument is the fallback for a text that
        // gives no number.
        EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kNorthInput, "2", 4));
        ::SetDlgItemTextA(hDlg, IDC_INPUT, kWestInput.c_str());
      })
      .Key(VK_RETURN)
      .Do([](HWND hDlg) {
        EXPECT_EQ(FocusedId(hDlg), IDC_DMS);
        // The input already holds the west text, so outputs that still show the north one prove
        // that Enter merely moved the focus. Space on the same button then converts.
        EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kNorthInput, "2", 4)) << "Enter on Convert converted";
      })
      .Focus(IDC_CONVERT)
      .Key(VK_SPACE)
      .Do([](HWND hDlg) { EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kWestInput, "2", 2)) << "Convert"; })
      .Key(VK_ESCAPE);
  script.RunProgram();
}

// The steps build on each other: "1" is accepted, "5" makes it 15, which is above 10, so the 4 in
// force returns with one beep. Later steps count on that restored text being selected and on the
// beep count staying at 1.
TEST_F(ConverterDialogTest, DigitsFieldAcceptsZeroToTenAndRestoresWithOneBeep) {
  Script script;
  script.Do([](HWND hDlg) { ::SetDlgItemTextA(hDlg, IDC_INPUT, kNorthInput.c_str()); })
      .Key(VK_RETURN)  // into the digits field, all selected; the input converts with 4
      .Type(IDC_DIGITS, "1")
      .Do([this](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), "1");
        EXPECT_EQ(m_beeps.Count(), 0);
        EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kNorthInput, "4", 4)) << "typing a digit converted";
      })
      .Type(IDC_DIGITS, "5")
      .Do([this](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), "4") << "15 was not replaced by the digits in force";
        // With the whole text selected, the next key replaces it, which is why a single backspace
        // empties the field below.
        EXPECT_EQ(SelectionText(Selection(hDlg, IDC_DIGITS)), "0..1");
        // An assertion rather than an expectation, because the next line reads the first recorded
        // call.
        ASSERT_EQ(m_beeps.Count(), 1);
        EXPECT_EQ(m_beeps.Calls()[0], std::make_pair(DWORD{800}, DWORD{100}));
        EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kNorthInput, "4", 4));
      })
      .Type(IDC_DIGITS, "\b")
      .Do([this](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), "");
        EXPECT_EQ(m_beeps.Count(), 1) << "an empty field beeped";
      })
      .ClickSpin(true)
      .ClickSpin(false)
      .Do([this](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), "") << "an arrow changed an empty field";
        EXPECT_EQ(m_beeps.Count(), 1);
      })
      .Key(VK_RETURN)  // leaving the empty field converts with the digits in force
      .Do([](HWND hDlg) { EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kNorthInput, "", 4)); })
      .Focus(IDC_DIGITS)
      .Type(IDC_DIGITS, "007")
      .Do([this](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), "007");
        EXPECT_EQ(m_beeps.Count(), 1);
      })
      .Key(VK_RETURN)
      .Do([](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), "007") << "leaving the field rewrote it";
        // The text "007" must convert as 7, although the field keeps its leading zeros.
        EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kNorthInput, "7", 4));
      })
      .Focus(IDC_DIGITS)
      .ClickSpin(true)
      .Do([](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), "8") << "a spin step from 007"; })
      .Key(VK_ESCAPE);
  script.RunProgram();
}

TEST_F(ConverterDialogTest, EmptyDigitsFieldStoresTheDigitsInForceOnQuit) {
  Script script;
  // Focus selects the 4, "6" replaces it and the backspace empties the field. The 6 was never
  // converted with, so it did not come into force and Quit has to store 4.
  script.Focus(IDC_DIGITS).Type(IDC_DIGITS, "6\b").Focus(IDOK).Key(VK_SPACE);
  script.RunProgram();
  const StoredSetting stored = ReadSetting(OwnAppName());
  EXPECT_TRUE(stored.exists);
  EXPECT_EQ(stored.value, 4u);
}

TEST_F(ConverterDialogTest, SpinStepsWrapAndConvertAtOnce) {
  // The arrows report -1 (up) and +1 (down); larger steps come only from a held
  // arrow's acceleration, so they are sent as the control sends them.
  enum class Source { UpArrow, DownArrow, Notification };
  struct Case {
    const char* start;
    Source source;
    // Used by Notification rows alone; the click rows leave it 0 because the control itself
    // supplies the step.
    int nDelta;
    const char* expected;
  };
  // A negative delta raises the digits. A step past either end lands on the opposite end, whatever
  // the excess: 8 by -5 would be 13 and gives 0, not the 2 of a modulo wrap, and 3 by +5 would be
  // -2 and gives 10.
  const Case cases[] = {
      {"4", Source::UpArrow, 0, "5"},       {"4", Source::DownArrow, 0, "3"},
      {"10", Source::UpArrow, 0, "0"},      {"0", Source::DownArrow, 0, "10"},
      {"9", Source::Notification, -1, "10"}, {"1", Source::Notification, 1, "0"},
      {"8", Source::Notification, -5, "0"},  {"3", Source::Notification, 5, "10"},
      {"5", Source::Notification, -5, "10"}, {"5", Source::Notification, 5, "0"},
      {"6", Source::Notification, -5, "0"},  {"007", Source::UpArrow, 0, "8"},
  };
  Script script;
  script.Do([](HWND hDlg) { ::SetDlgItemTextA(hDlg, IDC_INPUT, kWestInput.c_str()); }).Focus(IDC_DIGITS);
  for (const Case& c : cases) {
    // Each row sets its own start text, so it does not depend on where the previous row ended.
    script.Do([c](HWND hDlg) { ::SetDlgItemTextA(hDlg, IDC_DIGITS, c.start); });
    // A zero answer to UDN_DELTAPOS lets the up-down control go ahead with its own change.
    if (c.source == Source::Notification)
      script.Do([c](HWND hDlg) { EXPECT_EQ(SendDeltaPos(hDlg, c.nDelta), 0); });
    else
      script.ClickSpin(c.source == Source::UpArrow);
    script.Do([this, c](HWND hDlg) {
      const std::string step = std::string(c.start) + " by " +
                               (c.source == Source::UpArrow     ? "the up arrow"
                                : c.source == Source::DownArrow ? "the down arrow"
                                                                : std::to_string(c.nDelta));
      EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), c.expected) << step;
      EXPECT_EQ(SelectionText(Selection(hDlg, IDC_DIGITS)), "0.." + std::to_string(strlen(c.expected))) << step;
      // The expected text is a valid number in each row, so the fallback 4 has no influence here.
      EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kWestInput, c.expected, 4)) << step;
      EXPECT_EQ(FocusedId(hDlg), IDC_DIGITS) << step << ": the conversion came from a focus change";
      EXPECT_EQ(m_beeps.Count(), 0) << step;
    });
  }
  script.Key(VK_ESCAPE);
  script.RunProgram();
}

}  // namespace
