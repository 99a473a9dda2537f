// What the storm checks between its events: the program's objects, the windows on the
// screen, the stored setting and the addresses the links handed to the shell.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

// GDI and USER objects of a process. GetGuiResources answers 0 under Wine, which no
// process with a dialog has on Windows; then the GDI objects are counted in the process's
// GDI handle table and the USER objects as the windows it owns.
struct GuiObjects {
  long gdi = 0;
  long user = 0;
  // From the handle table only: the device contexts with the region and the surface each
  // one holds, which Wine caches for windows that have painted; and the counts by kind.
  long gdiDeviceContexts = 0;
  std::string gdiKinds;
};
GuiObjects CountGuiObjects(HANDLE hProcess, DWORD processId);

// Closes the windows of Wine's own About box that the program's system menu opens under
// Wine (never on Windows); returns how many there were.
int CloseWineAbout(DWORD programId);

// True when no window of the program but hMain is on the screen (tooltips aside).
bool OnlyWindowOpen(DWORD programId, HWND hMain);

// The program's top-level windows, tooltips aside, described one after another: class,
// caption, and whether hidden or disabled.
std::string ProgramWindows(DWORD programId);

// Visible top-level windows, of any process, for the screen as it was before the program.
std::set<HWND> VisibleWindows();

// Visible top-level windows that belong neither to the program nor to the screen before it,
// described one a line.
std::vector<std::string> ForeignWindows(DWORD programId, const std::set<HWND>& before);

// The stored digits: "absent", or the value's type and data.
struct StoredDigits {
  bool present = false;
  DWORD type = 0;
  DWORD value = 0;
  bool operator==(const StoredDigits& other) const {
    return present == other.present && type == other.type && value == other.value;
  }
  std::string Text() const;
};
StoredDigits ReadStoredDigits();

// The lines of the recorder's log from line `first` on.
std::vector<std::string> RecordedAddresses(const std::string& logPath, size_t first);
