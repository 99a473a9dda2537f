// The digits setting: stored by Quit only, shown at the next start, kept per
// executable name, and read as 4 when another program stored something odd.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "program_driver.h"
#include "resource.h"

namespace {

// Most checks here are round trips through the registry: a run leaves something under the
// executable's name, then ReadSetting or a second start shows what remained. RunAndEnd and
// ExpectStartShows play scripts inside this process, while ProgramCopy starts separate processes,
// since the setting's key follows the file name. The stored setting is state shared by all runs of
// one name, so a test has to clear it, run, read and restart in that order.
const std::string kInput = "-122.4194";

class SettingTest : public ::testing::Test {
 protected:
  // A value left by an interrupted run would be shown at the first start, so the setting is
  // cleared before the test as well as after it.
  void SetUp() override { ForgetSetting(); }
  void TearDown() override { ForgetSetting(); }
};

// Runs the program once: takes nDigits into force with a spin step, then ends it with endAction.
void RunAndEnd(int nDigits, const Script::Action& endAction) {
  // The field is set one below the target and the spin step makes up the difference: for 7 it gets
  // "6", and the upper half of the control brings 7 into force. nDigits must therefore be at least
  // 1.
  Script script;
  script
      .Do([nDigits](HWND hDlg) {
        ::SetDlgItemTextA(hDlg, IDC_INPUT, kInput.c_str());
        ::SetDlgItemTextA(hDlg, IDC_DIGITS, std::to_string(nDigits - 1).c_str());
      })
      .Focus(IDC_DIGITS)
      .ClickSpin(true)
      .Do([nDigits](HWND hDlg) {
        EXPECT_EQ(Outputs(hDlg), ExpectedOutputs(kInput, std::to_string(nDigits), 0)) << "digits " << nDigits;
      })
      .Do(endAction);
  // InitInstance of a dialog-based program gives FALSE, so that no main message loop starts once
  // the dialog has closed.
  EXPECT_FALSE(script.RunProgram());
}

// Leaves by Escape, so that looking at the setting does not store it again; CancelStoresNothing
// checks that this holds.
void ExpectStartShows(const std::string& digits) {
  Script script;
  script
      .Do([digits](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_DIGITS), digits);
        EXPECT_EQ(Outputs(hDlg), ExpectedOutputs("", digits, 0));
      })
      .Key(VK_ESCAPE);
  script.RunProgram();
}

TEST_F(SettingTest, QuitStoresTheDigitsAsDwordAndTheNextStartShowsThem) {
  RunAndEnd(7, PressQuit);
  const StoredSetting stored = ReadSetting(OwnAppName());
  // Stops here when nothing was stored, because type and value mean nothing without an entry.
  ASSERT_TRUE(stored.exists);
  EXPECT_EQ(stored.type, DWORD{REG_DWORD});
  EXPECT_EQ(stored.value, 7u);
  // 7 differs from the fallback 4, so a start that ignored the stored value would fail here.
  ExpectStartShows("7");
}

TEST_F(SettingTest, CancelStoresNothing) {
  struct Case {
    const char* name;
    Script::Action end;
  };
  // The actions run in the dialog's thread, where GetFocus finds the focused control. For Alt+F4,
  // << binds before |, so lParam is 0x20000001: repeat count 1 and the bit that says Alt is down.
  const Case cases[] = {
      {"Escape", [](HWND) { ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1); }},
      {"close box", [](HWND hDlg) { ::PostMessageA(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"Alt+F4", [](HWND) { ::PostMessageA(::GetFocus(), WM_SYSKEYDOWN, VK_F4, 1 | KF_ALTDOWN << 16); }},
  };
  for (const Case& c : cases) {
    // Two rounds per way of leaving: with nothing stored, cancelling at 9 must not create the
    // setting; with 2 stored, it must not replace it.
    ForgetSetting();
    RunAndEnd(9, c.end);
    const StoredSetting first = ReadSetting(OwnAppName());
    EXPECT_FALSE(first.exists) << c.name << " stored " << first.value;

    RunAndEnd(2, PressQuit);
    RunAndEnd(9, c.end);
    const StoredSetting kept = ReadSetting(OwnAppName());
    EXPECT_EQ(kept.value, 2u) << c.name << " changed the stored digits";
    ExpectStartShows("2");
  }
}

TEST_F(SettingTest, StoredValueOutsideZeroToTenOrNoDwordReadsAsFour) {
  struct Case {
    const char* name;
    std::function<void()> store;
    const char* expected;
  };
  // 0 and 10 are the accepted ends and 11 the first value past them. 0xFFFFFFFF and 0x80000000 are
  // negative when taken as int, so a check of the upper limit alone would let them in. "7" would
  // be a fine number but has the wrong type, and "12345" is also longer than a DWORD's four bytes.
  const Case cases[] = {
      {"0", [] { StoreSettingDword(0); }, "0"},
      {"10", [] { StoreSettingDword(10); }, "10"},
      {"11", [] { StoreSettingDword(11); }, "4"},
      {"99", [] { StoreSettingDword(99); }, "4"},
      {"-1", [] { StoreSettingDword(0xFFFFFFFF); }, "4"},
      {"0x80000000", [] { StoreSettingDword(0x80000000); }, "4"},
      {"string 7", [] { StoreSettingString("7"); }, "4"},
      {"string 12345", [] { StoreSettingString("12345"); }, "4"},
  };
  for (const Case& c : cases) {
    // Failures are reported from inside ExpectStartShows, which does not know the case, so the
    // trace names it.
    SCOPED_TRACE(c.name);
    ForgetSetting();
    c.store();
    ExpectStartShows(c.expected);
  }
}

// A copy of the real program under another file name, run as a process of its own.
class ProgramCopy {
 public:
  explicit ProgramCopy(std::string name) : m_name(std::move(name)) {
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string program = path;
    // The program is expected beside the test executable: the path is cut just after its last
    // separator, so "C:\out\tests.exe" gives "C:\out\TavikLL.exe".
    program = program.substr(0, program.find_last_of("\\/") + 1) + "TavikLL.exe";
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its result with a backslash, so none is added.
    m_path = std::string(temp) + m_name + ".exe";
    // FALSE lets the copy replace a file of that name left from an earlier run.
    m_bCopied = ::CopyFileA(program.c_str(), m_path.c_str(), FALSE);
    // Without this a setting from an earlier run would spoil the check that the first start shows
    // 4.
    Forget();
  }
  ~ProgramCopy() {
    // The handle is still set when a failed assertion left the test before WaitForExit. The
    // process has to end first, as Windows does not delete the file of a running program.
    if (m_process.hProcess != nullptr) {
      ::TerminateProcess(m_process.hProcess, 1);
      Close();
    }
    ::DeleteFileA(m_path.c_str());
    Forget();
  }
  // The object owns a process, a file and a registry key, which its destructor ends or removes; a
  // second owner would do so twice.
  ProgramCopy(const ProgramCopy&) = delete;
  ProgramCopy& operator=(const ProgramCopy&) = delete;

  const std::string& Name() const { return m_name; }
  bool Copied() const { return m_bCopied; }

  // Starts the copy and waits, within bounds, for its dialog.
  HWND Start() {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // Quoted because the temporary folder's path may contain spaces.
    std::string commandLine = "\"" + m_path + "\"";
    if (!::CreateProcessA(m_path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &m_process))
      return nullptr;
    ::WaitForInputIdle(m_process.hProcess, 10000);
    // 200 attempts 50 ms apart give the dialog about ten seconds to appear after the wait for
    // input idle.
    for (int attempt = 0; attempt < 200; ++attempt) {
      if (HWND hDlg = FindDialog()) return hDlg;
      ::Sleep(50);
    }
    return nullptr;
  }

  // Waits, within bounds, for the copy to end; its exit code, or STILL_ACTIVE.
  DWORD WaitForExit() {
    // Stays in place when the wait times out, so a caller that expects exit code 0 fails instead
    // of taking a killed process for a finished one.
    DWORD code = STILL_ACTIVE;
    if (::WaitForSingleObject(m_process.hProcess, 10000) == WAIT_OBJECT_0)
      ::GetExitCodeProcess(m_process.hProcess, &code);
    else
      ::TerminateProcess(m_process.hProcess, 1);
    // Done on both paths, so that Start can be called again on the same copy.
    Close();
    return code;
  }

 private:
  HWND FindDialog() const {
    struct Search {
      DWORD processId;
      HWND hFound;
    } search = {m_process.dwProcessId, nullptr};
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
          Search* pSearch = reinterpret_cast<Search*>(lParam);
          DWORD processId = 0;
          ::GetWindowThreadProcessId(hWnd, &processId);
          // A process may own other top-level windows; the dialog is the visible one with a digits
          // field.
          if (processId != pSearch->processId || !::IsWindowVisible(hWnd) ||
              ::GetDlgItem(hWnd, IDC_DIGITS) == nullptr)
            return TRUE;
          pSearch->hFound = hWnd;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
  }
  void Close() {
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
    // Zeroed handles tell the destructor that no process is left to end.
    m_process = {};
  }
  void Forget() const { ::RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\halvern\\" + m_name).c_str()); }

  std::string m_name;
  std::string m_path;
  bool m_bCopied = false;
  PROCESS_INFORMATION m_process = {};
};

// Text of a control of another process (WM_GETTEXT, which the system carries across).
std::string RemoteText(HWND hDlg, int nID) {
  char text[128] = "";
  ::SendMessageA(::GetDlgItem(hDlg, nID), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(SettingTest, RenamedCopiesOfTheProgramKeepTheirOwnSettings) {
  struct Case {
    const char* name;
    const char* digits;
  };
  // Different digits, neither of them the default 4, so a shared or unread setting would show.
  const Case cases[] = {{"TavikCopyA", "7"}, {"TavikCopyB", "2"}};
  ProgramCopy copyA(cases[0].name);
  ProgramCopy copyB(cases[1].name);
  ProgramCopy* copies[] = {&copyA, &copyB};
  for (int i = 0; i < 2; ++i) {
    ProgramCopy& copy = *copies[i];
    ASSERT_TRUE(copy.Copied()) << copy.Name();
    HWND hDlg = copy.Start();
    ASSERT_NE(hDlg, nullptr) << copy.Name() << " showed no dialog";
    EXPECT_EQ(RemoteText(hDlg, IDC_DIGITS), "4") << copy.Name() << " first start";
    ::SendMessageA(::GetDlgItem(hDlg, IDC_DIGITS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(cases[i].digits));
    ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_CONVERT, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDC_CONVERT)));
    ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDOK)));
    // Convert and Quit were posted and are handled in that order, so the digits are converted
    // before Quit stores them. Posting also avoids waiting on a dialog that is closing.
    EXPECT_EQ(copy.WaitForExit(), 0u) << copy.Name();
  }
  // Read only after both copies have quit, so that the second overwriting the first would be
  // noticed.
  for (int i = 0; i < 2; ++i) {
    const StoredSetting stored = ReadSetting(cases[i].name);
    EXPECT_TRUE(stored.exists && stored.type == REG_DWORD) << cases[i].name;
    EXPECT_EQ(std::to_string(stored.value), cases[i].digits) << cases[i].name;
  }
  EXPECT_FALSE(ReadSetting(OwnAppName()).exists) << "a copy wrote this program's setting";

  // Starts the first copy again after the second has stored 2; it must still show 7.
  for (int i = 0; i < 2; ++i) {
    ProgramCopy& copy = *copies[i];
    HWND hDlg = copy.Start();
    ASSERT_NE(hDlg, nullptr) << copy.Name() << " showed no dialog";
    EXPECT_EQ(RemoteText(hDlg, IDC_DIGITS), cases[i].digits) << copy.Name() << " second start";
    ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(copy.WaitForExit(), 0u) << copy.Name();
  }
}

}  // namespace
