// Add Text notes on the scope image.
#pragma once
#include <cstdint>

#include "common/types.h"

// The scope's note: where its first line goes on the main image (set by a
// right click on the image or by a loaded data file), whether it is drawn,
// and whether its text background is transparent.
struct ScopeNoteT {
    std::int16_t X = 0;
    std::int16_t Y = 0;
    byte Shown = 0;
    byte Transparent = 0;
};
// The note is ScopeScreen.Note (display.h).

// Draws the Add Text note and the parameter table when they are enabled.
void DrawScopeNotes();
// Draws the Add Text note only (on both pictures), as the Big Screen's own
// drawing pass does; the parameter table is left to the main window's.
void DrawFirstScopeNote();
// Enables the Add Text window's "Get Waveform Parameters" button.
void SetNoteParametersButtonEnabled(bool enabled);
// Prints the Waveform Parameters table beside the traces on the scope image
// and the Big Screen while "Show on Screen" is ticked.
void DrawParameterTable();
