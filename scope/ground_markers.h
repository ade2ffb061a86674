// Ground-level markers of the two channels at the left edge of the
// graticule: a small "1" or "2" at the row of the channel's zero-volt
// level, drawn with the channel's not-xor pen so a second drawing removes it.
#pragma once
#include <optional>

// Computes both ground levels and draws (or, drawn again, removes) both
// markers. Degenerate CH1 calibration points are reported with a warning.
void y_viivat();
// One channel's level and marker; the position sliders call them in pairs
// around a change of the channel's effective offset.
void y1_viiva();
void y2_viiva();

// One channel's three calibration points (reading, DAC value).
struct CalibrationPoints {
    int p1, a1;
    int p0, a0;
    int p2, a2;
};
// The display row (0 = graticule top) where the channel reads zero volts
// at offset DAC value `effectiveOffset`: the offset mapped through the
// line fitted to the three points, rounded half to even. Empty when two
// DAC values coincide.
std::optional<int> GroundLevelFrom(const CalibrationPoints& points, int effectiveOffset);
