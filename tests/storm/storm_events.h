// The storm's input: random keys, text, clipboard contents and mouse actions, sent with
// SendInput into whichever of the program's windows is in front, as a person's would be.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// What an event may have done that the health checks have to allow for.
struct EventEffects {
  bool mayQuit = false;    // may have pressed the converter's Quit button
  bool pressedF1 = false;  // may have asked for help
};

class InputStorm {
 public:
  // shellCommand: the registered "open" command for web addresses, put back after the storm
  // has made the shell refuse them for a while.
  InputStorm(uint64_t seed, std::string shellCommand);
  ~InputStorm();

  // Plays event `index` into the windows of process `programId`, whose converter window is
  // hMain; returns what it did, in words.
  std::string Play(uint64_t index, DWORD programId, HWND hMain, EventEffects* effects);
  // Lifts every key and button that an earlier event left held down; true when letting
  // go of the button may have pressed Quit.
  bool ReleaseHeld(HWND hMain);
  // Gives web addresses back to the recorder.
  void RestoreShell();

 private:
  struct Held {
    INPUT release;
    int eventsLeft;
    std::string name;
  };

  std::string PlayKey(class StormRandom& random, EventEffects* effects);
  std::string PlayMouse(class StormRandom& random, int kind, DWORD programId, HWND hMain, EventEffects* effects);
  std::string PlayText(class StormRandom& random, int kind, EventEffects* effects);
  std::string PlayEnd(class StormRandom& random, DWORD programId, HWND hMain, EventEffects* effects);
  std::string ToggleShell();
  void AgeHeld(HWND hMain, std::string* words, EventEffects* effects);
  static void Release(const Held& held, HWND hMain, EventEffects* effects);

  uint64_t m_seed;
  std::string m_shellCommand;
  bool m_shellRefuses = false;
  HWND m_hClipboardOwner;
  std::vector<Held> m_held;
};
