// The scales of the simulator encodings, shared by the encoders and their inverses.
#pragma once

namespace coord {

constexpr double kSif48Scale = 111130.55555555556;    // nearest double to 10001750 / 90: metres per degree
constexpr double kSif48Shift = 4294967296.0;          // 2^32: metres to 32.32 fixed point
constexpr double kAngl48Scale = 51240955760304312.0;  // nearest double to 2^64 / 360: a turn is 2^64

}  // namespace coord
