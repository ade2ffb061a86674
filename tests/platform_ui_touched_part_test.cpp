// The part of a bitmap each drawing reports as touched: whoever shows the
// bitmap copies only that part, so every pixel a drawing changes must lie
// inside it, and the part stays within the bitmap.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/graphics.h"

using namespace ui;

namespace {

constexpr int kW = 64, kH = 48;

// A picture with something on it, so fills and copies have edges to meet.
void Scene(Bitmap& bm) {
    Canvas& c = bm.GetCanvas();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) c.SetPixel(x, y, ((x / 8 + y / 8) % 2) ? 0x00FFFFFF : 0x00E0E0E0);
    c.pen = Pen{};
    c.pen.color = 0x000000FF;
    c.MoveTo(0, 20);
    c.LineTo(kW, 20);
}

struct DrawCase {
    const char* name;
    std::function<void(Canvas&, const Bitmap& other)> draw;
};

// Whether every changed pixel lies in one of the parts.
bool Covered(int x, int y, const std::vector<Rect>& parts) {
    for (const Rect& r : parts)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

Rect Bounds(const std::vector<std::uint32_t>& before, const Bitmap& bm) {
    Rect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < bm.Height(); ++y)
        for (int x = 0; x < bm.Width(); ++x)
            if (before[size_t(y) * size_t(bm.Width()) + size_t(x)] != bm.Words()[size_t(y) * size_t(bm.Width()) + size_t(x)]) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r;
}

}  // namespace

TEST(BitmapTouchedPart, CoversEveryPixelEachDrawingChanges) {
    const std::vector<DrawCase> cases = {
        {"pixel", [](Canvas& c, const Bitmap&) { c.SetPixel(30, 7, 0x123456); }},
        {"thin line", [](Canvas& c, const Bitmap&) { c.MoveTo(5, 40); c.LineTo(50, 3); }},
        {"line from far off", [](Canvas& c, const Bitmap&) { c.MoveTo(INT_MIN / 2, -7); c.LineTo(40, 30); }},
        {"wide polyline", [](Canvas& c, const Bitmap&) {
             c.pen.width = 5;
             const Point pts[] = {{0, 0}, {20, 40}, {40, 2}, {63, 47}};
             c.Polyline(pts, 4);
         }},
        {"dashed not-xor polyline", [](Canvas& c, const Bitmap&) {
             c.pen.style = PenStyle::Dash;
             c.pen.mode = PenMode::NotXor;
             const Point pts[] = {{3, 45}, {60, 45}, {60, 2}};
             c.Polyline(pts, 3);
         }},
        {"polyline each pixel once", [](Canvas& c, const Bitmap&) {
             const Point pts[] = {{10, 10}, {30, 30}, {10, 30}, {30, 10}};
             c.PolylineEachPixelOnce(pts, 4);
         }},
        {"rectangle", [](Canvas& c, const Bitmap&) { c.Rectangle(12, 5, 30, 22); }},
        {"wide rectangle, corners reversed", [](Canvas& c, const Bitmap&) {
             c.pen.width = 4;
             c.Rectangle(50, 40, 20, 10);
         }},
        {"rectangle, clear pen", [](Canvas& c, const Bitmap&) {
             c.pen.style = PenStyle::Clear;
             c.brush.color = 0x00FF00;
             c.Rectangle(2, 30, 9, 44);
         }},
        {"fill", [](Canvas& c, const Bitmap&) {
             c.brush.color = 0x0000FF;
             c.FillRect(Rect{-4, 33, 17, 60});
         }},
        {"flood fill", [](Canvas& c, const Bitmap&) {
             c.brush.color = 0x00AA00;
             c.FloodFill(9, 9, 0x00E0E0E0, FillStyle::Surface);
         }},
        {"border fill", [](Canvas& c, const Bitmap&) {
             c.brush.color = 0x00AA00;
             c.FloodFill(9, 30, 0x000000FF, FillStyle::Border);
         }},
        {"opaque text", [](Canvas& c, const Bitmap&) {
             c.brush.color = 0x00FFFF;
             c.TextOut(40, 30, "Trig'd");
         }},
        {"clear text", [](Canvas& c, const Bitmap&) {
             c.brush.style = BrushStyle::Clear;
             c.TextOut(-6, -3, "Wg");
         }},
        {"draw", [](Canvas& c, const Bitmap& other) { c.Draw(45, -5, other); }},
        {"draw onto itself", [](Canvas& c, const Bitmap&) { c.Draw(3, 4, c.Target()); }},
        {"mirrored stretch copy", [](Canvas& c, const Bitmap& other) {
             c.CopyRect(Rect{40, 30, 10, 5}, other.GetCanvas(), Rect{0, 0, 8, 8});
         }},
        {"stretch draw", [](Canvas& c, const Bitmap& other) { c.StretchDraw(Rect{20, 20, 70, 30}, other); }},
    };
    Bitmap other(16, 12, 0x00336699);
    other.GetCanvas().SetPixel(3, 3, 0);
    for (const DrawCase& k : cases) {
        Bitmap bm(kW, kH);
        Scene(bm);
        Canvas& c = bm.GetCanvas();
        c.pen = Pen{};
        c.brush = Brush{};
        std::vector<Rect> told;
        bm.TakeChanged(told);
        const std::vector<std::uint32_t> before(bm.Words(), bm.Words() + kW * kH);
        k.draw(c, other);
        ASSERT_LT(Bounds(before, bm).left, kW) << k.name << ": the case changes no pixel";
        bm.TakeChanged(told);
        ASSERT_FALSE(told.empty()) << k.name;
        for (const Rect& r : told) {
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= kW && r.bottom <= kH && r.left < r.right &&
                        r.top < r.bottom)
                << k.name << ": " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
        }
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (before[size_t(y) * kW + size_t(x)] != bm.Words()[size_t(y) * kW + size_t(x)])
                    ASSERT_TRUE(Covered(x, y, told)) << k.name << ": " << x << "," << y;
        bm.TakeChanged(told);
        EXPECT_TRUE(told.empty()) << k.name << ": taken once";
    }
}

TEST(BitmapTouchedPart, GathersDrawingsUntilTakenKeepsFarPartsApartAndFollowsTheSize) {
    Bitmap bm(400, 300);
    Canvas& c = bm.GetCanvas();
    std::vector<Rect> parts;
    bm.TakeChanged(parts);
    EXPECT_TRUE(parts.empty());
    c.SetPixel(5, 6, 0);
    c.SetPixel(6, 8, 0);    // joins the first part
    c.SetPixel(-1, 50, 0);  // outside: nothing touched
    c.SetPixel(350, 250, 0);
    bm.TakeChanged(parts);
    EXPECT_EQ(parts, (std::vector<Rect>{{5, 6, 7, 9}, {350, 250, 351, 251}}));
    // Two rows far apart, as the frame lines above and below a trace.
    c.MoveTo(0, 10);
    c.LineTo(400, 10);
    c.MoveTo(0, 290);
    c.LineTo(400, 290);
    bm.TakeChanged(parts);
    EXPECT_EQ(parts, (std::vector<Rect>{{0, 10, 400, 11}, {0, 290, 400, 291}}));
    // However many, a few parts cover them all.
    for (int i = 0; i < 40; ++i) c.SetPixel(i * 9, (i * 37) % 300, 0);
    bm.TakeChanged(parts);
    EXPECT_LE(parts.size(), ui::Bitmap::kMaxChangedParts);
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(Covered(i * 9, (i * 37) % 300, parts)) << i;
    // Direct writes to the pixels are told as a whole.
    bm.Words()[0] = ui::Bitmap::Word(1);
    bm.Touch();
    bm.TakeChanged(parts);
    EXPECT_EQ(parts, (std::vector<Rect>{{0, 0, 400, 300}}));
    c.SetPixel(399, 299, 0);
    c.SetPixel(2, 2, 0);
    bm.SetSize(20, 20);
    bm.TakeChanged(parts);
    EXPECT_EQ(parts, (std::vector<Rect>{{2, 2, 3, 3}})) << "the part that left the bitmap is gone";
}

namespace {

// Whether `draw` told the bitmap of a change.
bool Tells(Bitmap& bm, const std::function<void(Canvas&)>& draw) {
    std::vector<Rect> parts;
    bm.TakeChanged(parts);
    draw(bm.GetCanvas());
    bm.TakeChanged(parts);
    return !parts.empty();
}

}  // namespace

// A line drawn again over itself with a copying pen (the frame lines of a
// picture, repaired for every record) changes nothing and tells nothing, so
// nothing is repainted; a bitwise pen tells unless it flips no bit.
TEST(BitmapTouchedPart, LinesThatChangeNoPixelTellNothing) {
    struct Case {
        const char* name;
        PenMode mode;
        Color colour;
        Point from, to;
        bool again;  // drawn a second time, which is what is asked
        bool tells;
    } cases[] = {
        {"copy over its own colour: long row", PenMode::Copy, 0x123456, {2, 5}, {60, 5}, true, false},
        {"copy over its own colour: steep zigzag", PenMode::Copy, 0x123456, {2, 5}, {9, 40}, true, false},
        {"copy over the picture", PenMode::Copy, 0x123456, {2, 5}, {60, 5}, false, true},
        {"copy of the background's colour on it", PenMode::Copy, 0xF0F0F0, {2, 30}, {60, 33}, false, false},
        {"not-xor that flips no bit", PenMode::NotXor, 0xFFFFFF, {2, 5}, {60, 9}, false, false},
        {"not-xor drawn twice", PenMode::NotXor, 0x123456, {2, 5}, {60, 9}, true, true},
    };
    for (const Case& k : cases) {
        Bitmap bm(kW, kH, 0xF0F0F0);
        auto line = [&k](Canvas& c) {
            c.pen = Pen{k.colour, 1, PenStyle::Solid, k.mode};
            c.MoveTo(k.from.x, k.from.y);
            c.LineTo(k.to.x, k.to.y);
        };
        if (k.again) line(bm.GetCanvas());
        EXPECT_EQ(Tells(bm, line), k.tells) << k.name;
    }
    // One pixel of the row painted over: the row tells again, and the
    // pixel gets the pen's colour back.
    Bitmap bm(kW, kH, 0xF0F0F0);
    auto row = [](Canvas& c) {
        c.pen = Pen{0x123456, 1, PenStyle::Solid, PenMode::Copy};
        c.MoveTo(2, 5);
        c.LineTo(60, 5);
    };
    row(bm.GetCanvas());
    bm.GetCanvas().SetPixel(40, 5, 0x654321);
    EXPECT_TRUE(Tells(bm, row));
    EXPECT_EQ(bm.At(40, 5), 0x123456u);
}
