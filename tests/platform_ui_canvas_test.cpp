/*
 * Checks the canvas of an in-memory bitmap pixel by pixel: lines and polylines with their pen
 * modes, styles and widths, rectangles, flood fills, copies, resizing and the stored pixel words.
 * Most tests draw on a single background colour and compare the set of pixels Changed finds
 * against a set written out by hand. Two slower paths serve as references: PolylineByPixels for
 * the run-based polyline painter and ReferenceFill for the flood fill. Drawing the same thing
 * twice with a not-xor pen must restore the picture, which is how many tests show that each pixel
 * was painted exactly once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "platform/ui/graphics.h"

using namespace ui;

namespace {

// A not-xor pen of ~(C ^ kBg) masked to 24 bits turns a kBg pixel into C, because ~(pen ^ kBg)
// works out to C. Drawing the same way again gives kBg back.
constexpr Color kBg = 0xF5FFFF;

using PixelSet = std::set<std::pair<int, int>>;

// Pixels that differ from `bg`.
PixelSet Changed(const Bitmap& bm, Color bg) {
    // The scan is row by row. Comparing sets ignores the order in which pixels were painted.
    PixelSet s;
    for (int y = 0; y < bm.Height(); ++y)
        for (int x = 0; x < bm.Width(); ++x)
            if (bm.At(x, y) != bg) s.insert({x, y});
    return s;
}

PixelSet Set(std::initializer_list<std::pair<int, int>> pts) { return PixelSet(pts); }

// Flattens the bitmap row by row so two whole bitmaps compare with one equality.
std::vector<std::uint32_t> Pixels(const Bitmap& bm) {
    std::vector<std::uint32_t> v;
    for (int y = 0; y < bm.Height(); ++y)
        for (int x = 0; x < bm.Width(); ++x) v.push_back(bm.At(x, y));
    return v;
}

PixelSet Line(int x0, int y0, int x1, int y1, int size = 16) {
    // A single MoveTo/LineTo with the default pen on a white square of side size, 16 unless given;
    // returns the pixels it painted.
    Bitmap bm(size, size, colors::White);
    Canvas& c = bm.GetCanvas();
    c.MoveTo(x0, y0);
    c.LineTo(x1, y1);
    return Changed(bm, colors::White);
}

}  // namespace

// ---- lines ----------------------------------------------------------------

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    PixelSet expected;
};

TEST(CanvasLine, PaintsTheDiamondRulePixelsWithoutTheEndPixel) {
    // Each expected set holds the start pixel and never the end: horizontal (2,5)->(6,5) gives x
    // 2..5. In the tie rows the line is exactly halfway between two pixels. For (0,0)->(4,1) the
    // line is at y 0.5 when x is 2; row 0 is taken there in both directions.
    const LineCase cases[] = {
        {"horizontal", 2, 5, 6, 5, Set({{2, 5}, {3, 5}, {4, 5}, {5, 5}})},
        {"horizontal reversed", 6, 5, 2, 5, Set({{6, 5}, {5, 5}, {4, 5}, {3, 5}})},
        {"vertical", 3, 1, 3, 4, Set({{3, 1}, {3, 2}, {3, 3}})},
        {"vertical reversed", 3, 4, 3, 1, Set({{3, 4}, {3, 3}, {3, 2}})},
        {"diagonal", 1, 1, 4, 4, Set({{1, 1}, {2, 2}, {3, 3}})},
        {"diagonal reversed", 4, 4, 1, 1, Set({{4, 4}, {3, 3}, {2, 2}})},
        {"anti-diagonal", 1, 4, 4, 1, Set({{1, 4}, {2, 3}, {3, 2}})},
        {"shallow", 0, 0, 5, 2, Set({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}})},
        {"steep", 0, 0, 2, 5, Set({{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}})},
        // Exactly halfway between two rows: the upper pixel, both ways.
        {"shallow tie", 0, 0, 4, 1, Set({{0, 0}, {1, 0}, {2, 0}, {3, 1}})},
        {"shallow tie reversed", 4, 1, 0, 0, Set({{4, 1}, {3, 1}, {2, 0}, {1, 0}})},
        {"shallow tie rising", 0, 1, 4, 0, Set({{0, 1}, {1, 1}, {2, 0}, {3, 0}})},
        // Exactly halfway between two columns: the left pixel, both ways.
        {"steep tie", 0, 0, 1, 4, Set({{0, 0}, {0, 1}, {0, 2}, {1, 3}})},
        {"steep tie leftward", 1, 0, 0, 4, Set({{1, 0}, {1, 1}, {0, 2}, {0, 3}})},
        {"one step", 7, 7, 8, 7, Set({{7, 7}})},
        {"zero length", 5, 5, 5, 5, Set({})},
    };
    // In the zero-length case the excluded end pixel is also the start, so nothing is painted.
    for (const auto& c : cases)
        EXPECT_EQ(Line(c.x0, c.y0, c.x1, c.y1), c.expected) << c.name;
}

TEST(CanvasLine, BothDirectionsCoverTheSamePixelsApartFromTheEnds) {
    // Every line from the centre to a point of a 17 x 17 square, and back.
    const int o = 12;
    for (int dx = -8; dx <= 8; ++dx)
        for (int dy = -8; dy <= 8; ++dy) {
            if (dx == 0 && dy == 0) continue;
            PixelSet fwd = Line(o, o, o + dx, o + dy, 25);
            PixelSet back = Line(o + dx, o + dy, o, o, 25);
            // Adding each direction's missing end pixel puts both ends in both sets, so they are
            // equal only if the pixel chosen at every step is independent of direction.
            fwd.insert({o + dx, o + dy});
            back.insert({o, o});
            ASSERT_EQ(fwd, back) << "to " << dx << "," << dy;
            // One pixel per step of the major axis.
            ASSERT_EQ(int(fwd.size()), std::max(std::abs(dx), std::abs(dy)) + 1)
                << "to " << dx << "," << dy;
        }
}

TEST(CanvasLine, PenPositionFollowsLineToButNotPolyline) {
    Bitmap bm(10, 10);
    Canvas& c = bm.GetCanvas();
    c.MoveTo(1, 2);
    EXPECT_EQ(c.PenPos(), (Point{1, 2}));
    c.LineTo(5, 6);
    EXPECT_EQ(c.PenPos(), (Point{5, 6}));
    // Polyline does not move the pen, so it stays where LineTo left it.
    c.Polyline({{0, 0}, {3, 3}, {9, 0}});
    EXPECT_EQ(c.PenPos(), (Point{5, 6}));
}

TEST(CanvasLine, PenModesCombinePenAndPixel) {
    // NotXor gives ~(P ^ B), Xor gives P ^ B, and Not inverts the pixel while ignoring P. Masking
    // with 0xFFFFFF drops the top byte that ~ sets, keeping the 24 colour bits the canvas reads
    // back.
    const Color P = 0x123456, B = 0x9ABCDE;
    struct {
        PenMode mode;
        Color expected;
    } cases[] = {
        {PenMode::Copy, P},
        {PenMode::NotXor, ~(P ^ B) & 0xFFFFFF},
        {PenMode::Xor, P ^ B},
        {PenMode::Not, ~B & 0xFFFFFF},
    };
    for (const auto& tc : cases) {
        Bitmap bm(4, 4, B);
        Canvas& c = bm.GetCanvas();
        c.pen.color = P;
        c.pen.mode = tc.mode;
        c.MoveTo(1, 1);
        c.LineTo(2, 1);
        EXPECT_EQ(c.Pixel(1, 1), tc.expected) << int(tc.mode);
        // The one-step line paints only (1,1); the end (2,1) stays B under every mode.
        EXPECT_EQ(c.Pixel(2, 1), B);
        // Pixel writes ignore the pen mode.
        c.SetPixel(3, 3, 0xFF00AA11);
        // The colour given to SetPixel has a nonzero top byte, and only the low 24 bits read back.
        EXPECT_EQ(c.Pixel(3, 3), 0x00AA11u);
    }
}

TEST(CanvasLine, NotXorPenDerivedFromBackgroundGivesTheColourAndErases) {
    const Color traceColour = 0xDC0000;
    Bitmap bm(40, 30, kBg);
    Canvas& c = bm.GetCanvas();
    c.pen.mode = PenMode::NotXor;
    // The pen is derived so that drawing on kBg gives traceColour. The line from (2,20) to (35,3)
    // has 33 steps along x and no end pixel, hence the 33 pixels checked next.
    c.pen.color = ~(traceColour ^ kBg) & 0xFFFFFF;
    c.MoveTo(2, 20);
    c.LineTo(35, 3);
    const PixelSet drawn = Changed(bm, kBg);
    ASSERT_EQ(drawn.size(), 33u);
    for (auto [x, y] : drawn) EXPECT_EQ(bm.At(x, y), traceColour);
    c.MoveTo(2, 20);
    // The same line in NotXor again cancels every pixel back to kBg.
    c.LineTo(35, 3);
    EXPECT_TRUE(Changed(bm, kBg).empty());
}

TEST(CanvasPolyline, SharedPointsArePaintedOnceUnderNotXor) {
    const std::vector<Point> zigzag = {{1, 1}, {5, 5}, {9, 1}, {9, 8}, {2, 8}, {6, 3}};
    Bitmap bm(12, 12, colors::White);
    Canvas& c = bm.GetCanvas();
    c.pen.mode = PenMode::NotXor;
    c.pen.color = 0x00FF00;  // on white gives 0x00FF00
    // Because LineTo omits its end, each joint ends one segment and starts the next, and so is
    // painted exactly once.
    c.Polyline(zigzag);
    // The joints (5,5), (9,1), (9,8), (2,8) carry the colour, the last point does not.
    for (Point p : {Point{1, 1}, Point{5, 5}, Point{9, 1}, Point{9, 8}, Point{2, 8}})
        EXPECT_EQ(c.Pixel(p.x, p.y), 0x00FF00u) << p.x << "," << p.y;
    EXPECT_EQ(c.Pixel(6, 3), colors::White);
    // A polyline equals its segments drawn one after the other.
    Bitmap seg(12, 12, colors::White);
    seg.GetCanvas().pen = c.pen;
    seg.GetCanvas().MoveTo(zigzag[0].x, zigzag[0].y);
    for (size_t i = 1; i < zigzag.size(); ++i) seg.GetCanvas().LineTo(zigzag[i].x, zigzag[i].y);
    // The same segments drawn with successive LineTo calls give identical pixels.
    EXPECT_EQ(Pixels(seg), Pixels(bm));
    // A second drawing restores every pixel.
    c.Polyline(zigzag.data(), int(zigzag.size()));
    EXPECT_TRUE(Changed(bm, colors::White).empty());
}

TEST(CanvasPolyline, FewerThanTwoPointsDrawNothing) {
    Bitmap bm(5, 5, colors::White);
    Canvas& c = bm.GetCanvas();
    const auto gen = bm.Generation();
    c.Polyline({});
    c.Polyline({{2, 2}});
    EXPECT_TRUE(Changed(bm, colors::White).empty());
    // An empty or single-point polyline paints nothing and must not advance Generation either.
    EXPECT_EQ(bm.Generation(), gen);
}

TEST(CanvasLine, DottedPenAlternatesAndCarriesItsPhaseAcrossPolylineSegments) {
    Bitmap bm(10, 10, colors::White);
    Canvas& c = bm.GetCanvas();
    c.pen.style = PenStyle::Dot;
    c.brush.style = BrushStyle::Clear;
    c.MoveTo(0, 0);
    c.LineTo(7, 0);
    // Dots alternate on and off starting on, and the end (7,0) is not drawn. A clear brush leaves
    // the off pixels untouched.
    EXPECT_EQ(Changed(bm, colors::White), Set({{0, 0}, {2, 0}, {4, 0}, {6, 0}}));

    // Polyline: 3 steps right then 4 down; the corner (3,0) is the 4th pixel (off).
    Bitmap pl(10, 10, colors::White);
    pl.GetCanvas().pen = c.pen;
    pl.GetCanvas().brush = c.brush;
    pl.GetCanvas().Polyline({{0, 0}, {3, 0}, {3, 4}});
    // The pattern keeps counting after the corner at (3,0): (3,1) is on, (3,2) off, (3,3) on, and
    // the end (3,4) is not drawn.
    EXPECT_EQ(Changed(pl, colors::White), Set({{0, 0}, {2, 0}, {3, 1}, {3, 3}}));
}

TEST(CanvasLine, DottedGapsTakeTheSolidBrushThroughThePenMode) {
    // Copy mode: the gaps get the brush colour.
    Bitmap bm(8, 3, colors::White);
    Canvas& c = bm.GetCanvas();
    c.pen.style = PenStyle::Dot;
    c.pen.color = colors::Red;
    c.brush.color = colors::Blue;
    c.MoveTo(0, 1);
    c.LineTo(6, 1);
    // With a solid brush the off pixels are painted in the brush colour, so over x 0..5 even
    // columns are red and odd columns blue.
    for (int x = 0; x < 6; ++x) EXPECT_EQ(c.Pixel(x, 1), x % 2 ? colors::Blue : colors::Red) << x;
    EXPECT_EQ(c.Pixel(6, 1), colors::White);

    // Not-xor with a white brush leaves the gaps as they were, and a second
    // drawing removes the dots.
    Bitmap x(8, 3, kBg);
    Canvas& xc = x.GetCanvas();
    xc.pen.style = PenStyle::Dot;
    xc.pen.mode = PenMode::NotXor;
    xc.pen.color = ~(colors::Red ^ kBg) & 0xFFFFFF;
    // With NotXor, a white brush gives ~(0xFFFFFF ^ B) masked to 24 bits, which is B itself, so
    // the gaps keep their colour.
    xc.brush.color = colors::White;
    xc.MoveTo(0, 1);
    xc.LineTo(6, 1);
    EXPECT_EQ(Changed(x, kBg), Set({{0, 1}, {2, 1}, {4, 1}}));
    EXPECT_EQ(xc.Pixel(2, 1), colors::Red);
    xc.MoveTo(0, 1);
    xc.LineTo(6, 1);
    EXPECT_TRUE(Changed(x, kBg).empty());
}

TEST(CanvasLine, DashAndClearStyles) {
    Bitmap bm(40, 3, colors::White);
    Canvas& c = bm.GetCanvas();
    c.pen.style = PenStyle::Dash;
    c.brush.style = BrushStyle::Clear;
    c.MoveTo(0, 1);
    c.LineTo(31, 1);
    for (int x = 0; x < 31; ++x)
        EXPECT_EQ(c.Pixel(x, 1) == colors::Black, x < 18 || x >= 24) << x;
    c.pen.style = PenStyle::Clear;
    const auto gen = bm.Generation();
    c.MoveTo(0, 2);
    c.LineTo(30, 2);
    EXPECT_EQ(c.PenPos(), (Point{30, 2}));
    // A clear pen still moves the pen to (30,2) but paints nothing and leaves Generation
    // unchanged.
    EXPECT_EQ(bm.Generation(), gen);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(c.Pixel(x, 2), colors::White);
}

TEST(CanvasLine, WidthTwoAddsThePixelAboveOrLeftAndIgnoresStyles) {
    struct {
        const char* name;
        int x0, y0, x1, y1;
        PixelSet expected;
    } cases[] = {
        {"horizontal", 2, 5, 5, 5, Set({{2, 4}, {3, 4}, {4, 4}, {2, 5}, {3, 5}, {4, 5}})},
        {"vertical", 3, 1, 3, 4, Set({{2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}})},
        {"diagonal", 1, 1, 3, 3, Set({{1, 0}, {1, 1}, {2, 1}, {2, 2}})},
    };
    for (const auto& tc : cases) {
        Bitmap bm(10, 10, colors::White);
        Canvas& c = bm.GetCanvas();
        c.pen.width = 2;
        c.pen.style = PenStyle::Dot;  // a wide pen is always solid
        c.MoveTo(tc.x0, tc.y0);
        c.LineTo(tc.x1, tc.y1);
        EXPECT_EQ(Changed(bm, colors::White), tc.expected) << tc.name;
    }
}

TEST(CanvasPolyline, WidePolylinePaintsEachPixelOnceUnderNotXor) {
    const std::vector<Point> pts = {{2, 2}, {12, 2}, {12, 10}, {4, 14}, {4, 6}, {16, 16}};
    for (int width : {2, 3}) {
        Bitmap copy(20, 20, colors::White);
        copy.GetCanvas().pen.width = width;
        copy.GetCanvas().Polyline(pts);
        // The copy-mode pass records which pixels a wide polyline covers.
        const PixelSet covered = Changed(copy, colors::White);

        Bitmap x(20, 20, colors::White);
        Canvas& c = x.GetCanvas();
        c.pen.width = width;
        c.pen.mode = PenMode::NotXor;
        c.pen.color = colors::Red;
        // A pixel painted twice in NotXor would return to white, so matching the covered set shows
        // each was painted once.
        c.Polyline(pts);
        // Every covered pixel is painted exactly once: none cancelled to white.
        EXPECT_EQ(Changed(x, colors::White), covered) << width;
        for (auto [px, py] : covered) EXPECT_EQ(x.At(px, py), colors::Red);
        c.Polyline(pts);
        EXPECT_TRUE(Changed(x, colors::White).empty()) << width;
    }
}

// The polyline paints solid pens a run of pixels at a time; it must leave
// exactly the pixels of the step-by-step walk, under every pen mode and
// width, on a picture whose pixels all differ (so a pixel painted twice,
// missed or written outside shows).
struct RunCase {
    // One polyline for comparing the run painter with the pixel walk.
    const char* name;
    std::vector<Point> pts;
};

// The rows cover each direction of steep and flat lines, exact ties, clipping on one or both ends
// and across either axis, edge columns, a line wholly outside, zigzags that revisit columns and
// self-overlapping paths.
const RunCase kRunCases[] = {
    {"steep down", {{10, 2}, {12, 37}}},
    {"steep up", {{12, 37}, {10, 2}}},
    {"steep leftward", {{20, 1}, {14, 38}}},
    {"flat right", {{1, 10}, {38, 13}}},
    {"flat left", {{38, 13}, {1, 10}}},
    {"flat falling", {{2, 30}, {37, 26}}},
    {"vertical", {{7, 0}, {7, 39}}},
    {"horizontal", {{0, 7}, {39, 7}}},
    {"diagonal", {{3, 3}, {30, 30}}},
    {"near diagonal", {{3, 3}, {30, 27}}},
    {"one step", {{5, 5}, {6, 5}}},
    {"one pixel steep", {{5, 5}, {5, 6}}},
    {"zero length", {{5, 5}, {5, 5}}},
    {"tie runs", {{0, 0}, {4, 38}}},
    {"clipped both ends steep", {{-3, -50}, {30, 90}}},
    {"clipped flat", {{-60, 5}, {100, 12}}},
    {"leaves across the minor axis", {{0, 30}, {39, 60}}},
    {"enters across the minor axis", {{2, -20}, {39, 10}}},
    {"left edge column", {{0, 0}, {1, 39}}},
    {"right edge column", {{39, 39}, {38, 0}}},
    {"off the picture", {{-10, -10}, {-2, 50}}},
    {"band of steep zigzags",
     {{5, 2}, {6, 35}, {7, 4}, {8, 30}, {9, 31}, {10, 1}, {11, 38}, {12, 20}, {13, 21}, {14, 2}}},
    {"flat zigzag", {{1, 20}, {15, 18}, {30, 22}, {38, 19}}},
    {"revisits itself", {{5, 5}, {30, 30}, {30, 5}, {5, 30}, {5, 5}, {30, 30}}},
    {"all points on one pixel", {{9, 9}, {9, 9}, {9, 9}}},
    {"runs through the corner", {{-5, -5}, {44, 44}, {-5, 44}, {44, -5}}},
};

TEST(CanvasPolyline, RunPainterCoversTheSamePixelsAsTheStepwiseWalk) {
    for (const auto& tc : kRunCases)
        for (int width : {1, 2, 3})
            for (PenMode mode : {PenMode::Copy, PenMode::NotXor, PenMode::Xor}) {
                Bitmap fast(40, 40), plain(40, 40);
                for (int i = 0; i < 40 * 40; ++i)
                    fast.Words()[i] = plain.Words()[i] = Bitmap::Word(0x9E3779u * std::uint32_t(i + 1));
                for (Bitmap* bm : {&fast, &plain}) {
                    Canvas& c = bm->GetCanvas();
                    c.pen.width = width;
                    c.pen.mode = mode;
                    c.pen.color = 0x5A3C1E;
                }
                fast.GetCanvas().Polyline(tc.pts.data(), int(tc.pts.size()));
                plain.GetCanvas().PolylineByPixels(tc.pts.data(), int(tc.pts.size()));
                // Comparing every word catches any pixel the fast path painted twice, skipped or
                // wrote outside the walk's pixels.
                ASSERT_EQ(Pixels(fast), Pixels(plain)) << tc.name << ", width " << width << ", mode " << int(mode);
                // The fast path must also advance Generation exactly as the walk does.
                ASSERT_EQ(fast.Generation(), plain.Generation()) << tc.name << ", width " << width;
            }
}

TEST(CanvasPolyline, RunPainterMatchesTheWalkOverRandomBands) {
    // Traces of a slow timebase: one point a column, jumping tens of rows;
    // running off the bitmap, then kept on it.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // A fixed-seed linear congruential step keeping the top 24 bits of the seed, so every run
        // draws the same points.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int trial = 0; trial < 80; ++trial) {
        // The first 40 trials spread x over -3..69 and y over -10..69, past the 64 x 60 bitmap.
        // The last 40 keep x below 64 and y below 60.
        const bool onBitmap = trial >= 40;
        std::vector<Point> pts;
        // Points are 1 to 4 columns apart.
        const int step = 1 + int(next() % 4);
        if (onBitmap)
            for (int x = 0; x < 64; x += step) pts.push_back({x, int(next() % 60)});
        else
            for (int x = -3; x < 70; x += step) pts.push_back({x, int(next() % 80) - 10});
        for (int width : {1, 2}) {
            Bitmap fast(64, 60, kBg), plain(64, 60, kBg);
            for (Bitmap* bm : {&fast, &plain}) {
                bm->GetCanvas().pen.width = width;
                bm->GetCanvas().pen.mode = PenMode::NotXor;
                bm->GetCanvas().pen.color = 0x0A00FF;
            }
            fast.GetCanvas().Polyline(pts.data(), int(pts.size()));
            plain.GetCanvas().PolylineByPixels(pts.data(), int(pts.size()));
            ASSERT_EQ(Pixels(fast), Pixels(plain)) << "trial " << trial << ", width " << width;
            // Drawn again, the trace is gone.
            fast.GetCanvas().Polyline(pts.data(), int(pts.size()));
            // Drawing the trace again in NotXor must clear it completely, which also shows no
            // pixel was painted twice.
            ASSERT_TRUE(Changed(fast, kBg).empty()) << "trial " << trial << ", width " << width;
        }
    }
}

TEST(CanvasLine, ClippedLinesKeepTheirPixelsAndNeverWriteOutside) {
    // The same lines on a 20x20 bitmap and on a 60x60 one shifted by 20: the
    // small one must show exactly the window of the large one.
    const int lines[][4] = {
        {-30, -10, 45, 30}, {25, -7, -3, 25},  {-50, 5, 70, 6},   {10, -100, 11, 100},
        {19, 19, 40, 0},    {-1, -1, 0, 0},    {0, 19, 19, 0},    {-20, 39, 39, -20},
        {30, 30, 35, 35},   {-5, 10, -1, 10},
    };
    for (const auto& l : lines) {
        Bitmap small(20, 20, colors::White), large(60, 60, colors::White);
        small.GetCanvas().MoveTo(l[0], l[1]);
        small.GetCanvas().LineTo(l[2], l[3]);
        large.GetCanvas().MoveTo(l[0] + 20, l[1] + 20);
        large.GetCanvas().LineTo(l[2] + 20, l[3] + 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(small.At(x, y), large.At(x + 20, y + 20))
                    << l[0] << "," << l[1] << "->" << l[2] << "," << l[3] << " at " << x << ","
                    << y;
    }
}

TEST(CanvasLine, ExtremeCoordinatesDoNotCrash) {
    Bitmap bm(16, 16, colors::White);
    Canvas& c = bm.GetCanvas();
    c.pen.width = 3;
    // The span from INT_MIN to INT_MAX is outside int's range, so this exercises the canvas on
    // coordinate differences that cannot be held in an int.
    c.MoveTo(INT_MIN, INT_MIN);
    c.LineTo(INT_MAX, INT_MAX);
    c.Polyline({{INT_MIN, 8}, {INT_MAX, 8}, {8, INT_MIN}, {8, INT_MAX}});
    c.pen.width = 1;
    c.pen.style = PenStyle::Dot;
    c.MoveTo(INT_MAX, INT_MIN);
    c.LineTo(INT_MIN, INT_MAX);
    // Several of these lines cross the bitmap, e.g. the horizontal polyline segment at y 8, so
    // something must be painted.
    EXPECT_FALSE(Changed(bm, colors::White).empty());
    // Nothing at all on an empty bitmap.
    Bitmap empty(0, 0);
    // A 0 x 0 bitmap has no pixels; each of these calls must simply return.
    empty.GetCanvas().MoveTo(-5, -5);
    empty.GetCanvas().LineTo(5, 5);
    empty.GetCanvas().Rectangle(-1, -1, 3, 3);
    empty.GetCanvas().FloodFill(0, 0, 0, FillStyle::Border);
}

TEST(CanvasLine, EachDrawingTouchesTheBitmapOnceAndOnlyWhenItPaints) {
    Bitmap bm(50, 50, colors::White);
    int notified = 0;
    // Each drawing call may notify once at most, however many pixels it paints, e.g. 99 polyline
    // segments give one notification.
    bm.onChange = [&] { ++notified; };
    Canvas& c = bm.GetCanvas();
    std::vector<Point> pts;
    for (int i = 0; i < 100; ++i) pts.push_back({i % 50, (i * 7) % 50});
    c.Polyline(pts);
    EXPECT_EQ(notified, 1);
    c.MoveTo(0, 0);
    c.LineTo(49, 49);
    EXPECT_EQ(notified, 2);
    c.MoveTo(-10, -10);
    c.LineTo(-1, 60);  // wholly outside
    // A line that misses the bitmap paints nothing and does not notify.
    EXPECT_EQ(notified, 2);
    c.Rectangle(5, 5, 20, 20);
    EXPECT_EQ(notified, 3);
}

// ---- rectangles -----------------------------------------------------------

TEST(CanvasRect, RectangleOutlineAndBrushExtents) {
    Bitmap bm(12, 12, colors::White);
    Canvas& c = bm.GetCanvas();
    c.brush.color = colors::Red;
    // Corners (7,9) and (2,3) give the box x 2..7 and y 3..9 with right and bottom excluded. The
    // outline therefore lies at x 2 and 6 and at y 3 and 8, and the brush fills the inside.
    c.Rectangle(7, 9, 2, 3);  // corners in either order
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inBox = x >= 2 && x <= 6 && y >= 3 && y <= 8;
            const bool edge = inBox && (x == 2 || x == 6 || y == 3 || y == 8);
            const Color want = edge ? colors::Black : inBox ? colors::Red : colors::White;
            ASSERT_EQ(c.Pixel(x, y), want) << x << "," << y;
        }
}

TEST(CanvasRect, ClearPenShrinksTheFillAndClearBrushKeepsTheInside) {
    Bitmap bm(12, 12, colors::White);
    Canvas& c = bm.GetCanvas();
    c.pen.style = PenStyle::Clear;
    c.brush.color = colors::Red;
    // Without an outline the fill covers x 2..5 and y 3..7, one less on the right and bottom than
    // the outlined box's x 2..6, y 3..8.
    c.Rectangle(2, 3, 7, 9);
    PixelSet want;
    for (int y = 3; y <= 7; ++y)
        for (int x = 2; x <= 5; ++x) want.insert({x, y});
    EXPECT_EQ(Changed(bm, colors::White), want);

    Bitmap frame(12, 12, colors::Lime);
    Canvas& f = frame.GetCanvas();
    f.brush.style = BrushStyle::Clear;
    // The clear brush leaves the inside pixels (2,2) and (3,2) lime, and only the ten outline
    // pixels change.
    f.Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Changed(frame, colors::Lime),
              Set({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}));
}

TEST(CanvasRect, NotXorRectangleTwiceRestoresAndDottedOutlineFollowsThePattern) {
    Bitmap bm(20, 20, kBg);
    Canvas& c = bm.GetCanvas();
    c.pen.mode = PenMode::NotXor;
    c.pen.color = 0x00FF00;
    c.brush.color = 0x0000FF;
    // The box is clipped on the left and bottom, but its visible top edge (0,4) and its inside
    // (5,10) are still drawn through NotXor.
    c.Rectangle(-3, 4, 15, 25);  // partly outside
    EXPECT_EQ(c.Pixel(0, 4), ~(0x00FF00u ^ kBg) & 0xFFFFFF);
    EXPECT_EQ(c.Pixel(5, 10), ~(0x0000FFu ^ kBg) & 0xFFFFFF);
    c.Rectangle(-3, 4, 15, 25);
    EXPECT_TRUE(Changed(bm, kBg).empty());

    // Dotted outline of a 5 x 4 box: the pattern runs on round the corners.
    Bitmap d(10, 10, colors::White);
    Canvas& dc = d.GetCanvas();
    dc.pen.style = PenStyle::Dot;
    dc.brush.style = BrushStyle::Clear;
    dc.Rectangle(0, 0, 5, 4);
    // Perimeter order: (0,0)..(3,0), (4,0)..(4,2), (4,3)..(1,3), (0,3)..(0,1).
    EXPECT_EQ(Changed(d, colors::White),
              Set({{0, 0}, {2, 0}, {4, 0}, {4, 2}, {3, 3}, {1, 3}, {0, 2}}));
}

TEST(CanvasRect, WideOutlineIsARingPaintedOnce) {
    Bitmap bm(12, 12, colors::White);
    Canvas& c = bm.GetCanvas();
    c.pen.width = 2;
    c.pen.mode = PenMode::NotXor;
    c.pen.color = colors::Black;  // not(black xor white) = black; twice = white
    c.brush.style = BrushStyle::Clear;
    c.Rectangle(2, 3, 8, 10);
    // Edges at x = 2 and 7, y = 3 and 9, widened one pixel up/left.
    PixelSet want;
    for (int y = 2; y <= 9; ++y)
        for (int x = 1; x <= 7; ++x) {
            // Each edge gains the pixel above or to its left, so the columns are 1..2 and 6..7 and
            // the rows 2..3 and 8..9, leaving the hole x 3..5, y 4..7. Corners shared by two edges
            // must not cancel to white.
            const bool hole = x >= 3 && x <= 5 && y >= 4 && y <= 7;
            if (!hole) want.insert({x, y});
        }
    EXPECT_EQ(Changed(bm, colors::White), want);
    for (auto [x, y] : want) EXPECT_EQ(bm.At(x, y), colors::Black);
}

TEST(CanvasRect, FillRectCoversLeftToRightMinusOneAndIgnoresThePenMode) {
    Bitmap bm(10, 10, colors::White);
    Canvas& c = bm.GetCanvas();
    c.pen.mode = PenMode::NotXor;
    c.brush.color = colors::Blue;
    // The rect {2,3,5,5} covers x 2..4 and y 3..4. The brush colour is copied even though the pen
    // mode is NotXor.
    c.FillRect({2, 3, 5, 5});
    EXPECT_EQ(Changed(bm, colors::White), Set({{2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}}));
    for (auto [x, y] : Changed(bm, colors::White)) EXPECT_EQ(bm.At(x, y), colors::Blue);

    Bitmap clip(4, 4, colors::White);
    clip.GetCanvas().brush.color = colors::Red;
    clip.GetCanvas().FillRect({-100, -100, 100, 2});
    // Clipped to the 4 x 4 bitmap, the fill covers rows 0 and 1: 8 pixels.
    EXPECT_EQ(Changed(clip, colors::White).size(), 8u);
    clip.GetCanvas().FillRect({3, 3, 1, 1});  // empty: right < left
    clip.GetCanvas().brush.style = BrushStyle::Clear;
    clip.GetCanvas().FillRect({0, 0, 4, 4});
    // Neither an inverted rect nor a clear brush fills anything, so the count stays at 8.
    EXPECT_EQ(Changed(clip, colors::White).size(), 8u);
}

// ---- flood fill -----------------------------------------------------------

class FloodFillTest : public ::testing::Test {
protected:
    // A 20x20 white bitmap with a black frame (5,5)-(14,14) inside it.
    FloodFillTest() : bm(20, 20, colors::White) {
        Canvas& c = bm.GetCanvas();
        c.brush.style = BrushStyle::Clear;
        // The outline of (5,5)-(15,15) is the ring x 5..14 by y 5..14: 36 frame pixels around 64
        // white inside pixels, with 300 white pixels outside.
        c.Rectangle(5, 5, 15, 15);
        c.brush.style = BrushStyle::Solid;
        c.brush.color = colors::Red;
    }
    int Count(Color col) const {
        int n = 0;
        for (auto v : Pixels(bm)) n += v == col;
        return n;
    }
    Bitmap bm;
};

TEST_F(FloodFillTest, BorderFillStopsAtTheBorderColour) {
    bm.GetCanvas().FloodFill(9, 9, colors::Black, FillStyle::Border);
    // The inside of the frame is 6..13 on both axes, 8 x 8 pixels.
    EXPECT_EQ(Count(colors::Red), 8 * 8);
    EXPECT_EQ(bm.At(6, 6), colors::Red);
    EXPECT_EQ(bm.At(5, 9), colors::Black);
    EXPECT_EQ(bm.At(0, 0), colors::White);
    // From outside the frame: everything but the frame and its inside,
    // including the pixels along the bitmap edges.
    bm.GetCanvas().brush.color = colors::Blue;
    bm.GetCanvas().FloodFill(0, 19, colors::Black, FillStyle::Border);
    // The outside region reaches every bitmap edge, so all 400 - 100 = 300 pixels outside the
    // frame turn blue.
    EXPECT_EQ(Count(colors::Blue), 400 - 100);
    // Starting on the border colour does nothing.
    bm.GetCanvas().FloodFill(5, 5, colors::Black, FillStyle::Border);
    EXPECT_EQ(Count(colors::Black), 36);
}

TEST_F(FloodFillTest, SurfaceFillReplacesTheConnectedRegionOnly) {
    // This fills the white region connected to the corner; the 64 white inside pixels are a
    // separate region and stay white.
    bm.GetCanvas().FloodFill(19, 0, colors::White, FillStyle::Surface);  // edge region
    EXPECT_EQ(Count(colors::Red), 400 - 100);
    EXPECT_EQ(Count(colors::White), 64);
    // A start pixel of another colour does nothing.
    bm.GetCanvas().brush.color = colors::Blue;
    bm.GetCanvas().FloodFill(5, 5, colors::White, FillStyle::Surface);
    EXPECT_EQ(Count(colors::Blue), 0);
}

TEST_F(FloodFillTest, BrushOfTheRegionColourEndsAndOutsideStartIsIgnored) {
    const auto before = Pixels(bm);
    Canvas& c = bm.GetCanvas();
    c.brush.color = colors::White;
    // A brush of the region's own colour changes nothing, and the fill must still end.
    c.FloodFill(9, 9, colors::White, FillStyle::Surface);
    EXPECT_EQ(Pixels(bm), before);
    c.FloodFill(-1, 3, colors::Black, FillStyle::Border);
    c.FloodFill(3, 20, colors::Black, FillStyle::Border);
    EXPECT_EQ(Pixels(bm), before);
    // Brush equal to the border colour: the blank-picture fill turns every
    // pixel connected to the start into that colour.
    c.brush.color = kBg;
    // No pixel has the border colour, so the border fill reaches all 400 pixels, frame and inside
    // included, and turns them to kBg.
    c.FloodFill(2, 2, kBg, FillStyle::Border);
    EXPECT_EQ(Count(kBg), 400);
}

TEST(FloodFill, FillsFourConnectedPixelsOnly) {
    // A one-pixel diagonal separates the two halves for a 4-connected fill.
    Bitmap bm(10, 10, colors::White);
    Canvas& c = bm.GetCanvas();
    c.MoveTo(0, 0);
    // The line paints (0,0) to (9,9). A four-connected fill cannot pass between two diagonal
    // neighbours of it, so the side containing (0,1) is untouched.
    c.LineTo(10, 10);
    c.brush.color = colors::Red;
    c.FloodFill(9, 0, colors::White, FillStyle::Surface);
    EXPECT_EQ(bm.At(9, 0), colors::Red);
    EXPECT_EQ(bm.At(0, 9), colors::White);
    EXPECT_EQ(bm.At(1, 0), colors::Red);
    EXPECT_EQ(bm.At(0, 1), colors::White);
}

// A plain four-connected fill from the start pixel, one pixel at a time:
// what the canvas's fill must leave, whichever way it gets there.
std::vector<std::uint32_t> ReferenceFill(const Bitmap& bm, int x, int y, Color c, FillStyle style, Color paint) {
    std::vector<std::uint32_t> out = Pixels(bm);
    const int w = bm.Width(), h = bm.Height();
    // For Surface the region is the pixels equal to c; for Border it is the pixels not equal to c.
    // The != of the two bools makes that switch.
    auto region = [&](int xx, int yy) { return (bm.At(xx, yy) == c) != (style == FillStyle::Border); };
    if (!region(x, y)) return out;
    std::vector<bool> seen(std::size_t(w) * std::size_t(h), false);
    std::vector<std::pair<int, int>> todo{{x, y}};
    // Marking a pixel when it is queued, not when it is taken, keeps each pixel from being queued
    // twice.
    seen[std::size_t(y * w + x)] = true;
    while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        // The region test reads bm, not out, so painting never changes which pixels belong and a
        // brush of the region colour still ends.
        out[std::size_t(py * w + px)] = paint;
        for (const auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[std::size_t(ny * w + nx)] || !region(nx, ny)) continue;
            seen[std::size_t(ny * w + nx)] = true;
            todo.push_back({nx, ny});
        }
    }
    return out;
}

TEST(FloodFill, LeavesWhatAPixelByPixelFillLeaves) {
    struct Case {
        const char* name;
        Color ground;                        // the bitmap's colour before
        std::vector<std::pair<int, int>> dots;  // black pixels on it
        Color c;
        FillStyle style;
        Color brush;
    };
    // The blank pictures test the fill on bitmaps with no pixels made yet. The boxed case is 3..5
    // on both axes, so start (4,4) lies inside it and (2,2) outside.
    const Case cases[] = {
        {"blank picture given its background", 0, {}, kBg, FillStyle::Border, kBg},
        {"blank picture of the border colour", colors::Black, {}, colors::Black, FillStyle::Border, colors::Red},
        {"blank picture of another colour than the surface", colors::White, {}, colors::Black,
         FillStyle::Surface, colors::Red},
        {"blank picture, border fill in another colour", colors::White, {}, colors::Black, FillStyle::Border,
         colors::Red},
        {"blank picture, surface fill", colors::White, {}, colors::White, FillStyle::Surface, colors::Red},
        {"blank picture, brush of the surface colour", colors::White, {}, colors::White, FillStyle::Surface,
         colors::White},
        {"one border pixel in the last corner", colors::White, {{29, 19}}, colors::Black, FillStyle::Border,
         colors::Red},
        {"one other pixel in the last corner, paint ends the region", colors::White, {{29, 19}}, colors::White,
         FillStyle::Surface, colors::Blue},
        {"a wall with a gap, brush of the region colour", colors::White,
         {{10, 0}, {10, 1}, {10, 2}, {10, 3}, {10, 5}, {10, 6}, {10, 7}, {9, 4}, {11, 4}, {10, 19}},
         colors::Black, FillStyle::Border, colors::White},
        {"a closed box, paint ends the region", colors::White,
         {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}}, colors::White, FillStyle::Surface,
         colors::Blue},
    };
    for (const Case& k : cases) {
        for (const auto [sx, sy] : {std::pair{2, 2}, {4, 4}, {25, 15}}) {
            SCOPED_TRACE(std::string(k.name) + " from " + std::to_string(sx) + "," + std::to_string(sy));
            Bitmap bm(30, 20, k.ground);
            for (const auto [dx, dy] : k.dots) bm.GetCanvas().SetPixel(dx, dy, colors::Black);
            std::vector<Rect> parts;
            // Draining the changes made by the dots leaves the later parts list with only what the
            // fill reported.
            bm.TakeChanged(parts);
            // Read from a copy: a bitmap nothing was drawn on is filled
            // without its pixels being made, and that way is tested too.
            const Bitmap probe(bm);
            const std::vector<std::uint32_t> want = ReferenceFill(probe, sx, sy, k.c, k.style, k.brush);
            const std::vector<std::uint32_t> before = Pixels(probe);
            Canvas& c = bm.GetCanvas();
            c.brush.style = BrushStyle::Solid;
            c.brush.color = k.brush;
            c.FloodFill(sx, sy, k.c, k.style);
            EXPECT_EQ(Pixels(bm), want);
            // Every pixel that changed lies in a part the fill reported.
            parts.clear();
            bm.TakeChanged(parts);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 30; ++x) {
                    if (before[std::size_t(y * 30 + x)] == want[std::size_t(y * 30 + x)]) continue;
                    // Rects are tested with right and bottom exclusive, as FillRect uses them.
                    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const Rect& r) {
                        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                    })) << x << "," << y;
                }
        }
    }
}

// ---- copies ---------------------------------------------------------------

namespace {
// A 4x3 bitmap whose pixel (x, y) is 0x10*y + x + 1.
Bitmap Numbered() {
    // For example 0x23 is x 2, y 2, so a copied value tells which source pixel it came from.
    Bitmap b(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) b.GetCanvas().SetPixel(x, y, Color(0x10 * y + x + 1));
    return b;
}
}  // namespace

TEST(CanvasCopy, DrawCopiesAndClips) {
    const Bitmap src = Numbered();
    Bitmap dst(5, 5, colors::White);
    // Source column 0 falls at x -1 and is clipped. Columns 1..3 and rows 0..1 land at x 0..2, y
    // 3..4, six pixels.
    dst.GetCanvas().Draw(-1, 3, src);
    EXPECT_EQ(dst.At(0, 3), 0x02u);  // src (1, 0)
    EXPECT_EQ(dst.At(2, 4), 0x14u);  // src (3, 1)
    EXPECT_EQ(dst.At(3, 3), colors::White);
    EXPECT_EQ(dst.At(0, 2), colors::White);
    EXPECT_EQ(Changed(dst, colors::White).size(), 6u);
}

TEST(CanvasCopy, DrawOntoItselfScrolls) {
    Bitmap b = Numbered();
    // Source and destination overlap, so the result must be the copy of the picture as it was: row
    // 1 gets the old row 0, row 2 the old row 1, and row 0 stays.
    b.GetCanvas().Draw(0, 1, b);  // scroll down one row
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(b.At(x, 0), Color(x + 1));
        EXPECT_EQ(b.At(x, 1), Color(x + 1));
        EXPECT_EQ(b.At(x, 2), Color(0x10 + x + 1));
    }
}

TEST(CanvasCopy, CopyRectAndStretchDrawScaleByNearestNeighbour) {
    const Bitmap src = Numbered();
    Bitmap dst(10, 8, colors::White);
    // Equal sizes copy one to one, so destination (0,0) takes source (1,1), which is 0x12.
    dst.GetCanvas().CopyRect({0, 0, 2, 2}, src.GetCanvas(), {1, 1, 3, 3});  // same size
    EXPECT_EQ(dst.At(0, 0), 0x12u);
    EXPECT_EQ(dst.At(1, 1), 0x23u);
    EXPECT_EQ(dst.At(2, 0), colors::White);

    // The 8 x 6 destination scales the 4 x 3 source by 2, so each source pixel fills a 2 x 2
    // block.
    dst.GetCanvas().StretchDraw({2, 2, 10, 8}, src);  // twice the size
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(dst.At(2 + x, 2 + y), Color(0x10 * (y / 2) + x / 2 + 1)) << x << "," << y;

    // Shrinking 4x3 into 2x2 takes the source pixel under each centre:
    // columns 1 and 3, rows 0 and 2.
    Bitmap half(2, 2, colors::White);
    half.GetCanvas().StretchDraw({0, 0, 2, 2}, src);
    EXPECT_EQ(half.At(0, 0), 0x02u);
    EXPECT_EQ(half.At(1, 0), 0x04u);
    EXPECT_EQ(half.At(0, 1), 0x22u);
    EXPECT_EQ(half.At(1, 1), 0x24u);

    Bitmap mirror(4, 1, colors::White);  // a right-to-left source mirrors
    // The source rect runs from x 4 down to 0, so destination x 0 takes source column 3, 0x04.
    mirror.GetCanvas().CopyRect({0, 0, 4, 1}, src.GetCanvas(), {4, 0, 0, 1});
    EXPECT_EQ(mirror.At(0, 0), 0x04u);
    EXPECT_EQ(mirror.At(3, 0), 0x01u);

    Bitmap clip(3, 3, colors::White);  // parts outside either bitmap are skipped
    // Both rects are 8 x 4, so no scaling. After clipping, destination row r reads source row r +
    // 1.
    clip.GetCanvas().CopyRect({-2, -1, 6, 3}, src.GetCanvas(), {-2, 0, 6, 4});
    EXPECT_EQ(clip.At(0, 0), 0x11u);  // source row = destination row + 1
    EXPECT_EQ(clip.At(2, 1), 0x23u);
    EXPECT_EQ(clip.At(0, 2), colors::White);  // source row 3 does not exist
}

// Resizing keeps the pixels of the part both sizes share, each at its own
// place, and fills the rest white.
TEST(BitmapResize, KeepsTheOverlapInPlaceAndFillsTheRestWhite) {
    struct Case {
        const char* name;
        int width, height;
    };
    // The cases shrink and grow each axis separately and include 0 x 0 and a single column.
    const Case cases[] = {{"wider and taller", 9, 7}, {"narrower", 3, 5},  {"shorter", 6, 2},
                          {"narrower, taller", 2, 8}, {"to nothing", 0, 0}, {"one column", 1, 5}};
    for (const Case& c : cases) {
        ui::Bitmap b(6, 5);
        // Every pixel its own colour.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) b.GetCanvas().SetPixel(x, y, ui::Color(0x10000 * y + 0x100 * x + 1));
        b.SetSize(c.width, c.height);
        ASSERT_EQ(b.Width(), c.width) << c.name;
        ASSERT_EQ(b.Height(), c.height) << c.name;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Each pixel's colour encodes its own x and y, so any pixel moved by the resize
                // shows.
                const ui::Color want = x < 6 && y < 5 ? ui::Color(0x10000 * y + 0x100 * x + 1) : ui::colors::White;
                ASSERT_EQ(b.At(x, y), want) << c.name << " at " << x << "," << y;
            }
    }
}

// A bitmap nothing has read or drawn on yet is still its fill colour
// through every resize, copy and assignment, and a copy drawn on leaves
// its source as it was.
TEST(BitmapResize, ABitmapNotDrawnOnKeepsItsFillThroughResizesAndCopies) {
    // expectAll checks the size, then every pixel against colourAt.
    auto expectAll = [](const Bitmap& b, int w, int h, auto colourAt, const char* name) {
        ASSERT_EQ(b.Width(), w) << name;
        ASSERT_EQ(b.Height(), h) << name;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(b.At(x, y), colourAt(x, y)) << name << " at " << x << "," << y;
    };
    {
        Bitmap red(4, 3, colors::Red);
        // The area added by growing is white, not the bitmap's red fill.
        red.SetSize(6, 5);
        expectAll(red, 6, 5, [](int x, int y) { return x < 4 && y < 3 ? colors::Red : colors::White; },
                  "a red bitmap made larger");
    }
    {
        Bitmap white(0, 0);
        white.SetSize(7, 4);
        // Two resizes of a bitmap that was never drawn on leave every pixel white.
        white.SetSize(5, 6);
        expectAll(white, 5, 6, [](int, int) { return colors::White; }, "a white bitmap resized twice");
        white.GetCanvas().SetPixel(4, 5, colors::Blue);
        expectAll(white, 5, 6, [](int x, int y) { return x == 4 && y == 5 ? colors::Blue : colors::White; },
                  "then drawn on");
    }
    {
        const Bitmap source(3, 2, colors::Green);
        Bitmap copy(source);
        // Drawing on the copy must leave the source green.
        copy.GetCanvas().SetPixel(0, 0, colors::Black);
        expectAll(source, 3, 2, [](int, int) { return colors::Green; }, "the source of a copy drawn on");
        expectAll(copy, 3, 2, [](int x, int y) { return x == 0 && y == 0 ? colors::Black : colors::Green; },
                  "the copy drawn on");
        Bitmap assigned(8, 8);
        assigned.GetCanvas().SetPixel(7, 7, colors::Black);
        // Assigning an undrawn bitmap replaces the drawn pixels and size entirely.
        assigned = source;
        expectAll(assigned, 3, 2, [](int, int) { return colors::Green; }, "a drawn bitmap given an undrawn one");
    }
}

// The screen's images take the pixel words as they are: 0xFFRRGGBB, the top
// byte always 0xFF. Every way of drawing must leave words of that form, and
// the colour read back is the one drawn.
TEST(BitmapWords, EveryDrawingLeavesOpaqueRgbWords) {
    // Word sets the top byte to 0xFF; ColorOf drops it again.
    EXPECT_EQ(Bitmap::Word(RGB(0x12, 0x34, 0x56)), 0xFF123456u);
    EXPECT_EQ(Bitmap::ColorOf(0xFF123456u), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(Bitmap::Word(0xFF000000u | RGB(1, 2, 3)), 0xFF010203u) << "a colour's top byte is not kept";
    const Color ink = RGB(0x12, 0x34, 0x56);
    const struct Case {
        const char* name;
        // Captureless lambdas convert to this plain function pointer, which lets the table be a
        // const array.
        void (*draw)(Bitmap& bm);
    } cases[] = {
        {"pixel", [](Bitmap& bm) { bm.GetCanvas().SetPixel(3, 4, RGB(0x12, 0x34, 0x56)); }},
        {"lines in every pen mode and width",
         [](Bitmap& bm) {
             Canvas& c = bm.GetCanvas();
             c.pen.color = RGB(0x12, 0x34, 0x56);
             int y = 2;
             for (PenMode mode : {PenMode::Copy, PenMode::NotXor, PenMode::Xor, PenMode::Not})
                 for (int width : {1, 2, 3}) {
                     c.pen.mode = mode;
                     c.pen.width = width;
                     // y goes up by 3 over the 12 mode and width pairs, so the zigzags overlap.
                     // The last one reaches y 35 + 30 = 65, well below the bitmap, so clipping is
                     // exercised.
                     const Point zigzag[] = {{1, y}, {30, y + 2}, {2, y + 3}, {3, y + 30}};
                     c.Polyline(zigzag, 4);
                     y += 3;
                 }
         }},
        {"dotted line with solid gaps",
         [](Bitmap& bm) {
             Canvas& c = bm.GetCanvas();
             c.pen = Pen{RGB(0x12, 0x34, 0x56), 1, PenStyle::Dot, PenMode::Copy};
             c.brush.color = RGB(9, 8, 7);
             c.MoveTo(0, 5);
             c.LineTo(39, 5);
         }},
        {"rectangles and fills",
         [](Bitmap& bm) {
             Canvas& c = bm.GetCanvas();
             c.pen = Pen{RGB(0x12, 0x34, 0x56), 3, PenStyle::Solid, PenMode::Xor};
             c.brush.color = RGB(200, 100, 50);
             c.Rectangle(2, 2, 20, 20);
             c.FillRect(Rect{25, 1, 38, 9});
             c.brush.color = RGB(0x12, 0x34, 0x56);
             // The fill colour is the one already at (30,30), so the surface fill repaints that
             // region with the ink.
             c.FloodFill(30, 30, c.Pixel(30, 30), FillStyle::Surface);
         }},
        {"text", [](Bitmap& bm) {
             Canvas& c = bm.GetCanvas();
             c.font.color = RGB(0x12, 0x34, 0x56);
             c.brush.color = RGB(1, 2, 3);
             c.TextOut(1, 1, "Ag");
         }},
        {"copies and resizing", [](Bitmap& bm) {
             Bitmap other(10, 10, RGB(0x12, 0x34, 0x56));
             Canvas& c = bm.GetCanvas();
             c.Draw(3, 3, other);
             c.StretchDraw(Rect{20, 20, 39, 31}, other);
             c.CopyRect(Rect{0, 30, 8, 38}, c, Rect{3, 3, 11, 11});
             // Growing to 45 x 42 adds new pixels, whose words must be opaque too.
             bm.SetSize(45, 42);
         }},
    };
    for (const Case& k : cases) {
        Bitmap bm(40, 40, RGB(0xAB, 0xCD, 0xEF));
        k.draw(bm);
        bool drewInk = false;
        for (int y = 0; y < bm.Height(); ++y)
            for (int x = 0; x < bm.Width(); ++x) {
                const std::uint32_t word = bm.Words()[y * bm.Width() + x];
                // Every word must be opaque and equal Word of the colour At reads, so no drawing
                // path stores another form.
                ASSERT_EQ(word >> 24, 0xFFu) << k.name << " at " << x << "," << y;
                ASSERT_EQ(word, Bitmap::Word(bm.At(x, y))) << k.name << " at " << x << "," << y;
                drewInk = drewInk || bm.At(x, y) == ink;
            }
        // At least one pixel must read back exactly as the ink drawn; the Copy-mode drawings in
        // each case provide one.
        EXPECT_TRUE(drewInk) << k.name << ": the colour drawn reads back as drawn";
    }
}
