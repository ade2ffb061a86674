#include <algorithm>

#include "platform/ui/graphics.h"

namespace ui {

Bitmap::Bitmap(int width, int height, Color fill) : canvas_(*this) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(size_t(width_) * size_t(height_), fill);
}

Bitmap::Bitmap(const Bitmap& o)
    : width_(o.width_), height_(o.height_), pixels_(o.pixels_), canvas_(*this) {
    canvas_.pen = o.canvas_.pen;
    canvas_.brush = o.canvas_.brush;
    canvas_.font = o.canvas_.font;
}

Bitmap& Bitmap::operator=(const Bitmap& o) {
    if (this == &o) return *this;
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = o.pixels_;
    Touch();
    return *this;
}

void Bitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    // Keeps the overlapping part, fills the rest white (as a resized image does).
    std::vector<std::uint32_t> p(size_t(width) * size_t(height), colors::White);
    const size_t keep = size_t(std::min(width, width_));
    for (int y = 0; keep > 0 && y < std::min(height, height_); ++y)
        std::copy_n(pixels_.data() + size_t(y) * size_t(width_), keep, p.data() + size_t(y) * size_t(width));
    pixels_.swap(p);
    width_ = width;
    height_ = height;
}

}  // namespace ui
