// State of the Bode plotter: the sweep's flags the rest of the program
// reads, the sweep parameters the window's options set, the plot's markers
// and the note position. Start values are those of the window's creation.
#pragma once
#include <cstdint>
#include <string>

#include "common/module_state.h"
#include "common/types.h"

// ---- flags read by the main and generator windows ----
inline byte BodeAutoScaleActive = 0;

// ---- sweep parameters ----
// End frequency in 0.1 Hz: 10000 (1 kHz), 100000, 1000000 or 300000 (30 kHz
// audio range), 10000000 (1 MHz).
inline std::int32_t BodeRangeTenths = 100000;
// End frequency divided by start frequency (3, 30, 300, 3000 in the audio
// range).
inline std::int32_t BodeSpanRatio = 1000;
// Linear and decade-proportional step as a fraction (1.0 .. 0.0001).
inline double BodeStepFraction = 1.0;
inline byte BodeLogSteps = 1;
inline byte BodeOctaveSteps = 0;
inline byte BodeLogScale = 1;
inline byte BodeStartFromDc = 0;
inline byte BodeAudioRange = 0;
// Settle wait per step in seconds.
inline std::int32_t BodeWaitSeconds = 0;
// 0 = Volts, else 10, 5 or 1 dB per division.
inline std::int32_t BodeVerticalScale = 0;
inline std::int32_t BodeVerticalDivisions = 10;
// Plot margin on each side of the picture (picture height div 20).
inline std::int32_t BodeMargin = 15;
inline byte BodeAutoScale = 0;
inline byte BodeNormalize = 0;
inline byte BodeMultiTrace = 0;
inline byte BodeAllowAveraging = 0;
// Index into BodeTraceColors of the next trace's colour.
inline std::int32_t BodeTraceIndex = 0;

// ---- sweep progress ----
inline byte BodePaused = 0;
inline byte BodeWaitElapsed = 1;
struct BodePointT {
    int X = 0;
    int Y = 0;
};
inline BodePointT BodeLastAmplitudePoint;
inline BodePointT BodeLastPhasePoint;

// ---- plot and markers (pixels of the picture) ----
struct BodeMarkersT {
    int FrequencyX = 28;
    int Level1Y = 28;
    int Level2Y = 272;
    int Left = 15;
    int Top = 15;
    int Right = 515;
    int Bottom = 285;
};
inline BodeMarkersT BodeMarkers;
struct BodeMarkerDragT {
    bool Active = false;
    int X = 0;
    int Y = 0;
    int Which = 0;  // 1 frequency marker, 3 level marker 1, 4 level marker 2
};
inline BodeMarkerDragT BodeMarkerDrag;
inline byte BodeMarkersShown = 0;
inline byte BodePhaseMarkers = 0;
inline std::string BodeLevelReadout;
inline std::string BodeFrequencyReadout;
inline byte BodeRedrawing = 0;
inline byte BodeImageLoaded = 0;
// Full name of the last saved or opened data file.
inline std::string BodeDataFileName;

// The note written over the plot (its text is the Add Text window's).
struct BodeNoteT {
    bool Shown = false;
    int X = 0;
    int Y = 0;
    bool Transparent = false;
};
inline BodeNoteT BodeNote;

inline const bool kBodeStateKept =
    module_state::Keep(BodeAutoScaleActive, BodeRangeTenths, BodeSpanRatio,
                       BodeStepFraction, BodeLogSteps, BodeOctaveSteps, BodeLogScale, BodeStartFromDc,
                       BodeAudioRange, BodeWaitSeconds, BodeVerticalScale, BodeVerticalDivisions, BodeMargin,
                       BodeAutoScale, BodeNormalize, BodeMultiTrace, BodeAllowAveraging, BodeTraceIndex) &&
    module_state::Keep(BodePaused, BodeWaitElapsed, BodeLastAmplitudePoint, BodeLastPhasePoint, BodeMarkers,
                       BodeMarkerDrag, BodeMarkersShown, BodePhaseMarkers, BodeLevelReadout, BodeFrequencyReadout,
                       BodeRedrawing, BodeImageLoaded, BodeDataFileName, BodeNote);
