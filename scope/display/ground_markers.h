// Ground-level markers of the two channels at the left edge of the
// graticule: a small "1" or "2" at the row of the channel's zero-volt
// level, drawn with the channel's not-xor pen. Each picture remembers
// where it drew each marker, so a marker is removed exactly where it was.
#pragma once
#include <optional>

#include "scope/display/picture.h"

// Computes both ground levels and brings both markers to them: each shown
// channel of the oscilloscope view gets its one marker at its level, a
// marker of a channel not shown (or in the spectrum view) is removed.
// Degenerate CH1 calibration points are reported with a warning.
void UpdateGroundMarkers(ScopePicture& pic);
// One channel's level and marker; the position sliders call them around a
// change of the channel's effective offset, the channel switches after it.
void UpdateCh1GroundMarker(ScopePicture& pic);
void UpdateCh2GroundMarker(ScopePicture& pic);
// The picture was emptied: no marker is on it any more.
void ForgetGroundMarkers(ScopePicture& pic);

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
