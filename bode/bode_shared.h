// The Bode plotter's controls the generator ini reads and sets, and the
// marker pens.
#pragma once
#include <array>
#include <string>

#include "common/user_colors.h"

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
// Bode.Settings.PhasePlot says.
void BodeShowPhasePlotState();
// Empty plot and its legends.
void BodeDrawEmptyPlot();
// The whole Bode plot redrawn from its data text (the main window's CH1
// range changes it).
void BodePlotDraw();
