// Dragging a picture's cursor and marker lines with the left mouse button,
// on the main window's image or the Big Screen's (the scope cursors in the
// scope view, the spectrum markers in the spectrum view).
#pragma once
#include "scope/display/picture.h"

// A press at (x, y): picks the nearest line while the view's cursors or
// markers are shown and draws it solid.
void PressCursorLine(ScopePicture& pic, int x, int y);
// A move to (x, y) while a line is held: moves it, clamped to the
// graticule, and refreshes its readout.
void DragCursorLine(ScopePicture& pic, int x, int y);
// The release: the dotted line at its final place and both readouts.
void ReleaseCursorLine(ScopePicture& pic);
