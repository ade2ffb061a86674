// Rounding to the nearest integer, a half to the even neighbour, without a
// call into the maths library: adding and taking away 1.5 * 2^52 leaves the
// value rounded in the current rounding mode, as std::nearbyint rounds it.
#pragma once

// The integer nearest to v, a half to the even neighbour; for |v| < 2^51.
inline int RoundNearestInt(double v) {
    constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52
    return int((v + kRoundingShift) - kRoundingShift);
}
