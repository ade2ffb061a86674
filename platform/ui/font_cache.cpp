/*
 * Maps a Font to FreeType faces and rendered monochrome glyphs, caching at every step. Find checks
 * a one-entry memo of the last font. Lookup then picks a family from the font name, and Resolve
 * tries style fallbacks through PathOf, which searches the folders, and FaceOf, which opens the
 * file. The face is wrapped in one FtSizedFont per file and pixel size. Each layer caches failures
 * too, so a missing file is searched for only once. Forget clears the memo together with the maps,
 * because the memo points into them.
 */
#include "platform/ui/font_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>

#include "platform/ui/strings.h"

namespace ui::detail {

int PixelSize(int points) {
    // points * 96 / 72 = points * 4 / 3; never exactly a half.
    const int p = std::abs(points);
    // Rounds on thirds. 8 points gives (32+1)/3 = 11, 9 points gives 37/3 = 12, and 10 points
    // gives 41/3 = 13. Negative sizes use their magnitude, and the result is never below 1.
    return std::max(1, (p * 4 + 1) / 3);
}

std::u32string DecodeText(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        // Sequence length comes from the lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx
        // gives 3 and 11110xxx gives 4. A continuation byte or any other lead byte gives 0.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the text is invalid.
        bool ok = len > 0 && i + size_t(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            if ((s[i + size_t(k)] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (s[i + size_t(k)] & 0x3F);
        }
        // Overlong forms and surrogates are not valid UTF-8 either.
        static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            // An invalid byte becomes the code point of its own value and decoding resumes at the
            // next byte, so a lone 0xE9 yields U+00E9.
            out.push_back(b);
            ++i;
        } else {
            out.push_back(cp);
            i += size_t(len);
        }
    }
    return out;
}

namespace {

class FtSizedFont : public SizedFont {
public:
    FtSizedFont(FT_Face face, int pixels) : face_(face), pixels_(pixels) {
        Select();
        const FT_Size_Metrics& m = face_->size->metrics;
        // Metrics are in 26.6 fixed point, and adding 63 before the shift rounds up to whole
        // pixels. The descender is negative, hence the sign flip.
        ascent_ = int((m.ascender + 63) >> 6);
        descent_ = int((-m.descender + 63) >> 6);
    }

    const Glyph& GetGlyph(char32_t cp) override {
        auto it = glyphs_.find(cp);
        if (it != glyphs_.end()) return it->second;
        // The entry is created before rendering, so a character FreeType cannot load is cached as
        // an empty glyph and is never retried.
        Glyph& g = glyphs_[cp];
        // One face is shared by the sized fonts of every pixel size for its file, so the size is
        // set again before each load.
        Select();
        if (FT_Load_Char(face_, FT_ULong(cp), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return g;
        const FT_GlyphSlot slot = face_->glyph;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
            FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
            return g;
        const FT_Bitmap& bm = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // The advance is in 26.6 fixed point; adding 32 rounds it to the nearest pixel.
        g.advance = int((slot->advance.x + 32) >> 6);
        g.width = int(bm.width);
        g.rows = int(bm.rows);
        g.on.assign(size_t(g.width) * size_t(g.rows), 0);
        for (int y = 0; y < g.rows; ++y) {
            // The pitch can be negative, hence the signed offset.
            const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
            for (int x = 0; x < g.width; ++x) {
                // Mono bitmaps pack 8 pixels per byte, most significant bit first. Other modes
                // give one coverage byte per pixel, counted as ink from 128.
                const bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO
                                     ? (row[x >> 3] & (0x80 >> (x & 7))) != 0
                                     : row[x] >= 128;
                g.on[size_t(y) * size_t(g.width) + size_t(x)] = ink ? 1 : 0;
            }
        }
        return g;
    }

private:
    void Select() { FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixels_)); }

    FT_Face face_;
    int pixels_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

enum class Family { Sans, Mono };

const char* FileStem(Family f) { return f == Family::Mono ? "LiberationMono" : "LiberationSans"; }

const char* StyleName(bool bold, bool italic) {
    return bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
}

}  // namespace

struct FontCache::Impl {
    FT_Library lib = nullptr;
    bool libFailed = false;
    std::vector<std::string> dirs = DefaultSearchDirs();
    std::map<std::string, std::string> paths;  // "stem-style" -> file ("" = not found)
    std::map<std::string, FT_Face> faces;      // file -> open face (nullptr = failed)
    std::map<std::tuple<std::string, int>, std::unique_ptr<FtSizedFont>> sized;
    // The last lookup, so repeated texts in one font skip the maps.
    bool haveLast = false;
    Font lastFont;
    SizedFont* last = nullptr;

    ~Impl() { Forget(); if (lib) FT_Done_FreeType(lib); }

    void Forget() {
        haveLast = false;
        last = nullptr;
        sized.clear();
        for (auto& [file, face] : faces)
            if (face) FT_Done_Face(face);
        faces.clear();
        paths.clear();
    }

    // Returns a reference into the map, which std::map keeps valid until Forget clears it.
    const std::string& PathOf(Family fam, bool bold, bool italic) {
        const std::string name = std::string(FileStem(fam)) + "-" + StyleName(bold, italic) + ".ttf";
        auto it = paths.find(name);
        if (it != paths.end()) return it->second;
        std::string found;
        for (const auto& d : dirs) {
            std::error_code ec;
            const auto p = std::filesystem::path(d) / name;
            if (std::filesystem::is_regular_file(p, ec)) {
                found = p.string();
                break;
            }
        }
        // A miss is stored as an empty path, so later lookups skip the disk.
        return paths.emplace(name, found).first->second;
    }

    FT_Face FaceOf(const std::string& file) {
        auto it = faces.find(file);
        if (it != faces.end()) return it->second;
        FT_Face face = nullptr;
        // FreeType is started on the first face. A failed start is remembered, and every later
        // face comes back null without a retry.
        if (!lib && !libFailed && FT_Init_FreeType(&lib) != 0) {
            lib = nullptr;
            libFailed = true;
        }
        if (lib && FT_New_Face(lib, file.c_str(), 0, &face) != 0) face = nullptr;
        faces.emplace(file, face);
        return face;
    }

    // The first file that exists, trying the asked style, then simpler ones.
    FT_Face Resolve(Family fam, bool bold, bool italic, std::string& file) {
        // Bold italic falls back to bold, then regular. Italic alone tries italic, then regular
        // twice, and the path cache makes the repeat cheap.
        const std::pair<bool, bool> tries[] = {{bold, italic}, {bold, false}, {false, false}};
        for (auto [b, i] : tries) {
            const std::string& p = PathOf(fam, b, i);
            if (p.empty()) continue;
            if (FT_Face f = FaceOf(p)) {
                file = p;
                return f;
            }
        }
        return nullptr;
    }
};

FontCache::FontCache() : impl_(std::make_unique<Impl>()) {}
FontCache::~FontCache() = default;

FontCache& FontCache::Instance() {
    // A function-local static, created on first use and shared by every caller.
    static FontCache cache;
    return cache;
}

std::vector<std::string> FontCache::DefaultSearchDirs() {
    return {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation",
            "/usr/share/fonts/liberation-sans", "/usr/share/fonts/liberation-mono",
            "/usr/share/fonts/liberation", "/usr/share/fonts/TTF",
            "/usr/local/share/fonts", "/usr/share/fonts/truetype"};
}

void FontCache::SetSearchDirs(std::vector<std::string> dirs) {
    // Caches are dropped first, since their paths and faces came from the old folders.
    impl_->Forget();
    impl_->dirs = std::move(dirs);
}

SizedFont* FontCache::Find(const Font& font) {
    Impl& d = *impl_;
    // The memo compares name, size, bold and italic only, so a colour change keeps the same sized
    // font. A null result is memoized as well.
    if (d.haveLast && d.lastFont.name == font.name && d.lastFont.size == font.size &&
        d.lastFont.bold == font.bold && d.lastFont.italic == font.italic)
        return d.last;
    d.haveLast = true;
    d.lastFont = font;
    d.last = Lookup(font);
    return d.last;
}

SizedFont* FontCache::Lookup(const Font& font) {
    // A name containing COURIER after UpperCase picks the monospaced family. If none of its files
    // open, the sans family is tried.
    const bool mono = UpperCase(font.name).find("COURIER") != std::string::npos;
    std::string file;
    FT_Face face = nullptr;
    if (mono) face = impl_->Resolve(Family::Mono, font.bold, font.italic, file);
    if (!face) face = impl_->Resolve(Family::Sans, font.bold, font.italic, file);
    if (!face) return nullptr;
    const int px = PixelSize(font.size);
    // The key is file and pixel size, so every non-Courier name at one size shares a single sized
    // font. Point sizes that round to the same pixels share one too.
    auto key = std::make_tuple(file, px);
    auto it = impl_->sized.find(key);
    if (it == impl_->sized.end())
        it = impl_->sized.emplace(key, std::make_unique<FtSizedFont>(face, px)).first;
    return it->second.get();
}

}  // namespace ui::detail
