// Window rectangles read from a settings file, made fit for showing: a size
// that still makes a usable window, and a place on one of the screens.
#pragma once
#include <vector>

#include "platform/ui/types.h"

namespace ui {

// Smallest stored window size taken as it is; anything smaller (zero,
// negative) gives way to the window's own size.
inline constexpr int kMinStoredWidth = 100;
inline constexpr int kMinStoredHeight = 50;

// The stored rectangle fitted onto `workAreas` (each screen's area free of panels):
// a width or height below the minimum becomes `ownWidth`/`ownHeight`; the
// window goes to the area it overlaps most (the nearest one when it overlaps
// none), shrinks to that area's size when larger, and moves just far enough
// to lie wholly inside it. With no work area known only the size is fixed.
Rect FitOnScreen(int left, int top, int width, int height, int ownWidth, int ownHeight,
                 const std::vector<Rect>& workAreas);

}  // namespace ui
