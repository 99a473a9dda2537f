// Drives the converter program in process: the script player, readers of the
// dialog's fields, the test program's own setting and the counted beep.
#include "program_driver.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "ConverterApp.h"
#include "ConverterDialog.h"
#include "coord.h"
#include "resource.h"

namespace {

// Turns of the modal loop (about 10 ms each) before a wait or an open dialog counts as stuck.
constexpr int kMaxTurnsPerWait = 500;
// Shares the turn counter with the waits; the counter restarts at 0 when a step succeeds, so this
// allows about one second after the last step.
constexpr int kMaxTurnsAfterScript = 100;
constexpr UINT kTickMs = 10;

// The order must match the list that ExpectedOutputs returns, because the tests compare the two
// vectors element by element.
constexpr int kOutputIds[] = {IDC_DMS, IDC_DM, IDC_DEG, IDC_SIF48, IDC_ANGL48};
constexpr char kCompanyKey[] = "Software\\halvern\\";
constexpr char kDigitsEntry[] = "FractionalDigits";

// A timer callback carries no user pointer, so OnTick finds the running script here. That permits
// one running script at a time.
Script* g_pActiveScript = nullptr;

// Keys are posted, not sent, so that they pass through the modal loop, where dialog key handling
// such as Tab, Enter and Escape takes place.
void PostKey(UINT vk) {
  HWND hFocus = ::GetFocus();
  ASSERT_NE(hFocus, nullptr) << "no control has the focus for key " << vk;
  ::PostMessageA(hFocus, WM_KEYDOWN, vk, 1);
  ::PostMessageA(hFocus, WM_KEYUP, vk, 0xC0000001);
}

// Posted key messages do not change the thread's key state, so code that asks GetKeyState for
// Shift needs it set by hand. The high bit, 0x80, marks a key as down.
void SetShift(bool bDown) {
  BYTE keys[256];
  ::GetKeyboardState(keys);
  const BYTE state = bDown ? 0x80 : 0;
  keys[VK_SHIFT] = keys[VK_LSHIFT] = state;
  ::SetKeyboardState(keys);
}

std::vector<std::pair<DWORD, DWORD>> g_beeps;

// Has the signature of the Windows Beep so that it can stand in the dialog's function pointer; it
// records the call and makes no sound.
BOOL WINAPI CountingBeep(DWORD dwFreq, DWORD dwDuration) {
  g_beeps.emplace_back(dwFreq, dwDuration);
  return TRUE;
}

std::string SettingKey(const std::string& appName) { return kCompanyKey + appName; }

}  // namespace

// Wraps the action in a condition that is true at once, so it runs a single time. The label takes
// the step's index, the first being "action 0".
Script& Script::Do(Action action) {
  m_steps.push_back({"action " + std::to_string(m_steps.size()), [action](HWND hDlg) {
                       action(hDlg);
                       return true;
                     }});
  return *this;
}

// The condition is asked again on each tick until it holds, so it should have no side effects.
Script& Script::WaitUntil(std::string what, Condition condition) {
  m_steps.push_back({std::move(what), std::move(condition)});
  return *this;
}

Script& Script::Key(UINT vk) {
  return Do([vk](HWND) { PostKey(vk); });
}

// Shift is released in a separate step because the key is merely posted: it has to be handled
// while Shift is still down. Timer messages yield to posted ones, so the loop takes the key before
// the next tick.
Script& Script::ShiftKey(UINT vk) {
  Do([vk](HWND) {
    SetShift(true);
    PostKey(vk);
  });
  return Do([](HWND) { SetShift(false); });
}

Script& Script::Type(int nID, const std::string& text) {
  return Do([nID, text](HWND hDlg) {
    HWND hEdit = ::GetDlgItem(hDlg, nID);
    // The unsigned type keeps high bytes positive: 0xE9 arrives as 233 instead of being
    // sign-extended. The characters go straight to the control, whether or not it has the focus.
    for (unsigned char c : text) ::PostMessageA(hEdit, WM_CHAR, c, 1);
  });
}

// Unlike a bare SetFocus, WM_NEXTDLGCTL also selects an edit field's text and updates the default
// button. Typing after this step therefore replaces the old text.
Script& Script::Focus(int nID) {
  return Do([nID](HWND hDlg) {
    ::SendMessageA(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(hDlg, nID)), TRUE);
  });
}

Script& Script::ClickSpin(bool bUp) {
  return Do([bUp](HWND hDlg) {
    HWND hSpin = ::GetDlgItem(hDlg, IDC_DIGITS_SPIN);
    RECT rect;
    ::GetClientRect(hSpin, &rect);
    // The up arrow is the upper half: at a height of 20 the click falls at y = 5 for up and y = 15
    // for down.
    const LPARAM point = MAKELPARAM(rect.right / 2, bUp ? rect.bottom / 4 : rect.bottom * 3 / 4);
    ::PostMessageA(hSpin, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::PostMessageA(hSpin, WM_LBUTTONUP, 0, point);
  });
}

// The script must be registered before the dialog opens, because InitInstance returns only after
// the dialog has closed and the steps run inside that call. The timer belongs to no window, so any
// message loop on this thread serves it.
BOOL Script::RunProgram() {
  m_nNext = 0;
  m_nTurnsOnStep = 0;
  g_pActiveScript = this;
  const UINT_PTR timer = ::SetTimer(nullptr, 0, kTickMs, &Script::OnTick);
  const BOOL bResult = theApp.InitInstance();
  ::KillTimer(nullptr, timer);
  g_pActiveScript = nullptr;
  if (m_nNext < m_steps.size())
    ADD_FAILURE() << "the dialog ended before step " << m_nNext << " (" << m_steps[m_nNext].what << ")";
  // Tick reaches the dialog through this pointer, so a stale one would mislead the next script.
  EXPECT_EQ(theApp.m_pMainWnd, nullptr) << "the main-window pointer outlives the dialog";
  return bResult;
}

void CALLBACK Script::OnTick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_pActiveScript != nullptr) g_pActiveScript->Tick();
}

void Script::Tick() {
  // Ticks that come before the dialog exists are dropped and do not count as turns.
  CWnd* pDialog = AfxGetMainWnd();
  // A step that runs a nested loop must not see the next step start inside it.
  if (m_bInTick || pDialog == nullptr || pDialog->m_hWnd == nullptr) return;
  HWND hDlg = pDialog->m_hWnd;
  m_bInTick = true;
  if (m_nNext < m_steps.size()) {
    if (m_steps[m_nNext].condition(hDlg)) {
      ++m_nNext;
      m_nTurnsOnStep = 0;
    } else if (++m_nTurnsOnStep > kMaxTurnsPerWait) {
      ADD_FAILURE() << "waited in vain for: " << m_steps[m_nNext].what;
      // Skips the remaining steps, which also keeps RunProgram from reporting the same failure
      // again.
      m_nNext = m_steps.size();
      ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    }
  } else if (++m_nTurnsOnStep == kMaxTurnsAfterScript) {
    ADD_FAILURE() << "the dialog is still open after the script";
    ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
  }
  m_bInTick = false;
}

std::string ItemText(HWND hDlg, int nID) {
  HWND hItem = ::GetDlgItem(hDlg, nID);
  // One extra byte for the terminating null that GetWindowTextA writes; the resize below cuts it
  // off again.
  std::string text(static_cast<size_t>(::GetWindowTextLengthA(hItem)) + 1, '\0');
  text.resize(static_cast<size_t>(::GetWindowTextA(hItem, text.data(), static_cast<int>(text.size()))));
  return text;
}

int FocusedId(HWND hDlg) {
  HWND hFocus = ::GetFocus();
  // 0 stands for no focus or a focus outside this dialog.
  return hFocus != nullptr && ::IsChild(hDlg, hFocus) ? ::GetDlgCtrlID(hFocus) : 0;
}

DWORD Selection(HWND hDlg, int nID) {
  return static_cast<DWORD>(::SendDlgItemMessageA(hDlg, nID, EM_GETSEL, 0, 0));
}

std::vector<std::string> Outputs(HWND hDlg) {
  std::vector<std::string> texts;
  for (int nID : kOutputIds) texts.push_back(ItemText(hDlg, nID));
  return texts;
}

std::vector<std::string> ExpectedOutputs(const std::string& input, const std::string& digits, int currentDigits) {
  const ConversionResult result = CoordConvert(input.c_str(), digits.c_str(), currentDigits);
  return {result.dmsText, result.dmText, result.degText, result.sif48Text, result.angl48Text};
}

// Moving the focus first makes the dialog handle leaving the current field, as it would for a
// user, before Space presses the button.
void PressQuit(HWND hDlg) {
  HWND hQuit = ::GetDlgItem(hDlg, IDOK);
  ::SendMessageA(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hQuit), TRUE);
  ::PostMessageA(hQuit, WM_KEYDOWN, VK_SPACE, 1);
  ::PostMessageA(hQuit, WM_KEYUP, VK_SPACE, 0xC0000001);
}

// Sent rather than posted, so the caller can read the changed fields as soon as this returns.
LRESULT SendDeltaPos(HWND hDlg, int nDelta) {
  NMUPDOWN notify = {};
  notify.hdr.hwndFrom = ::GetDlgItem(hDlg, IDC_DIGITS_SPIN);
  notify.hdr.idFrom = IDC_DIGITS_SPIN;
  notify.hdr.code = UDN_DELTAPOS;
  notify.iDelta = nDelta;
  return ::SendMessageA(hDlg, WM_NOTIFY, IDC_DIGITS_SPIN, reinterpret_cast<LPARAM>(&notify));
}

// Replaces the whole text in one change, whereas Type delivers it character by character and has
// each intermediate text validated.
void PasteDigits(HWND hDlg, const std::string& text) {
  HWND hDigits = ::GetDlgItem(hDlg, IDC_DIGITS);
  ::SendMessageA(hDigits, EM_SETSEL, 0, -1);
  ::SendMessageA(hDigits, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string OwnAppName() {
  char path[MAX_PATH] = "";
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name = path;
  // For "C:\\bin\\tests.exe" this leaves "tests.exe" and the next line "tests". Without a
  // separator, npos + 1 is 0 and the whole name stays.
  name = name.substr(name.find_last_of("\\/") + 1);
  return name.substr(0, name.find_last_of('.'));
}

// The result is ignored, since a key that does not exist is already the wanted state.
void ForgetSetting() { ::RegDeleteTreeA(HKEY_CURRENT_USER, SettingKey(OwnAppName()).c_str()); }

void StoreSettingDword(DWORD value) {
  ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, SettingKey(OwnAppName()).c_str(), kDigitsEntry, REG_DWORD,
                              &value, sizeof value),
            ERROR_SUCCESS);
}

void StoreSettingString(const char* text) {
  // The size counts the terminating null, as REG_SZ requires: "7" is stored as 2 bytes.
  ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, SettingKey(OwnAppName()).c_str(), kDigitsEntry, REG_SZ, text,
                              static_cast<DWORD>(strlen(text) + 1)),
            ERROR_SUCCESS);
}

StoredSetting ReadSetting(const std::string& appName) {
  StoredSetting setting = {false, REG_NONE, 0};
  DWORD size = sizeof setting.value;
  const LONG status = ::RegGetValueA(HKEY_CURRENT_USER, SettingKey(appName).c_str(), kDigitsEntry,
                                     RRF_RT_ANY | RRF_NOEXPAND, &setting.type, &setting.value, &size);
  // ERROR_MORE_DATA means a value larger than a DWORD, such as a longer string: it exists, but its
  // content is not usable here.
  setting.exists = status == ERROR_SUCCESS || status == ERROR_MORE_DATA;
  return setting;
}

// The list is global, so a new counter starts it afresh; two counters alive together would share
// it.
BeepCounter::BeepCounter() {
  g_beeps.clear();
  ConverterDialog::s_pfnBeep = CountingBeep;
}

BeepCounter::~BeepCounter() { ConverterDialog::s_pfnBeep = ::Beep; }

int BeepCounter::Count() const { return static_cast<int>(g_beeps.size()); }

// Refers to the shared list itself, which the next BeepCounter empties.
const std::vector<std::pair<DWORD, DWORD>>& BeepCounter::Calls() const { return g_beeps; }
