// Text on the canvas: FreeType glyphs, rendered without anti-aliasing so
// every text pixel is exactly the font colour. The text cell is TextWidth
// by TextHeight pixels with its top-left corner at the given point; the
// baseline lies Ascent rows below it. A solid brush fills the cell first
// (opaque text); the pen mode does not apply to text. Without a usable font
// file the text is still recorded, nothing is drawn and the sizes are
// estimates.
#include <algorithm>

#include "platform/ui/canvas_mix.h"
#include "platform/ui/font_cache.h"
#include "platform/ui/graphics.h"

namespace ui {

namespace {

// Texts kept per canvas: when the list is full the oldest quarter goes, so
// at least the newest 3072 texts are always there.
constexpr size_t kMaxTexts = 4096;

int EstimatedWidth(const Font& f, const std::string& text) {
    return int(detail::DecodeText(text).size()) * std::max(1, detail::PixelSize(f.size) / 2);
}

int EstimatedHeight(const Font& f) { return (detail::PixelSize(f.size) * 6 + 2) / 5; }

}  // namespace

int Canvas::TextWidth(const std::string& text) {
    detail::SizedFont* sf = detail::FontCache::Instance().Find(font);
    if (!sf) return EstimatedWidth(font, text);
    int w = 0;
    for (char32_t cp : detail::DecodeText(text)) w += sf->GetGlyph(cp).advance;
    return w;
}

int Canvas::TextHeight(const std::string&) {
    detail::SizedFont* sf = detail::FontCache::Instance().Find(font);
    return sf ? sf->Height() : EstimatedHeight(font);
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    if (texts_.size() >= kMaxTexts)
        texts_.erase(texts_.begin(), texts_.begin() + std::ptrdiff_t(kMaxTexts / 4));
    TextRecord rec;
    rec.text = text;
    rec.x = x;
    rec.y = y;
    rec.color = font.color & 0xFFFFFF;
    rec.background = brush.color & 0xFFFFFF;
    rec.opaque = brush.style == BrushStyle::Solid;
    rec.fontName = font.name;
    rec.fontSize = font.size;
    rec.bold = font.bold;
    texts_.push_back(std::move(rec));

    detail::SizedFont* sf = detail::FontCache::Instance().Find(font);
    if (!sf) return;
    const std::u32string cps = detail::DecodeText(text);
    const int W = target_.Width(), H = target_.Height();
    std::uint32_t* px = target_.Words();
    bool any = false;
    // Covers every pixel written (clipped to the bitmap by Touch).
    std::int64_t boxL = x, boxT = y, boxR = x, boxB = y;
    const auto cover = [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
        boxL = std::min(boxL, l);
        boxT = std::min(boxT, t);
        boxR = std::max(boxR, r);
        boxB = std::max(boxB, b);
    };

    if (brush.style == BrushStyle::Solid) {
        int width = 0;
        for (char32_t cp : cps) width += sf->GetGlyph(cp).advance;
        const std::uint32_t bg = Bitmap::Word(brush.color);
        const int x0 = std::max(0, x), x1 = std::min(W, x + width);
        cover(x, y, std::int64_t(x) + width, std::int64_t(y) + sf->Height());
        for (int yy = std::max(0, y); yy < std::min(H, y + sf->Height()); ++yy)
            for (int xx = x0; xx < x1; ++xx) {
                px[size_t(yy) * size_t(W) + size_t(xx)] = bg;
                any = true;
            }
    }

    const std::uint32_t ink = Bitmap::Word(font.color);
    const int baseline = y + sf->Ascent();
    int penX = x;
    for (char32_t cp : cps) {
        const detail::Glyph& g = sf->GetGlyph(cp);
        const int gx = penX + g.left, gy = baseline - g.top;
        cover(gx, gy, std::int64_t(gx) + g.width, std::int64_t(gy) + g.rows);
        for (int r = 0; r < g.rows; ++r) {
            const int yy = gy + r;
            if (yy < 0 || yy >= H) continue;
            const std::uint8_t* on = g.on.data() + size_t(r) * size_t(g.width);
            std::uint32_t* row = px + size_t(yy) * size_t(W);
            for (int c = 0; c < g.width; ++c) {
                const int xx = gx + c;
                if (on[c] && xx >= 0 && xx < W) {
                    row[xx] = ink;
                    any = true;
                }
            }
        }
        penX += g.advance;
    }
    if (any) target_.Touch(detail::WideBox(boxL, boxT, boxR, boxB));
}

}  // namespace ui
