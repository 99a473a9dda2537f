// The storm's random numbers: one small generator per event, seeded by the run's seed and
// the event's number, so that event N is the same whatever the program did before it.
#pragma once

#include <cstdint>

class StormRandom {
 public:
  StormRandom(uint64_t seed, uint64_t index) : m_state(seed * 0x9E3779B97F4A7C15ull ^ (index + 1) * 0xD1B54A32D192ED03ull) {}

  // splitmix64: small, fast and well mixed, which is all a storm needs.
  uint64_t Next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1; n > 0.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Percent(int percent) { return Below(100) < percent; }

 private:
  uint64_t m_state;
};
