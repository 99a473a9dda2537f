// Drives the converter program in process: its own start-up with a script
// played inside the dialog's modal loop, and readers for what the dialog shows.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// A list of steps, each run in its own turn of the dialog's modal loop, after
// everything that the step before queued has been handled (a thread timer's
// WM_TIMER comes only when no other message is waiting).
class Script {
 public:
  using Action = std::function<void(HWND hDlg)>;
  using Condition = std::function<bool(HWND hDlg)>;

  Script& Do(Action action);
  // Waits, a bounded number of turns, until condition holds; fails if it never does.
  Script& WaitUntil(std::string what, Condition condition);

  // Keys posted to the focused control, so that they pass through the modal
  // loop's pre-translation as real ones do.
  Script& Key(UINT vk);
  // Shift held in the thread's key state while the key goes through the loop.
  Script& ShiftKey(UINT vk);
  // Characters posted as WM_CHAR to the control nID, as typing gives them.
  Script& Type(int nID, const std::string& text);
  // Moves the focus as the dialog manager does (WM_NEXTDLGCTL).
  Script& Focus(int nID);
  // A click on the upper or lower half of the up-down control.
  Script& ClickSpin(bool bUp);

  // Runs ConverterApp::InitInstance with this script; the script must end the
  // dialog. Returns what InitInstance returned.
  BOOL RunProgram();

 private:
  struct Step {
    std::string what;
    Condition condition;  // true when the step is done
  };
  static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
  void Tick();

  std::vector<Step> m_steps;
  size_t m_nNext = 0;
  int m_nTurnsOnStep = 0;
  bool m_bInTick = false;
};

// What the dialog shows.
std::string ItemText(HWND hDlg, int nID);
int FocusedId(HWND hDlg);  // 0 when the focus is outside the dialog
DWORD Selection(HWND hDlg, int nID);  // EM_GETSEL: start in the low word, end in the high word

// The five output texts, in the order of the fields 1001, 1002, 1003, 1004, 1007.
std::vector<std::string> Outputs(HWND hDlg);
// The five texts that the engine gives for these two texts, when the digits in
// force before are currentDigits.
std::vector<std::string> ExpectedOutputs(const std::string& input, const std::string& digits, int currentDigits);

// Focuses Quit and presses it with the space bar, through the modal loop.
void PressQuit(HWND hDlg);

// UDN_DELTAPOS as the up-down control sends it; the handler's result.
LRESULT SendDeltaPos(HWND hDlg, int nDelta);

// Sets the digits field's text as a paste would: replaces its whole text.
void PasteDigits(HWND hDlg, const std::string& text);

// The setting FractionalDigits of this test program (HKCU\Software\halvern\<exe name>).
void ForgetSetting();
void StoreSettingDword(DWORD value);
void StoreSettingString(const char* text);
struct StoredSetting {
  bool exists;
  DWORD type;
  DWORD value;
};
StoredSetting ReadSetting(const std::string& appName);
std::string OwnAppName();

// The speaker calls of the digits validation, counted instead of sounded.
class BeepCounter {
 public:
  BeepCounter();
  ~BeepCounter();
  BeepCounter(const BeepCounter&) = delete;
  BeepCounter& operator=(const BeepCounter&) = delete;

  int Count() const;
  // Each call's frequency and duration.
  const std::vector<std::pair<DWORD, DWORD>>& Calls() const;
};
