/*
 * Checks text drawing on a 200x60 bitmap whose canvas the fixture sets up with an 8-point font and
 * a brush in the bitmap's own background colour. Each test draws with TextOut and compares pixel
 * counts against the cell that TextWidth and TextHeight give, using two helpers: one counts a
 * colour inside a box, the other counts changed pixels outside it. Faces come from the shared
 * FontCache instance. SetUp stops a test when no face is found, and the last test empties the
 * search folders and then restores them. The canvas also keeps a list of each TextOut together
 * with the state it used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/font_cache.h"
#include "platform/ui/graphics.h"

using namespace ui;

namespace {

constexpr Color kTextBg = 0xF5FFFF;
constexpr Color kInk = 0xDC0000;

struct Box {
    int left, top, right, bottom;  // exclusive right/bottom
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

class TextTest : public ::testing::Test {
protected:
    // c binds to bm's canvas, so bm must be declared first. A brush in the background colour lets
    // opaque text leave only ink and background.
    TextTest() : bm(200, 60, kTextBg), c(bm.GetCanvas()) {
        c.font.name = "MS Sans Serif";
        c.font.size = 8;
        c.font.color = kInk;
        c.brush.color = kTextBg;
    }
    // An ASSERT failure in SetUp ends the test before its body runs.
    void SetUp() override {
        ASSERT_NE(detail::FontCache::Instance().Find(c.font), nullptr)
            << "Liberation Sans is not installed (fonts-liberation2)";
    }
    // Counts exact matches only, in a half-open box.
    int CountColour(const Box& b, Color col) const {
        int n = 0;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) n += bm.At(x, y) == col;
        return n;
    }
    // Pixels outside `b` that are not the background.
    int ChangedOutside(const Box& b) const {
        int n = 0;
        for (int y = 0; y < bm.Height(); ++y)
            for (int x = 0; x < bm.Width(); ++x) n += !b.Contains(x, y) && bm.At(x, y) != kTextBg;
        return n;
    }
    Bitmap bm;
    Canvas& c;
};

}  // namespace

// Points become pixels at 96/72 and are rounded. 8 pt gives 10.67, so 11; 9 pt gives exactly 12;
// 10 pt gives 13.33, so 13.
TEST_F(TextTest, CellHeightFollowsThePointSizeAt96Dpi) {
    // 8 pt = 11 px and 10 pt = 13 px; the cell is ascent + descent of the face.
    c.font.size = 8;
    EXPECT_EQ(c.TextHeight("Xg"), 13);
    c.font.size = 10;
    EXPECT_EQ(c.TextHeight("Xg"), 15);
    EXPECT_EQ(detail::PixelSize(8), 11);
    EXPECT_EQ(detail::PixelSize(10), 13);
    EXPECT_EQ(detail::PixelSize(9), 12);
}

// The width of "2.00V" equals "2.00" plus "V", so no pair adjustment is added between characters,
// and the empty string is 0 wide.
TEST_F(TextTest, WidthIsTheSumOfAdvances) {
    EXPECT_EQ(c.TextWidth(""), 0);
    const int w1 = c.TextWidth("1"), w10 = c.TextWidth("10"), w100 = c.TextWidth("100");
    EXPECT_GT(w1, 0);
    EXPECT_GT(w10, w1);
    EXPECT_GT(w100, w10);
    EXPECT_EQ(c.TextWidth("2.00V"), c.TextWidth("2.00") + c.TextWidth("V"));
    c.font.size = 10;
    EXPECT_GT(c.TextWidth("100"), w100);
}

// With "Courier New", narrow and wide letters take equal room. Every other name, including an
// unknown one, gets the proportional face with the same 13-pixel cell at 8 pt.
TEST_F(TextTest, CourierMapsToTheMonospacedFaceAndOtherNamesToSans) {
    c.font.name = "Courier New";
    EXPECT_EQ(c.TextWidth("iii"), c.TextWidth("WWW"));
    for (const char* name : {"Arial", "Tahoma", "MS Sans Serif", "Some Font"}) {
        c.font.name = name;
        EXPECT_LT(c.TextWidth("iii"), c.TextWidth("WWW")) << name;
        EXPECT_EQ(c.TextHeight("x"), 13) << name;
    }
}

// NotXor is set to show that text ignores the pen mode. Every cell pixel is then either ink or
// brush, and nothing outside the cell changes.
TEST_F(TextTest, OpaqueTextFillsItsCellWithTheBrush) {
    c.brush.color = colors::Yellow;
    c.pen.mode = PenMode::NotXor;  // does not apply to text
    c.TextOut(10, 20, "5.00mV");
    const Box cell{10, 20, 10 + c.TextWidth("5.00mV"), 20 + c.TextHeight("5.00mV")};
    const int area = (cell.right - cell.left) * (cell.bottom - cell.top);
    const int ink = CountColour(cell, kInk), paper = CountColour(cell, colors::Yellow);
    EXPECT_GT(ink, 10);
    EXPECT_GT(paper, ink);
    EXPECT_EQ(ink + paper, area);  // monochrome: no blended pixels
    EXPECT_EQ(ChangedOutside(cell), 0);
}

// The lime pixel sits in the cell's bottom row under the "T". It survives only if a clear brush
// paints no background, so exactly one lime pixel is expected.
TEST_F(TextTest, TransparentTextPaintsOnlyGlyphPixels) {
    c.brush.style = BrushStyle::Clear;
    // Below the baseline of the "T": inside the cell, no ink there.
    bm.GetCanvas().SetPixel(10, 20 + c.TextHeight("T") - 1, colors::Lime);
    c.TextOut(10, 20, "Trig'd");
    const Box cell{10, 20, 10 + c.TextWidth("Trig'd"), 20 + c.TextHeight("Trig'd")};
    const int area = (cell.right - cell.left) * (cell.bottom - cell.top);
    const int ink = CountColour(cell, kInk);
    EXPECT_GT(ink, 10);
    EXPECT_EQ(ink + CountColour(cell, kTextBg) + CountColour(cell, colors::Lime), area);
    EXPECT_EQ(CountColour(cell, colors::Lime), 1);
    EXPECT_EQ(ChangedOutside(cell), 0);
}

// Opaque text redrawn in the background colour on a background-coloured brush restores all 200*60
// pixels.
TEST_F(TextTest, RedrawingInTheBackgroundColourErasesTheText) {
    c.TextOut(30, 5, "100ms/div");
    EXPECT_GT(CountColour({0, 0, 200, 60}, kInk), 0);
    c.font.color = kTextBg;
    c.TextOut(30, 5, "100ms/div");
    EXPECT_EQ(CountColour({0, 0, 200, 60}, kTextBg), 200 * 60);
}

// A clear brush makes the counts ink only; the bold face puts more ink down than the regular one.
TEST_F(TextTest, BoldUsesTheBoldFace) {
    c.brush.style = BrushStyle::Clear;
    c.TextOut(0, 0, "CH1 500mV");
    const int regular = CountColour({0, 0, 200, 30}, kInk);
    c.font.bold = true;
    c.TextOut(0, 30, "CH1 500mV");
    const int bold = CountColour({0, 30, 200, 60}, kInk);
    EXPECT_GT(bold, regular);
}

// Valid UTF-8 is decoded, while bytes that are not valid UTF-8 become one Latin-1 character each.
// The overlong C0 AF therefore yields two characters, and both spellings of µ measure the same.
TEST_F(TextTest, Utf8AndLatin1BytesGiveTheSameCharacter) {
    EXPECT_EQ(detail::DecodeText("\xC2\xB5s"), std::u32string(U"\u00B5s"));
    EXPECT_EQ(detail::DecodeText("\xB5s"), std::u32string(U"\u00B5s"));  // not UTF-8: Latin-1
    EXPECT_EQ(detail::DecodeText("\xE2\x82\xAC"), std::u32string(U"\u20AC"));
    EXPECT_EQ(detail::DecodeText("\xC0\xAF"), std::u32string(U"\u00C0\u00AF"));  // overlong
    EXPECT_EQ(c.TextWidth("10\xC2\xB5s"), c.TextWidth("10\xB5s"));
}

// Each record keeps the state at its TextOut call, so the first stays opaque on white even after
// the brush changes. LastTextAt takes the newest record at that exact point; (6, 5) matches none.
TEST_F(TextTest, TextsAreRecordedWithTheirDrawingState) {
    c.font.name = "Arial";
    c.font.size = 10;
    c.font.bold = true;
    c.brush.color = colors::White;
    c.TextOut(5, 6, "f: 1.000kHz");
    c.brush.style = BrushStyle::Clear;
    c.font.color = colors::Red;
    c.TextOut(5, 6, "Stopped");
    ASSERT_EQ(c.Texts().size(), 2u);
    const TextRecord& first = c.Texts()[0];
    EXPECT_EQ(first.text, "f: 1.000kHz");
    EXPECT_EQ(first.x, 5);
    EXPECT_EQ(first.y, 6);
    EXPECT_EQ(first.color, kInk);
    EXPECT_EQ(first.background, colors::White);
    EXPECT_TRUE(first.opaque);
    EXPECT_EQ(first.fontName, "Arial");
    EXPECT_EQ(first.fontSize, 10);
    EXPECT_TRUE(first.bold);
    const TextRecord* last = c.LastTextAt(5, 6);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text, "Stopped");
    EXPECT_FALSE(last->opaque);
    EXPECT_EQ(last->color, colors::Red);
    EXPECT_EQ(c.LastTextAt(6, 5), nullptr);
    c.ClearTexts();
    EXPECT_TRUE(c.Texts().empty());
}

// After 10000 texts the list holds 3072 to 4096 consecutive records ending at "9999", so trimming
// drops from the oldest end.
TEST_F(TextTest, RecordListStaysBoundedAndKeepsTheNewest) {
    for (int i = 0; i < 10000; ++i) c.TextOut(i % 7, 0, std::to_string(i));
    EXPECT_LE(c.Texts().size(), 4096u);
    EXPECT_GE(c.Texts().size(), 3072u);
    EXPECT_EQ(c.Texts().back().text, "9999");
    // The newest records are kept in order, without gaps.
    const auto& t = c.Texts();
    for (size_t i = 1; i < t.size(); ++i)
        ASSERT_EQ(std::stoi(t[i].text), std::stoi(t[i - 1].text) + 1);
}

// Both strings run past the edges yet are drawn clipped; the corners show the yellow brush and
// both records are kept.
TEST_F(TextTest, TextIsClippedAtTheBitmapEdges) {
    c.brush.color = colors::Yellow;
    c.TextOut(-7, -5, "Waiting for trigger");
    c.TextOut(190, 55, "Waiting for trigger");
    EXPECT_EQ(bm.At(0, 0), colors::Yellow);
    EXPECT_EQ(bm.At(199, 59), colors::Yellow);
    EXPECT_EQ(c.Texts().size(), 2u);
}

// A missing search folder makes every lookup fail. Text is then recorded but nothing is painted
// and Generation stays unchanged, and sizes still grow with length. The defaults are restored
// because the cache instance is shared with other tests.
TEST(TextWithoutFont, IsRecordedButNotDrawnAndSizesAreEstimates) {
    auto& cache = detail::FontCache::Instance();
    cache.SetSearchDirs({"/nonexistent-font-folder"});
    Bitmap bm(100, 30, kTextBg);
    Canvas& c = bm.GetCanvas();
    const auto gen = bm.Generation();
    c.TextOut(2, 3, "Running");
    ASSERT_EQ(c.Texts().size(), 1u);
    EXPECT_EQ(c.Texts()[0].text, "Running");
    EXPECT_EQ(bm.Generation(), gen);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(bm.At(x, y), kTextBg);
    EXPECT_GT(c.TextWidth("Running"), c.TextWidth("Run"));
    EXPECT_GT(c.TextHeight("Running"), 0);
    cache.SetSearchDirs(detail::FontCache::DefaultSearchDirs());
    EXPECT_NE(cache.Find(c.font), nullptr);
}
