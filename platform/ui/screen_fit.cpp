/*
 * Fits a stored window rectangle onto the screens. It caps coordinates, replaces unusable sizes,
 * and picks the work area the window overlaps most or lies nearest to. It then shrinks the window
 * to that area and clamps its corner inside it.
 */
#include "platform/ui/screen_fit.h"

#include <algorithm>
#include <cstdint>

namespace ui {

namespace {

std::int64_t Overlap(const Rect& a, const Rect& b) {
    // The result is 64-bit so products of large sides cannot overflow: {0,0,10,10} and {5,5,20,20}
    // overlap by 5 × 5 = 25.
    const std::int64_t w = std::min(a.right, b.right) - std::int64_t(std::max(a.left, b.left));
    const std::int64_t h = std::min(a.bottom, b.bottom) - std::int64_t(std::max(a.top, b.top));
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared gap between two rectangles (0 when they touch or overlap).
std::int64_t Gap(const Rect& a, const Rect& b) {
    const std::int64_t dx = std::max<std::int64_t>(
        {0, std::int64_t(b.left) - a.right, std::int64_t(a.left) - b.right});
    const std::int64_t dy = std::max<std::int64_t>(
        {0, std::int64_t(b.top) - a.bottom, std::int64_t(a.top) - b.bottom});
    // The squared distance is enough for comparing: a gap of 3 across and 4 down gives 9 + 16 =
    // 25.
    return dx * dx + dy * dy;
}

// With pos 900, size 200 and range 0..1000, the window moves to 800. When the size exceeds the
// area, max keeps lo as the bound.
int Place(int pos, int size, int lo, int hi) { return std::clamp(pos, lo, std::max(lo, hi - size)); }

}  // namespace

Rect FitOnScreen(int left, int top, int width, int height, int ownWidth, int ownHeight,
                 const std::vector<Rect>& workAreas) {
    // Corners far beyond any screen are pulled in first, so no sum below
    // can overflow.
    constexpr int kFar = 1 << 24;
    left = std::clamp(left, -kFar, kFar);
    top = std::clamp(top, -kFar, kFar);
    int w = width < kMinStoredWidth || width > kFar ? ownWidth : width;
    int h = height < kMinStoredHeight || height > kFar ? ownHeight : height;
    const Rect r{left, top, left + w, top + h};
    if (workAreas.empty()) return r;
    const Rect* best = &workAreas.front();
    for (const Rect& a : workAreas) {
        const std::int64_t o = Overlap(r, a), ob = Overlap(r, *best);
        // Ties keep the earlier area, and the gap decides only while neither area is overlapped at
        // all.
        if (o > ob || (o == 0 && ob == 0 && Gap(r, a) < Gap(r, *best))) best = &a;
    }
    w = std::min(w, best->Width());
    h = std::min(h, best->Height());
    left = Place(left, w, best->left, best->right);
    top = Place(top, h, best->top, best->bottom);
    return {left, top, left + w, top + h};
}

}  // namespace ui
