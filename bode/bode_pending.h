// Bode plotter features the sweep and the plot call that are not built
// yet: each is a named function that does nothing yet
// (bode_options_pending.cpp).
#pragma once

// The "Phase Plot" wiring help, shown modally when the phase plot is
// switched on while ShowPhaseHelp is set; ShowPhaseHelp follows its
// "Do not show this again".
void ShowPhasePlotHelp();
// Shows the "Add Text" note window.
void ShowBodeNoteWindow();
// The note window is visible.
bool BodeNoteWindowVisible();
