/*
 * Converts between ui::Bitmap pixels and PNG or BMP file bytes, and saves or loads them by file
 * name. Saving chooses the format from the name's extension, encodes in memory and hands the bytes
 * to os::WriteFileReplacing. Loading reads the whole file under a byte limit, checks the picture's
 * dimensions from its header, decodes with libpng or stb_image, and only then builds the bitmap.
 * Each failure becomes a short reason that SavePicture or LoadPicture wraps with the path.
 */
#include "common/picture_files.h"

#include <png.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "platform/os/file_read.h"
#include "platform/os/folders.h"

namespace {

// The last four characters are compared lower-cased. So "a.PNG" counts as PNG, while "png" (too
// short) and "a.png.bak" do not.
bool EndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return tail == ".png";
}

// Takes long long so the PNG header's unsigned 32-bit sizes and stb's ints both fit unchanged.
// Zero or negative sides are refused, and so is any side over kPictureMaxSide: 5000 x 10 fails.
bool SizeAllowed(long long w, long long h, std::string& error) {
    if (w <= 0 || h <= 0) {
        error = "the picture has no pixels";
        return false;
    }
    if (w > kPictureMaxSide || h > kPictureMaxSide) {
        error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                std::to_string(kPictureMaxSide) + " on a side";
        return false;
    }
    return true;
}

// RGB bytes to pixels.
void FromRgb(const unsigned char* rgb, int w, int h, ui::Bitmap& out) {
    // Bytes are read as R, G, B and packed red lowest, which is the order EncodePng and EncodeBmp
    // read back. The pixel (10, 20, 30) becomes 0x1E140A before Word(). Building into a local
    // bitmap means `out` changes only at the end.
    ui::Bitmap b(w, h);
    std::uint32_t* px = b.Words();
    for (std::size_t i = 0; i < std::size_t(w) * std::size_t(h); ++i)
        px[i] = ui::Bitmap::Word(std::uint32_t(rgb[3 * i]) | (std::uint32_t(rgb[3 * i + 1]) << 8) |
                                 (std::uint32_t(rgb[3 * i + 2]) << 16));
    out = b;
    out.Touch();
}

// Appends the low `bytes` bytes of v, least significant first: v = 0x0136 with 4 bytes gives 36 01
// 00 00.
void PutLe(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

bool ReadWhole(const std::string& path, std::string& bytes, std::string& error) {
    // TooLarge states the limit in MB: (64 << 20) >> 20 is 64.
    switch (os::ReadFileBounded(path, kPictureFileMaxBytes, bytes)) {
        case os::ReadStatus::Ok: return true;
        case os::ReadStatus::TooLarge:
            error = "the file is larger than " + std::to_string(kPictureFileMaxBytes >> 20) + " MB";
            return false;
        case os::ReadStatus::CannotOpen: error = "it cannot be opened"; return false;
        // ReadError breaks out to the generic message below. That message also covers any status
        // the switch does not name.
        case os::ReadStatus::ReadError: break;
    }
    error = "it cannot be read";
    return false;
}

}  // namespace

PictureFormat FormatForName(const std::string& path) {
    return EndsWithPng(path) ? PictureFormat::Png : PictureFormat::Bmp;
}

// Flattens the picture into tightly packed RGB rows (3 bytes per pixel, no padding, so row stride
// 0 below) for libpng's simplified writer.
bool EncodePng(const ui::Bitmap& picture, std::string& bytes, std::string& error) {
    const int w = picture.Width(), h = picture.Height();
    std::vector<unsigned char> rgb(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const ui::Color c = picture.At(x, y);
            unsigned char* p = &rgb[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3];
            p[0] = c & 0xFF;
            p[1] = (c >> 8) & 0xFF;
            p[2] = (c >> 16) & 0xFF;
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call, with a null buffer, only measures the encoded size. The second writes into a
    // buffer of that size, and the final resize trims to what was written.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        error = image.message;
        return false;
    }
    bytes.resize(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) {
        error = image.message;
        return false;
    }
    bytes.resize(size);
    return true;
}

std::string EncodeBmp(const ui::Bitmap& picture) {
    const int w = picture.Width(), h = picture.Height();
    // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes, rounded up to 16, so
    // one zero byte ends each row.
    const std::uint32_t stride = (std::uint32_t(w) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = stride * std::uint32_t(h);
    std::string s;
    s.reserve(54 + imageSize);
    s += "BM";
    // The file size is the 14-byte file header plus the 40-byte info header (54 in all) plus the
    // padded pixel rows.
    PutLe(s, 54 + imageSize, 4);
    PutLe(s, 0, 4);
    PutLe(s, 54, 4);       // offset of the pixels
    PutLe(s, 40, 4);       // info header size
    PutLe(s, std::uint32_t(w), 4);
    PutLe(s, std::uint32_t(h), 4);  // positive: rows bottom-up
    PutLe(s, 1, 2);        // planes
    PutLe(s, 24, 2);       // bits per pixel
    PutLe(s, 0, 4);        // no compression
    PutLe(s, imageSize, 4);
    PutLe(s, 3780, 4);     // 96 dpi
    PutLe(s, 3780, 4);
    PutLe(s, 0, 4);
    PutLe(s, 0, 4);
    // Rows are written from the bottom row up, to match the positive height in the header.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const ui::Color c = picture.At(x, y);
            s.push_back(char((c >> 16) & 0xFF));  // blue, green, red
            s.push_back(char((c >> 8) & 0xFF));
            s.push_back(char(c & 0xFF));
        }
        s.append(stride - std::uint32_t(w) * 3, '\0');
    }
    return s;
}

bool DecodePng(const std::string& bytes, ui::Bitmap& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("it is no PNG picture (") + image.message + ")";
        return false;
    }
    // The size is checked from the header before any pixel buffer is allocated, so a header
    // claiming a huge picture is refused without decoding.
    if (!SizeAllowed(image.width, image.height, error)) {
        // Releases the reader state that png_image_begin_read_from_memory set up before returning
        // on this failure.
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    // With the format set to RGB this is width x height x 3 bytes: a 100 x 50 picture needs 15000.
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    // Transparent pictures are drawn over white, as a picture viewer shows them.
    png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, rgb.data(), 0, nullptr)) {
        error = std::string("the PNG data is damaged (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    FromRgb(rgb.data(), int(image.width), int(image.height), out);
    return true;
}

bool DecodeBmp(const std::string& bytes, ui::Bitmap& out, std::string& error) {
    // stb_image accepts several formats, so only files starting with "BM" are passed on. A PNG
    // renamed to .bmp is refused here.
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
        error = "it is no bitmap file";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // Through LoadPicture the bytes are capped at kPictureFileMaxBytes (64 MB), which fits in an
    // int.
    const int len = int(bytes.size());
    int w = 0, h = 0, n = 0;
    // Only the header is read here, so the size check below runs before stb allocates any pixels.
    if (!stbi_info_from_memory(data, len, &w, &h, &n)) {
        error = std::string("the bitmap header is damaged (") + stbi_failure_reason() + ")";
        return false;
    }
    if (!SizeAllowed(w, h, error)) return false;
    // Asking for 3 channels makes stb hand back RGB triples whatever the file holds. The
    // unique_ptr frees stb's buffer on every path out.
    std::unique_ptr<stbi_uc, void (*)(void*)> rgb(stbi_load_from_memory(data, len, &w, &h, &n, 3), stbi_image_free);
    if (!rgb) {
        error = std::string("the bitmap data is damaged (") + stbi_failure_reason() + ")";
        return false;
    }
    FromRgb(rgb.get(), w, h, out);
    return true;
}

// The encoder's reason goes into why, and a failed PNG encode skips the write. A failed write puts
// its own reason in why, so error names the path and one reason.
bool SavePicture(const ui::Bitmap& picture, const std::string& path, std::string& error) {
    std::string bytes;
    std::string why;
    bool ok = true;
    if (FormatForName(path) == PictureFormat::Png)
        ok = EncodePng(picture, bytes, why);
    else
        bytes = EncodeBmp(picture);
    if (ok) ok = os::WriteFileReplacing(path, bytes, why);
    if (!ok) error = "The picture could not be saved to " + path + ": " + why;
    return ok;
}

bool LoadPicture(const std::string& path, ui::Bitmap& out, std::string& error) {
    std::string bytes, why;
    bool ok = ReadWhole(path, bytes, why);
    // The decoder is chosen by the name, not the content: a BMP named "x.png" is reported as no
    // PNG picture.
    if (ok) ok = FormatForName(path) == PictureFormat::Png ? DecodePng(bytes, out, why) : DecodeBmp(bytes, out, why);
    if (!ok) error = "The picture " + path + " could not be opened: " + why + ".";
    return ok;
}
