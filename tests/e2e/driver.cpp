// tavik_e2e_driver: types into a running program from outside and reads back what it shows.
//
// Keys go through SendInput, so they take the same road as real ones; the mouse is
// moved by the caller through the X server, to the points this driver finds. Reading
// uses only messages that Windows marshals between processes (WM_GETTEXT, EM_GETSEL,
// WM_NCHITTEST). Every wait polls and gives up after its timeout.
//
// "serve" keeps one driver running for a whole test script: each Wine start costs
// about half a second, many times what a command takes.
#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The default for -w. FindWindowA compares whole titles, so this has to be the converter's full
// caption, not just a part of it.
const char kMainCaption[] = "Tavik Lat/Lon Converter";
// The pause between two looks of PollUntil. A state that comes and goes within 50 ms can fall
// between them and go unnoticed.
const DWORD kPollMs = 50;
// Long enough for a busy program to answer, short enough that a hung one fails the step.
const UINT kAnswerMs = 5000;

// Shown only when the driver starts without any arguments; a wrong command gets a one-line reason
// instead. The commands themselves are matched by name in Run, so a new one needs a branch there
// and a line here.
const char kUsage[] =
    "usage: tavik_e2e_driver [-w CAPTION] [-t TIMEOUT] COMMAND [ARGS]\n"
    "       tavik_e2e_driver serve\n"
    "  serve: reads one command a line, its words separated by tabs, and answers each\n"
    "  with \"ok N\" and N lines of output, or with \"fail WHY\".\n"
    "  CAPTION: the window to use, the converter's by default; ID: a control id;\n"
    "  TIMEOUT: how long each wait- command waits, in ms (default 10000).\n"
    "  wait-window                  the window is shown\n"
    "  wait-gone                    the window is gone\n"
    "  text ID...                   each control's text, one a line\n"
    "  wait-text ID TEXT...         each control shows its TEXT\n"
    "  focus                        id of the focused control (0: none in the window)\n"
    "  wait-focus ID                the control has the focus\n"
    "  wait-selection ID START END  the edit's selection\n"
    "  wait-enabled 0|1             the window is disabled or enabled\n"
    "  active                       captions of the foreground window and of the program's active one\n"
    "  owner                        caption of the window's owner\n"
    "  rect                         window and work area: window L T R B, workarea L T R B\n"
    "  type TEXT                    types TEXT on the keyboard\n"
    "  key NAME [shift]             one key: enter tab escape home end f1\n"
    "  point ID [up|down]           screen point in the control's middle (or its upper or lower half)\n"
    "  close-box                    screen point in the caption's close box\n"
    "  settle                       the program has taken its input and painted the window\n"
    "  tooltips                     texts of the program's visible tooltips, one a line\n"
    "  wait-tooltip TEXT            one of the program's tooltips shows TEXT\n";

// Carries the reason for a failed command out of whatever depth it arose in. Serve catches it per
// command, so the loop goes on with the next line; main turns it into exit code 1.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being noreturn lets functions with a result, such as KeyCode and CloseBoxPoint, end in a call to
// it without a return statement.
[[noreturn]] void Fail(const std::string& message) { throw Failure(message); }

// Polls until done() holds or the time is up.
template <typename Done>
bool PollUntil(DWORD timeoutMs, Done done) {
  // The unsigned subtraction below stays right when the tick count wraps to zero: from 0xFFFFFFF0
  // to 0x10 gives 0x20, so 32 ms.
  const DWORD start = GetTickCount();
  for (;;) {
    // The condition comes before the clock, so even a timeout of 0 gets one look. A Failure thrown
    // by done() ends the wait at once.
    if (done()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(kPollMs);
  }
}

HWND FindShown(const std::string& caption) {
  HWND hWnd = FindWindowA(nullptr, caption.c_str());
  return hWnd != nullptr && IsWindowVisible(hWnd) ? hWnd : nullptr;
}

// Looks once and does not wait. A script that has just caused a window to open needs wait-window
// before commands that come through here.
HWND NeedWindow(const std::string& caption) {
  HWND hWnd = FindShown(caption);
  if (hWnd == nullptr) Fail("no window \"" + caption + "\"");
  return hWnd;
}

// GetDlgItem searches direct children only. Inside a polled condition a missing control is not
// waited for: the Failure leaves PollUntil immediately.
HWND NeedControl(HWND hWnd, int nID) {
  HWND hCtl = GetDlgItem(hWnd, nID);
  if (hCtl == nullptr) Fail("no control " + std::to_string(nID));
  return hCtl;
}

std::string WindowText(HWND hWnd) {
  char text[512] = "";
  DWORD_PTR length = 0;
  // GetWindowText does not fetch the text of a control in another process, so the message is sent
  // itself. The timeout keeps a hung program from blocking the driver for good.
  if (!SendMessageTimeoutA(hWnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                           kAnswerMs, &length))
    Fail("the program does not answer WM_GETTEXT");
  // WM_GETTEXT's result is the number of characters copied, without the closing null. Longer texts
  // arrive cut to 511 characters.
  return std::string(text, length);
}

int FocusedId(HWND hWnd) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // GetFocus would tell only about the driver's own thread, so the focus is read from the thread
  // that owns the window.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(hWnd, nullptr), &info) || info.hwndFocus == nullptr) return 0;
  // The thread may have its focus in another top-level window, such as a dialog opened over this
  // one. An id from there could be mistaken for one of this window's controls, so the answer is 0.
  if (GetAncestor(info.hwndFocus, GA_ROOT) != hWnd) return 0;
  return GetDlgCtrlID(info.hwndFocus);
}

// Tooltips are top-level windows, not children of the dialog, so all top-level windows are
// searched and matched by process and class. The handles are collected first and the texts read
// afterwards, because WindowText can throw and an exception must not pass through EnumWindows.
std::vector<std::string> VisibleTooltips(HWND hOwner) {
  struct Search {
    DWORD processId;
    std::vector<HWND> found;
  } search{0, {}};
  GetWindowThreadProcessId(hOwner, &search.processId);
  EnumWindows(
      [](HWND hWnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        char className[64] = "";
        DWORD processId = 0;
        GetWindowThreadProcessId(hWnd, &processId);
        GetClassNameA(hWnd, className, sizeof className);
        if (processId == s->processId && IsWindowVisible(hWnd) && lstrcmpiA(className, "tooltips_class32") == 0)
          s->found.push_back(hWnd);
        // TRUE keeps the enumeration going, as more than one tooltip may be visible.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  std::vector<std::string> texts;
  // A tooltip answers WM_GETTEXT with the tip it is showing.
  for (HWND hTip : search.found) texts.push_back(WindowText(hTip));
  return texts;
}

// Keys go to the foreground window, as a person's do: typing "into" a window behind
// another one is a failure, not something to fix by bringing it forward.
void NeedForeground(HWND hWnd, DWORD timeoutMs) {
  if (!PollUntil(timeoutMs, [&] { return GetForegroundWindow() == hWnd; })) {
    HWND hForeground = GetForegroundWindow();
    Fail("the window is not in front; \"" + (hForeground != nullptr ? WindowText(hForeground) : "") +
         "\" is");
  }
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  // Without KEYEVENTF_SCANCODE it is wVk that picks the key; the scan code only goes along so that
  // the key message carries one, as it does for a real key.
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Shift goes down first and up last, so that it is held for the whole stroke, and whatever is
// pressed is released again: a shifted key makes four events, a plain one two.
void AddKeyPress(std::vector<INPUT>& inputs, WORD vk, bool shift) {
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
  inputs.push_back(KeyInput(vk, false));
  inputs.push_back(KeyInput(vk, true));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
}

void Send(std::vector<INPUT>& inputs) {
  // One call puts the events into the input stream as an unbroken run, with no other input between
  // them. The result is the number accepted, which is smaller when input is blocked.
  if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
    Fail("SendInput refused the input");
}

// Each character as the key that makes it on the keyboard layout, with Shift where it needs it.
void TypeText(const std::string& text) {
  // All the events are built before any is sent, so a character that cannot be typed fails the
  // command with nothing typed.
  std::vector<INPUT> inputs;
  for (char c : text) {
    // The low byte is the key, the high byte its modifiers: 1 Shift, 2 Ctrl, 4 Alt. On a US
    // keyboard '%' gives 0x135, key 0x35 with Shift. The mask 0x600 turns away characters that
    // need Ctrl or Alt, AltGr ones included.
    const SHORT scan = VkKeyScanA(c);
    if (scan == -1 || (scan & 0x600) != 0) Fail(std::string("no plain key types '") + c + "'");
    AddKeyPress(inputs, static_cast<WORD>(scan & 0xFF), (scan & 0x100) != 0);
  }
  Send(inputs);
}

WORD KeyCode(const std::string& name) {
  static const struct {
    const char* name;
    WORD vk;
  } keys[] = {{"enter", VK_RETURN}, {"tab", VK_TAB}, {"escape", VK_ESCAPE}, {"home", VK_HOME}, {"end", VK_END}, {"f1", VK_F1}};
  for (const auto& key : keys)
    if (name == key.name) return key.vk;
  Fail("unknown key " + name);
}

POINT ControlPoint(HWND hCtl, const std::string& part) {
  RECT rc{};
  GetWindowRect(hCtl, &rc);
  POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  // For a control from top 100 to bottom 120 the middle is 110 and the quarter 5: "up" gives 105
  // and "down" 114. The bottom edge lies just outside the control, hence the extra 1 there.
  const LONG quarter = (rc.bottom - rc.top) / 4;
  if (part == "up") pt.y = rc.top + quarter;
  else if (part == "down") pt.y = rc.bottom - 1 - quarter;
  else if (!part.empty()) Fail("unknown part " + part);
  return pt;
}

// The point is in screen coordinates, as WM_NCHITTEST expects them, so callers can pass values
// from GetWindowRect unchanged.
LRESULT HitTest(HWND hWnd, LONG x, LONG y) {
  DWORD_PTR hit = 0;
  if (!SendMessageTimeoutA(hWnd, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, kAnswerMs, &hit))
    Fail("the program does not answer WM_NCHITTEST");
  return static_cast<LRESULT>(hit);
}

// The close box is wherever the window answers HTCLOSE: a row of the caption that has
// it, then the box's middle along that row and down its middle column.
POINT CloseBoxPoint(HWND hWnd) {
  RECT rc{};
  GetWindowRect(hWnd, &rc);
  // The search covers the 96 rightmost columns and the top 64 rows, cut down to the window where
  // that is smaller. Each probe is a message to the other process, so the area bounds how long a
  // vain search takes.
  const LONG farLeft = std::max(rc.left, rc.right - 96);
  for (LONG y = rc.top; y < std::min(rc.bottom, rc.top + 64); y += 2) {
    // Going left from the window's edge, the first hit is the box's right edge. If the scan runs
    // past farLeft, this row misses the box and the next one is tried.
    LONG right = rc.right - 1;
    while (right >= farLeft && HitTest(hWnd, right, y) != HTCLOSE) --right;
    if (right < farLeft) continue;
    LONG left = right;
    while (left > farLeft && HitTest(hWnd, left - 1, y) == HTCLOSE) --left;
    const LONG x = (left + right) / 2;
    // y is just the first row that hit, near the box's top, so the full height is measured here. A
    // box over columns 380 to 399 and rows 6 to 23 gives x 389 and y 14.
    LONG top = y, bottom = y;
    while (top > rc.top && HitTest(hWnd, x, top - 1) == HTCLOSE) --top;
    while (bottom < rc.bottom - 1 && HitTest(hWnd, x, bottom + 1) == HTCLOSE) ++bottom;
    return POINT{x, (top + bottom) / 2};
  }
  Fail("the window has no close box");
}

bool NothingToPaint(HWND hWnd) {
  // With no rectangle and no erasing asked for, the call only reports whether an update region is
  // waiting and leaves it as it is.
  if (GetUpdateRect(hWnd, nullptr, FALSE)) return false;
  bool clean = true;
  // A child has an update region of its own that the parent's does not show. EnumChildWindows also
  // reaches children of children.
  EnumChildWindows(
      hWnd,
      [](HWND hChild, LPARAM lParam) -> BOOL {
        if (GetUpdateRect(hChild, nullptr, FALSE)) *reinterpret_cast<bool*>(lParam) = false;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&clean));
  return clean;
}

// True once the program has taken its queued input (it answers a sent message only
// between messages) and no window of the dialog waits to be painted.
bool Settled(HWND hWnd) {
  DWORD_PTR ignored = 0;
  // A program too busy to answer counts as not settled yet, so the caller polls on instead of
  // failing here. Painting is checked after the answer, because what the program does before
  // answering may invalidate windows.
  if (!SendMessageTimeoutA(hWnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &ignored)) return false;
  return NothingToPaint(hWnd);
}

std::string PointText(POINT pt) { return std::to_string(pt.x) + " " + std::to_string(pt.y); }

std::string Join(const std::vector<std::string>& texts) {
  std::string all;
  // The opening quote is part of the separator: a and b become "a", "b".
  for (const auto& text : texts) all += (all.empty() ? "\"" : ", \"") + text + "\"";
  return all.empty() ? "none" : all;
}

// One command; what it prints, line by line.
std::vector<std::string> Run(const std::vector<std::string>& words) {
  // Set afresh on each call, so under "serve" a -w or -t holds for its own line only.
  std::string caption = kMainCaption;
  DWORD timeoutMs = 10000;
  std::vector<std::string> args = words;
  // Options are taken off the front in pairs until the command stands at args[0]; of a repeated
  // option the last one wins. A lone -w without a value is left and taken for the command.
  while (args.size() >= 2 && (args[0] == "-w" || args[0] == "-t")) {
    if (args[0] == "-w") caption = args[1];
    else timeoutMs = static_cast<DWORD>(std::strtoul(args[1].c_str(), nullptr, 10));
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) Fail("no command");
  const std::string& command = args[0];
  std::vector<std::string> out;
  // The command itself counts among args, hence the one more than the number of its arguments.
  auto need = [&](size_t count) {
    if (args.size() != count + 1) Fail("wrong arguments for " + command);
  };
  auto id = [&](size_t i) { return std::atoi(args[i].c_str()); };
  // saw() runs only after the time is up and looks afresh, so the reason describes the window as
  // it is then.
  auto waitFor = [&](auto done, auto saw) {
    if (!PollUntil(timeoutMs, done)) Fail(saw());
  };

  // This command and wait-gone must come before NeedWindow below, which fails when the window is
  // not there.
  if (command == "wait-window") {
    need(0);
    waitFor([&] { return FindShown(caption) != nullptr; }, [&] { return "no window \"" + caption + "\" appeared"; });
    return out;
  }
  if (command == "wait-gone") {
    need(0);
    // Asks FindWindowA rather than FindShown: a window that is merely hidden still counts as
    // there.
    waitFor([&] { return FindWindowA(nullptr, caption.c_str()) == nullptr; },
            [&] { return "the window \"" + caption + "\" stays"; });
    return out;
  }

  // The handle is looked up once, so a wait keeps to this very window even if another with the
  // same caption appears. An unknown command is reported only after the window has been found.
  HWND hWnd = NeedWindow(caption);
  if (command == "text") {
    if (args.size() < 2) Fail("wrong arguments for " + command);
    for (size_t i = 1; i < args.size(); ++i) out.push_back(WindowText(NeedControl(hWnd, id(i))));
  } else if (command == "wait-text") {
    // The command plus ID and TEXT pairs makes an odd count: two pairs are five words.
    if (args.size() < 3 || args.size() % 2 != 1) Fail("wrong arguments for " + command);
    // All pairs at once: the program sets related fields in one handler.
    auto mismatch = [&]() -> std::string {
      for (size_t i = 1; i + 1 < args.size(); i += 2) {
        const std::string shown = WindowText(NeedControl(hWnd, id(i)));
        if (shown != args[i + 1])
          return "control " + args[i] + " shows \"" + shown + "\", expected \"" + args[i + 1] + "\"";
      }
      // Empty means that every pair matches; the same lambda thus serves as condition and as
      // reason.
      return "";
    };
    waitFor([&] { return mismatch().empty(); }, mismatch);
  } else if (command == "focus") {
    need(0);
    out.push_back(std::to_string(FocusedId(hWnd)));
  } else if (command == "wait-focus") {
    need(1);
    waitFor([&] { return FocusedId(hWnd) == id(1); },
            [&] { return "the focus is on " + std::to_string(FocusedId(hWnd)) + ", expected " + args[1]; });
  } else if (command == "wait-selection") {
    need(3);
    auto selection = [&] {
      DWORD_PTR sel = 0;
      if (!SendMessageTimeoutA(NeedControl(hWnd, id(1)), EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &sel))
        Fail("the program does not answer EM_GETSEL");
      // EM_GETSEL also returns the selection packed in its result, which needs no pointers into
      // the other process: 0x00050002 reads as "2 5", start 2 and end 5.
      return std::to_string(LOWORD(sel)) + " " + std::to_string(HIWORD(sel));
    };
    // Compared as text, so START and END must be plain decimals without leading zeros.
    const std::string expected = args[2] + " " + args[3];
    waitFor([&] { return selection() == expected; },
            [&] { return "control " + args[1] + " has " + selection() + " selected, expected " + expected; });
  } else if (command == "wait-enabled") {
    need(1);
    // A modal dialog normally disables its owner while it is open, so 0 can wait for one to take
    // over and 1 for its end.
    const bool enabled = id(1) != 0;
    waitFor([&] { return (IsWindowEnabled(hWnd) != FALSE) == enabled; },
            [&] { return std::string("the window stays ") + (enabled ? "disabled" : "enabled"); });
  } else if (command == "active") {
    need(0);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // The foreground window is one for the whole system, the active window one per thread; the two
    // differ when another program is in front.
    GetGUIThreadInfo(GetWindowThreadProcessId(hWnd, nullptr), &info);
    HWND hForeground = GetForegroundWindow();
    out.push_back("foreground " + (hForeground != nullptr ? WindowText(hForeground) : ""));
    out.push_back("active " + (info.hwndActive != nullptr ? WindowText(info.hwndActive) : ""));
  } else if (command == "owner") {
    need(0);
    HWND hOwner = GetWindow(hWnd, GW_OWNER);
    // A window without an owner still gives one line, an empty one.
    out.push_back(hOwner != nullptr ? WindowText(hOwner) : "");
  } else if (command == "rect") {
    need(0);
    RECT rc{}, work{};
    GetWindowRect(hWnd, &rc);
    // The primary monitor's area without the taskbar, in the same screen coordinates as the
    // window's.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    auto line = [](const char* name, const RECT& r) {
      return std::string(name) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
             std::to_string(r.right) + " " + std::to_string(r.bottom);
    };
    out.push_back(line("window", rc));
    out.push_back(line("workarea", work));
  } else if (command == "type") {
    need(1);
    NeedForeground(hWnd, timeoutMs);
    TypeText(args[1]);
  } else if (command == "key") {
    if (args.size() != 2 && !(args.size() == 3 && args[2] == "shift")) Fail("wrong arguments for " + command);
    NeedForeground(hWnd, timeoutMs);
    std::vector<INPUT> inputs;
    AddKeyPress(inputs, KeyCode(args[1]), args.size() == 3);
    Send(inputs);
  } else if (command == "point") {
    if (args.size() != 2 && args.size() != 3) Fail("wrong arguments for " + command);
    out.push_back(PointText(ControlPoint(NeedControl(hWnd, id(1)), args.size() == 3 ? args[2] : "")));
  } else if (command == "close-box") {
    need(0);
    out.push_back(PointText(CloseBoxPoint(hWnd)));
  } else if (command == "settle") {
    need(0);
    waitFor([&] { return Settled(hWnd); }, [] { return std::string("the program does not settle"); });
  } else if (command == "tooltips") {
    need(0);
    out = VisibleTooltips(hWnd);
  } else if (command == "wait-tooltip") {
    need(1);
    // A tip hides again after a few seconds: a failure names every tip seen meanwhile.
    std::vector<std::string> seen;
    auto shows = [&] {
      for (const auto& text : VisibleTooltips(hWnd)) {
        if (text == args[1]) return true;
        // Polling sees the same tip many times; each text is kept once, in the order it first
        // appeared.
        if (std::find(seen.begin(), seen.end(), text) == seen.end()) seen.push_back(text);
      }
      return false;
    };
    waitFor(shows, [&] { return "tooltips seen: " + Join(seen) + ", expected \"" + args[1] + "\""; });
  } else {
    Fail("unknown command " + command);
  }
  return out;
}

// Empty words are kept: "wait-text", "7" and a trailing tab give three words, the last one empty,
// which waits for control 7 to be blank. Even an empty line gives one word.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    words.push_back(line.substr(start, tab - start));
  words.push_back(line.substr(start));
  return words;
}

// Answers must not wrap: a reason's own line breaks become blanks.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

void Serve() {
  // A command line has to fit here with its line end, 4095 characters at most, since fgets hands
  // over any remainder as a line of its own.
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    try {
      // Run finishes before anything is printed, so an answer is wholly "ok" or wholly "fail". The
      // count tells the reader where the answer ends, which is why each text has to stay on one
      // line.
      const std::vector<std::string> out = Run(SplitTabs(line));
      std::printf("ok %u\n", static_cast<unsigned>(out.size()));
      for (const auto& text : out) std::printf("%s\n", OneLine(text).c_str());
    } catch (const Failure& failure) {
      std::printf("fail %s\n", OneLine(failure.what()).c_str());
    }
    // Output to a pipe is held back in the buffer; without the flush the script would wait for an
    // answer that has not left the driver.
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Lines end in LF only, for the shell that reads them.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Recognised only as the sole argument; options belong on the lines that are then read, not
  // here.
  if (args.size() == 1 && args[0] == "serve") {
    Serve();
    return 0;
  }
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    // Exit codes for the calling script: 2 for a start without arguments, 1 for a failed command,
    // 0 for success.
    return 2;
  }
  try {
    for (const auto& line : Run(args)) std::printf("%s\n", line.c_str());
  } catch (const Failure& failure) {
    std::fprintf(stderr, "driver: %s\n", failure.what());
    return 1;
  }
  return 0;
}
