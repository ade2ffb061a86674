// Pictures saved as PNG and BMP, the name rule, and the readers refusing
// damaged and oversized files.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstring>
#include <random>

#include "common/picture_files.h"
#include "tests/support/bitmap_compare.h"
#include "tests/support/program_fixture.h"
#include "tests/support/case_names.h"

namespace {

using test::SamePixels;

// 5 x 3 picture with distinct colours in every pixel.
ui::Bitmap Sample() {
    // Packs red x*40, green y*70 and blue x*10+y with red in the low byte; pixel (1,2) is red 40,
    // green 140, blue 12.
    ui::Bitmap b(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) b.GetCanvas().SetPixel(x, y, ui::Color(x * 40 | (y * 70) << 8 | (x * 10 + y) << 16));
    return b;
}

// Reads an unsigned little-endian value of 1 to 4 bytes starting at offset at.
std::uint32_t Le(const std::string& s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(std::uint8_t(s[at + std::size_t(i)])) << (8 * i);
    return v;
}

TEST(PictureFiles, PngDecodesElsewhereToTheSamePixels) {
    const ui::Bitmap pic = Sample();
    std::string bytes, error;
    ASSERT_TRUE(EncodePng(pic, bytes, error)) << error;
    int w = 0, h = 0, n = 0;
    // The final 3 forces RGB output whatever the file holds, so each pixel is exactly 3 bytes.
    stbi_uc* rgb = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h,
                                         &n, 3);
    ASSERT_NE(rgb, nullptr);
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const stbi_uc* p = rgb + 3 * (y * 5 + x);
            // Repacks the decoded bytes red-low so they compare directly with ui::Color.
            EXPECT_EQ(ui::Color(p[0] | p[1] << 8 | p[2] << 16), pic.At(x, y)) << x << "," << y;
        }
    stbi_image_free(rgb);
}

TEST(PictureFiles, BmpIs24BitBottomUpWithPaddedRows) {
    const ui::Bitmap pic = Sample();
    const std::string s = EncodeBmp(pic);
    // Each row holds 5 pixels of 3 bytes, 15 bytes, padded to the next multiple of 4.
    const std::size_t stride = 16;  // 5 * 3 bytes padded to 4
    // 54 bytes of headers (14 file plus 40 info), then 3 padded rows.
    ASSERT_EQ(s.size(), 54 + stride * 3);
    EXPECT_EQ(s.substr(0, 2), "BM");
    // The file-size field must equal the real length.
    EXPECT_EQ(Le(s, 2, 4), s.size());
    EXPECT_EQ(Le(s, 10, 4), 54u);
    EXPECT_EQ(Le(s, 14, 4), 40u);
    EXPECT_EQ(Le(s, 18, 4), 5u);
    // A positive height means rows are stored bottom-up.
    EXPECT_EQ(Le(s, 22, 4), 3u);
    EXPECT_EQ(Le(s, 28, 2), 24u);
    // Compression 0 means uncompressed pixels.
    EXPECT_EQ(Le(s, 30, 4), 0u);
    // The first stored row is the bottom one, blue first.
    const ui::Color c = pic.At(1, 2);
    EXPECT_EQ(std::uint8_t(s[54 + 3]), (c >> 16) & 0xFF);
    EXPECT_EQ(std::uint8_t(s[54 + 4]), (c >> 8) & 0xFF);
    EXPECT_EQ(std::uint8_t(s[54 + 5]), c & 0xFF);
    // Byte 15 of the first row is the single padding byte and must be zero.
    EXPECT_EQ(s[54 + 15], '\0');
    ui::Bitmap back;
    std::string error;
    ASSERT_TRUE(DecodeBmp(s, back, error)) << error;
    EXPECT_TRUE(SamePixels(back, pic));
}

struct NameCase {
    const char* name;
    PictureFormat format;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
class NameRule : public ::testing::TestWithParam<NameCase> {};
// Only a final extension of png, in any case, gives Png; a bare "png" name, "a.png.old" and
// unknown extensions all fall back to Bmp.
TEST_P(NameRule, OnlyDotPngGetsPng) { EXPECT_EQ(FormatForName(GetParam().name), GetParam().format); }
INSTANTIATE_TEST_SUITE_P(
    Names, NameRule,
    ::testing::Values(NameCase{"/d/scope.png", PictureFormat::Png}, NameCase{"/d/SCOPE.PNG", PictureFormat::Png},
                      NameCase{"/d/a.Png", PictureFormat::Png}, NameCase{"/d/a.bmp", PictureFormat::Bmp},
                      NameCase{"/d/a.BMP", PictureFormat::Bmp}, NameCase{"/d/a.txt", PictureFormat::Bmp},
                      NameCase{"/d/png", PictureFormat::Bmp}, NameCase{"/d/a.png.old", PictureFormat::Bmp},
                      NameCase{"/d/a", PictureFormat::Bmp}),
    test::ByName());

TEST(PictureFiles, SavedFilesHoldTheFormatOfTheirName) {
    test::TempHome home;
    const ui::Bitmap pic = Sample();
    std::string error;
    for (const char* name : {"a.png", "b.PNG", "c.bmp", "d.txt"}) {
        const std::string path = home.Path() + "/" + name;
        ASSERT_TRUE(SavePicture(pic, path, error)) << error;
        const std::string bytes = test::ReadFile(path);
        const bool png = FormatForName(path) == PictureFormat::Png;
        // PNG files must start with the PNG signature; for BMP only "BM" is checked, as the next
        // two bytes are taken from the file itself.
        EXPECT_EQ(bytes.substr(0, 4), png ? std::string("\x89PNG") : std::string("BM", 2) + bytes.substr(2, 2))
            << name;
        ui::Bitmap back;
        ASSERT_TRUE(LoadPicture(path, back, error)) << error;
        EXPECT_TRUE(SamePixels(back, pic)) << name;
    }
}

TEST(PictureFiles, AFailedSaveNamesTheFile) {
    std::string error;
    // The folder does not exist, so the save fails and the error text must contain the full path.
    EXPECT_FALSE(SavePicture(Sample(), "/nonexistent-folder/x.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

// Bytes that must be refused with the target left alone.
struct BadCase {
    const char* name;
    std::function<std::string()> bytes;
    bool png;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Builds a bare 54-byte header with the given width, height and bit count and no pixels; tests
// append zero bytes for pixels.
std::string BmpHeader(std::int32_t w, std::int32_t h, int bits = 24) {
    std::string s = "BM";
    auto put = [&s](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    };
    // Fields in order: signature, file size, reserved, pixel offset, info size, width, height,
    // planes, bit count, then six zero fields.
    put(54, 4), put(0, 4), put(54, 4), put(40, 4), put(std::uint32_t(w), 4), put(std::uint32_t(h), 4), put(1, 2),
        put(std::uint32_t(bits), 2), put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    return s;
}

class BadPictures : public ::testing::TestWithParam<BadCase> {};
TEST_P(BadPictures, AreRefusedAndTheTargetStays) {
    ui::Bitmap target = Sample();
    const ui::Bitmap before = target;
    std::string error;
    const std::string bytes = GetParam().bytes();
    // The target already holds Sample, so a refusal must leave those pixels and put text in error.
    const bool ok = GetParam().png ? DecodePng(bytes, target, error) : DecodeBmp(bytes, target, error);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(SamePixels(target, before));
}

std::string GoodPng() {
    std::string s, e;
    // The encoder's result is ignored here; the good PNG tests above check it.
    EncodePng(Sample(), s, e);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadPictures,
    ::testing::Values(
        BadCase{"PngWrongSignature", [] { return "GIF89a" + GoodPng().substr(6); }, true},
        BadCase{"PngTruncated", [] { return GoodPng().substr(0, GoodPng().size() / 2); }, true},
        BadCase{"PngEmpty", [] { return std::string(); }, true},
        BadCase{"PngHuge",
                [] {
                    // IHDR claims 100000 x 100000 (its CRC is left wrong, so
                    // either check refuses it).
                    std::string s = GoodPng();
                    // 100000 written big-endian, as PNG stores it; offsets 16 and 20 are the IHDR
                    // width and height after the 8-byte signature and the chunk length and type.
                    const char big[4] = {0, 1, char(0x86), char(0xA0)};
                    std::memcpy(&s[16], big, 4);
                    std::memcpy(&s[20], big, 4);
                    return s;
                },
                true},
        BadCase{"BmpWrongSignature", [] { return "XX" + EncodeBmp(Sample()).substr(2); }, false},
        BadCase{"BmpTruncated", [] { return EncodeBmp(Sample()).substr(0, 30); }, false},
        BadCase{"BmpHugeDimensions", [] { return BmpHeader(100000, 100000) + std::string(64, '\0'); }, false},
        BadCase{"BmpZeroWidth", [] { return BmpHeader(0, 3) + std::string(64, '\0'); }, false},
        BadCase{"BmpBadBitCount", [] { return BmpHeader(5, 3, 7) + std::string(64, '\0'); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Random and mutated inputs: the readers return (either way) without
// crashing; run under the sanitizer build this also checks memory use.
TEST(PictureFilesFuzz, ReadersSurviveRandomAndMutatedInput) {
    // A fixed seed makes every run try the same inputs.
    std::mt19937 rng(2026);
    const std::string seeds[] = {GoodPng(), EncodeBmp(Sample())};
    for (int round = 0; round < 3000; ++round) {
        std::string s = seeds[round % 2];
        // Every seventh round uses up to 199 random bytes; the others flip 1 to 8 bytes of a good
        // file and, one time in four, also cut it short.
        if (round % 7 == 0) {
            s.assign(std::size_t(rng() % 200), '\0');
            for (char& c : s) c = char(rng());
        } else {
            const int flips = 1 + int(rng() % 8);
            for (int i = 0; i < flips; ++i) s[rng() % s.size()] = char(rng());
            if (rng() % 4 == 0) s.resize(rng() % s.size());
        }
        ui::Bitmap out(2, 2);
        std::string error;
        // DecodeBmp is only tried after DecodePng refuses, and a decoder that accepts must give a
        // picture within kPictureMaxSide on each side.
        if (DecodePng(s, out, error) || DecodeBmp(s, out, error)) {
            EXPECT_TRUE(out.Width() <= kPictureMaxSide && out.Height() <= kPictureMaxSide);
        }
    }
}

}  // namespace
