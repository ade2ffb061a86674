// Pictures as PNG and BMP files: writing either format, and reading the
// files a user picks with their size and content checked first.
#pragma once
#include <cstddef>
#include <string>

#include "platform/ui/graphics.h"

// Files larger than this, or pictures with more pixels on a side, are
// refused before anything is decoded.
constexpr std::size_t kPictureFileMaxBytes = 64u << 20;
constexpr int kPictureMaxSide = 4096;

enum class PictureFormat { Png, Bmp };

// The format a saved picture gets: PNG only for a name ending in ".png"
// (any letter case), BMP for every other name.
PictureFormat FormatForName(const std::string& path);

// The picture's bytes: PNG (8-bit RGB) or a 24-bit bottom-up BMP.
bool EncodePng(const ui::Bitmap& picture, std::string& bytes, std::string& error);
std::string EncodeBmp(const ui::Bitmap& picture);
// Decodes a file's bytes into `out`; on any fault `out` is left as it was
// and `error` says what was wrong.
bool DecodePng(const std::string& bytes, ui::Bitmap& out, std::string& error);
bool DecodeBmp(const std::string& bytes, ui::Bitmap& out, std::string& error);

// Saves in the format of FormatForName, through a temporary file renamed
// over the target. False with `error` naming the file on failure.
bool SavePicture(const ui::Bitmap& picture, const std::string& path, std::string& error);
// Reads a PNG file when the name ends in ".png", else a BMP file. False
// with `error` naming the file on failure; `out` is then unchanged.
bool LoadPicture(const std::string& path, ui::Bitmap& out, std::string& error);
