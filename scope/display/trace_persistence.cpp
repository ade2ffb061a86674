// Colour-graded and variable persistence: the painter walks the segments of
// a trace's point list (all but the first five and the last four points)
// and colours each pixel by how often traces hit it, or by the age of the
// trace, keeping past point lists in a ring per channel.
//
// A record walks thousands of pixels, so the walk is kept cheap: a point
// list that lies inside both the hit counters and the image is walked with
// running offsets into both and no checks; only lists that leave them are
// checked pixel by pixel. Colours of the usual hit counts are looked up,
// and the graticule test of the fade pass reads one entry per counter,
// kept per picture until its graticule moves.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "common/module_state.h"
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
    const ui::Color* ramp = one ? PersistenceBlocks.Ramp.Ch1.data() : PersistenceBlocks.Ramp.Ch2.data();
    const auto of = [&](auto& blocks, int columns, int rows) -> Channel {
        return {one ? blocks.Counters.Ch1.data() : blocks.Counters.Ch2.data(), columns, rows, ramp,
                one ? blocks.Ring.Ch1.data() : blocks.Ring.Ch2.data(),
                one ? &blocks.RingIndex.Ch1 : &blocks.RingIndex.Ch2};
    };
    if (IsBigPicture(pic)) return of(PersistenceBlocks.BigScreen, kBigHitGridColumns, kBigHitGridRows);
    return of(PersistenceBlocks.Main, kHitGridColumns, kHitGridRows);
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

// Which pixels of a picture's hit grid lie on its graticule, as OnGrid
// tells: one entry per counter, at the counter's index x * rows + y. Each
// picture keeps its entries between calls; they are made on first use and
// again when the graticule they were made for moves.
class GridCells {
public:
    // The entries for the picture's graticule as it is now.
    const std::uint8_t* For(const ScopePicture& pic, int columns, int rows) {
        const DisplayPolicy& v = pic.View();
        const Key key{ScopeView.Math.XyPlot && ScopeView.Math.NormalView == 0, pic.Origin.X, pic.Origin.Y, v.divisionRows,
                      v.centreTickTop, columns, rows};
        if (!made_ || !(key == key_)) Make(key);
        return cells_.data();
    }
    void Forget() { made_ = false; }

private:
    // What the entries depend on.
    struct Key {
        bool xy = false;
        int x = 0, y = 0, divisionRows = 0, centreTickTop = 0, columns = 0, rows = 0;
        bool operator==(const Key&) const = default;
    };

    // A column is on a grid line every 50 pixels and on a centre-line tick
    // every 10, a row on a grid line every division and on the tick rows;
    // the distances are counted up without a division per entry.
    void Make(const Key& key) {
        made_ = true;
        key_ = key;
        cells_.assign(std::size_t(key.columns) * std::size_t(key.rows), 0);
        if (key.xy) return;
        constexpr std::uint8_t kLine = 1, kTick = 2;
        std::vector<std::uint8_t> rows(std::size_t(key.rows));
        const int tick = key.y + key.centreTickTop;
        int row = Residue(0 - key.y, key.divisionRows);
        for (int y = 0; y < key.rows; ++y) {
            rows[std::size_t(y)] = std::uint8_t((row == 0 ? kLine : 0) | (y >= tick && y <= tick + 4 ? kTick : 0));
            if (++row == key.divisionRows) row = 0;
        }
        int line = Residue(0 - key.x, 50), tickColumn = Residue(0 - key.x, 10);
        std::uint8_t* cell = cells_.data();
        for (int x = 0; x < key.columns; ++x) {
            if (line == 0) {
                std::fill(cell, cell + key.rows, std::uint8_t{1});
            } else if (tickColumn == 0) {
                for (int y = 0; y < key.rows; ++y) cell[y] = rows[std::size_t(y)] != 0;
            } else {
                for (int y = 0; y < key.rows; ++y) cell[y] = (rows[std::size_t(y)] & kLine) != 0;
            }
            cell += key.rows;
            if (++line == 50) line = 0;
            if (++tickColumn == 10) tickColumn = 0;
        }
    }

    static int Residue(int value, int modulus) {
        const int r = value % modulus;
        return r < 0 ? r + modulus : r;
    }

    bool made_ = false;
    Key key_;
    std::vector<std::uint8_t> cells_;
};

// The entries of the main picture and of the Big Screen's.
GridCells PictureGridCells[2];
const bool kPictureGridCellsKept = module_state::Register([] {
    for (GridCells& g : PictureGridCells) g.Forget();
});

// Whether a pixel lies on the picture's graticule: the pixels of the hit
// grid from its entries, made when first asked for; any other as OnGrid
// tells.
class GridTest {
public:
    GridTest(const ScopePicture& pic, const Channel& c) : pic_(pic), columns_(c.columns), rows_(c.rows) {}
    // The counter at `index` (x * rows + y) lies on the graticule.
    bool AtCounter(std::ptrdiff_t index) { return Cells()[index] != 0; }
    // One entry per counter, at the counter's index.
    const std::uint8_t* Cells() {
        if (!cells_) cells_ = PictureGridCells[IsBigPicture(pic_) ? 1 : 0].For(pic_, columns_, rows_);
        return cells_;
    }
    bool At(int x, int y) {
        if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return OnGrid(pic_, x, y);
        return AtCounter(std::ptrdiff_t(x) * rows_ + y);
    }

private:
    const ScopePicture& pic_;
    int columns_, rows_;
    const std::uint8_t* cells_ = nullptr;
};

// A list's end: a point whose x is 0 was never stored. The colour-graded
// fade pass skips a segment that touches one, the variable painter stops
// the list there; a list just made is drawn whole.
enum class ListEnd { None, Skip, Stop };

// Walks polylines for one call and writes the pixels of the scope image
// directly, like the canvas's SetPixel; tells the image once, when done,
// the part that changed. With counters (one per pixel of the channel's
// grid) a pixel outside the grid is skipped, and `pixel(counter)` gives the
// image pixel for one inside it (it may change the counter; the counter's
// place in the grid tells its pixel, see PixelOf); without, `pixel(x, y)`
// does. Pixels outside the image are not written.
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
    // A table the pixel function reads at the counter's index, fetched
    // ahead of the walk with the counters.
    void AlsoFetchAhead(const std::uint8_t* perCounter) { alsoPerCounter_ = perCounter; }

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
            // The segments of a dense trace jump between places the caches
            // no longer hold: the pixel and counter a few points on are
            // asked for now, so they have arrived when the walk gets there.
            if (a + kAhead <= last + 1) {
                const ui::Point ahead = at(a + kAhead);
                __builtin_prefetch(px_ + std::ptrdiff_t(ahead.y) * w_ + ahead.x, 1);
                if constexpr (Counted<Pixel>) {
                    const std::ptrdiff_t cell = std::ptrdiff_t(ahead.x) * rows_ + ahead.y;
                    __builtin_prefetch(counters_ + cell, 1);
                    if (alsoPerCounter_) __builtin_prefetch(alsoPerCounter_ + cell);
                }
            }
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
    // How many points ahead of the walk the pixels and counters are fetched.
    static constexpr int kAhead = 10;

    template <class Pixel>
    static constexpr bool Counted = std::is_invocable_v<Pixel&, std::int32_t&>;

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
                *a = pixel(*c);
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
            word = pixel(counters_[std::ptrdiff_t(x) * rows_ + y]);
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
    const std::uint8_t* alsoPerCounter_ = nullptr;
    bool painted_ = false;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;  // what was painted, inclusive
};

std::int32_t* Slot(const Channel& c, int slot) {
    return c.ring + std::size_t(slot & (kPersistenceSlots - 1)) * kPersistenceSlotValues;
}

// A point is its x and y, one after the other, as the ring keeps them.
static_assert(sizeof(ui::Point) == 2 * sizeof(std::int32_t) && offsetof(ui::Point, y) == sizeof(std::int32_t));

void StoreCurrentList(const Channel& c, int count, int mask) {
    std::int32_t* slot = Slot(c, *c.ringIndex);
    const int points = std::clamp(count, 0, kPersistenceSlotValues / 2);
    std::memcpy(slot, TraceBuilder.Points.data(), std::size_t(points) * sizeof(ui::Point));
    *c.ringIndex = (*c.ringIndex + 1) & mask;
}

// Last usable 0-based segment start for `count` points (segments end at
// 0-based point count - 5); -1 when count < 11.
int LastSegment(int count) { return count >= 11 ? count - 6 : -1; }

}  // namespace

bool OnGrid(const ScopePicture& pic, int x, int y) {
    if (ScopeView.Math.XyPlot && ScopeView.Math.NormalView == 0) return false;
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
        kFirstSegment, last, ListEnd::None, [](int i) { return TraceBuilder.Points[std::size_t(i)]; },
        [&](std::int32_t& n) { return colour(n++); });
    const int mask = PersistenceSettings.GradedDuration;
    if (mask <= 0) return;
    // Forget the hits of the list stored mask + 1 records ago; a pixel no
    // list hits any more shows the graticule or the background again (the
    // counter's place in the grid, x * rows + y, tells which pixel it is).
    const std::int32_t* old = Slot(c, *c.ringIndex);
    GridTest grid(pic, c);
    const std::uint32_t gridWord = ImagePixel(ScopeScreen.Grid.InUse), background = ImagePixel(UserColors.Scope.Background);
    painter.AlsoFetchAhead(grid.Cells());
    painter.Polyline(
        kFirstSegment, last, ListEnd::Skip, [old](int i) { return ui::Point{old[2 * i], old[2 * i + 1]}; },
        [&](std::int32_t& n) {
            if (n > 1) return colour(--n);
            if (n == 1) n = 0;
            return grid.AtCounter(&n - c.counters) ? gridWord : background;
        });
    StoreCurrentList(c, count, mask);
}

void PaintVariable(ScopePicture& pic, int ch, int count) {
    const Channel c = ChannelFor(pic, ch);
    PolylinePainter painter(pic.Bitmap(), nullptr);
    const int mask = PersistenceSettings.VariableDuration;
    const int last = LastSegment(count);
    GridTest grid(pic, c);
    const std::uint32_t gridWord = ImagePixel(ScopeScreen.Grid.InUse);
    // Oldest list first; the newest gets ramp[0], the oldest the fade-out colour.
    for (int i = 0, s = *c.ringIndex; i <= mask; ++i, s = (s + 1) & mask) {
        const std::int32_t* list = Slot(c, s);
        auto at = [list](int k) { return ui::Point{list[2 * k], list[2 * k + 1]}; };
        const std::uint32_t word = ImagePixel(c.ramp[std::clamp(mask - i, 0, kPersistenceRampSize - 1)]);
        if (i == 0)
            painter.Polyline(kFirstSegment, last, ListEnd::Stop, at,
                             [&](int x, int y) { return grid.At(x, y) ? gridWord : word; });
        else
            painter.Polyline(kFirstSegment, last, ListEnd::Stop, at, [&](int, int) { return word; });
    }
    StoreCurrentList(c, count, mask);
}
