// State of the Bode plotter: the sweep's progress the rest of the program
// reads, the sweep parameters and plot options the window's options set,
// the plot's markers and the note position. Start values are those of the window's creation.
#pragma once
#include <cstdint>
#include <string>

#include "common/module_state.h"
#include "common/types.h"

// ---- sweep parameters, set by the window's options ----
struct BodeSettingsT {
    // End frequency in 0.1 Hz: 10000 (1 kHz), 100000, 1000000 or 300000 (30 kHz
    // audio range), 10000000 (1 MHz).
    std::int32_t RangeTenths = 100000;
    // End frequency divided by start frequency (3, 30, 300, 3000 in the audio
    // range).
    std::int32_t SpanRatio = 1000;
    // Linear and decade-proportional step as a fraction (1.0 .. 0.0001).
    double StepFraction = 1.0;
    byte LogSteps = 1;
    byte OctaveSteps = 0;
    byte LogScale = 1;
    byte StartFromDc = 0;
    byte AudioRange = 0;
    // Settle wait per step in seconds.
    std::int32_t WaitSeconds = 0;
    // 0 = Volts, else 10, 5 or 1 dB per division.
    std::int32_t VerticalScale = 0;
    std::int32_t VerticalDivisions = 10;
    // Plot margin on each side of the picture (picture height div 20).
    std::int32_t Margin = 15;
    byte AutoScale = 0;
    byte Normalize = 0;
    byte MultiTrace = 0;
    byte AllowAveraging = 0;
    // The phase is plotted with the amplitude.
    byte PhasePlot = 0;
    // Frequency ratio of one step with octave steps on.
    double OctaveStepRatio = 1.258925412;
};

// ---- sweep progress ----
struct BodeSweepProgressT {
    byte Paused = 0;
    byte WaitElapsed = 1;  // the settle wait is over
    // Auto scale is in effect for the sweep under way (the main window's
    // range changes then leave the plot alone).
    byte AutoScaleActive = 0;
};
struct BodePointT {
    int X = 0;
    int Y = 0;
};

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
struct BodeMarkerDragT {
    bool Active = false;
    int X = 0;
    int Y = 0;
    int Which = 0;  // 1 frequency marker, 3 level marker 1, 4 level marker 2
};

// The note written over the plot (its text is the Add Text window's).
struct BodeNoteT {
    bool Shown = false;
    int X = 0;
    int Y = 0;
    bool Transparent = false;
};

// The plot: the next trace's colour, the last points drawn, the markers and
// their readouts, the note, and the data file shown.
struct BodePlotStateT {
    // Index into UserColors.BodeTraces of the next trace's colour.
    std::int32_t TraceIndex = 0;
    BodePointT LastAmplitudePoint;
    BodePointT LastPhasePoint;
    BodeMarkersT Markers;
    BodeMarkerDragT MarkerDrag;
    byte MarkersShown = 0;
    byte PhaseMarkers = 0;
    std::string LevelReadout;
    std::string FrequencyReadout;
    byte Redrawing = 0;
    byte ImageLoaded = 0;
    // Full name of the last saved or opened data file.
    std::string DataFileName;
    BodeNoteT Note;
};

// The Bode plotter's state, one object: the sweep parameters and plot
// options, the sweep's progress and the plot.
struct BodeT {
    BodeSettingsT Settings;
    BodeSweepProgressT Sweep;
    BodePlotStateT Plot;
};
inline BodeT Bode;
inline const bool kBodeStateKept = module_state::Keep(Bode);
