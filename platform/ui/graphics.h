// Bitmaps and their canvas, drawing as the class library's image canvas does:
// colours 0x00BBGGRR, held as 32-bit 0xFFRRGGBB pixels, pens in copy or not-xor mode,
// lines with the last pixel left unpainted, flood fill, text through FreeType.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/types.h"

namespace ui {

enum class PenStyle { Solid, Dot, Dash, Clear };
// Copy paints the pen colour; NotXor gives D := not(P xor D) on 24 bits.
enum class PenMode { Copy, NotXor, Xor, Not };
enum class BrushStyle { Solid, Clear };
enum class FillStyle { Border, Surface };

struct Pen {
    Color color = colors::Black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
};

struct Brush {
    Color color = colors::White;
    BrushStyle style = BrushStyle::Solid;
};

// A text drawn on a canvas, kept so tests can check readouts by content.
struct TextRecord {
    std::string text;
    int x = 0;
    int y = 0;
    Color color = 0;       // font colour
    Color background = 0;  // cell colour when opaque
    bool opaque = true;
    std::string fontName;
    int fontSize = 0;
    bool bold = false;
};

class Bitmap;

class Canvas {
public:
    explicit Canvas(Bitmap& target);

    Pen pen;
    Brush brush;
    Font font;

    Point PenPos() const { return penPos_; }
    void MoveTo(int x, int y);
    // Line from the pen position to (x, y); (x, y) itself is not painted.
    void LineTo(int x, int y);
    // Joined segments; each shared point painted once, the last point not.
    void Polyline(const std::vector<Point>& pts);
    void Polyline(const Point* pts, int count);
    // The same pixels, walked one step at a time: the plain form the
    // polyline's run painter is checked against.
    void PolylineByPixels(const Point* pts, int count);
    // Joined segments that paint each pixel they cover once, however often
    // the line passes over it: a figure traced over itself with a not-xor
    // pen shows whole, and drawn again it is removed exactly.
    void PolylineEachPixelOnce(const Point* pts, int count);

    Color Pixel(int x, int y) const;  // outside the bitmap: 0xFFFFFFFF
    void SetPixel(int x, int y, Color c);

    // Outline with the pen, inside with the brush; right/bottom exclusive.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const Rect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    // Fills with the brush, no outline; right/bottom exclusive.
    void FillRect(const Rect& r);
    // Border: fill outward from (x, y) up to pixels of colour `c`.
    // Surface: fill the region of colour `c` that contains (x, y).
    void FloodFill(int x, int y, Color c, FillStyle style);

    // Text with its top-left corner at (x, y); opaque cells use the brush
    // colour unless the brush style is Clear.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

    // Copies `src` with its top-left corner at (x, y).
    void Draw(int x, int y, const Bitmap& src);
    // Copies srcRect of `src` into dstRect, stretching when sizes differ.
    void CopyRect(const Rect& dst, const Canvas& src, const Rect& srcRect);
    void StretchDraw(const Rect& dst, const Bitmap& src);

    const std::vector<TextRecord>& Texts() const { return texts_; }
    void ClearTexts() { texts_.clear(); }
    // The newest text drawn with its corner at (x, y), or nullptr.
    const TextRecord* LastTextAt(int x, int y) const;

    Bitmap& Target() { return target_; }
    const Bitmap& Target() const { return target_; }

private:
    // Paints the joined segments of pts with the pen (canvas_lines.cpp),
    // solid pens a run of pixels at a time unless `byPixels`; with
    // `eachPixelOnce` any pen paints a pixel once per call.
    void Stroke(const Point* pts, int count, bool byPixels = false, bool eachPixelOnce = false);

    Bitmap& target_;
    Point penPos_{};
    std::vector<TextRecord> texts_;
    // Wide-pen polylines and PolylineEachPixelOnce: pixels already painted
    // by the current call carry the call's mark, so none is painted twice. One byte a pixel
    // keeps the marks beside the picture in the processor's cache; they are
    // cleared once every 255 calls.
    std::vector<std::uint8_t> strokeMarks_;
    std::uint8_t strokeMark_ = 0;
};

class Bitmap {
public:
    Bitmap(int width = 0, int height = 0, Color fill = colors::White);
    Bitmap(const Bitmap& o);
    Bitmap& operator=(const Bitmap& o);

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);
    Canvas& GetCanvas() { return canvas_; }
    const Canvas& GetCanvas() const { return canvas_; }

    // Raw pixels, row-major, as 0xFFRRGGBB words: the layout the screen's
    // images use, so a view shows them as they are, without converting.
    // A colour goes in as Word(c) and comes out as ColorOf(word).
    std::uint32_t* Words() {
        MakePixels();
        return pixels_.data();
    }
    const std::uint32_t* Words() const {
        MakePixels();
        return pixels_.data();
    }
    static constexpr std::uint32_t Word(Color c) {
        return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
    static constexpr Color ColorOf(std::uint32_t word) {
        return ((word & 0xFFu) << 16) | (word & 0xFF00u) | ((word >> 16) & 0xFFu);
    }
    Color At(int x, int y) const {
        MakePixels();
        return ColorOf(pixels_[size_t(y) * size_t(width_) + size_t(x)]);
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Whether no pixel was made yet: the bitmap is then all BlankWord().
    bool Unmade() const { return unmade_; }
    std::uint32_t BlankWord() const { return blank_; }
    // Every pixel becomes `word` (without making them, when none were yet).
    void FillWhole(std::uint32_t word);

    // Tells whoever shows this bitmap that its pixels changed: all of
    // them, or only those inside `part` (right/bottom exclusive).
    void Touch() { Touch(Rect{0, 0, width_, height_}); }
    void Touch(const Rect& part);
    std::uint64_t Generation() const { return generation_; }
    // The parts touched since the last call (none when nothing was), for
    // the one who shows the bitmap; the next call starts afresh. A few
    // rectangles, kept apart so that lines drawn far from each other do
    // not add up to the whole picture; they may overlap.
    static constexpr std::size_t kMaxChangedParts = 8;
    void TakeChanged(std::vector<Rect>& parts) {
        parts.clear();
        parts.swap(changed_);
    }
    std::function<void()> onChange;

private:
    // The pixels are made when something first reads or draws them: until
    // then the bitmap is all `blank_`, and a window that is never opened
    // costs no picture memory.
    void MakePixels() const {
        if (!unmade_) return;
        pixels_.assign(size_t(width_) * size_t(height_), blank_);
        unmade_ = false;
    }

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint32_t> pixels_;
    mutable bool unmade_ = false;
    std::uint32_t blank_ = 0;
    Canvas canvas_;
    std::uint64_t generation_ = 0;
    std::vector<Rect> changed_;
};

}  // namespace ui
