#include <algorithm>

#include "platform/ui/graphics.h"

namespace ui {

Bitmap::Bitmap(int width, int height, Color fill) : canvas_(*this) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    blank_ = Word(fill);
    unmade_ = true;
}

Bitmap::Bitmap(const Bitmap& o)
    : width_(o.width_),
      height_(o.height_),
      pixels_(o.pixels_),
      unmade_(o.unmade_),
      blank_(o.blank_),
      canvas_(*this) {
    canvas_.pen = o.canvas_.pen;
    canvas_.brush = o.canvas_.brush;
    canvas_.font = o.canvas_.font;
}

Bitmap& Bitmap::operator=(const Bitmap& o) {
    if (this == &o) return *this;
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = o.pixels_;
    unmade_ = o.unmade_;
    blank_ = o.blank_;
    Touch();
    return *this;
}

void Bitmap::FillWhole(std::uint32_t word) {
    if (unmade_)
        blank_ = word;
    else
        std::fill(pixels_.begin(), pixels_.end(), word);
}

void Bitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    // Keeps the overlapping part, fills the rest white (as a resized image
    // does). A white bitmap not made yet stays unmade at its new size.
    if (unmade_ && blank_ != Word(colors::White)) MakePixels();
    if (!unmade_) {
        std::vector<std::uint32_t> p(size_t(width) * size_t(height), Word(colors::White));
        const size_t keep = size_t(std::min(width, width_));
        for (int y = 0; keep > 0 && y < std::min(height, height_); ++y)
            std::copy_n(pixels_.data() + size_t(y) * size_t(width_), keep, p.data() + size_t(y) * size_t(width));
        pixels_.swap(p);
    }
    width_ = width;
    height_ = height;
    // Touched parts keep only what is left inside.
    std::size_t kept = 0;
    for (const Rect& r : changed_) {
        const Rect in{r.left, r.top, std::min(r.right, width), std::min(r.bottom, height)};
        if (in.left < in.right && in.top < in.bottom) changed_[kept++] = in;
    }
    changed_.resize(kept);
}

namespace {

constexpr long long kJoinSlack = 1024;  // pixels

long long Area(const Rect& r) { return (long long)(r.right - r.left) * (r.bottom - r.top); }

Rect Union(const Rect& a, const Rect& b) {
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

}  // namespace

void Bitmap::Touch(const Rect& part) {
    ++generation_;
    const Rect r{std::max(part.left, 0), std::max(part.top, 0), std::min(part.right, width_),
                 std::min(part.bottom, height_)};
    if (r.left < r.right && r.top < r.bottom) {
        // Joined to the part whose area grows least; a part of its own
        // while there is room and joining would cover much more than it
        // adds (a little more is cheaper to copy than another part).
        std::size_t best = changed_.size();
        long long growth = 0;
        for (std::size_t i = 0; i < changed_.size(); ++i) {
            const long long g = Area(Union(changed_[i], r)) - Area(changed_[i]);
            if (best == changed_.size() || g < growth) {
                best = i;
                growth = g;
            }
        }
        if (best < changed_.size() && (growth <= Area(r) + kJoinSlack || changed_.size() >= kMaxChangedParts)) {
            changed_[best] = Union(changed_[best], r);
        } else {
            if (changed_.capacity() < kMaxChangedParts) changed_.reserve(kMaxChangedParts);
            changed_.push_back(r);
        }
    }
    if (onChange) onChange();
}

}  // namespace ui
