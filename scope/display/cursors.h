// Markers and cursors drawn with the not-xor pens on the scope image: the
// trigger-position tick, the trigger-level mark, the scope cursors and the
// spectrum markers, their readouts under the graticule, and dragging them
// with the mouse. Drawing a line a second time removes it.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/types.h"
#include "scope/display/picture.h"

// ---- geometry ----
// Right and bottom edges of the picture's graticule (X + 650 and Y + 256
// on the main picture), its extent from the origin, which is also how far
// a drag can take a cursor.
int GraticuleRight(const ScopePicture& pic);
int GraticuleBottom(const ScopePicture& pic);

// ---- lines ----
// Trigger-position tick under the trigger point, in the trigger source's pen.
void DrawTriggerTick(ScopePicture& pic);
// Trigger-level mark at the left edge; the caller sets the pen colour.
void DrawTriggerLevelMark(ScopePicture& pic);
// The two voltage and two time cursors (scope mode with the cursors shown).
void DrawCursors(ScopePicture& pic);
// Spectrum frequency marker: draws it when it is not on the image / removes it.
void ShowFftFrequencyMarker(ScopePicture& pic);
void HideFftFrequencyMarker(ScopePicture& pic);
// The two spectrum level markers.
void DrawFftLevelMarkers(ScopePicture& pic);

// ---- readouts ----
// "dt:" and "1/dt:" of the time cursors.
void DrawTimeCursorReadout(ScopePicture& pic);
// "dV:" of the voltage cursors with both levels against ground.
void DrawVoltCursorReadout(ScopePicture& pic);
// Level ("V: ... dBV", spectral density) or level difference of the
// spectrum level markers.
void DrawLevelMarkerReadout(ScopePicture& pic);
// "f: " of the frequency marker.
void DrawFrequencyMarkerReadout(ScopePicture& pic);

// The readout texts for given positions, as the routines above draw them.
// Time cursors at pixels a and b, both already at least the graticule's
// left edge, with the time/div text ("1ms", "0.5us"): "dt: ..." and "1/dt: ...".
struct TimeReadout {
    std::string dt;
    std::string frequency;
};
TimeReadout TimeCursorTexts(int a, int b, const std::string& timeDiv);
// The part after "dV: " for voltage cursors at rows a and b (at least the
// graticule's top), `scale` volts or millivolts per division times the
// probe factor in `unit`, ground at `ground` rows below the top, on the
// picture's rows; the levels are left out when `withLevels` is false.
std::string VoltCursorText(const ScopePicture& pic, int a, int b, double scale, const std::string& unit, int ground,
                           bool withLevels);
// Row of the channel's ground below the graticule's top on the picture
// (a loaded file's level when it has one).
int GroundRow(const ScopePicture& pic, int ch);
// Colour of the "dV:" readout on the picture.
ui::Color VoltReadoutColour(const ScopePicture& pic);
// Frequency of a marker bin on a span: "f: ..." (logAxis: the bin is a log-axis cell).
std::string FrequencyMarkerText(int bin, std::int32_t timeDivValue, bool logAxis);

// ---- axis conversion of the frequency marker bin ----
void MarkerBinLinearToLog(ScopePicture& pic);
void MarkerBinLogToLinear(ScopePicture& pic);
// The linear bin of a log-axis marker bin (0 stays 0; 0 when past the end).
int LogBinToLinear(int bin);

// ---- the spectral-density item ----
// "Markers (FFT)  f && Spectral Density  dBV/sqrt(Hz)" has its check mark.
bool SpectralDensityMarkerTicked();
// Bin width in Hz of a spectrum taken at `timeDivValue` (1.0 for a value
// no frequency range uses).
double SpectralBinWidth(std::int32_t timeDivValue);

// ---- View items usable in one view only ----
// The marker items ("Markers (DSO) " in the scope view, the three spectrum
// marker items in the spectrum view) and the other scope-only items, on
// the main window and the control panel.
void SetScopeOnlyItemsEnabled(bool scopeView);
