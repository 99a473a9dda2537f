// tavik_storm: minutes of random real input into TavikLL.exe, with health checks between.
//
// It starts the program, plays random events into whichever of its windows is in front
// (storm_events.cpp), and checks after every event that the program still answers, and
// every few hundred events and at the end also its objects, the windows on the screen, the
// stored setting and the addresses its links opened (storm_checks.cpp). When the program
// ends itself (Quit, Escape, the close box, Alt+F4) it is started again. A failure names
// the seed and the events before it; the same seed and count play the same events again.
#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "remote_window.h"
#include "storm_checks.h"
#include "storm_events.h"

namespace {

using remote::Fail;

const char kMainCaption[] = "Tavik Lat/Lon Converter";
// Under Wine the system menu has "About Wine", a dialog of Wine's in the program's own process.
// How many objects the program may hold above its count after start, while only the
// converter is open and while the About box, an error box or a menu is open besides.
// Wine keeps what some things make the first time they are used (the system menu alone: 8
// bitmaps, 2 fonts and 5 brushes), up to 22 objects in the long storms; and it caches a
// device context for each window that has painted, with its region and surface, which are
// bounded apart. A leak of one object a paint or a click passes the bound within a run; one
// an opening of a dialog or a menu needs about 10 openings in a run.
struct Allowance {
  long gdi;
  long gdiDeviceContexts;
  long user;
};
constexpr Allowance kQuietAllowance{32, 120, 8};
constexpr Allowance kOpenAllowance{64, 150, 40};
constexpr size_t kEventsShown = 40;
// Looking at every window on the screen takes many calls to the window server; a window
// of anybody else's would take the keys from the program for a few events at the most.
constexpr uint64_t kWindowLookEvery = 10;

const char kUsage[] =
    "usage: tavik_storm --program EXE --events N --seed S [--check-every K]\n"
    "                   [--recorder EXE --recorder-log FILE --address URL] [--trace]\n"
    "  Plays N random events (seed S) of real input into the program EXE, checking it\n"
    "  after every event and fully every K events (default 250) and at the end.\n"
    "  --recorder: becomes the shell's \"open\" of web addresses, logging them to FILE;\n"
    "  every logged address must be URL. Paths are Windows paths.\n";

struct Options {
  std::string program;
  uint64_t events = 0;
  uint64_t seed = 0;
  uint64_t checkEvery = 250;
  std::string recorder;
  std::string recorderLog;
  std::string address;
  bool trace = false;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  bool haveEvents = false, haveSeed = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--trace") {
      options.trace = true;
      continue;
    }
    if (i + 1 >= argc) Fail("missing value for " + arg);
    const std::string value = argv[++i];
    if (arg == "--program") options.program = value;
    else if (arg == "--events") options.events = std::strtoull(value.c_str(), nullptr, 10), haveEvents = true;
    else if (arg == "--seed") options.seed = std::strtoull(value.c_str(), nullptr, 10), haveSeed = true;
    else if (arg == "--check-every") options.checkEvery = std::max<uint64_t>(1, std::strtoull(value.c_str(), nullptr, 10));
    else if (arg == "--recorder") options.recorder = value;
    else if (arg == "--recorder-log") options.recorderLog = value;
    else if (arg == "--address") options.address = value;
    else Fail("unknown option " + arg);
  }
  if (options.program.empty() || !haveEvents || !haveSeed) Fail("--program, --events and --seed are needed");
  if (!options.recorder.empty() && (options.recorderLog.empty() || options.address.empty()))
    Fail("--recorder needs --recorder-log and --address");
  return options;
}

// The program under test, one run at a time.
class Program {
 public:
  explicit Program(std::string path) : m_path(std::move(path)) {}
  ~Program() { Stop(); }

  void Start() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + m_path + "\"";
    if (!CreateProcessA(m_path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_info))
      Fail("cannot start " + m_path + " (error " + std::to_string(GetLastError()) + ")");
    CloseHandle(m_info.hThread);
    const DWORD start = GetTickCount();
    while ((m_hMain = FindMain()) == nullptr) {
      if (WaitForSingleObject(m_info.hProcess, 50) == WAIT_OBJECT_0) Fail("the program ended before its window appeared");
      if (GetTickCount() - start > 30000) Fail("the program's window did not appear within 30 s");
    }
    WaitForInputIdle(m_info.hProcess, 10000);
  }

  void Stop() {
    if (m_info.hProcess == nullptr) return;
    TerminateProcess(m_info.hProcess, 0);
    WaitForSingleObject(m_info.hProcess, 10000);
    Forget();
  }

  // Waits for the process to end after its window has gone; returns its exit code.
  DWORD WaitEnded() {
    if (WaitForSingleObject(m_info.hProcess, 10000) != WAIT_OBJECT_0) Fail("the process stays 10 s after its window has gone");
    DWORD code = 0;
    GetExitCodeProcess(m_info.hProcess, &code);
    Forget();
    return code;
  }

  bool Exited() const { return WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0; }
  bool WindowGone() const { return !IsWindow(m_hMain); }
  HWND Main() const { return m_hMain; }
  HANDLE Process() const { return m_info.hProcess; }
  DWORD Id() const { return m_info.dwProcessId; }

 private:
  HWND FindMain() const {
    HWND hWnd = FindWindowA(nullptr, kMainCaption);
    DWORD processId = 0;
    if (hWnd != nullptr) GetWindowThreadProcessId(hWnd, &processId);
    return hWnd != nullptr && processId == m_info.dwProcessId && IsWindowVisible(hWnd) ? hWnd : nullptr;
  }
  void Forget() {
    CloseHandle(m_info.hProcess);
    m_info = PROCESS_INFORMATION{};
    m_hMain = nullptr;
  }

  std::string m_path;
  PROCESS_INFORMATION m_info{};
  HWND m_hMain = nullptr;
};

class Storm {
 public:
  explicit Storm(const Options& options)
      : m_options(options),
        m_program(options.program),
        m_input(options.seed, options.recorder.empty() ? std::string()
                                                        : "\"" + options.recorder + "\" \"" + options.recorderLog + "\" \"%1\"") {}

  void Run() {
    m_input.RestoreShell();  // registers the recorder
    // Each storm starts as a first run, with no stored setting.
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\halvern\\TavikLL");
    m_before = VisibleWindows();
    StartRun();
    for (m_index = 0; m_index < m_options.events; ++m_index) {
      EventEffects effects;
      Note(m_input.Play(m_index, m_program.Id(), m_program.Main(), &effects));
      m_mayQuit |= effects.mayQuit;
      AfterEvent(effects.pressedF1 || (m_index + 1) % kWindowLookEvery == 0);
      if ((m_index + 1) % m_options.checkEvery == 0) FullCheck();
    }
    m_mayQuit |= m_input.ReleaseHeld(m_program.Main());
    AfterEvent(true);
    FullCheck();
    m_program.Stop();
    std::printf(
        "storm: passed: %llu events, seed %llu, %d runs of the program, %d links recorded, "
        "%d of Wine's About boxes closed, %d windows put back, %d times the digits stored as the converter went; most objects above the count after start: %s with only the converter open, %s with "
        "more windows\n",
        static_cast<unsigned long long>(m_options.events), static_cast<unsigned long long>(m_options.seed), m_runs,
        static_cast<int>(m_recorded), m_wineAbout, m_putBack, m_storedAsWindowWent, Text(m_mostQuiet).c_str(), Text(m_mostOpen).c_str());
  }

  // The seed, where the storm was and what it did last.
  void Report(const std::string& why) {
    m_input.ReleaseHeld(m_program.Main());
    std::printf("storm: FAILED at event %llu of %llu, seed %llu, run %d: %s\n", static_cast<unsigned long long>(m_index),
                static_cast<unsigned long long>(m_options.events), static_cast<unsigned long long>(m_options.seed), m_runs,
                why.c_str());
    std::printf("storm: the last %u events:\n", static_cast<unsigned>(m_recent.size()));
    for (const std::string& line : m_recent) std::printf("  %s\n", line.c_str());
    std::printf("storm: to play these events again: make storm EVENTS=%llu SEED=%llu\n",
                static_cast<unsigned long long>(m_options.events), static_cast<unsigned long long>(m_options.seed));
  }

 private:
  void Note(const std::string& words) {
    const std::string line = "#" + std::to_string(m_index) + " " + words;
    if (m_options.trace) std::printf("%s\n", line.c_str());
    m_recent.push_back(line);
    if (m_recent.size() > kEventsShown) m_recent.pop_front();
  }

  void StartRun() {
    m_program.Start();
    ++m_runs;
    m_mayQuit = false;
    m_stored = ReadStoredDigits();
    CheckStoredValue(m_stored);
    Answers();
    m_start = CountGuiObjects(m_program.Process(), m_program.Id());
    Note("run " + std::to_string(m_runs) + " started: GDI " + std::to_string(m_start.gdi) + ", USER " +
         std::to_string(m_start.user) + ", stored digits " + m_stored.Text());
  }

  // The program ended by its own hand: cleanly, with the setting stored only through Quit.
  void Ended() {
    m_mayQuit |= m_input.ReleaseHeld(nullptr);
    const DWORD code = m_program.WaitEnded();
    if (code != 0) Fail("the program ended with exit code " + std::to_string(code) + " (0x" + HexText(code) + "): a crash");
    const StoredDigits stored = ReadStoredDigits();
    CheckStoredValue(stored);
    if (!(stored == m_stored) && !m_mayQuit)
      Fail("the stored digits changed from " + m_stored.Text() + " to " + stored.Text() + " although nothing pressed Quit");
    Note("the program ended; stored digits " + stored.Text());
    StartRun();
  }

  // After every event: still there and answering; after F1 and every few events also no
  // window of anybody else's and the converter on the screen.
  void AfterEvent(bool lookAtWindows) {
    if (!StillThere()) return Ended();
    if (!lookAtWindows) return;
    CheckWindows();
    PutBackOnScreen();
  }

  // True when the program answers, false when its window has gone; a window that goes
  // while the question is asked gets no answer either, and is no hang.
  bool StillThere() {
    if (m_program.WindowGone()) return false;
    if (Answers()) return true;
    if (m_program.WindowGone()) return false;
    Fail("the program does not answer within 5 s; " + WhatItDoesInstead());
  }

  // Milliseconds until the converter's window went, or -1 when it stays 5 s.
  long WaitForWindowGone() {
    const DWORD start = GetTickCount();
    for (int tick = 0; tick < 100; ++tick) {
      if (m_program.WindowGone()) return static_cast<long>(GetTickCount() - start);
      Sleep(50);
    }
    return -1;
  }

  // For the report of a program that does not answer: its windows now, and whether it
  // answers late, closes its window or ends within a minute more.
  std::string WhatItDoesInstead() {
    const std::string windows = "its windows: " + ProgramWindows(m_program.Id());
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 60000) {
      const std::string after = " " + std::to_string((GetTickCount() - start) / 1000) + " s later";
      if (m_program.Exited()) {
        DWORD code = 0;
        GetExitCodeProcess(m_program.Process(), &code);
        return windows + "; it ended" + after + " with exit code " + std::to_string(code);
      }
      if (m_program.WindowGone()) return windows + "; its window went" + after;
      if (Answers()) return windows + "; it answered again" + after;
    }
    return windows + "; no answer in a minute more";
  }

  bool Answers() {
    DWORD_PTR ignored = 0;
    if (SendMessageTimeoutA(m_program.Main(), WM_NULL, 0, 0, SMTO_NORMAL, remote::kAnswerMs, &ignored)) return true;
    return false;
  }

  void CheckWindows() {
    if (CloseWineAbout(m_program.Id()) > 0) {
      ++m_wineAbout;
      m_recount = true;
      Note("closed Wine's own About box");
    }
    const std::vector<std::string> foreign = ForeignWindows(m_program.Id(), m_before);
    if (foreign.empty()) return;
    std::string all;
    for (const std::string& window : foreign) all += (all.empty() ? "" : ", ") + window;
    Fail("windows that are not the program's: " + all);
  }

  // A window minimised from its system menu, or dragged off the screen by its caption,
  // is brought back, so that the events go on reaching it.
  void PutBackOnScreen() {
    HWND hMain = m_program.Main();
    if (IsIconic(hMain)) {
      ShowWindow(hMain, SW_RESTORE);
      ++m_putBack;
      Note("restored the minimised converter");
      return;
    }
    RECT rc{};
    GetWindowRect(hMain, &rc);
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    if (rc.left >= 0 && rc.top >= 0 && rc.right <= cx && rc.bottom <= cy) return;
    SetWindowPos(hMain, nullptr, (cx - (rc.right - rc.left)) / 2, (cy - (rc.bottom - rc.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ++m_putBack;
    Note("moved the converter back onto the screen");
  }

  void FullCheck() {
    if (m_program.Exited() || !StillThere()) return Ended();
    CheckWindows();

    const bool quiet = OnlyWindowOpen(m_program.Id(), m_program.Main());
    GuiObjects now = CountGuiObjects(m_program.Process(), m_program.Id());
    if (m_recount && quiet) {
      // What Wine's About box keeps is Wine's: the count goes on from here.
      m_start = now;
      m_recount = false;
    }
    const long dcGrowth = now.gdiDeviceContexts - m_start.gdiDeviceContexts;
    const Allowance growth{now.gdi - now.gdiDeviceContexts - (m_start.gdi - m_start.gdiDeviceContexts), dcGrowth,
                           now.user - m_start.user};
    Allowance& most = quiet ? m_mostQuiet : m_mostOpen;
    most.gdi = std::max(most.gdi, growth.gdi);
    most.gdiDeviceContexts = std::max(most.gdiDeviceContexts, growth.gdiDeviceContexts);
    most.user = std::max(most.user, growth.user);
    const Allowance& allowed = quiet ? kQuietAllowance : kOpenAllowance;
    if (growth.gdi > allowed.gdi || growth.gdiDeviceContexts > allowed.gdiDeviceContexts || growth.user > allowed.user)
      Fail("the program holds " + Text(growth) + " more objects than after its start, " +
           (quiet ? "with only the converter open" : "with more windows open") + "; allowed: " + Text(allowed) +
           "; GDI after the start: " + m_start.gdiKinds + "; now: " + now.gdiKinds);

    const StoredDigits stored = ReadStoredDigits();
    if (!(stored == m_stored)) {
      // Quit stores the digits just before the window goes: the check can fall between the
      // two, when the event that pressed Quit is still being handled.
      const long goneAfterMs = m_mayQuit ? WaitForWindowGone() : -1;
      if (goneAfterMs >= 0) {
        ++m_storedAsWindowWent;
        Note("the digits were stored as the converter went (" + stored.Text() + "), its window gone " +
             std::to_string(goneAfterMs) + " ms after");
        std::printf("storm: event %llu, run %d: the digits were stored (%s) as the converter went, its window gone %ld ms after\n",
                    static_cast<unsigned long long>(m_index + 1), m_runs, stored.Text().c_str(), goneAfterMs);
        return Ended();
      }
      Fail("the stored digits changed from " + m_stored.Text() + " to " + stored.Text() + " while the program runs");
    }

    if (!m_options.recorder.empty()) {
      for (const std::string& address : RecordedAddresses(m_options.recorderLog, m_recorded)) {
        ++m_recorded;
        if (address != m_options.address) Fail("a link opened \"" + address + "\", not \"" + m_options.address + "\"");
      }
    }
    std::printf("storm: event %llu, run %d: %s more than after the start (GDI now: %s), %d links recorded\n",
                static_cast<unsigned long long>(m_index + 1), m_runs, Text(growth).c_str(), now.gdiKinds.c_str(),
                static_cast<int>(m_recorded));
    std::fflush(stdout);
  }

  static void CheckStoredValue(const StoredDigits& stored) {
    if (stored.present && (stored.type != REG_DWORD || stored.value > 10))
      Fail("the stored digits are " + stored.Text() + ", not a REG_DWORD from 0 to 10");
  }

  static std::string Text(const Allowance& objects) {
    return std::to_string(objects.gdi) + " GDI besides " + std::to_string(objects.gdiDeviceContexts) +
           " of device contexts, " + std::to_string(objects.user) + " USER";
  }

  static std::string HexText(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(value));
    return text;
  }

  const Options& m_options;
  Program m_program;
  InputStorm m_input;
  std::set<HWND> m_before;
  std::deque<std::string> m_recent;
  uint64_t m_index = 0;
  int m_runs = 0;
  int m_putBack = 0;
  int m_wineAbout = 0;
  int m_storedAsWindowWent = 0;
  bool m_recount = false;
  size_t m_recorded = 0;
  bool m_mayQuit = false;
  StoredDigits m_stored;
  GuiObjects m_start;
  Allowance m_mostQuiet{};
  Allowance m_mostOpen{};
};

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  Options options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const remote::Failure& failure) {
    std::fprintf(stderr, "tavik_storm: %s\n%s", failure.what(), kUsage);
    return 2;
  }
  Storm storm(options);
  try {
    storm.Run();
  } catch (const remote::Failure& failure) {
    storm.Report(failure.what());
    // The program stays as it is for the screenshot; Wine is stopped after it.
    std::fflush(stdout);
    std::_Exit(1);
  }
  return 0;
}
