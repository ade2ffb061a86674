// Lines and polylines of the canvas, pixel for pixel as the platform's
// raster drivers draw them.
//
// Which pixels a line covers (the grid-intersection "diamond" convention of
// cosmetic lines): for an x-major line (|dx| >= |dy|) exactly one pixel per
// column, for a y-major line one per row, the minor coordinate being the
// exact position on the line rounded to the nearest pixel. When the line
// passes exactly halfway between two pixels, the upper one is lit for an
// x-major line and the left one for a y-major line, whichever way the line
// is drawn. So A->B and B->A cover the same pixels, apart from the end
// pixels: the first pixel of a line is painted and the last one is not.
//
// Pen styles: Dot is one pixel on, one off; Dash is 18 on, 6 off (the
// cosmetic dash of the platform's raster drivers). The pattern starts "on"
// at the first pixel of each LineTo or Polyline call and runs on across the
// segments of a polyline. While the brush is solid (the canvas then draws
// with an opaque background) the gap pixels get the brush colour through the
// pen mode, as the platform paints the gaps of styled pens with the
// background colour; with a clear brush the gaps are left alone. A not-xor
// dotted line drawn with a white brush thus leaves its gaps unchanged.
//
// Wide pens: the platform makes a pen wider than one pixel solid whatever
// style was asked for, and so does this canvas. A pen of width w covers the
// pixels of the one-pixel line, each widened across the minor axis to w
// pixels, from w/2 pixels above (x-major) or left of (y-major) the line
// pixel to w-1-w/2 below or right of it: width 2 covers the line pixel and
// the one above it (left of it for steep lines). The end pixel stays
// unpainted as for thin lines. Within one Polyline call each pixel is
// painted once even where widened segments overlap at a joint.
#include <algorithm>
#include <cstdlib>

#include "platform/ui/canvas_mix.h"
#include "platform/ui/graphics.h"

namespace ui {

namespace {

using detail::Mix;
using detail::MixFor;

struct StrokeJob {
    std::uint32_t* px = nullptr;
    int width = 0;   // bitmap size
    int height = 0;
    Mix pen;
    Mix gap;
    bool styled = false;   // Dot or Dash
    bool paintGaps = false;
    int onLength = 1;
    int period = 2;
    int before = 0;  // pixels added above/left of the line pixel
    int after = 0;   // pixels added below/right
    std::uint8_t* marks = nullptr;  // joint guard of wide polylines
    std::uint8_t mark = 0;
    bool painted = false;
};

// Paints one segment without its end pixel. `phase` is the style position of
// the first pixel; returns the number of steps the segment spans.
std::int64_t Segment(StrokeJob& j, std::int64_t phase, int x0, int y0, int x1, int y1) {
    const std::int64_t dx = std::int64_t(x1) - x0;
    const std::int64_t dy = std::int64_t(y1) - y0;
    if (dx == 0 && dy == 0) return 0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);  // steps
    const std::int64_t m = xMajor ? std::llabs(dy) : std::llabs(dx);  // minor travel
    const int majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorSign = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const std::int64_t c0 = xMajor ? x0 : y0;  // major start
    const std::int64_t p0 = xMajor ? y0 : x0;  // minor start
    const std::int64_t majorLimit = xMajor ? j.width : j.height;
    const std::int64_t minorLimit = xMajor ? j.height : j.width;

    // Steps whose major coordinate lies on the bitmap.
    std::int64_t sLo, sHi;
    if (majorSign > 0) {
        sLo = std::max<std::int64_t>(0, -c0);
        sHi = std::min<std::int64_t>(n, majorLimit - c0);
    } else {
        sLo = std::max<std::int64_t>(0, c0 - majorLimit + 1);
        sHi = std::min<std::int64_t>(n, c0 + 1);
    }
    if (sLo >= sHi) return n;

    // Minor offset at step s: k(s) = floor((2*s*m + n - t) / (2n)), that is
    // s*m/n rounded to nearest with halves going toward the smaller
    // coordinate (t = 1 rounds halves down when the minor axis grows, t = 0
    // rounds them up, away from the start, when it shrinks).
    const std::int64_t t = minorSign > 0 ? 1 : 0;
    const std::int64_t twoN = 2 * n;
    std::int64_t k = 0, r = n - t;  // at s = 0
    if (sLo > 0) {
        const __int128 num = __int128(2) * sLo * m + n - t;
        k = std::int64_t(num / twoN);
        r = std::int64_t(num % twoN);
    }
    const std::int64_t twoM = 2 * m;

    const std::int64_t W = j.width;
    // Pixel index steps along the major and the minor axis.
    const std::int64_t majorStep = xMajor ? majorSign : majorSign * W;
    const std::int64_t minorStep = xMajor ? minorSign * W : minorSign;
    const std::int64_t cLo = c0 + majorSign * sLo;
    std::int64_t p = p0 + minorSign * k;
    std::int64_t idx = xMajor ? p * W + cLo : cLo * W + p;  // of the line pixel at step sLo
    // One step along the major axis, and one along the minor axis when the
    // error term passes a whole pixel.
    const auto advance = [&] {
        idx += majorStep;
        r += twoM;
        if (r >= twoN) {
            r -= twoN;
            p += minorSign;
            idx += minorStep;
        }
    };
    // The job's fields in locals: pixel stores cannot be taken for stores
    // into the job, so nothing is reloaded per pixel.
    std::uint32_t* const px = j.px;
    const Mix pen = j.pen;
    bool painted = false;

    if (!j.styled && j.before == 0 && j.after == 0 && !j.marks) {
        for (std::int64_t s = sLo; s < sHi; ++s) {
            if (p >= 0 && p < minorLimit) {
                px[idx] = pen.Apply(px[idx]);
                painted = true;
            } else if (minorSign > 0 ? p >= minorLimit : p < 0) {
                break;  // left the bitmap across the minor axis: it stays out
            }
            advance();
        }
        if (painted) j.painted = true;
        return n;
    }

    const Mix gap = j.gap;
    std::uint8_t* const marks = j.marks;
    const std::uint8_t mark = j.mark;
    const std::int64_t before = j.before, after = j.after;
    for (std::int64_t s = sLo; s < sHi; ++s) {
        // Once the line has left the bitmap across the minor axis, it stays out.
        if (minorSign > 0 ? p - before >= minorLimit : p + after < 0) break;
        const Mix* mix = &pen;
        if (j.styled && (phase + s) % j.period >= j.onLength) mix = j.paintGaps ? &gap : nullptr;
        if (mix) {
            const std::int64_t lo = std::max<std::int64_t>(0, p - before);
            const std::int64_t hi = std::min<std::int64_t>(minorLimit - 1, p + after);
            // Index of the pixel at minor coordinate q = idx + (q - p) * (minor stride).
            const std::int64_t stride = xMajor ? W : 1;
            for (std::int64_t q = lo; q <= hi; ++q) {
                const std::size_t at = std::size_t(idx + (q - p) * stride);
                if (marks) {
                    if (marks[at] == mark) continue;
                    marks[at] = mark;
                }
                px[at] = mix->Apply(px[at]);
                painted = true;
            }
        }
        advance();
    }
    if (painted) j.painted = true;
    return n;
}

}  // namespace

void Canvas::Stroke(const Point* pts, int count) {
    if (!pts || count < 2 || pen.style == PenStyle::Clear) return;
    const int W = target_.Width(), H = target_.Height();
    if (W <= 0 || H <= 0) return;

    StrokeJob j;
    j.px = target_.Data();
    j.width = W;
    j.height = H;
    j.pen = MixFor(pen.mode, pen.color);
    const int w = std::max(1, pen.width);
    j.before = w / 2;
    j.after = w - 1 - w / 2;
    if (w == 1 && (pen.style == PenStyle::Dot || pen.style == PenStyle::Dash)) {
        j.styled = true;
        j.onLength = pen.style == PenStyle::Dot ? 1 : 18;
        j.period = pen.style == PenStyle::Dot ? 2 : 24;
        j.paintGaps = brush.style == BrushStyle::Solid;
        j.gap = MixFor(pen.mode, brush.color);
    }
    if (w > 1 && count > 2) {
        const std::size_t size = std::size_t(W) * std::size_t(H);
        if (strokeMarks_.size() != size) {
            strokeMarks_.assign(size, 0);
            strokeMark_ = 0;
        }
        if (++strokeMark_ == 0) {
            std::fill(strokeMarks_.begin(), strokeMarks_.end(), std::uint8_t{0});
            strokeMark_ = 1;
        }
        j.marks = strokeMarks_.data();
        j.mark = strokeMark_;
    }

    std::int64_t phase = 0;
    for (int i = 1; i < count; ++i)
        phase += Segment(j, phase, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
    if (j.painted) target_.Touch();
}

void Canvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void Canvas::LineTo(int x, int y) {
    const Point pts[2] = {penPos_, {x, y}};
    Stroke(pts, 2);
    penPos_ = {x, y};
}

// The platform's polyline neither uses nor moves the pen position.
void Canvas::Polyline(const std::vector<Point>& pts) { Stroke(pts.data(), int(pts.size())); }

void Canvas::Polyline(const Point* pts, int count) { Stroke(pts, count); }

}  // namespace ui
