// Drawing helpers shared by the marker routines and the mouse handlers.
#pragma once
#include "platform/ui/types.h"
#include "scope/display/picture.h"

// One cursor line across the picture's graticule in a not-xor pen: vertical at x =
// `at` from the row under the graticule's top to its bottom, or horizontal
// at y = `at` from the column right of its left edge to its right edge.
// Dotted (the platform's cosmetic dot pattern, one pixel on, one off)
// unless `solid` (the line a drag holds).
void CursorLine(ScopePicture& pic, bool vertical, int at, ui::Color pen, bool solid);
// Pen of the voltage cursors and level markers: the first channel shown.
ui::Color LevelCursorPen();
// A spectrum level marker at row y is on the image (the hidden one is at
// kHiddenMarkerY).
bool LevelMarkerShown(int y);
