// Shared by the link and About box tests: input routed as the modal loop routes it,
// a stand-in for the shell, the colours a link asks its parent for, the tip that
// serves a link, and a catcher of message boxes.
#pragma once

#include <afxwin.h>

#include <string>
#include <vector>

// Dispatches what is queued: PreTranslateMessage from each message's window up to
// hDialog, as the modal loop walks it, then the window procedure.
void PumpMessages(HWND hDialog);
// Dispatches what is queued, then paints hWnd with its children at once.
void RepaintNow(HWND hWnd);
// A mouse click or a key-down on hWnd, posted and pumped as real input would be.
void ClickAt(HWND hWnd, POINT point);
void KeyDown(HWND hWnd, WPARAM vk, bool bRepeat = false);
// The middle of hWnd's client area.
POINT ClientMiddle(HWND hWnd);
// The text of a static as one line in an underlined copy of its font, every
// character literal.
SIZE UnderlinedTextSize(HWND hControl);
// The pixel colours along the top row of hWnd's client area, as its parent shows them.
std::vector<COLORREF> TopRowPixels(HWND hWnd);

struct ShellCall {
  HWND hwnd;
  std::string operation;
  std::string file;
  bool bNoParameters;
  bool bNoDirectory;
  int nShowCmd;
};

// Stands in for the shell while it lives: records each call and answers m_nResult.
class FakeShell {
 public:
  explicit FakeShell(INT_PTR nResult = 42);
  ~FakeShell();
  FakeShell(const FakeShell&) = delete;
  FakeShell& operator=(const FakeShell&) = delete;

  INT_PTR m_nResult;
  std::vector<ShellCall> m_calls;
};

// What the parent's WM_CTLCOLOR* message about hLink leaves in a device context.
struct LinkColors {
  HBRUSH hBrush;
  COLORREF crText;
  int nBkMode;
};
constexpr COLORREF kUntouchedText = RGB(1, 2, 3);
LinkColors AskLinkColors(HWND hLink, UINT message = WM_CTLCOLORSTATIC);

// Tool 1 of the thread's tooltip that serves hLink.
struct TipTool {
  bool bFound;
  std::string text;
  RECT rect;
};
TipTool FindTipTool(HWND hLink);

// Closes every message box of this thread from inside the box's own loop and
// keeps what it showed.
struct CaughtBox {
  std::string caption;
  std::string text;
  HWND hOwner;
  int nButtons;
};
class MessageBoxCatcher {
 public:
  MessageBoxCatcher();
  ~MessageBoxCatcher();
  MessageBoxCatcher(const MessageBoxCatcher&) = delete;
  MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

  std::vector<CaughtBox> m_boxes;

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
  UINT_PTR m_nTimer;
};

std::string ColorText(COLORREF color);
// The text colour a link draws in: blue until followed, then purple.
constexpr COLORREF kLinkBlue = RGB(0, 0, 255);
constexpr COLORREF kLinkPurple = RGB(128, 0, 128);
