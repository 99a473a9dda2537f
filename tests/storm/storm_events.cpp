// The storm's input: what each event does and how it is sent.
#define NOMINMAX
#include "storm_events.h"

#include <algorithm>

#include "remote_window.h"
#include "storm_random.h"

namespace {

using remote::ForEachTopLevel;

constexpr int kSpinId = 1009;
constexpr int kQuitId = IDOK;
constexpr int kAboutId = 1006;

// Keys people press in the dialogs, with how often; Escape and F1 are rare so that a run
// goes on long enough for slow leaks to show. The letter Q is left to the ending events,
// since on a focused button it presses Quit.
struct Key {
  WORD vk;
  const char* name;
  int weight;
};
constexpr Key kKeys[] = {
    {VK_RETURN, "Enter", 24}, {VK_TAB, "Tab", 24},    {VK_ESCAPE, "Escape", 1}, {VK_F1, "F1", 2},
    {VK_LEFT, "Left", 8},     {VK_RIGHT, "Right", 8}, {VK_UP, "Up", 8},         {VK_DOWN, "Down", 8},
    {VK_HOME, "Home", 8},     {VK_END, "End", 8},     {VK_BACK, "Backspace", 12}, {VK_DELETE, "Delete", 8},
    {VK_SPACE, "Space", 4},   {VK_OEM_1, ";", 3},     {VK_OEM_7, "'", 4},       {VK_OEM_MINUS, "-", 4},
    {VK_OEM_PERIOD, ".", 4},  {'8', "8", 3},          {'N', "N", 4},            {'S', "S", 4},
    {'E', "E", 4},            {'W', "W", 4},          {'A', "A", 2},            {'C', "C", 2},
    {'V', "V", 2},            {'X', "X", 2},          {'Z', "Z", 2},            {'I', "I", 2},
    {'O', "O", 2},            {'D', "D", 1},          {'F', "F", 1},            {'K', "K", 1},
    {'0', "0", 4},            {'1', "1", 4},          {'2', "2", 3},            {'3', "3", 3},
    {'4', "4", 3},            {'5', "5", 3},          {'6', "6", 2},            {'7', "7", 2},
    {'9', "9", 2},            {VK_PRIOR, "PageUp", 1}, {VK_NEXT, "PageDown", 1}, {VK_INSERT, "Insert", 1},
};
// Ctrl with the editing keys, Alt with the dialogs' mnemonics (Input, Convert, About, Ok).
constexpr WORD kCtrlKeys[] = {'C', 'V', 'X', 'A', 'Z'};
constexpr WORD kAltKeys[] = {'I', 'C', 'A', 'O', 'F', 'D', VK_SPACE, VK_DOWN};

// Texts typed on the keyboard, as a person types coordinates, right and wrong.
constexpr const char* kTypedTexts[] = {
    "N 45 30 15.5", "S33 51 35.9", "-122.5", "180", "181", "W 0 0 0", "45:30:15", "45*30'15\"",
    "E179 59 59.99999", "1e308", "0x10", "   ", "N S E W", "--5", "45 60 0", "90.0000000000001",
    "99999999999999999999999999999999", "007", "15", "-1", "10", "0", "4.5", ",,,", "45''30\"\"",
    "N45.5.5", "*:'\"-", "W179:59:59.9999999999999999999999999999999999999999999999999999",
};

// Text that arrives as VK_PACKET: the marks pasted from web pages, text in other scripts,
// UTF-8 shown as Latin-1, control characters, and halves of surrogate pairs.
constexpr const wchar_t* kPacketTexts[] = {
    L"45\u00b0 30\u2032 15.5\u2033 N", L"\u00ba\u2019\u201d", L"\u2212" L"33.5", L"\u5317\u7def45\u5ea6",
    L"\u00c2\u00b0\u00e2\u20ac\u00b2", L"\U0001F30D\U0001F6E9", L"\xd800", L"\xdfff", L"\x01\x02\x1b\x7f",
    L"\uffff\ufffe", L"\u00e9\u00e8\u00ff\u00a0", L"\u202e45 N", L"\u0661\u0662\u0663",
};

bool IsExtendedKey(WORD vk) {
  switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE:
      return true;
    default:
      return false;
  }
}

INPUT KeyEvent(WORD vk, bool up) {
  INPUT input = remote::KeyInput(vk, up);
  if (IsExtendedKey(vk)) input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  return input;
}

void AddTap(std::vector<INPUT>& inputs, WORD vk) {
  inputs.push_back(KeyEvent(vk, false));
  inputs.push_back(KeyEvent(vk, true));
}

// modifiers around a tap: pressed in order, released in reverse.
void AddChord(std::vector<INPUT>& inputs, const std::vector<WORD>& modifiers, WORD vk) {
  for (WORD m : modifiers) inputs.push_back(KeyEvent(m, false));
  AddTap(inputs, vk);
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) inputs.push_back(KeyEvent(*m, true));
}

std::string KeyName(WORD vk) {
  for (const Key& key : kKeys)
    if (key.vk == vk) return key.name;
  switch (vk) {
    case 'Q': return "Q";
    case VK_F4: return "F4";
    case VK_SHIFT: return "Shift";
    case VK_CONTROL: return "Ctrl";
    case VK_MENU: return "Alt";
  }
  return "vk" + std::to_string(vk);
}

INPUT MouseEvent(POINT pt, DWORD flags, DWORD data = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  input.mi.dx = static_cast<LONG>((pt.x * 65535LL) / std::max(1, cx - 1));
  input.mi.dy = static_cast<LONG>((pt.y * 65535LL) / std::max(1, cy - 1));
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input.mi.mouseData = data;
  return input;
}

std::string PointName(POINT pt) { return std::to_string(pt.x) + "," + std::to_string(pt.y); }

RECT WindowRect(HWND hWnd) {
  RECT rc{};
  GetWindowRect(hWnd, &rc);
  return rc;
}

POINT PointInRect(StormRandom& random, const RECT& rc) {
  return POINT{rc.left + random.Below(std::max<LONG>(1, rc.right - rc.left)),
               rc.top + random.Below(std::max<LONG>(1, rc.bottom - rc.top))};
}

bool OverQuit(HWND hMain, POINT pt) {
  HWND hQuit = hMain != nullptr ? GetDlgItem(hMain, kQuitId) : nullptr;
  if (hQuit == nullptr) return false;
  RECT rc = WindowRect(hQuit);
  return PtInRect(&rc, pt) != FALSE;
}

std::string ClassName(HWND hWnd) {
  char name[64] = "";
  GetClassNameA(hWnd, name, sizeof name);
  return name;
}

bool IsProgramWindow(HWND hWnd, DWORD programId) {
  DWORD processId = 0;
  return hWnd != nullptr && GetWindowThreadProcessId(hWnd, &processId) != 0 && processId == programId &&
         IsWindowVisible(hWnd);
}

// The program's open popup menu, or null. Menus are never the foreground window.
HWND OpenMenu(DWORD programId) {
  for (HWND hMenu = FindWindowExA(nullptr, nullptr, "#32768", nullptr); hMenu != nullptr;
       hMenu = FindWindowExA(nullptr, hMenu, "#32768", nullptr))
    if (IsProgramWindow(hMenu, programId)) return hMenu;
  return nullptr;
}

// The program's window that a person would aim at: an open menu most of the time, else
// the foreground window when it is the program's and enabled (the error box over the About
// box over the converter), else its topmost enabled window. Each look is a call to the
// window server, so the common case takes few.
HWND WindowInFront(StormRandom& random, DWORD programId, HWND hMain) {
  HWND hMenu = OpenMenu(programId);
  if (hMenu != nullptr && random.Percent(70)) return hMenu;
  HWND hForeground = GetForegroundWindow();
  if (IsProgramWindow(hForeground, programId) && IsWindowEnabled(hForeground)) return hForeground;
  HWND hTop = nullptr;
  ForEachTopLevel([&](HWND hWnd) {
    if (hTop == nullptr && IsProgramWindow(hWnd, programId) && IsWindowEnabled(hWnd) &&
        ClassName(hWnd) != "tooltips_class32" && ClassName(hWnd) != "#32768")
      hTop = hWnd;
  });
  return hTop != nullptr ? hTop : hMain;
}

std::vector<HWND> VisibleChildren(HWND hWnd) {
  std::vector<HWND> children;
  EnumChildWindows(
      hWnd,
      [](HWND hChild, LPARAM lParam) -> BOOL {
        if (IsWindowVisible(hChild)) reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hChild);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

std::string WindowName(HWND hWnd) {
  char caption[64] = "";
  GetWindowTextA(hWnd, caption, sizeof caption);
  return caption[0] != '\0' ? std::string("\"") + caption + "\"" : ClassName(hWnd);
}

// A point a person might aim at in the window in front: on a control (the spin's arrows
// more often than their share), anywhere in the window, caption included, or, rarely,
// anywhere on the screen. Quit is left to the ending events.
POINT AimPoint(StormRandom& random, DWORD programId, HWND hMain, std::string* where) {
  HWND hWindow = WindowInFront(random, programId, hMain);
  const int roll = random.Below(100);
  HWND hSpin = GetDlgItem(hMain, kSpinId);
  if (hWindow == hMain && hSpin != nullptr && roll < 15) {
    RECT rc = WindowRect(hSpin);
    const bool up = random.Percent(50);
    const LONG middle = (rc.top + rc.bottom) / 2;
    if (up) rc.bottom = middle;
    else rc.top = middle;
    *where = up ? "the spin's up arrow" : "the spin's down arrow";
    return PointInRect(random, rc);
  }
  if (roll < 65) {
    std::vector<HWND> children = VisibleChildren(hWindow);
    if (hWindow == hMain) children.erase(std::remove(children.begin(), children.end(), GetDlgItem(hMain, kQuitId)),
                                         children.end());
    if (!children.empty()) {
      HWND hChild = children[random.Below(static_cast<int>(children.size()))];
      // About gets a third of its share: each opening leads to clicks on the links, and each
      // of those starts the recorder, a program of its own.
      if (hChild == GetDlgItem(hMain, kAboutId) && !random.Percent(33))
        hChild = children[random.Below(static_cast<int>(children.size()))];
      *where = "control " + std::to_string(GetDlgCtrlID(hChild)) + " of " + WindowName(hWindow);
      return PointInRect(random, WindowRect(hChild));
    }
  }
  if (roll < 95) {
    POINT pt{};
    for (int attempt = 0; attempt < 4; ++attempt) {
      pt = PointInRect(random, WindowRect(hWindow));
      if (!OverQuit(hMain, pt)) break;
    }
    *where = WindowName(hWindow);
    return pt;
  }
  *where = "the screen";
  return PointInRect(random, RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

void AddUnicode(std::vector<INPUT>& inputs, const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = static_cast<WORD>(c);
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    inputs.push_back(input);
    input.ki.dwFlags |= KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
}

// Random characters from the Latin-1 upper half and the rest of the first plane, with
// no ASCII letter among them (a Q could press Quit; HoldsQuitMnemonic finds the others).
std::wstring RandomPacketText(StormRandom& random) {
  std::wstring text;
  const int length = random.Between(1, 12);
  for (int i = 0; i < length; ++i)
    text += static_cast<wchar_t>(random.Percent(60) ? random.Between(0x80, 0xFF) : random.Between(0x100, 0xFFFF));
  return text;
}

// The program's windows take text in the system's code page, where a few other characters
// become a Q (fullwidth Q and q, double-struck Q), and a Q on a focused button is Quit's mnemonic.
bool HoldsQuitMnemonic(const std::wstring& text) {
  for (wchar_t c : text) {
    char converted[8] = "";
    if (WideCharToMultiByte(CP_ACP, 0, &c, 1, converted, sizeof converted, nullptr, nullptr) == 1 &&
        (converted[0] == 'q' || converted[0] == 'Q'))
      return true;
  }
  return false;
}

std::string Hex(const std::wstring& text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (wchar_t c : text) {
    out += out.empty() ? "U+" : " U+";
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(c >> shift) & 0xF];
  }
  return out;
}

// Odd bytes for the clipboard: high bytes, control characters, long runs; never NUL,
// which ends CF_TEXT.
std::string RandomClipboardText(StormRandom& random) {
  const int form = random.Below(4);
  if (form == 0) return "N 45\xb0 30' 15.5\"";
  if (form == 1) return std::string(static_cast<size_t>(random.Between(65, 5000)), '9');
  std::string text;
  const int length = random.Between(0, 300);
  for (int i = 0; i < length; ++i) {
    char c = static_cast<char>(random.Between(1, 255));
    if (c == 'q' || c == 'Q') c = '?';
    text += c;
  }
  return text;
}

bool SetClipboardText(HWND hOwner, const std::string& text) {
  if (!OpenClipboard(hOwner)) return false;
  EmptyClipboard();
  HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  bool set = false;
  if (hText != nullptr) {
    char* p = static_cast<char*>(GlobalLock(hText));
    std::copy(text.begin(), text.end(), p);
    p[text.size()] = '\0';
    GlobalUnlock(hText);
    set = SetClipboardData(CF_TEXT, hText) != nullptr;
    if (!set) GlobalFree(hText);
  }
  CloseClipboard();
  return set;
}

void SetShellCommand(const std::string& command) {
  for (const char* key : {"http\\shell\\open\\command", "https\\shell\\open\\command"}) {
    HKEY hKey = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
      remote::Fail(std::string("cannot open HKCR\\") + key);
    RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>(command.size() + 1));
    RegCloseKey(hKey);
  }
}

}  // namespace

InputStorm::InputStorm(uint64_t seed, std::string shellCommand)
    : m_seed(seed),
      m_shellCommand(std::move(shellCommand)),
      // The clipboard needs an owner window; a message-only one is nobody's top-level window.
      m_hClipboardOwner(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}

InputStorm::~InputStorm() {
  ReleaseHeld(nullptr);
  RestoreShell();
  if (m_hClipboardOwner != nullptr) DestroyWindow(m_hClipboardOwner);
}

std::string InputStorm::Play(uint64_t index, DWORD programId, HWND hMain, EventEffects* effects) {
  StormRandom random(m_seed, index);
  std::string words;
  const int kind = random.Below(1000);
  if (kind < 340) words = PlayKey(random, effects);
  else if (kind < 470) words = PlayText(random, kind, effects);
  else if (kind < 998) words = PlayMouse(random, kind, programId, hMain, effects);
  else if (kind < 999) words = ToggleShell();
  else words = PlayEnd(random, programId, hMain, effects);
  AgeHeld(hMain, &words, effects);
  // Mostly faster than a person, with the odd pause: the program is checked after each event anyway.
  Sleep(static_cast<DWORD>(random.Percent(98) ? random.Between(0, 3) : random.Between(50, 300)));
  return words;
}

std::string InputStorm::PlayKey(StormRandom& random, EventEffects* effects) {
  int pick = random.Below(1000000);
  int total = 0;
  for (const Key& key : kKeys) total += key.weight;
  pick %= total;
  const Key* key = kKeys;
  while (pick >= key->weight) pick -= (key++)->weight;

  WORD vk = key->vk;
  std::vector<WORD> modifiers;
  const int roll = random.Below(100);
  if (roll >= 62 && roll < 77) {
    modifiers = {VK_SHIFT};
  } else if (roll >= 77 && roll < 90) {
    modifiers = {VK_CONTROL};
    if (random.Percent(70)) vk = kCtrlKeys[random.Below(std::size(kCtrlKeys))];
  } else if (roll >= 90 && roll < 98) {
    modifiers = {VK_MENU};
    if (random.Percent(70)) vk = kAltKeys[random.Below(std::size(kAltKeys))];
  } else if (roll >= 98) {
    modifiers = {VK_CONTROL, VK_SHIFT};
  }

  std::string words = "key ";
  for (WORD m : modifiers) words += m == VK_SHIFT ? "Shift+" : m == VK_CONTROL ? "Ctrl+" : "Alt+";
  words += KeyName(vk);
  if (vk == VK_SPACE) effects->mayQuit = true;  // presses Quit when it has the focus
  if (vk == VK_F1) effects->pressedF1 = true;

  std::vector<INPUT> inputs;
  const int form = random.Below(100);
  if (form < 6) {
    // Held down: the keyboard repeats the key-down until it is let go.
    const int repeats = random.Between(2, 30);
    for (WORD m : modifiers) inputs.push_back(KeyEvent(m, false));
    remote::Send(inputs);
    for (int i = 0; i < repeats; ++i) {
      std::vector<INPUT> down{KeyEvent(vk, false)};
      remote::Send(down);
      Sleep(8);
    }
    inputs.clear();
    inputs.push_back(KeyEvent(vk, true));
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) inputs.push_back(KeyEvent(*m, true));
    remote::Send(inputs);
    return words + " held for " + std::to_string(repeats) + " repeats";
  }
  if (form < 10) {
    // Pressed now and let go some events later, so that other keys and clicks come with it.
    for (WORD m : modifiers) inputs.push_back(KeyEvent(m, false));
    inputs.push_back(KeyEvent(vk, false));
    remote::Send(inputs);
    Held held{KeyEvent(vk, true), random.Between(1, 8), KeyName(vk)};
    m_held.push_back(held);
    for (WORD m : modifiers) m_held.push_back(Held{KeyEvent(m, true), held.eventsLeft, KeyName(m)});
    return words + " pressed and held";
  }
  AddChord(inputs, modifiers, vk);
  remote::Send(inputs);
  return words;
}

std::string InputStorm::PlayText(StormRandom& random, int kind, EventEffects* effects) {
  std::vector<INPUT> inputs;
  if (kind < 400) {
    const std::string text = kTypedTexts[random.Below(std::size(kTypedTexts))];
    for (char c : text) {
      const SHORT scan = VkKeyScanA(c);
      if (scan == -1) continue;
      std::vector<WORD> modifiers;
      if (scan & 0x100) modifiers.push_back(VK_SHIFT);
      AddChord(inputs, modifiers, static_cast<WORD>(scan & 0xFF));
    }
    remote::Send(inputs);
    // A blank is the space bar, which presses a focused Quit.
    if (text.find(' ') != std::string::npos) effects->mayQuit = true;
    return "typed \"" + text + "\"";
  }
  if (kind < 440) {
    const std::wstring text =
        random.Percent(50) ? std::wstring(kPacketTexts[random.Below(std::size(kPacketTexts))]) : RandomPacketText(random);
    AddUnicode(inputs, text);
    remote::Send(inputs);
    if (HoldsQuitMnemonic(text)) effects->mayQuit = true;
    return "VK_PACKET text " + Hex(text);
  }
  const std::string text = RandomClipboardText(random);
  const bool set = SetClipboardText(m_hClipboardOwner, text);
  std::string words = "clipboard " + std::string(set ? "set to " : "refused ") + std::to_string(text.size()) + " odd bytes";
  if (random.Percent(70)) {
    AddChord(inputs, {VK_CONTROL}, 'V');
    remote::Send(inputs);
    words += ", Ctrl+V";
  }
  return words;
}

std::string InputStorm::PlayMouse(StormRandom& random, int kind, DWORD programId, HWND hMain, EventEffects* effects) {
  std::string where;
  const POINT pt = AimPoint(random, programId, hMain, &where);
  const std::string at = " at " + PointName(pt) + " (" + where + ")";
  std::vector<INPUT> inputs;
  auto leftUp = [&](POINT upAt) {
    inputs.push_back(MouseEvent(upAt, MOUSEEVENTF_LEFTUP));
    if (OverQuit(hMain, upAt)) effects->mayQuit = true;
  };
  if (kind < 580) {
    inputs.push_back(MouseEvent(pt, 0));
    remote::Send(inputs);
    return "move" + at;
  }
  if (kind < 720) {
    inputs.push_back(MouseEvent(pt, MOUSEEVENTF_LEFTDOWN));
    leftUp(pt);
    remote::Send(inputs);
    return "click" + at;
  }
  if (kind < 740) {
    inputs.push_back(MouseEvent(pt, MOUSEEVENTF_RIGHTDOWN));
    inputs.push_back(MouseEvent(pt, MOUSEEVENTF_RIGHTUP));
    remote::Send(inputs);
    return "right click" + at;
  }
  if (kind < 800) {
    for (int i = 0; i < 2; ++i) {
      inputs.push_back(MouseEvent(pt, MOUSEEVENTF_LEFTDOWN));
      leftUp(pt);
    }
    remote::Send(inputs);
    return "double click" + at;
  }
  if (kind < 870) {
    std::string whereTo;
    const POINT to = AimPoint(random, programId, hMain, &whereTo);
    const int steps = random.Between(1, 8);
    inputs.push_back(MouseEvent(pt, MOUSEEVENTF_LEFTDOWN));
    remote::Send(inputs);
    for (int i = 1; i <= steps; ++i) {
      std::vector<INPUT> move{MouseEvent(POINT{pt.x + (to.x - pt.x) * i / steps, pt.y + (to.y - pt.y) * i / steps}, 0)};
      remote::Send(move);
      Sleep(2);
    }
    inputs.clear();
    leftUp(to);
    remote::Send(inputs);
    return "drag" + at + " to " + PointName(to) + " (" + whereTo + ")";
  }
  if (kind < 900) {
    // A button held: the spin repeats and speeds up, a field selects, a button waits.
    const DWORD ms = static_cast<DWORD>(random.Between(100, 700));
    inputs.push_back(MouseEvent(pt, MOUSEEVENTF_LEFTDOWN));
    remote::Send(inputs);
    Sleep(ms);
    inputs.clear();
    leftUp(pt);
    remote::Send(inputs);
    return "button held " + std::to_string(ms) + " ms" + at;
  }
  if (kind < 930) {
    inputs.push_back(MouseEvent(pt, MOUSEEVENTF_LEFTDOWN));
    remote::Send(inputs);
    m_held.push_back(Held{MouseEvent(pt, MOUSEEVENTF_LEFTUP), random.Between(1, 6), "the left button"});
    return "button pressed and held" + at;
  }
  if (kind < 950) {
    const DWORD delta = static_cast<DWORD>(random.Percent(50) ? WHEEL_DELTA : -WHEEL_DELTA);
    inputs.push_back(MouseEvent(pt, MOUSEEVENTF_WHEEL, delta));
    remote::Send(inputs);
    return std::string("wheel ") + (delta == WHEEL_DELTA ? "up" : "down") + at;
  }
  // Clicks in quick succession at one place, as on a spin arrow.
  const int clicks = random.Between(3, 12);
  for (int i = 0; i < clicks; ++i) {
    inputs.push_back(MouseEvent(pt, MOUSEEVENTF_LEFTDOWN));
    leftUp(pt);
  }
  remote::Send(inputs);
  return std::to_string(clicks) + " clicks" + at;
}

// The ways a person ends the program, rare on purpose: each ends a run.
std::string InputStorm::PlayEnd(StormRandom& random, DWORD programId, HWND hMain, EventEffects* effects) {
  std::vector<INPUT> inputs;
  const int way = random.Below(5);
  if (way == 0) {
    AddTap(inputs, VK_ESCAPE);
    remote::Send(inputs);
    return "end: key Escape";
  }
  if (way == 1) {
    AddChord(inputs, {VK_MENU}, VK_F4);
    remote::Send(inputs);
    return "end: key Alt+F4";
  }
  if (way == 2) {
    effects->mayQuit = true;
    AddChord(inputs, {VK_MENU}, 'Q');
    remote::Send(inputs);
    return "end: key Alt+Q";
  }
  HWND hTarget = way == 3 ? hMain : GetDlgItem(hMain, kQuitId);
  if (hTarget == nullptr || WindowInFront(random, programId, hMain) != hMain) return "end: skipped, the converter is not in front";
  POINT pt{};
  try {
    pt = way == 3 ? remote::CloseBoxPoint(hMain) : PointInRect(random, WindowRect(hTarget));
  } catch (const remote::Failure&) {
    // The event before may have ended the program while the close box was looked for.
    if (!IsWindow(hMain)) return "end: skipped, the converter has closed";
    throw;
  }
  inputs.push_back(MouseEvent(pt, MOUSEEVENTF_LEFTDOWN));
  inputs.push_back(MouseEvent(pt, MOUSEEVENTF_LEFTUP));
  if (way == 4) effects->mayQuit = true;
  remote::Send(inputs);
  return std::string(way == 3 ? "end: click on the close box" : "end: click on Quit") + " at " + PointName(pt);
}

std::string InputStorm::ToggleShell() {
  if (m_shellCommand.empty()) return "the shell: left alone";
  m_shellRefuses = !m_shellRefuses;
  SetShellCommand(m_shellRefuses ? "\"C:\\windows\\no-such-browser.exe\" \"%1\"" : m_shellCommand);
  return m_shellRefuses ? "the shell: web addresses now fail to open" : "the shell: web addresses go to the recorder again";
}

void InputStorm::RestoreShell() {
  m_shellRefuses = false;
  if (!m_shellCommand.empty()) SetShellCommand(m_shellCommand);
}

void InputStorm::AgeHeld(HWND hMain, std::string* words, EventEffects* effects) {
  for (auto held = m_held.begin(); held != m_held.end();) {
    if (--held->eventsLeft > 0) {
      ++held;
      continue;
    }
    Release(*held, hMain, effects);
    *words += "; let go of " + held->name;
    held = m_held.erase(held);
  }
}

bool InputStorm::ReleaseHeld(HWND hMain) {
  EventEffects effects;
  for (const Held& held : m_held) Release(held, hMain, &effects);
  m_held.clear();
  return effects.mayQuit;
}

// A held button is let go where the pointer is now.
void InputStorm::Release(const Held& held, HWND hMain, EventEffects* effects) {
  INPUT release = held.release;
  if (release.type == INPUT_MOUSE) {
    POINT pt{};
    GetCursorPos(&pt);
    release = MouseEvent(pt, MOUSEEVENTF_LEFTUP);
    if (OverQuit(hMain, pt)) effects->mayQuit = true;
  }
  SendInput(1, &release, sizeof release);
}
