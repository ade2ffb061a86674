// Colour-graded and variable persistence: the painter walks the segments of
// a trace's point list (all but the first five and the last four points)
// and colours each pixel by how often traces hit it, or by the age of the
// trace, keeping past point lists in a ring per channel.
#include <algorithm>
#include <cstdlib>

#include "common/scope_state.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/display/persistence_state.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"

namespace {

// Segments used: from 1-based point 6 to point count - 4.
constexpr int kFirstSegment = 5;  // 0-based first point of the first segment

// Calls plot(x, y) for the pixels of the segment a -> b: with Dot Join every
// pixel of Bresenham's line except the last, otherwise only the first point.
template <class Plot>
void WalkSegment(int x0, int y0, int x1, int y1, Plot&& plot) {
    if (!ScopeOptions.DotJoin) {
        plot(x0, y0);
        return;
    }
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

// Hit counter of an image pixel, or nullptr outside the counter grid.
std::int32_t* Counter(const Channel& c, int x, int y) {
    if (x < 0 || x >= c.columns || y < 0 || y >= c.rows) return nullptr;
    return c.counters + x * c.rows + y;
}

inline ui::Color GradedColour(const Channel& c, int hits) {
    const auto& s = PersistenceSettings;
    if (hits < s.LowColor) return c.ramp[0];
    if (hits >= s.HighColor) return c.ramp[std::clamp(s.RampTop, 0, kPersistenceRampSize - 1)];
    return c.ramp[std::clamp(hits - s.LowColor, 0, kPersistenceRampSize - 1)];
}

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

// Writes pixels of the scope image directly, like the canvas's SetPixel,
// and tells the image once, when done, the part that changed.
class PixelWriter {
public:
    explicit PixelWriter(const ScopePicture& pic)
        : bitmap_(pic.Bitmap()), px_(bitmap_.Data()), w_(bitmap_.Width()), h_(bitmap_.Height()) {}
    ~PixelWriter() {
        if (painted_) bitmap_.Touch(ui::Rect{left_, top_, right_ + 1, bottom_ + 1});
    }
    PixelWriter(const PixelWriter&) = delete;
    PixelWriter& operator=(const PixelWriter&) = delete;
    void Set(int x, int y, ui::Color c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)] = c & 0xFFFFFF;
        if (!painted_) {
            left_ = right_ = x;
            top_ = bottom_ = y;
        }
        left_ = std::min(left_, x);
        right_ = std::max(right_, x);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
        painted_ = true;
    }

private:
    ui::Bitmap& bitmap_;
    std::uint32_t* px_;
    int w_, h_;
    bool painted_ = false;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;  // what was painted, inclusive
};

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
    PixelWriter cv(pic);
    const Channel c = ChannelFor(pic, ch);
    // The picture's grid test, under the name the loops below use.
    const auto OnGrid = [&pic](int x, int y) { return ::OnGrid(pic, x, y); };
    const int last = LastSegment(count);
    for (int a = kFirstSegment; a <= last; ++a) {
        const ui::Point p = PointList[std::size_t(a)], q = PointList[std::size_t(a + 1)];
        WalkSegment(p.x, p.y, q.x, q.y, [&](int x, int y) {
            std::int32_t* n = Counter(c, x, y);
            if (!n) return;
            cv.Set(x, y, GradedColour(c, *n));
            *n += 1;
        });
    }
    const int mask = PersistenceSettings.GradedDuration;
    if (mask <= 0) return;
    // Forget the hits of the list stored mask + 1 records ago.
    const std::int32_t* old = Slot(c, *c.ringIndex);
    for (int a = kFirstSegment; a <= last; ++a) {
        const int x0 = old[2 * a], y0 = old[2 * a + 1], x1 = old[2 * a + 2], y1 = old[2 * a + 3];
        if (x0 == 0 || x1 == 0) continue;
        WalkSegment(x0, y0, x1, y1, [&](int x, int y) {
            std::int32_t* n = Counter(c, x, y);
            if (!n) return;
            if (*n > 0) *n -= 1;
            if (*n > 0)
                cv.Set(x, y, GradedColour(c, *n));
            else
                cv.Set(x, y, OnGrid(x, y) ? GridColor : ScopeColors.Background);
        });
    }
    StoreCurrentList(c, count, mask);
}

void PaintVariable(ScopePicture& pic, int ch, int count) {
    PixelWriter cv(pic);
    const Channel c = ChannelFor(pic, ch);
    // The picture's grid test, under the name the loops below use.
    const auto OnGrid = [&pic](int x, int y) { return ::OnGrid(pic, x, y); };
    const int mask = PersistenceSettings.VariableDuration;
    const int last = LastSegment(count);
    // Oldest list first; the newest gets ramp[0], the oldest the fade-out colour.
    for (int i = 0, s = *c.ringIndex; i <= mask; ++i, s = (s + 1) & mask) {
        const std::int32_t* list = Slot(c, s);
        const ui::Color colour = c.ramp[std::clamp(mask - i, 0, kPersistenceRampSize - 1)];
        for (int a = kFirstSegment; a <= last; ++a) {
            const int x0 = list[2 * a], y0 = list[2 * a + 1], x1 = list[2 * a + 2], y1 = list[2 * a + 3];
            if (x0 == 0 || x1 == 0) break;
            WalkSegment(x0, y0, x1, y1, [&](int x, int y) {
                cv.Set(x, y, i == 0 && OnGrid(x, y) ? GridColor : colour);
            });
        }
    }
    StoreCurrentList(c, count, mask);
}
