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
//
// PolylineEachPixelOnce extends that mark to every pen: a pixel the line
// covers is painted once in the call however many segments pass over it.
//
// Speed: a trace of a slow timebase is hundreds of steep segments, erased
// and drawn again for every record. Solid pens are therefore painted a run
// at a time (the steps that share one minor coordinate: a span of a row, or
// a column walked with the row stride), with no clipping tests when the
// segment lies on the bitmap; a two-pixel pen across a steep line mixes
// both pixels of a row in one 64-bit operation where neither carries the
// call's mark. Styled pens, short or near-diagonal thin lines (runs too
// short to pay) and PolylineByPixels take the plain walk one step at a
// time, which the run painter's tests compare against.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

// Where a segment meets the bitmap: the steps to paint and the line pixel at
// the first of them, with the walk's remainder there.
// Left uninitialised on purpose: it is made for every segment and both
// walks set every field, so clearing it first would only cost time.
struct Walk {
    std::int64_t n;           // steps of the whole segment
    std::int64_t m;           // minor travel
    std::int64_t sLo, sHi;    // steps sLo .. sHi - 1 lie on the bitmap's major range
    std::int64_t p;           // minor coordinate at sLo
    std::int64_t r;           // remainder at sLo: the minor step comes when it reaches 2n
    std::int64_t idx;         // pixel index of the line pixel at sLo
    std::int64_t majorStep, minorStep;  // pixel index steps
    std::int64_t minorStride;  // index step of one minor coordinate (unsigned direction)
    std::int64_t minorLimit;
    int minorSign;
};

// False when the segment has no length or misses the bitmap's major range
// (`n` is set either way).
bool StartWalk(const StrokeJob& j, int x0, int y0, int x1, int y1, Walk& w) {
    const std::int64_t dx = std::int64_t(x1) - x0;
    const std::int64_t dy = std::int64_t(y1) - y0;
    w.n = 0;
    if (dx == 0 && dy == 0) return false;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);  // steps
    const std::int64_t m = xMajor ? std::llabs(dy) : std::llabs(dx);  // minor travel
    const int majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorSign = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const std::int64_t c0 = xMajor ? x0 : y0;  // major start
    const std::int64_t p0 = xMajor ? y0 : x0;  // minor start
    const std::int64_t majorLimit = xMajor ? j.width : j.height;
    w.n = n;
    w.m = m;
    w.minorSign = minorSign;
    w.minorLimit = xMajor ? j.height : j.width;

    // Steps whose major coordinate lies on the bitmap.
    if (majorSign > 0) {
        w.sLo = std::max<std::int64_t>(0, -c0);
        w.sHi = std::min<std::int64_t>(n, majorLimit - c0);
    } else {
        w.sLo = std::max<std::int64_t>(0, c0 - majorLimit + 1);
        w.sHi = std::min<std::int64_t>(n, c0 + 1);
    }
    if (w.sLo >= w.sHi) return false;

    // Minor offset at step s: k(s) = floor((2*s*m + n - t) / (2n)), that is
    // s*m/n rounded to nearest with halves going toward the smaller
    // coordinate (t = 1 rounds halves down when the minor axis grows, t = 0
    // rounds them up, away from the start, when it shrinks).
    const std::int64_t t = minorSign > 0 ? 1 : 0;
    std::int64_t k = 0;
    w.r = n - t;  // at s = 0
    if (w.sLo > 0) {
        const __int128 num = __int128(2) * w.sLo * m + n - t;
        k = std::int64_t(num / (2 * n));
        w.r = std::int64_t(num % (2 * n));
    }
    const std::int64_t W = j.width;
    w.majorStep = xMajor ? majorSign : majorSign * W;
    w.minorStride = xMajor ? W : 1;
    w.minorStep = minorSign * w.minorStride;
    const std::int64_t cLo = c0 + majorSign * w.sLo;
    w.p = p0 + minorSign * k;
    w.idx = xMajor ? w.p * W + cLo : cLo * W + w.p;
    return true;
}

// The walk of a segment that lies on the bitmap, widened: no clipping.
void InsideWalk(const StrokeJob& j, int x0, int y0, int x1, int y1, Walk& w) {
    const int dx = x1 - x0, dy = y1 - y0;
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const std::int64_t W = j.width;
    w.n = xMajor ? adx : ady;
    w.m = xMajor ? ady : adx;
    w.minorSign = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    w.minorLimit = xMajor ? j.height : j.width;
    w.sLo = 0;
    w.sHi = w.n;
    w.r = w.n - (w.minorSign > 0 ? 1 : 0);
    w.p = xMajor ? y0 : x0;
    w.idx = y0 * W + x0;
    w.majorStep = xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? W : -W);
    w.minorStride = xMajor ? W : 1;
    w.minorStep = w.minorSign * w.minorStride;
}

// Paints one segment without its end pixel, one step at a time; the plain
// form that every pen can use and the run painter below is checked against.
// `phase` is the style position of the first pixel.
void SegmentByPixels(StrokeJob& j, std::int64_t phase, const Walk& w) {
    const std::int64_t twoN = 2 * w.n, twoM = 2 * w.m;
    const std::int64_t minorLimit = w.minorLimit;
    const int minorSign = w.minorSign;
    std::int64_t p = w.p, r = w.r, idx = w.idx;
    // One step along the major axis, and one along the minor axis when the
    // error term passes a whole pixel.
    const auto advance = [&] {
        idx += w.majorStep;
        r += twoM;
        if (r >= twoN) {
            r -= twoN;
            p += minorSign;
            idx += w.minorStep;
        }
    };
    // The job's fields in locals: pixel stores cannot be taken for stores
    // into the job, so nothing is reloaded per pixel.
    std::uint32_t* const px = j.px;
    const Mix pen = j.pen;
    const Mix gap = j.gap;
    std::uint8_t* const marks = j.marks;
    const std::uint8_t mark = j.mark;
    const std::int64_t before = j.before, after = j.after;
    bool painted = false;
    if (!j.styled && before == 0 && after == 0 && !marks) {
        for (std::int64_t s = w.sLo; s < w.sHi; ++s) {
            if (p >= 0 && p < minorLimit) {
                px[idx] = pen.Apply(px[idx]);
                painted = true;
            } else if (minorSign > 0 ? p >= minorLimit : p < 0) {
                break;  // left the bitmap across the minor axis: it stays out
            }
            advance();
        }
        if (painted) j.painted = true;
        return;
    }
    for (std::int64_t s = w.sLo; s < w.sHi; ++s) {
        // Once the line has left the bitmap across the minor axis, it stays out.
        if (minorSign > 0 ? p - before >= minorLimit : p + after < 0) break;
        const Mix* mix = &pen;
        if (j.styled && (phase + s) % j.period >= j.onLength) mix = j.paintGaps ? &gap : nullptr;
        if (mix) {
            const std::int64_t lo = std::max<std::int64_t>(0, p - before);
            const std::int64_t hi = std::min<std::int64_t>(minorLimit - 1, p + after);
            // Index of the pixel at minor coordinate q = idx + (q - p) * (minor stride).
            for (std::int64_t q = lo; q <= hi; ++q) {
                const std::size_t at = std::size_t(idx + (q - p) * w.minorStride);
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
}

// Asks for the cache line of element `at` of `base`, which may lie past
// either end of the bitmap: a prefetch never faults, and the address is
// formed without pointer arithmetic outside the array.
template <class T>
inline void Prefetch(const T* base, std::int64_t at) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(base) +
                                                     std::uintptr_t(at) * sizeof(T)),
                       1);
}

// `len` pixels from `at` on, `step` apart, each mixed once.
[[gnu::always_inline]] inline void MixRun(std::uint32_t* px, std::int64_t at, std::int64_t step, std::int64_t len, Mix pen) {
    if (step == 1) {
        std::uint32_t* d = px + at;
        for (std::int64_t i = 0; i < len; ++i) d[i] = pen.Apply(d[i]);
    } else {
        // Two rows a turn: the loop's own steps are half the work otherwise.
        // Rows a whole row stride apart are beyond the processor's own
        // stride prefetch, so the rows a few turns ahead are asked for.
        std::int64_t i = 0;
        for (; i + 2 <= len; i += 2, at += 2 * step) {
            Prefetch(px, at + 8 * step);
            Prefetch(px, at + 9 * step);
            px[at] = pen.Apply(px[at]);
            px[at + step] = pen.Apply(px[at + step]);
        }
        if (i < len) px[at] = pen.Apply(px[at]);
    }
}

// The same, skipping pixels that already carry the call's mark.
void MixRunMarked(std::uint32_t* px, std::uint8_t* marks, std::uint8_t mark, std::int64_t at, std::int64_t step,
                  std::int64_t len, Mix pen) {
    for (std::int64_t i = 0; i < len; ++i, at += step) {
        const std::uint32_t old = px[at];
        const std::uint32_t mixed = pen.Apply(old);
        px[at] = marks[at] == mark ? old : mixed;
        marks[at] = mark;
    }
}

// Two neighbouring pixels of each row, `len` rows from `at` on, each mixed
// once: a row whose two pixels carry no mark yet (the usual case) is one
// 64-bit mix.
[[gnu::always_inline]] inline void MixPairRunMarked(std::uint32_t* px, std::uint8_t* marks, std::uint8_t mark, std::int64_t at, std::int64_t step,
                      std::int64_t len, Mix pen) {
    const std::uint64_t andPair = pen.andMask | std::uint64_t(pen.andMask) << 32;
    const std::uint64_t xorPair = pen.xorMask | std::uint64_t(pen.xorMask) << 32;
    const std::uint16_t markPair = std::uint16_t(mark | mark << 8);
    for (std::int64_t i = 0; i < len; ++i, at += step) {
        Prefetch(px, at + 6 * step);
        Prefetch(marks, at + 6 * step);
        std::uint16_t m;
        std::memcpy(&m, marks + at, 2);
        if (((m ^ markPair) & 0xFF) != 0 && ((m ^ markPair) & 0xFF00) != 0) {
            std::uint64_t pair;
            std::memcpy(&pair, px + at, 8);
            pair = (pair & andPair) ^ xorPair;
            std::memcpy(px + at, &pair, 8);
        } else {
            if (std::uint8_t(m) != mark) px[at] = pen.Apply(px[at]);
            if (std::uint8_t(m >> 8) != mark) px[at + 1] = pen.Apply(px[at + 1]);
        }
        std::memcpy(marks + at, &markPair, 2);
    }
}

// a / b for a >= 0, b > 0: counted when the quotient is small (the usual
// case, cheaper than a division), else divided.
std::int64_t SmallQuotient(std::int64_t a, std::int64_t b) {
    if (a >= 8 * b) return a / b;
    std::int64_t quotient = 0;
    for (std::int64_t sum = b; sum <= a; sum += b) ++quotient;
    return quotient;
}

// How SegmentByRuns paints a run: a one-pixel pen, a two-pixel pen across
// a steep line under the joint marks, or any other width.
enum class RunPaint { Thin, MarkedPair, Any };

// Paints one segment of a solid pen without its end pixel, a run at a time:
// the steps that share one minor coordinate are one pass along the major
// axis (a span of a row for a flat line, a column walked with the row
// stride for a steep one). Covers exactly the pixels of SegmentByPixels.
// Without `Clip` the segment, widened, lies on the bitmap.
template <RunPaint Paint, bool Clip>
[[gnu::noinline]] void SegmentByRuns(StrokeJob& j, const Walk& w) {
    const std::int64_t twoN = 2 * w.n, twoM = 2 * w.m;
    const std::int64_t minorLimit = w.minorLimit;
    const int minorSign = w.minorSign;
    const std::int64_t before = j.before, after = j.after;
    std::int64_t p = w.p, idx = w.idx;
    // Steps in the current run (at least 1), then the run-length rule:
    // 2n = q * 2m + rest; a run that starts with remainder r lasts q + 1
    // steps when rest > r, else q. The rule's quotient is worked out only
    // when a second run is reached: most segments of a trace are one run.
    // A line that moves one pixel across (the usual segment of a trace
    // between two neighbouring columns) is two runs: the second one takes
    // the rest of the segment.
    std::int64_t r = w.r;
    std::int64_t run = w.sHi - w.sLo, q = 0, rest = 0;
    if (w.m == 1) {
        run = (twoN - r + 1) / 2;
        q = w.n;  // at least the steps left after the first run
    } else if (w.m != 0) {
        run = SmallQuotient(twoN - r + twoM - 1, twoM);
        r = r + run * twoM - twoN;  // remainder after the first run
    }
    for (std::int64_t s = w.sLo; s < w.sHi;) {
        if constexpr (Clip)
            if (minorSign > 0 ? p - before >= minorLimit : p + after < 0) break;
        const std::int64_t len = std::min(run, w.sHi - s);
        if constexpr (Paint == RunPaint::Thin) {
            if (!Clip || (p >= 0 && p < minorLimit)) {
                MixRun(j.px, idx, w.majorStep, len, j.pen);
                j.painted = true;
            }
        } else {
            const std::int64_t lo = Clip ? std::max<std::int64_t>(0, p - before) : p - before;
            const std::int64_t hi = Clip ? std::min<std::int64_t>(minorLimit - 1, p + after) : p + after;
            if (Paint == RunPaint::MarkedPair && hi == lo + 1) {
                MixPairRunMarked(j.px, j.marks, j.mark, idx + (lo - p), w.majorStep, len, j.pen);
                j.painted = true;
            } else {
                for (std::int64_t c = lo; c <= hi; ++c) {
                    const std::int64_t at = idx + (c - p) * w.minorStride;
                    if (j.marks)
                        MixRunMarked(j.px, j.marks, j.mark, at, w.majorStep, len, j.pen);
                    else
                        MixRun(j.px, at, w.majorStep, len, j.pen);
                    j.painted = true;
                }
            }
        }
        s += len;
        if (s >= w.sHi) break;
        idx += len * w.majorStep + w.minorStep;
        p += minorSign;
        if (q == 0) {
            q = SmallQuotient(twoN, twoM);
            rest = twoN - q * twoM;
        }
        if (rest > r) {
            run = q + 1;
            r = r + twoM - rest;
        } else {
            run = q;
            r -= rest;
        }
    }
}

// Paints one segment without its end pixel. `phase` is the style position of
// the first pixel; returns the number of steps the segment spans.
// A thin segment on the bitmap, one step at a time: no clipping tests.
inline void InsideByPixels(StrokeJob& j, const Walk& w) {
    std::uint32_t* const px = j.px;
    const Mix pen = j.pen;
    const std::int64_t twoN = 2 * w.n, twoM = 2 * w.m;
    std::int64_t r = w.r, idx = w.idx;
    for (std::int64_t s = 0; s < w.n; ++s) {
        px[idx] = pen.Apply(px[idx]);
        idx += w.majorStep;
        r += twoM;
        if (r >= twoN) {
            r -= twoN;
            idx += w.minorStep;
        }
    }
    j.painted = true;
}

// A thin line pays for runs when they are long: at least eight steps a run
// on average (a steep trace segment between neighbouring columns, a long
// flat line); a short or diagonal one is walked a pixel at a time.
bool LongRuns(const Walk& w) { return w.n >= 8 * (w.m + 1); }

std::int64_t Segment(StrokeJob& j, std::int64_t phase, int x0, int y0, int x1, int y1, bool byPixels) {
    Walk w;
    const bool thin = j.before == 0 && j.after == 0;
    const bool pair = j.marks && j.before + j.after == 1;
    if (!byPixels && !j.styled) {
        // Both ends, widened, on the bitmap: the runs need no clipping.
        auto inside = [&j](int x, int y) {
            return x >= j.before && x < j.width - j.after && y >= j.before && y < j.height - j.after;
        };
        if (inside(x0, y0) && inside(x1, y1)) {
            if (x0 == x1 && y0 == y1) return 0;
            InsideWalk(j, x0, y0, x1, y1, w);
            if (thin && !j.marks) {
                if (LongRuns(w))
                    SegmentByRuns<RunPaint::Thin, false>(j, w);
                else
                    InsideByPixels(j, w);
            } else if (pair && w.minorStride == 1) {
                SegmentByRuns<RunPaint::MarkedPair, false>(j, w);
            } else {
                SegmentByRuns<RunPaint::Any, false>(j, w);
            }
            return w.n;
        }
    }
    if (!StartWalk(j, x0, y0, x1, y1, w)) return w.n;
    if (byPixels || j.styled || (thin && !j.marks && !LongRuns(w)))
        SegmentByPixels(j, phase, w);
    else if (thin && !j.marks)
        SegmentByRuns<RunPaint::Thin, true>(j, w);
    else if (pair && w.minorStride == 1)
        SegmentByRuns<RunPaint::MarkedPair, true>(j, w);
    else
        SegmentByRuns<RunPaint::Any, true>(j, w);
    return w.n;
}

// Whether painting the segment's pixels (InsideWalk's walk, the end pixel
// left out) with the pen word `word` would change any of them.
bool SegmentDiffers(const std::uint32_t* px, const Walk& w, std::uint32_t word) {
    std::uint32_t differs = 0;
    if (w.m == 0 && w.majorStep == 1) {
        // A row: one pass over contiguous pixels.
        const std::uint32_t* d = px + w.idx;
        for (std::int64_t i = 0; i < w.n; ++i) differs |= d[i] ^ word;
        return differs != 0;
    }
    const std::int64_t twoN = 2 * w.n, twoM = 2 * w.m;
    std::int64_t r = w.r, idx = w.idx;
    for (std::int64_t k = w.n; k > 0; --k) {
        differs |= px[idx] ^ word;
        idx += w.majorStep;
        r += twoM;
        if (r >= twoN) {
            r -= twoN;
            idx += w.minorStep;
        }
    }
    return differs != 0;
}

// A thin solid polyline whose points all lie on the bitmap (a trace, the
// usual case): the segments of InsideByPixels and the thin run painter,
// with the job's fields held in locals for the whole line instead of being
// read again for every segment. Returns whether it changed a pixel: a
// copying pen compares what it paints over (the frame lines drawn again
// over themselves for every record then tell nothing), a bitwise one
// changes every pixel it paints unless it flips no bit.
template <bool kCopy>
[[gnu::noinline]] bool ThinPolylineInside(StrokeJob& j, const Point* pts, int count) {
    std::uint32_t* const px = j.px;
    const Mix pen = j.pen;
    const std::int64_t W = j.width;
    bool painted = false;
    std::uint32_t differs = 0;
    for (int i = 1; i < count; ++i) {
        const int x0 = pts[i - 1].x, y0 = pts[i - 1].y, x1 = pts[i].x, y1 = pts[i].y;
        const int dx = x1 - x0, dy = y1 - y0;
        if (dx == 0 && dy == 0) continue;
        painted = true;
        const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        const bool xMajor = adx >= ady;
        const std::int64_t n = xMajor ? adx : ady, m = xMajor ? ady : adx;
        if (n >= 8 * (m + 1)) {
            Walk w;
            InsideWalk(j, x0, y0, x1, y1, w);
            if constexpr (kCopy) {
                // Pixels that already hold the pen's colour need no paint.
                if (!SegmentDiffers(px, w, pen.xorMask)) continue;
                differs = 1;
            }
            SegmentByRuns<RunPaint::Thin, false>(j, w);
            continue;
        }
        const int minorSign = (xMajor ? dy : dx) >= 0 ? 1 : -1;
        const std::int64_t majorStep = xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? W : -W);
        const std::int64_t minorStep = xMajor ? minorSign * W : minorSign;
        const std::int64_t twoN = 2 * n, twoM = 2 * m;
        std::int64_t r = n - (minorSign > 0 ? 1 : 0), idx = y0 * W + x0;
        for (std::int64_t k = n; k > 0; --k) {
            if constexpr (kCopy) differs |= px[idx] ^ pen.xorMask;
            px[idx] = pen.Apply(px[idx]);
            idx += majorStep;
            r += twoM;
            if (r >= twoN) {
                r -= twoN;
                idx += minorStep;
            }
        }
    }
    if constexpr (kCopy)
        return differs != 0;
    else
        return painted && (pen.xorMask & 0xFFFFFFu) != 0;
}

}  // namespace

void Canvas::Stroke(const Point* pts, int count, bool byPixels, bool eachPixelOnce) {
    if (!pts || count < 2 || pen.style == PenStyle::Clear) return;
    const int W = target_.Width(), H = target_.Height();
    if (W <= 0 || H <= 0) return;

    StrokeJob j;
    j.px = target_.Words();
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
    if ((w > 1 || eachPixelOnce) && count > 2) {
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

    int left = pts[0].x, right = pts[0].x, top = pts[0].y, bottom = pts[0].y;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, pts[i].x);
        right = std::max(right, pts[i].x);
        top = std::min(top, pts[i].y);
        bottom = std::max(bottom, pts[i].y);
    }
    if (!byPixels && !j.styled && !j.marks && w == 1 && left >= 0 && top >= 0 && right < W && bottom < H) {
        const bool changed = j.pen.andMask == 0 ? ThinPolylineInside<true>(j, pts, count)
                                                : ThinPolylineInside<false>(j, pts, count);
        if (changed) target_.Touch(Rect{left, top, right + 1, bottom + 1});
        return;
    }
    std::int64_t phase = 0;
    for (int i = 1; i < count; ++i)
        phase += Segment(j, phase, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, byPixels);
    // The pen widens each line pixel `before` up/left and `after` down/right.
    if (j.painted)
        target_.Touch(detail::WideBox(std::int64_t(left) - j.before, std::int64_t(top) - j.before,
                                      std::int64_t(right) + j.after + 1, std::int64_t(bottom) + j.after + 1));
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

void Canvas::PolylineByPixels(const Point* pts, int count) { Stroke(pts, count, true); }

void Canvas::PolylineEachPixelOnce(const Point* pts, int count) { Stroke(pts, count, false, true); }

}  // namespace ui
