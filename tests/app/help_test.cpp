// F1 in the converter opens the help that ships inside the program: no help file, the notations
// with examples that convert, the keys, where the digits are stored and the About box's address.
#include <gtest/gtest.h>

#include <string>

#include "AboutDialog.h"
#include "program_driver.h"

namespace {

constexpr char kHelpCaption[] = "Tavik Lat/Lon Converter Help";

// F1 as the keyboard gives it: the system turns the key into WM_HELP on its own road.
void PressF1(HWND) {
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, keys, sizeof(INPUT));
}

HWND HelpWindow() {
  HWND hHelp = ::FindWindowA(nullptr, kHelpCaption);
  return hHelp != nullptr && ::IsWindowVisible(hHelp) ? hHelp : nullptr;
}

TEST(Help, F1OpensTheHelpInsideTheProgramAndEscapeClosesIt) {
  ForgetSetting();
  std::string text;
  Script script;
  script.Do(PressF1)
      .WaitUntil("the help window", [](HWND) { return HelpWindow() != nullptr; })
      .Do([&](HWND hDlg) {
        HWND hHelp = HelpWindow();
        EXPECT_FALSE(::IsWindowEnabled(hDlg)) << "the converter waits";
        EXPECT_EQ(::GetWindow(hHelp, GW_OWNER), hDlg);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hHelp, IDOK)) << "focus on Close";
        text = ItemText(hHelp, IDC_HELP_TEXT);
      })
      .Do(PressF1)  // again, inside the help: no second window
      .Key(VK_ESCAPE)
      .WaitUntil("the help closed", [](HWND hDlg) { return HelpWindow() == nullptr && ::IsWindowEnabled(hDlg); })
      .Key(VK_ESCAPE);
  script.RunProgram();

  for (const char* part : {"FractionalDigits", "F1", "Escape", "Shift+Enter"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_NE(text.find("HKEY_CURRENT_USER\\Software\\halvern\\" + OwnAppName()), std::string::npos);
  EXPECT_NE(text.find(MakerAddress), std::string::npos);
  // Each example the help gives is there and converts to something other than zero.
  const std::vector<std::string> zero = ExpectedOutputs("", "4", 4);
  for (const char* example : {"45.5043", "-33.86", "45 30.2583", "S33 51.5983", "N 45 30 15.5", "45:30:15.5",
                              "45*30'15.5\"", "W 122 25 9.9", "122 25 9.9 W"}) {
    EXPECT_NE(text.find(example), std::string::npos) << example;
    EXPECT_NE(ExpectedOutputs(example, "4", 4), zero) << example;
  }
}

}  // namespace
