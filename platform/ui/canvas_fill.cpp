// Rectangles and fills of the canvas.
//
// Rectangle follows the platform: the outline runs along x1..x2-1 and
// y1..y2-1 (corners given in either order), the inside is filled with the
// brush, and both pen and brush go through the pen mode. With a clear pen
// the brush covers one pixel less in width and height (x1..x2-2, y1..y2-2).
// A wide outline is widened like a wide line (see canvas_lines.cpp): w/2
// pixels outward on the top and left edges and inward on the right and
// bottom, w-1-w/2 the other way; each outline pixel is painted once.
//
// FillRect and FloodFill paint the brush colour as it is (no pen mode) and
// paint nothing with a clear brush, as the platform's brush fills do.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/canvas_mix.h"
#include "platform/ui/graphics.h"

namespace ui {

using detail::Mix;
using detail::MixFor;
using detail::MixSpan;

namespace {

// Applies `m` to the inclusive box x0..x1, y0..y1; true when anything was inside.
bool MixBox(Bitmap& bm, int x0, int y0, int x1, int y1, const Mix& m) {
    if (x0 > x1 || y0 > y1) return false;
    bool any = false;
    for (int y = std::max(0, y0); y <= std::min(bm.Height() - 1, y1); ++y)
        any = MixSpan(bm, y, x0, x1, m) || any;
    return any;
}

}  // namespace

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    const bool fill = brush.style == BrushStyle::Solid;
    const Mix brushMix = MixFor(pen.mode, brush.color);
    bool any = false;

    if (pen.style == PenStyle::Clear) {
        if (fill) any = MixBox(target_, x1, y1, x2 - 2, y2 - 2, brushMix);
        if (any) target_.Touch(Rect{x1, y1, x2 - 1, y2 - 1});
        return;
    }

    // Edge lines and the widening around them.
    const int L = x1, T = y1, R = x2 - 1, B = y2 - 1;
    const int w = std::max(1, pen.width);
    const int out = w / 2, in = w - 1 - w / 2;
    const int holeL = L + in + 1, holeT = T + in + 1, holeR = R - out - 1, holeB = B - out - 1;
    const bool hole = holeL <= holeR && holeT <= holeB;
    if (fill && hole) any = MixBox(target_, holeL, holeT, holeR, holeB, brushMix);

    if (w == 1 && R > L && B > T) {
        // A closed polyline paints every outline pixel once and carries the
        // pen style round the corners.
        const Point corners[5] = {{L, T}, {R, T}, {R, B}, {L, B}, {L, T}};
        const std::uint64_t before = target_.Generation();
        Stroke(corners, 5);
        any = any || target_.Generation() != before;
        // Stroke touched the bitmap already when it painted; touch only for the brush.
        if (any && target_.Generation() == before) target_.Touch(Rect{L, T, x2, y2});
        return;
    }

    // Wide or degenerate outline: the ring between the outer box and the hole.
    const Mix penMix = MixFor(pen.mode, pen.color);
    for (int y = std::max(0, T - out); y <= std::min(target_.Height() - 1, B + in); ++y) {
        if (hole && y >= holeT && y <= holeB) {
            any = MixSpan(target_, y, L - out, holeL - 1, penMix) || any;
            any = MixSpan(target_, y, holeR + 1, R + in, penMix) || any;
        } else {
            any = MixSpan(target_, y, L - out, R + in, penMix) || any;
        }
    }
    if (any) target_.Touch(detail::WideBox(std::int64_t(L) - out, std::int64_t(T) - out, std::int64_t(x2) + in,
                                                  std::int64_t(y2) + in));
}

void Canvas::FillRect(const Rect& r) {
    if (brush.style == BrushStyle::Clear) return;
    if (MixBox(target_, r.left, r.top, r.right - 1, r.bottom - 1, MixFor(PenMode::Copy, brush.color)))
        target_.Touch(r);
}

void Canvas::FloodFill(int x, int y, Color c, FillStyle style) {
    if (brush.style == BrushStyle::Clear || !target_.Contains(x, y)) return;
    const int W = target_.Width(), H = target_.Height();
    const std::uint32_t colour = Bitmap::Word(c) & 0xFFFFFFu;
    const std::uint32_t paint = Bitmap::Word(brush.color);
    const bool border = style == FillStyle::Border;
    const std::size_t count = std::size_t(W) * std::size_t(H);

    // A pixel of the region's colour: any but the border colour (Border), or
    // the surface colour (Surface).
    auto regionColour = [&](std::uint32_t p) { return ((p & 0xFFFFFFu) == colour) != border; };

    // A picture of the region's colour everywhere (a blank picture given its
    // background) is one region: every pixel is reached from any other. A
    // picture nothing was drawn on yet is one colour without looking.
    const bool blank = target_.Unmade();
    std::uint32_t* px = blank ? nullptr : target_.Words();
    if (!regionColour(blank ? target_.BlankWord() : px[std::size_t(y) * std::size_t(W) + std::size_t(x)])) return;
    if (blank || std::all_of(px, px + count, regionColour)) {
        target_.FillWhole(paint);
        target_.Touch(Rect{0, 0, W, H});
        return;
    }

    // A painted pixel is not taken again when the paint is not the region's
    // colour; otherwise a mask of the reached pixels keeps the fill finite.
    const bool paintEndsRegion = !regionColour(paint);
    std::vector<std::uint8_t> reached(paintEndsRegion ? 0 : count, 0);
    auto inside = [&](int xx, int yy) {
        const std::size_t i = std::size_t(yy) * std::size_t(W) + std::size_t(xx);
        if (!paintEndsRegion && reached[i]) return false;
        return regionColour(px[i]);
    };

    // Scan-line fill with an explicit stack of seeds.
    std::vector<Point> seeds{{x, y}};
    Rect filled{x, y, x + 1, y + 1};
    while (!seeds.empty()) {
        const Point s = seeds.back();
        seeds.pop_back();
        if (!inside(s.x, s.y)) continue;
        int left = s.x, right = s.x;
        while (left > 0 && inside(left - 1, s.y)) --left;
        while (right < W - 1 && inside(right + 1, s.y)) ++right;
        std::uint32_t* row = px + std::size_t(s.y) * std::size_t(W);
        std::fill(row + left, row + right + 1, paint);
        if (!paintEndsRegion) std::fill_n(reached.data() + std::size_t(s.y) * std::size_t(W) + left, right - left + 1, 1);
        filled = Rect{std::min(filled.left, left), std::min(filled.top, s.y), std::max(filled.right, right + 1),
                      std::max(filled.bottom, s.y + 1)};
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= H) continue;
            bool inRun = false;
            for (int xx = left; xx <= right; ++xx) {
                const bool in = inside(xx, ny);
                if (in && !inRun) seeds.push_back({xx, ny});
                inRun = in;
            }
        }
    }
    target_.Touch(filled);
}

}  // namespace ui
