// Reading and driving another program's windows from outside: the e2e driver's and the storm's.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace remote {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message);

// Long enough for a busy program to answer, short enough that a hung one fails the step.
constexpr UINT kAnswerMs = 5000;

// Only messages that Windows marshals between processes.
std::string WindowText(HWND hWnd);
LRESULT HitTest(HWND hWnd, LONG x, LONG y);
POINT CloseBoxPoint(HWND hWnd);

// each(hWnd) for every top-level window, topmost first.
template <typename Each>
void ForEachTopLevel(Each each) {
  EnumWindows(
      [](HWND hWnd, LPARAM lParam) -> BOOL {
        (*reinterpret_cast<Each*>(lParam))(hWnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&each));
}

INPUT KeyInput(WORD vk, bool up);
void Send(std::vector<INPUT>& inputs);

}  // namespace remote
