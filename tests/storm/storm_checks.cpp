// What the storm checks between its events.
#include "storm_checks.h"

#include <winternl.h>

#include <fstream>
#include <map>

#include "remote_window.h"

namespace {

using remote::ForEachTopLevel;

// One entry of the per-process GDI handle table that the process environment block points
// to (its GdiSharedHandleTable field); a Type of 0 marks a free entry.
struct GdiHandleEntry {
  UINT64 object;
  ULONG owner;
  // Its low byte holds flag bits; kStockFlag is tested against this field and not against flags.
  USHORT unique;
  UCHAR type;
  UCHAR flags;
  UINT64 user;
};
// The entries are copied raw from the other process, so the layout must match byte for byte: 8 + 4
// + 2 + 1 + 1 + 8 = 24, with no padding.
static_assert(sizeof(GdiHandleEntry) == 24, "the 64-bit table's entry");
constexpr size_t kGdiHandleCount = 0x10000;
constexpr size_t kPebGdiHandleTableOffset = 0xF8;  // 64-bit PEB
constexpr USHORT kStockFlag = 0x80;  // stock objects are the system's, never freed

using QueryProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

// Kinds of GDI objects as the table's Type field numbers them.
constexpr int kDeviceContext = 0x01, kRegion = 0x04, kSurface = 0x05;
std::string GdiKindName(int type) {
  switch (type) {
    case kDeviceContext: return "DC";
    case kRegion: return "region";
    case kSurface: return "DC surface";
    case 0x09: return "bitmap";
    case 0x08: return "palette";
    case 0x0a: return "font";
    case 0x10: return "brush";
    case 0x30: return "pen";
    default: return "kind " + std::to_string(type);
  }
}

// Reads the table out of the other process's memory. Returns -1, with both outputs untouched, when
// a step fails. On success it adds to *deviceContexts and appends to *kinds, so the caller passes
// them in as 0 and empty.
long CountGdiHandleTable(HANDLE hProcess, long* deviceContexts, std::string* kinds) {
  static const auto query = reinterpret_cast<QueryProcess>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION info{};
  ULONG length = 0;
  if (query == nullptr || query(hProcess, ProcessBasicInformation, &info, sizeof info, &length) != 0) return -1;
  UINT64 table = 0;
  SIZE_T read = 0;
  // The pointer found here is an address in the other process, so it can only be followed by a
  // second ReadProcessMemory.
  if (!ReadProcessMemory(hProcess, reinterpret_cast<const char*>(info.PebBaseAddress) + kPebGdiHandleTableOffset, &table,
                         sizeof table, &read) ||
      table == 0)
    return -1;
  // 65536 entries of 24 bytes are about 1.5 MB; the static buffer is reused by each check, which
  // rules out calls from two threads at once.
  static std::vector<GdiHandleEntry> entries(kGdiHandleCount);
  if (!ReadProcessMemory(hProcess, reinterpret_cast<const void*>(table), entries.data(),
                         entries.size() * sizeof(GdiHandleEntry), &read))
    return -1;
  long count = 0;
  std::map<int, long> byKind;
  for (const GdiHandleEntry& entry : entries) {
    if (entry.type == 0 || (entry.unique & kStockFlag) != 0) continue;
    ++count;
    ++byKind[entry.type];
    // These three kinds stay in count as well, and Storm::FullCheck subtracts them again. With 3
    // DCs, 2 regions, 3 surfaces and 4 fonts, count is 12 and *deviceContexts 8, which leaves 4
    // for the stricter bound.
    if (entry.type == kDeviceContext || entry.type == kRegion || entry.type == kSurface) ++*deviceContexts;
  }
  for (const auto& [type, n] : byKind) *kinds += (kinds->empty() ? "" : ", ") + GdiKindName(type) + " " + std::to_string(n);
  return count;
}

// Gives 0 for a window that has gone since it was listed, which matches no program.
DWORD ProcessOf(HWND hWnd) {
  DWORD processId = 0;
  GetWindowThreadProcessId(hWnd, &processId);
  return processId;
}

// Counts each top-level window of the process and its descendants, whether visible or not: a
// dialog with 20 controls adds 21.
long CountWindows(DWORD processId) {
  long count = 0;
  ForEachTopLevel([&](HWND hWnd) {
    if (ProcessOf(hWnd) != processId) return;
    ++count;
    // EnumChildWindows goes down through nested children by itself, so the callback must not
    // recurse or they would count twice.
    EnumChildWindows(
        hWnd,
        [](HWND, LPARAM lParam) -> BOOL {
          ++*reinterpret_cast<long*>(lParam);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
  });
  return count;
}

// The name is only for failure messages, so a process that cannot be opened or queried gives "?"
// instead of an error.
std::string ProgramFileName(DWORD processId) {
  std::string name = "?";
  HANDLE hProcess = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (hProcess == nullptr) return name;
  char path[MAX_PATH] = "";
  DWORD size = sizeof path;
  if (QueryFullProcessImageNameA(hProcess, 0, path, &size)) {
    name = path;
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
  }
  CloseHandle(hProcess);
  return name;
}

}  // namespace

// When GetGuiResources does answer, gdiDeviceContexts stays 0 and gdiKinds empty, and device
// contexts are then bounded together with the other GDI objects.
GuiObjects CountGuiObjects(HANDLE hProcess, DWORD processId) {
  GuiObjects objects;
  objects.gdi = static_cast<long>(GetGuiResources(hProcess, GR_GDIOBJECTS));
  if (objects.gdi == 0) objects.gdi = CountGdiHandleTable(hProcess, &objects.gdiDeviceContexts, &objects.gdiKinds);
  objects.user = static_cast<long>(GetGuiResources(hProcess, GR_USEROBJECTS));
  if (objects.user == 0) objects.user = CountWindows(processId);
  return objects;
}

// WM_CLOSE is posted, not sent, so the boxes may still be open on return and a later call can
// count them again.
int CloseWineAbout(DWORD programId) {
  int closed = 0;
  ForEachTopLevel([&](HWND hWnd) {
    char caption[64] = "";
    GetWindowTextA(hWnd, caption, sizeof caption);
    if (ProcessOf(hWnd) != programId || !IsWindowVisible(hWnd)) return;
    if (std::string(caption).rfind("About Wine", 0) == 0 || std::string(caption) == "Wine License") {
      PostMessageA(hWnd, WM_CLOSE, 0, 0);
      ++closed;
    }
  });
  return closed;
}

// An open menu is a visible window too and makes this false, so the wider allowance applies.
bool OnlyWindowOpen(DWORD programId, HWND hMain) {
  bool only = true;
  ForEachTopLevel([&](HWND hWnd) {
    char className[64] = "";
    GetClassNameA(hWnd, className, sizeof className);
    if (hWnd != hMain && ProcessOf(hWnd) == programId && IsWindowVisible(hWnd) &&
        lstrcmpiA(className, "tooltips_class32") != 0)
      only = false;
  });
  return only;
}

// Also called while the program hangs: GetWindowTextA reads another process's caption without
// sending it a message, so it does not wait for an answer.
std::string ProgramWindows(DWORD programId) {
  std::string all;
  ForEachTopLevel([&](HWND hWnd) {
    char caption[128] = "", className[64] = "";
    GetClassNameA(hWnd, className, sizeof className);
    if (ProcessOf(hWnd) != programId || lstrcmpiA(className, "tooltips_class32") == 0) return;
    GetWindowTextA(hWnd, caption, sizeof caption);
    all += std::string(all.empty() ? "" : ", ") + "\"" + caption + "\" (class " + className +
           (IsWindowVisible(hWnd) ? "" : ", hidden") + (IsWindowEnabled(hWnd) ? "" : ", disabled") + ")";
  });
  return all.empty() ? "none" : all;
}

std::set<HWND> VisibleWindows() {
  std::set<HWND> windows;
  ForEachTopLevel([&](HWND hWnd) {
    if (IsWindowVisible(hWnd)) windows.insert(hWnd);
  });
  return windows;
}

std::vector<std::string> ForeignWindows(DWORD programId, const std::set<HWND>& before) {
  std::vector<std::string> foreign;
  const DWORD self = GetCurrentProcessId();
  ForEachTopLevel([&](HWND hWnd) {
    const DWORD processId = ProcessOf(hWnd);
    // These tests come before ProgramFileName, which opens the process, so that is done only for
    // windows to be reported.
    if (!IsWindowVisible(hWnd) || processId == programId || processId == self || before.count(hWnd) != 0) return;
    const std::string program = ProgramFileName(processId);
    char caption[128] = "", className[64] = "";
    GetWindowTextA(hWnd, caption, sizeof caption);
    GetClassNameA(hWnd, className, sizeof className);
    foreign.push_back(std::string("\"") + caption + "\" (class " + className + ", " + program + ")");
  });
  return foreign;
}

std::string StoredDigits::Text() const {
  if (!present) return "absent";
  return (type == REG_DWORD ? std::string("REG_DWORD ") : "type " + std::to_string(type) + " ") + std::to_string(value);
}

StoredDigits ReadStoredDigits() {
  StoredDigits stored;
  HKEY hKey = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\halvern\\TavikLL", 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
    return stored;
  DWORD size = sizeof stored.value;
  // Only a missing value counts as absent. One too long for a DWORD, such as a string, fails with
  // ERROR_MORE_DATA but is still present with its type, so CheckStoredValue can reject it.
  stored.present = RegQueryValueExA(hKey, "FractionalDigits", nullptr, &stored.type,
                                    reinterpret_cast<BYTE*>(&stored.value), &size) != ERROR_FILE_NOT_FOUND;
  RegCloseKey(hKey);
  return stored;
}

std::vector<std::string> RecordedAddresses(const std::string& logPath, size_t first) {
  std::vector<std::string> lines;
  std::ifstream log(logPath, std::ios::binary);
  std::string line;
  // Lines count from 0 and the log is read from its start each time: with first = 3 and five
  // lines, the last two are returned. A log that does not exist yet gives none.
  for (size_t n = 0; std::getline(log, line); ++n)
    if (n >= first) lines.push_back(line);
  return lines;
}
