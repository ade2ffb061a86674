// Fonts of the canvas: font files found once, faces opened once, glyphs
// rendered once per face and pixel size (monochrome, so text pixels are
// exactly the font colour). Used only on the GUI thread.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/control.h"

namespace ui::detail {

struct Glyph {
    int left = 0;     // offset of the bitmap from the pen position
    int top = 0;      // rows of the bitmap above the baseline
    int width = 0;
    int rows = 0;
    int advance = 0;  // pixels to the next glyph
    std::vector<std::uint8_t> on;  // width*rows, 1 where the glyph has ink
};

// One face at one pixel size.
class SizedFont {
public:
    virtual ~SizedFont() = default;
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int Height() const { return ascent_ + descent_; }
    virtual const Glyph& GetGlyph(char32_t cp) = 0;

protected:
    int ascent_ = 0;
    int descent_ = 0;
};

// Pixel size of a font size in points at 96 dpi, rounded to nearest.
int PixelSize(int points);

// Code points of UTF-8 text; a byte that does not start a valid sequence
// stands for itself (Latin-1).
std::u32string DecodeText(std::string_view text);

class FontCache {
public:
    static FontCache& Instance();
    ~FontCache();

    // The face and size for `font`, or nullptr when no font file was found.
    // Every family name maps to the sans-serif family, except "Courier New"
    // (and other names with "Courier"), which maps to the monospaced one
    // when it is installed.
    SizedFont* Find(const Font& font);

    // Folders searched for the font files, in order. Setting them forgets
    // every face opened so far.
    void SetSearchDirs(std::vector<std::string> dirs);
    static std::vector<std::string> DefaultSearchDirs();

private:
    FontCache();
    SizedFont* Lookup(const Font& font);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui::detail
