// Bode plotter state that the generator window's creation and the generator
// ini also touch: the plot colours, the trace colours, the phase-plot switch
// and the octave step ratio; and the Bode plotter's controls the generator
// ini reads and sets.
#pragma once
#include <array>
#include <string>

#include "common/module_state.h"
#include "common/types.h"
#include "platform/ui/types.h"

struct BodeColorsT {
    ui::Color Background = 0xFFFFFF;
    ui::Color Grid = 0xC0C0C0;
    ui::Color Border = 0x404040;
    ui::Color Text = 0x000000;
    ui::Color Trace = 0x000000;
    ui::Color VMarker = 0xFF0000;
    ui::Color FMarker = 0xFF0000;
    ui::Color VMarkerXor = 0xFF0000;
    ui::Color FMarkerXor = 0xFF0000;
};
inline BodeColorsT BodeColors;

constexpr int kBodeTraceColorCount = 101;
// Entries 0..4 are the user's "Trace 1".."Trace 5".
inline std::array<ui::Color, kBodeTraceColorCount> BodeTraceColors{};
inline byte BodePhasePlot = 0;
inline double BodeOctaveStepRatio = 1.258925412;
inline const bool kBodeSharedKept =
    module_state::Keep(BodeColors, BodeTraceColors, BodePhasePlot, BodeOctaveStepRatio);

// The marker pens: the complement of (marker xor background) on 24 bits.
inline ui::Color BodeXorPen(ui::Color marker, ui::Color background) {
    return ~(marker ^ background) & 0xFFFFFF;
}

// ---- Bode plotter controls used by the generator ini ----
// Item index of the "Frequency Step" list.
int BodeFrequencyStepIndex();
// Whether the octave-step check box is ticked.
bool BodeOctaveStepsTicked();
// Octave steps chosen by the ini at start: the octave box takes `caption`,
// "Log. Freq. Steps" is unticked, the octave box ticked and its click
// handler run.
void BodeSelectOctaveSteps(const std::string& caption);
// The Phase Plot menu item ticked and the f & ph marker item enabled as
// BodePhasePlot says.
void BodeShowPhasePlotState();
// Empty plot and its legends.
void BodeDrawEmptyPlot();
// The whole Bode plot redrawn from its data text (the main window's CH1
// range changes it).
void BodePlotDraw();
