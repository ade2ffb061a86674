// Colour-graded and variable persistence: the painter walks the segments of
// a trace's point list (all but the first five and the last four points)
// and colours each pixel by how often traces hit it, or by the age of the
// trace, keeping past point lists in a ring per channel.
//
// A record walks thousands of pixels, so the walk is kept cheap: a point
// list that lies inside both the hit counters and the image is walked with
// running offsets into both and no checks; only lists that leave them are
// checked pixel by pixel. Colours of the usual hit counts are looked up,
// and the graticule test of the fade pass reads masks of the grid's columns
// and rows, made once per call when needed.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <type_traits>

#include "common/scope_state.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/display/persistence_state.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"

namespace {

// Segments used: from 1-based point 6 to point count - 4.
constexpr int kFirstSegment = 5;  // 0-based first point of the first segment

struct Channel {
    std::int32_t* counters;
    int columns, rows;
    const ui::Color* ramp;
    std::int32_t* ring;
    int* ringIndex;
};

// The channel's counters and ring of the picture; both pictures share the
// colour ramps.
Channel ChannelFor(const ScopePicture& pic, int ch) {
    const bool one = ch == 1;
    const ui::Color* ramp = one ? PersistenceRamp.Ch1.data() : PersistenceRamp.Ch2.data();
    if (IsBigPicture(pic)) {
        auto& grid = BigScreenHitCounterGrid;
        auto& ring = BigScreenPersistenceRing;
        auto& index = BigScreenPersistenceRingIndex;
        return {one ? grid.Ch1.data() : grid.Ch2.data(), kBigHitGridColumns, kBigHitGridRows, ramp,
                one ? ring.Ch1.data() : ring.Ch2.data(), one ? &index.Ch1 : &index.Ch2};
    }
    return {one ? HitCounterGrid.Ch1.data() : HitCounterGrid.Ch2.data(), kHitGridColumns, kHitGridRows, ramp,
            one ? PersistenceRing.Ch1.data() : PersistenceRing.Ch2.data(),
            one ? &PersistenceRingIndex.Ch1 : &PersistenceRingIndex.Ch2};
}

// A colour as the image's pixels hold it.
std::uint32_t ImagePixel(ui::Color c) { return ui::Bitmap::Word(c); }

// The colour of a pixel hit `hits` times: below the low count the ramp's
// first colour, from the high count on its top colour, in between the ramp
// entry the count reaches. The settings are read once per call; the colours
// of the counts up to the high one are looked up, as image pixels.
class GradedColours {
public:
    explicit GradedColours(const ui::Color* ramp)
        : ramp_(ramp),
          low_(PersistenceSettings.LowColor),
          high_(PersistenceSettings.HighColor),
          below_(ramp[0]),
          top_(ramp[std::clamp(PersistenceSettings.RampTop, 0, kPersistenceRampSize - 1)]),
          size_(std::clamp(std::max(low_, high_) + 1, 1, kTableSize)) {
        for (int hits = 0; hits < size_; ++hits) table_[std::size_t(hits)] = ImagePixel(Colour(hits));
    }
    std::uint32_t operator()(int hits) const {
        return unsigned(hits) < unsigned(size_) ? table_[std::size_t(hits)] : ImagePixel(Colour(hits));
    }

private:
    static constexpr int kTableSize = 1024;
    ui::Color Colour(int hits) const {
        if (hits < low_) return below_;
        if (hits >= high_) return top_;
        return ramp_[std::clamp(hits - low_, 0, kPersistenceRampSize - 1)];
    }

    const ui::Color* ramp_;
    int low_, high_;
    ui::Color below_, top_;
    int size_;
    std::array<std::uint32_t, kTableSize> table_;
};

// Whether a pixel lies on the graticule, as OnGrid tells, from masks of the
// columns and rows made on first use: a column is on a grid line every 50
// pixels and on a centre-line tick every 10, a row on a grid line every
// division and on the tick rows.
class GridMasks {
public:
    explicit GridMasks(const ScopePicture& pic) : pic_(pic) {}
    bool On(int x, int y) {
        if (x < 0 || y < 0 || x >= kColumns || y >= kRows) return OnGrid(pic_, x, y);
        if (!made_) Make();
        const std::uint8_t c = columns_[std::size_t(x)], r = rows_[std::size_t(y)];
        return ((c | r) & kLine) != 0 || (c & r & kTick) != 0;
    }

private:
    static constexpr int kColumns = std::max(kHitGridColumns, kBigHitGridColumns);
    static constexpr int kRows = std::max(kHitGridRows, kBigHitGridRows);
    static constexpr std::uint8_t kLine = 1, kTick = 2;

    void Make() {
        made_ = true;
        if (MathMode.XyPlot && MathMode.NormalView == 0) {
            columns_.fill(0);
            rows_.fill(0);
            return;
        }
        const DisplayPolicy& v = pic_.View();
        const int X = pic_.Origin.X, Y = pic_.Origin.Y;
        const int tick = Y + v.centreTickTop;
        // Distances from a grid line and from a tick column, and from a
        // division row, counted up without a division per entry.
        int line = Residue(0 - X, 50), tickColumn = Residue(0 - X, 10);
        for (int x = 0; x < kColumns; ++x) {
            columns_[std::size_t(x)] = std::uint8_t((line == 0 ? kLine : 0) | (tickColumn == 0 ? kTick : 0));
            if (++line == 50) line = 0;
            if (++tickColumn == 10) tickColumn = 0;
        }
        int row = Residue(0 - Y, v.divisionRows);
        for (int y = 0; y < kRows; ++y) {
            rows_[std::size_t(y)] = std::uint8_t((row == 0 ? kLine : 0) | (y >= tick && y <= tick + 4 ? kTick : 0));
            if (++row == v.divisionRows) row = 0;
        }
    }

    static int Residue(int value, int modulus) {
        const int r = value % modulus;
        return r < 0 ? r + modulus : r;
    }

    const ScopePicture& pic_;
    bool made_ = false;
    std::array<std::uint8_t, kColumns> columns_;
    std::array<std::uint8_t, kRows> rows_;
};

// A list's end: a point whose x is 0 was never stored. The colour-graded
// fade pass skips a segment that touches one, the variable painter stops
// the list there; a list just made is drawn whole.
enum class ListEnd { None, Skip, Stop };

// Walks polylines for one call and writes the pixels of the scope image
// directly, like the canvas's SetPixel; tells the image once, when done,
// the part that changed. With counters (one per pixel of the channel's
// grid) a pixel outside the grid is skipped, and `pixel(counter, x, y)`
// gives the image pixel for one inside it (it may change the counter);
// without, `pixel(x, y)` does. Pixels outside the image are not written.
//
// Segment a joins points a and a + 1: with Dot Join every pixel of
// Bresenham's line but the last, otherwise only its first point. A
// polyline inside both the image and the grid is walked with running
// offsets into both, one step along a segment's longer axis each pixel,
// each segment going on from where the one before ended; any other is
// walked pixel by pixel with checks.
class PolylinePainter {
public:
    PolylinePainter(ui::Bitmap& bitmap, const Channel* c)
        : bitmap_(bitmap),
          px_(bitmap_.Words()),
          w_(bitmap_.Width()),
          h_(bitmap_.Height()),
          counters_(c ? c->counters : nullptr),
          rows_(c ? c->rows : 0),
          freeW_(c ? std::min(w_, c->columns) : w_),
          freeH_(c ? std::min(h_, c->rows) : h_),
          gridW_(c ? c->columns : 0),
          gridH_(c ? c->rows : 0) {}
    ~PolylinePainter() {
        if (painted_) bitmap_.Touch(ui::Rect{left_, top_, right_ + 1, bottom_ + 1});
    }
    PolylinePainter(const PolylinePainter&) = delete;
    PolylinePainter& operator=(const PolylinePainter&) = delete;

    // Segments first..last of the points `at(i)` gives.
    template <class At, class Pixel>
    void Polyline(int first, int last, ListEnd end, At&& at, Pixel&& pixel) {
        if (first > last) return;
        auto ends = [end](ui::Point p, ui::Point q) { return end != ListEnd::None && (p.x == 0 || q.x == 0); };
        if (!ScopeOptions.DotJoin) {
            for (int a = first; a <= last; ++a) {
                const ui::Point p = at(a);
                if (ends(p, at(a + 1))) {
                    if (end == ListEnd::Stop) return;
                    continue;
                }
                Checked(p.x, p.y, pixel);
            }
            return;
        }
        int left = at(first).x, right = left, top = at(first).y, bottom = top;
        for (int i = first + 1; i <= last + 1; ++i) {
            const ui::Point p = at(i);
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        const bool free = left >= 0 && top >= 0 && right < freeW_ && bottom < freeH_;
        if (!free) {
            for (int a = first; a <= last; ++a) {
                const ui::Point p = at(a), q = at(a + 1);
                if (ends(p, q)) {
                    if (end == ListEnd::Stop) return;
                    continue;
                }
                Walk(p.x, p.y, q.x, q.y, [&](int x, int y) { Checked(x, y, pixel); });
            }
            return;
        }
        // Every pixel walked lies inside the points' box.
        Painted(left, top);
        Painted(right, bottom);
        // The pixel and counter of the point walked from (none yet).
        std::uint32_t* from = nullptr;
        std::int32_t* n = nullptr;
        for (int a = first; a <= last; ++a) {
            const ui::Point p = at(a), q = at(a + 1);
            if (ends(p, q)) {
                if (end == ListEnd::Stop) return;
                from = nullptr;
                continue;
            }
            if (!from) {
                from = px_ + std::ptrdiff_t(p.y) * w_ + p.x;
                if constexpr (Counted<Pixel>) n = counters_ + std::ptrdiff_t(p.x) * rows_ + p.y;
            }
            Run(p, q, from, n, pixel);
        }
    }

private:
    template <class Pixel>
    static constexpr bool Counted = std::is_invocable_v<Pixel&, std::int32_t&, int, int>;

    // The pixels of p -> q without checks, from p's pixel `at` and counter
    // `n` (unused without counters); both are left at q's. Bresenham's
    // steps: one along the longer axis every pixel, one along the other as
    // the error asks. The coordinate along the longer axis follows from the
    // steps left.
    template <class Pixel>
    void Run(ui::Point p, ui::Point q, std::uint32_t*& at, std::int32_t*& n, Pixel& pixel) {
        const int dx = std::abs(q.x - p.x), dy = -std::abs(q.y - p.y);
        const int sx = p.x < q.x ? 1 : -1, sy = p.y < q.y ? 1 : -1;
        const std::ptrdiff_t atY = std::ptrdiff_t(sy) * w_;
        const std::ptrdiff_t nX = Counted<Pixel> ? std::ptrdiff_t(sx) * rows_ : 0, nY = Counted<Pixel> ? sy : 0;
        std::uint32_t* a = at;
        std::int32_t* c = n;
        int err = dx + dy;
        auto put = [&](int x, int y) {
            if constexpr (Counted<Pixel>)
                *a = pixel(*c, x, y);
            else
                *a = pixel(x, y);
        };
        if (dx >= -dy) {
            int y = p.y;
            for (int k = dx; k > 0; --k) {
                put(q.x - sx * k, y);
                const int e2 = 2 * err;
                err += dy;
                a += sx, c += nX;
                if (e2 <= dx) err += dx, y += sy, a += atY, c += nY;
            }
        } else {
            int x = p.x;
            for (int k = -dy; k > 0; --k) {
                put(x, q.y - sy * k);
                const int e2 = 2 * err;
                if (e2 >= dy) err += dy, x += sx, a += sx, c += nX;
                err += dx;
                a += atY, c += nY;
            }
        }
        at = a;
        n = c;
    }

    // Bresenham's line as the canvas walks it, every pixel but the last.
    template <class Plot>
    static void Walk(int x0, int y0, int x1, int y1, Plot&& plot) {
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        while (x0 != x1 || y0 != y1) {
            plot(x0, y0);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    template <class Pixel>
    void Checked(int x, int y, Pixel& pixel) {
        const bool inImage = x >= 0 && y >= 0 && x < w_ && y < h_;
        std::uint32_t word;
        if constexpr (Counted<Pixel>) {
            if (x < 0 || y < 0 || x >= gridW_ || y >= gridH_) return;
            word = pixel(counters_[std::ptrdiff_t(x) * rows_ + y], x, y);
        } else {
            if (!inImage) return;
            word = pixel(x, y);
        }
        if (!inImage) return;
        px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)] = word;
        Painted(x, y);
    }

    void Painted(int x, int y) {
        if (!painted_) {
            painted_ = true;
            left_ = right_ = x;
            top_ = bottom_ = y;
            return;
        }
        left_ = std::min(left_, x);
        top_ = std::min(top_, y);
        right_ = std::max(right_, x);
        bottom_ = std::max(bottom_, y);
    }

    ui::Bitmap& bitmap_;
    std::uint32_t* px_;
    int w_, h_;
    std::int32_t* counters_;
    int rows_;
    // Where a polyline needs no check: inside the image and the grid.
    int freeW_, freeH_;
    int gridW_, gridH_;
    bool painted_ = false;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;  // what was painted, inclusive
};

std::int32_t* Slot(const Channel& c, int slot) {
    return c.ring + std::size_t(slot & (kPersistenceSlots - 1)) * kPersistenceSlotValues;
}

void StoreCurrentList(const Channel& c, int count, int mask) {
    std::int32_t* slot = Slot(c, *c.ringIndex);
    for (int i = 0; i < count && 2 * i + 1 < kPersistenceSlotValues; ++i) {
        slot[2 * i] = PointList[std::size_t(i)].x;
        slot[2 * i + 1] = PointList[std::size_t(i)].y;
    }
    *c.ringIndex = (*c.ringIndex + 1) & mask;
}

// Last usable 0-based segment start for `count` points (segments end at
// 0-based point count - 5); -1 when count < 11.
int LastSegment(int count) { return count >= 11 ? count - 6 : -1; }

}  // namespace

bool OnGrid(const ScopePicture& pic, int x, int y) {
    if (MathMode.XyPlot && MathMode.NormalView == 0) return false;
    const DisplayPolicy& v = pic.View();
    const int X = pic.Origin.X, Y = pic.Origin.Y;
    const int tick = Y + v.centreTickTop;
    return (x - X) % 50 == 0 || (y - Y) % v.divisionRows == 0 || (y >= tick && y <= tick + 4 && (x - X) % 10 == 0);
}

void PaintColourGraded(ScopePicture& pic, int ch, int count) {
    const Channel c = ChannelFor(pic, ch);
    PolylinePainter painter(pic.Bitmap(), &c);
    const GradedColours colour(c.ramp);
    const int last = LastSegment(count);
    // Each hit paints the colour of the count before it.
    painter.Polyline(
        kFirstSegment, last, ListEnd::None, [](int i) { return PointList[std::size_t(i)]; },
        [&](std::int32_t& n, int, int) { return colour(n++); });
    const int mask = PersistenceSettings.GradedDuration;
    if (mask <= 0) return;
    // Forget the hits of the list stored mask + 1 records ago; a pixel no
    // list hits any more shows the graticule or the background again.
    const std::int32_t* old = Slot(c, *c.ringIndex);
    GridMasks grid(pic);
    const std::uint32_t gridWord = ImagePixel(GridColors.InUse), background = ImagePixel(ScopeColors.Background);
    painter.Polyline(
        kFirstSegment, last, ListEnd::Skip, [old](int i) { return ui::Point{old[2 * i], old[2 * i + 1]}; },
        [&](std::int32_t& n, int x, int y) {
            if (n > 0) --n;
            if (n > 0) return colour(n);
            return grid.On(x, y) ? gridWord : background;
        });
    StoreCurrentList(c, count, mask);
}

void PaintVariable(ScopePicture& pic, int ch, int count) {
    const Channel c = ChannelFor(pic, ch);
    PolylinePainter painter(pic.Bitmap(), nullptr);
    const int mask = PersistenceSettings.VariableDuration;
    const int last = LastSegment(count);
    GridMasks grid(pic);
    const std::uint32_t gridWord = ImagePixel(GridColors.InUse);
    // Oldest list first; the newest gets ramp[0], the oldest the fade-out colour.
    for (int i = 0, s = *c.ringIndex; i <= mask; ++i, s = (s + 1) & mask) {
        const std::int32_t* list = Slot(c, s);
        auto at = [list](int k) { return ui::Point{list[2 * k], list[2 * k + 1]}; };
        const std::uint32_t word = ImagePixel(c.ramp[std::clamp(mask - i, 0, kPersistenceRampSize - 1)]);
        if (i == 0)
            painter.Polyline(kFirstSegment, last, ListEnd::Stop, at,
                             [&](int x, int y) { return grid.On(x, y) ? gridWord : word; });
        else
            painter.Polyline(kFirstSegment, last, ListEnd::Stop, at, [&](int, int) { return word; });
    }
    StoreCurrentList(c, count, mask);
}
