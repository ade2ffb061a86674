// The colour-graded and variable persistence painters against a plain
// painter that checks and paints every pixel on its own: over a run of
// records with lines that cross the grid, leave the image and the hit
// counters, run back over themselves and change length, both pictures must
// end with the same pixels, counters and ring, and the part the image was
// told changed must hold every pixel that did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "scope/display/display_view.h"
#include "scope/display/persistence_state.h"
#include "scope/display/view_state.h"
#include "tests/support/scope_image.h"

namespace {

// The painters as first written, on the test's own copies of the counters,
// the ring and the picture's colours.
class PlainPainter {
public:
    // Takes a row-major copy of the image (index y * width + x), zeroed counters laid out
    // column-major (index x * rows + y) and a zeroed ring of kPersistenceSlots lists. It starts at
    // ring index 0, as the real painter is expected to.
    PlainPainter(const ScopePicture& pic, const ui::Bitmap& image, int columns, int rows)
        : pic_(pic), columns_(columns), rows_(rows), w_(image.Width()), h_(image.Height()) {
        counters_.assign(std::size_t(columns) * std::size_t(rows), 0);
        ring_.assign(std::size_t(kPersistenceSlotValues) * kPersistenceSlots, 0);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) pixels_.push_back(image.At(x, y));
    }

    // Draws the segments from point a to a + 1 for a in 5 .. count - 6, so points 5 .. count - 5
    // are joined. For count 11 that is one segment, 5 to 6. Below 11 nothing is drawn, but Store
    // still records the list.
    void Graded(const ui::Color* ramp, int count) {
        const int last = count >= 11 ? count - 6 : -1;
        for (int a = 5; a <= last; ++a) {
            const ui::Point p = TraceBuilder.Points[std::size_t(a)], q = TraceBuilder.Points[std::size_t(a + 1)];
            // Each plotted point takes its colour from the hit count before the increment. Points
            // off the counter grid are skipped completely, pixel included, even when they lie
            // inside the image.
            Walk(p.x, p.y, q.x, q.y, [&](int x, int y) {
                std::int32_t* n = Counter(x, y);
                if (!n) return;
                Set(x, y, Colour(ramp, *n));
                *n += 1;
            });
        }
        // A duration of 0 never forgets: no old list is walked back and Store is skipped, so the
        // ring and its index stay untouched.
        const int mask = PersistenceSettings.GradedDuration;
        if (mask <= 0) return;
        // The slot at ringIndex_ holds the list stored mask + 1 records ago. With mask 1 the index
        // alternates 0, 1, so the list being removed was painted two records earlier.
        const std::int32_t* old = Slot(ringIndex_);
        for (int a = 5; a <= last; ++a) {
            const int x0 = old[2 * a], y0 = old[2 * a + 1], x1 = old[2 * a + 2], y1 = old[2 * a + 3];
            // An x of 0 marks an unused or unwritten entry. A segment with either end on column 0
            // is skipped, and later segments of the same list are still undone.
            if (x0 == 0 || x1 == 0) continue;
            Walk(x0, y0, x1, y1, [&](int x, int y) {
                std::int32_t* n = Counter(x, y);
                if (!n) return;
                // Decrements without going below zero. A point that reaches zero is repainted with
                // the grid colour where OnGrid says so, otherwise with the background.
                if (*n > 0) *n -= 1;
                if (*n > 0)
                    Set(x, y, Colour(ramp, *n));
                else
                    Set(x, y, OnGrid(pic_, x, y) ? ScopeScreen.Grid.InUse : UserColors.Scope.Background);
            });
        }
        Store(count, mask);
    }

    // Repaints all mask + 1 stored lists every record, starting at ringIndex_ (the oldest) with
    // ramp[mask] and ending with ramp[0] on the newest. The current list is only stored, so it
    // shows from the next record on. Every stored list is walked over the current count's index
    // range.
    void Variable(const ui::Color* ramp, int count) {
        const int mask = PersistenceSettings.VariableDuration;
        const int last = count >= 11 ? count - 6 : -1;
        // s wraps through the mask, and Slot wraps it again by the ring size. Exactly mask + 1
        // distinct slots are visited.
        for (int i = 0, s = ringIndex_; i <= mask; ++i, s = (s + 1) & mask) {
            const std::int32_t* list = Slot(s);
            const ui::Color colour = ramp[std::clamp(mask - i, 0, kPersistenceRampSize - 1)];
            for (int a = 5; a <= last; ++a) {
                const int x0 = list[2 * a], y0 = list[2 * a + 1], x1 = list[2 * a + 2], y1 = list[2 * a + 3];
                // Unlike Graded, a zero x ends this list's walk rather than skipping one segment.
                if (x0 == 0 || x1 == 0) break;
                // On the oldest list, grid points get the grid colour back instead of the ramp
                // colour.
                Walk(x0, y0, x1, y1, [&](int x, int y) { Set(x, y, i == 0 && OnGrid(pic_, x, y) ? ScopeScreen.Grid.InUse : colour); });
            }
        }
        Store(count, mask);
    }

    ui::Color Pixel(int x, int y) const { return pixels_[std::size_t(y * w_ + x)]; }
    std::int32_t Hits(int x, int y) const { return counters_[std::size_t(x * rows_ + y)]; }
    int RingIndex() const { return ringIndex_; }

private:
    const ScopePicture& pic_;
    // Without DotJoin only the start point is plotted. With DotJoin this is a Bresenham walk that
    // plots from the start up to, but not including, the end point. For (0,0) to (3,1), err starts
    // at 2 and the plotted points are (0,0), (1,0) and (2,1). Equal ends plot nothing.
    template <class Plot>
    static void Walk(int x0, int y0, int x1, int y1, Plot&& plot) {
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
    // The counter grid is columns × rows and need not match the image size, so this returns null
    // for anything outside it.
    std::int32_t* Counter(int x, int y) {
        if (x < 0 || x >= columns_ || y < 0 || y >= rows_) return nullptr;
        return &counters_[std::size_t(x * rows_ + y)];
    }
    // Below LowColor gives ramp[0], at or above HighColor gives ramp[RampTop], and in between
    // gives ramp[hits - LowColor]. With Low 1, High 4 and RampTop 3, hits 0 gives ramp[0], 2 gives
    // ramp[1] and 5 gives ramp[3]. With Low 5 above High 3 and RampTop -4, every hit count lands
    // on ramp[0].
    static ui::Color Colour(const ui::Color* ramp, int hits) {
        const auto& s = PersistenceSettings;
        if (hits < s.LowColor) return ramp[0];
        if (hits >= s.HighColor) return ramp[std::clamp(s.RampTop, 0, kPersistenceRampSize - 1)];
        return ramp[std::clamp(hits - s.LowColor, 0, kPersistenceRampSize - 1)];
    }
    // Clips to the image and keeps only the low 24 bits of the colour.
    void Set(int x, int y, ui::Color c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        pixels_[std::size_t(y * w_ + x)] = c & 0xFFFFFF;
    }
    std::int32_t* Slot(int slot) {
        return ring_.data() + std::size_t(slot & (kPersistenceSlots - 1)) * kPersistenceSlotValues;
    }
    // Copies the first count points, as many as a slot holds, into the current slot and then
    // advances the index modulo mask + 1. Entries past count left by an earlier, longer list stay
    // in the slot.
    void Store(int count, int mask) {
        std::int32_t* slot = Slot(ringIndex_);
        for (int i = 0; i < count && 2 * i + 1 < kPersistenceSlotValues; ++i) {
            slot[2 * i] = TraceBuilder.Points[std::size_t(i)].x;
            slot[2 * i + 1] = TraceBuilder.Points[std::size_t(i)].y;
        }
        ringIndex_ = (ringIndex_ + 1) & mask;
    }

    int columns_, rows_, w_, h_;
    // Column-major, matching the layout the test reads from PersistenceBlocks.
    std::vector<std::int32_t> counters_;
    std::vector<std::int32_t> ring_;
    int ringIndex_ = 0;
    std::vector<ui::Color> pixels_;
};

struct PainterCase {
    const char* name;
    bool bigScreen;
    int mode;  // 2 colour graded, 3 variable
    bool dotJoin;
    bool xyPlot;  // no graticule under the XY figure
    // Fed to both GradedDuration and VariableDuration; acts as the ring mask.
    int duration;
    // Used only by the graded painter; variable cases leave them 0.
    int lowColor, highColor, rampTop;
    bool xyToggles = false;  // the XY figure comes and goes every few records
};
void PrintTo(const PainterCase& c, std::ostream* os) { *os << c.name; }

class PersistencePainter : public test::TwoPicturesTest, public ::testing::WithParamInterface<PainterCase> {
protected:
    // A non-default background is set, the display colours are derived and both pictures are
    // cleared. Then both ramps are overwritten with distinct rising colours, so a wrong ramp index
    // shows up as a wrong pixel.
    void SetUp() override {
        TwoPicturesTest::SetUp();
        UserColors.Scope.Background = 0x102030;
        DeriveDisplayColours(false);
        ClearBoth();
        for (int k = 0; k < kPersistenceRampSize; ++k) {
            PersistenceBlocks.Ramp.Ch1[std::size_t(k)] = ui::Color(0x400000 + 3 * k);
            PersistenceBlocks.Ramp.Ch2[std::size_t(k)] = ui::Color(0x800000 + 5 * k);
        }
    }

    // A trace of `count` points over the whole picture, `inside` it or
    // past its edges: mostly forward with steps back over itself, flat
    // stretches, steep jumps, points on column 0 (which the ring reads as
    // "no list"), left of the image and below the counters.
    static int MakeList(std::mt19937& random, int width, int height, bool inside) {
        // 60 .. 959 points, so lists both grow and shrink between records.
        const int count = 60 + int(random() % 900);
        // The start x is in -20 .. 19, so lists often begin left of the image.
        int x = int(random() % 40) - 20, y = int(random() % unsigned(height));
        for (int i = 0; i < count; ++i) {
            // Out of 16 outcomes: 9 step forward 0 .. 4, 2 step back up to 7, 2 jump y by up to
            // ±60, 1 places y anywhere within 40 beyond the height, 1 places x anywhere within 40
            // beyond the width, and 1 wobbles y by ±3.
            const unsigned kind = random() % 16;
            if (kind < 9)
                x += int(random() % 5);
            else if (kind < 11)
                x -= int(random() % 8);
            else if (kind < 13)
                y += int(random() % 121) - 60;
            else if (kind == 13)
                y = int(random() % unsigned(height + 80)) - 40;
            else if (kind == 14)
                x = int(random() % unsigned(width + 80)) - 40;
            else
                y += int(random() % 7) - 3;
            // Points 50, 147, 244 … are forced onto column 0, which the ring treats as "no list".
            if (i % 97 == 50) x = 0;
            // Clamping comes after the zero forcing, so x = 0 survives inside lists as well.
            if (inside) {
                x = std::clamp(x, 0, width - 1);
                y = std::clamp(y, 0, height - 1);
            }
            TraceBuilder.Points[std::size_t(i)] = {x, y};
        }
        return count;
    }
};

TEST_P(PersistencePainter, PaintsWhatThePlainPainterPaints) {
    const PainterCase& c = GetParam();
    ScopeOptions.DotJoin = c.dotJoin ? 1 : 0;
    if (c.xyPlot) {
        ScopeView.Math.XyPlot = 1;
        ScopeView.Math.NormalView = 0;
    }
    PersistenceSettings.GradedDuration = c.duration;
    PersistenceSettings.VariableDuration = c.duration;
    PersistenceSettings.LowColor = c.lowColor;
    PersistenceSettings.HighColor = c.highColor;
    PersistenceSettings.RampTop = c.rampTop;
    // These are references into the live globals, so the checks after each paint see the painters'
    // current counters and ring index.
    ui::Bitmap& picture = c.bigScreen ? big : image;
    const int columns = c.bigScreen ? kBigHitGridColumns : kHitGridColumns;
    const int rows = c.bigScreen ? kBigHitGridRows : kHitGridRows;
    const std::int32_t* hits = c.bigScreen ? PersistenceBlocks.BigScreen.Counters.Ch2.data() : PersistenceBlocks.Main.Counters.Ch2.data();
    const int& ringIndex = c.bigScreen ? PersistenceBlocks.BigScreen.RingIndex.Ch2 : PersistenceBlocks.Main.RingIndex.Ch2;
    ScopePicture& pic = c.bigScreen ? BigPicture : MainPicture;
    PlainPainter plain(pic, picture, columns, rows);
    std::vector<ui::Rect> told;
    // Collects the rectangles reported before the loop, so the first record's comparison only
    // concerns painting.
    picture.TakeChanged(told);
    // A fixed seed varied by duration and screen gives each case its own repeatable sequence of
    // lists.
    std::mt19937 random(20261215u + unsigned(c.duration) * 7u + (c.bigScreen ? 1u : 0u));
    // 3 × duration + 8 records over duration + 1 ring slots wrap the ring more than three times. A
    // duration of 0 still runs 8 records.
    for (int record = 0; record < 3 * c.duration + 8; ++record) {
        // Every third record flips the XY figure on or off.
        if (c.xyToggles && record % 3 == 0) {
            ScopeView.Math.XyPlot = ScopeView.Math.XyPlot ? 0 : 1;
            ScopeView.Math.NormalView = 0;
        }
        // Records 2, 5, 8 … let the list run past the image and counter edges; the others stay
        // inside.
        const int count = MakeList(random, picture.Width(), picture.Height(), record % 3 != 2);
        std::vector<ui::Color> before;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) before.push_back(picture.At(x, y));
        // Both painters paint channel 2 with the same count and read the same TraceBuilder.Points.
        auto paint = [&] {
            if (c.mode == 2)
                PaintColourGraded(pic, 2, count);
            else
                PaintVariable(pic, 2, count);
            if (c.mode == 2)
                plain.Graded(PersistenceBlocks.Ramp.Ch2.data(), count);
            else
                plain.Variable(PersistenceBlocks.Ramp.Ch2.data(), count);
        };
        paint();
        picture.TakeChanged(told);
        // Every pixel must equal the plain painter's. Every pixel that changed since the snapshot
        // must also lie in one of the reported rectangles (right and bottom edges exclusive).
        int wrongPixels = 0, untold = 0;
        ui::Point firstWrong{-1, -1};
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const ui::Color now = picture.At(x, y);
                if (now != plain.Pixel(x, y) && wrongPixels++ == 0) firstWrong = {x, y};
                if (now == before[std::size_t(y * picture.Width() + x)]) continue;
                untold += std::none_of(told.begin(), told.end(), [&](const ui::Rect& r) {
                    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                });
            }
        int wrongHits = 0;
        // The counters are compared column-major, index x * rows + y, matching PlainPainter::Hits.
        for (int x = 0; x < columns; ++x)
            for (int y = 0; y < rows; ++y) wrongHits += hits[x * rows + y] != plain.Hits(x, y);
        // Stops at the first bad record and gives the first mismatching pixel for diagnosis.
        ASSERT_EQ(wrongPixels, 0) << "record " << record << ", first at " << firstWrong.x << ", " << firstWrong.y;
        ASSERT_EQ(untold, 0) << "record " << record;
        ASSERT_EQ(wrongHits, 0) << "record " << record;
        ASSERT_EQ(ringIndex, plain.RingIndex()) << "record " << record;
    }
}

// The graded cases cover durations 0 (never forget), 1 and 3, Low above High, a RampTop beyond the
// ramp, dots only, the XY figure and the Big Screen. The variable cases cover ring masks 1, 3 and
// 7.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PersistencePainter,
    ::testing::Values(
        PainterCase{"GradedForgetsAfterTwoRecords", false, 2, true, false, 1, 1, 4, 3},
        PainterCase{"GradedForgetsAfterFourRecords", false, 2, true, false, 3, 0, 6, 700},
        PainterCase{"GradedNeverForgets", false, 2, true, false, 0, 2, 9, 5},
        PainterCase{"GradedLowAboveHigh", false, 2, true, false, 2, 5, 3, -4},
        PainterCase{"GradedDotsOnly", false, 2, false, false, 2, 1, 4, 3},
        PainterCase{"GradedUnderTheXyFigure", false, 2, true, true, 1, 1, 4, 3},
        PainterCase{"GradedAsTheXyFigureComesAndGoes", true, 2, true, false, 2, 1, 4, 3, true},
        PainterCase{"GradedOnTheBigScreen", true, 2, true, false, 1, 1, 4, 3},
        PainterCase{"GradedDotsOnlyOnTheBigScreen", true, 2, false, false, 3, 0, 6, 9},
        PainterCase{"VariableFourLists", false, 3, true, false, 3, 0, 0, 0},
        PainterCase{"VariableDotsOnly", false, 3, false, false, 7, 0, 0, 0},
        PainterCase{"VariableUnderTheXyFigure", false, 3, true, true, 1, 0, 0, 0},
        PainterCase{"VariableAsTheXyFigureComesAndGoes", false, 3, true, false, 3, 0, 0, 0, true},
        PainterCase{"VariableOnTheBigScreen", true, 3, true, false, 7, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PainterCase>& i) { return i.param.name; });

}  // namespace
