// Hostile input to the converter dialog: arbitrary bytes in the input field,
// long numbers and non-digits in the digits field, storms of spin steps. The
// dialog must go on converting what its fields hold, keep the digits in force
// within 0 to 10 and never store anything else.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "coord.h"
#include "program_driver.h"
#include "resource.h"

namespace {

const std::string kInput = "N 45 30 15.5";

class HostileInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetSetting(); }
  void TearDown() override { ForgetSetting(); }

  BeepCounter m_beeps;
};

// 64 bytes: control characters, quotes, the coordinate marks and high bytes.
std::string MixedBytes() {
  std::string text;
  for (int i = 0; text.size() < 64; ++i) {
    const char pool[] = "\x01\x7f\x80\x9d\xa0\xff\"'*:-NSEW 4.5\t\x1b\xe9\xb0\xba";
    text += pool[(i * 7) % (sizeof pool - 1)];
  }
  return text;
}

// The digits that the last pass used, told by the decimals of the degrees text.
int DigitsShown(HWND hDlg) {
  const std::string degrees = ItemText(hDlg, IDC_DEG);
  const size_t point = degrees.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(degrees.size() - point - 2);
}

void ExpectStored(int nExpected) {
  const StoredSetting stored = ReadSetting(OwnAppName());
  ASSERT_TRUE(stored.exists);
  EXPECT_EQ(stored.type, DWORD{REG_DWORD});
  EXPECT_EQ(static_cast<int>(stored.value), nExpected);
}

TEST_F(HostileInputTest, InputFieldConvertsWhateverItHolds) {
  const std::string mixed = MixedBytes();
  ASSERT_EQ(mixed.size(), 64u);
  struct Case {
    const char* name;
    std::string text;
    bool bTyped;
    size_t expectedLength;
  };
  const Case cases[] = {
      {"64 mixed bytes set", mixed, false, 64},
      {"80 printable and high bytes typed", std::string(40, '"') + std::string(40, '\xe9'), true, 64},
      {"200 bytes set, beyond what a pass reads", std::string(100, '9') + mixed + std::string(36, '\''), false, 200},
      {"digits and marks typed", "N 90* 59' 59.99999999999999999999\" E S W -- 180 ::: ***", true, 55},
  };
  Script script;
  for (const Case& c : cases) {
    script.Focus(IDC_INPUT).Do([](HWND hDlg) { ::SetDlgItemTextA(hDlg, IDC_INPUT, ""); });
    if (c.bTyped)
      script.Type(IDC_INPUT, c.text);
    else
      script.Do([c](HWND hDlg) { ::SetDlgItemTextA(hDlg, IDC_INPUT, c.text.c_str()); });
    script.Key(VK_RETURN).Do([c](HWND hDlg) {
      const std::string held = ItemText(hDlg, IDC_INPUT);
      EXPECT_EQ(held.size(), c.expectedLength) << c.name;
      EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(held.substr(0, kCoordTextSize - 1), "4", 4)) << c.name;
      EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), "4") << c.name;
    });
  }
  script.Do(PressQuit);
  script.RunProgram();
  ExpectStored(4);
  EXPECT_EQ(m_beeps.Count(), 0);
}

TEST_F(HostileInputTest, DigitsFieldKeepsTheDigitsInForceWithinZeroToTen) {
  struct Case {
    const char* pasted;
    const char* expectedText;  // what the field holds afterwards
    int nBeeps;
    int nExpectedDigits;  // in force after leaving the field, from 4
  };
  const Case cases[] = {
      {"1234567890123456789012345678901", "4", 1, 4},  // 31 digits: beyond int
      {"2147483647", "4", 1, 4},
      {"2147483648", "4", 1, 4},
      {"-2147483649", "4", 1, 4},
      {"99999999999999999999999999999999999999999999", "4", 1, 4},
      // The validation reads 31 characters, and so does the pass: zeros there mean 0.
      {"000000000000000000000000000000000015", "000000000000000000000000000000000015", 0, 0},
      {"0000000000000000000000000000009", "0000000000000000000000000000009", 0, 9},
      {"-3", "4", 1, 4},
      {"-0", "-0", 0, 0},
      {" 12", "4", 1, 4},
      {"+5", "+5", 0, 5},
      {"7x", "7x", 0, 7},
      {"abc", "abc", 0, 4},
      {"-", "-", 0, 4},
      {"\x01\xff\"'", "\x01\xff\"'", 0, 4},
      {"10\x7f", "10\x7f", 0, 10},
  };
  for (const Case& c : cases) {
    ForgetSetting();
    const int nBeepsBefore = m_beeps.Count();
    Script script;
    script.Do([](HWND hDlg) { ::SetDlgItemTextA(hDlg, IDC_INPUT, kInput.c_str()); })
        .Focus(IDC_DIGITS)
        .Do([c](HWND hDlg) { PasteDigits(hDlg, c.pasted); })
        .Do([this, nBeepsBefore, c](HWND hDlg) {
          EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), c.expectedText) << c.pasted;
          EXPECT_EQ(m_beeps.Count() - nBeepsBefore, c.nBeeps) << c.pasted;
        })
        .Key(VK_RETURN)
        .Do([c](HWND hDlg) {
          EXPECT_EQ(DigitsShown(hDlg), c.nExpectedDigits) << c.pasted;
          EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kInput, std::to_string(c.nExpectedDigits), 4)) << c.pasted;
        })
        // A too large text typed after the odd one restores the digits in force, in range.
        .Focus(IDC_DIGITS)
        .Type(IDC_DIGITS, "99")
        .Do([c](HWND hDlg) {
          EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), std::to_string(c.nExpectedDigits)) << c.pasted << ", then 99";
        })
        .Do(PressQuit);
    script.RunProgram();
    SCOPED_TRACE(c.pasted);
    ExpectStored(c.nExpectedDigits);
  }
}

TEST_F(HostileInputTest, StormsOfSpinStepsStayWithinZeroToTen) {
  const int deltas[] = {INT_MIN, INT_MAX, -1000000, 1000000, -11, 11, -10, 10, -1, 1, 0, 7, -7};
  Script script;
  script.Do([](HWND hDlg) { ::SetDlgItemTextA(hDlg, IDC_INPUT, kInput.c_str()); }).Focus(IDC_DIGITS);
  for (int round = 0; round < 5; ++round) {
    // Clicks queued faster than the control's own repeat.
    script.Do([](HWND hDlg) {
      HWND hSpin = ::GetDlgItem(hDlg, IDC_DIGITS_SPIN);
      RECT rect;
      ::GetClientRect(hSpin, &rect);
      for (int i = 0; i < 40; ++i) {
        const LPARAM point = MAKELPARAM(rect.right / 2, i % 3 == 0 ? rect.bottom * 3 / 4 : rect.bottom / 4);
        ::PostMessageA(hSpin, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::PostMessageA(hSpin, WM_LBUTTONUP, 0, point);
      }
    });
    script.Do([&deltas](HWND hDlg) {
      for (int nDelta : deltas) {
        SendDeltaPos(hDlg, nDelta);
        const std::string text = ItemText(hDlg, IDC_DIGITS);
        const int nShown = atoi(text.c_str());
        EXPECT_TRUE(text == std::to_string(nShown) && nShown >= 0 && nShown <= 10)
            << "step " << nDelta << " gave " << text;
        EXPECT_EQ(DigitsShown(hDlg), nShown) << "step " << nDelta;
      }
    });
  }
  int nLast = -1;
  script.Do([&nLast](HWND hDlg) { nLast = atoi(ItemText(hDlg, IDC_DIGITS).c_str()); }).Do(PressQuit);
  script.RunProgram();
  ASSERT_GE(nLast, 0);
  ExpectStored(nLast);
  EXPECT_EQ(m_beeps.Count(), 0);
}

}  // namespace
