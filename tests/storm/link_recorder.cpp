// tavik_link_recorder: stands in for the browser in the storm's Wine prefix, where it is
// the shell's "open" of web addresses: it appends the address it is given to a log, one
// a line, and opens nothing. Usage: tavik_link_recorder LOG ADDRESS
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc != 3) return 2;
  FILE* log = std::fopen(__argv[1], "ab");
  if (log == nullptr) return 1;
  std::fprintf(log, "%s\n", __argv[2]);
  return std::fclose(log) == 0 ? 0 : 1;
}
