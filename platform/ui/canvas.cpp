// Canvas basics (pixels, text records) and the copies between bitmaps.
// Lines are in canvas_lines.cpp, rectangles and fills in canvas_fill.cpp,
// text in canvas_text.cpp.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ui/graphics.h"

namespace ui {

Canvas::Canvas(Bitmap& target) : target_(target) {}

Color Canvas::Pixel(int x, int y) const {
    if (!target_.Contains(x, y)) return 0xFFFFFFFFu;
    return target_.At(x, y);
}

void Canvas::SetPixel(int x, int y, Color c) {
    if (!target_.Contains(x, y)) return;
    target_.Words()[size_t(y) * size_t(target_.Width()) + size_t(x)] = Bitmap::Word(c);
    target_.Touch(Rect{x, y, x + 1, y + 1});
}

const TextRecord* Canvas::LastTextAt(int x, int y) const {
    for (auto it = texts_.rbegin(); it != texts_.rend(); ++it)
        if (it->x == x && it->y == y) return &*it;
    return nullptr;
}

namespace {

// One axis of a copy: `count` destination pixels from `dst` on, each taking
// the source pixel `src` + map(i). A rectangle given right-to-left (or
// bottom-to-top) mirrors, as the platform's stretch copy does.
struct Axis {
    int dst = 0;
    int count = 0;
    std::vector<int> src;  // source coordinate of every destination pixel
};

Axis MapAxis(int d0, int d1, int s0, int s1) {
    Axis a;
    const bool flipD = d1 < d0, flipS = s1 < s0;
    const int dn = std::abs(d1 - d0), sn = std::abs(s1 - s0);
    a.dst = std::min(d0, d1);
    if (dn == 0 || sn == 0) return a;
    a.count = dn;
    a.src.resize(size_t(dn));
    const int sBase = std::min(s0, s1);
    for (int i = 0; i < dn; ++i) {
        const int t = flipD ? dn - 1 - i : i;
        // Nearest neighbour: the source pixel under the centre of this one.
        const int j = int((2LL * t + 1) * sn / (2LL * dn));
        a.src[size_t(i)] = flipS ? sBase + sn - 1 - j : sBase + j;
    }
    return a;
}

// Copies with the given axis maps; false when no pixel changed place.
bool CopyMapped(Bitmap& dst, const Bitmap& src, const Axis& ax, const Axis& ay) {
    // Copying a bitmap onto itself reads from a snapshot.
    std::vector<std::uint32_t> snapshot;
    const std::uint32_t* sp = src.Words();
    if (&dst == &src) {
        snapshot.assign(src.Words(), src.Words() + size_t(src.Width()) * size_t(src.Height()));
        sp = snapshot.data();
    }
    bool any = false;
    for (int i = 0; i < ay.count; ++i) {
        const int dy = ay.dst + i, sy = ay.src[size_t(i)];
        if (dy < 0 || dy >= dst.Height() || sy < 0 || sy >= src.Height()) continue;
        std::uint32_t* drow = dst.Words() + size_t(dy) * size_t(dst.Width());
        const std::uint32_t* srow = sp + size_t(sy) * size_t(src.Width());
        for (int k = 0; k < ax.count; ++k) {
            const int dx = ax.dst + k, sx = ax.src[size_t(k)];
            if (dx < 0 || dx >= dst.Width() || sx < 0 || sx >= src.Width()) continue;
            drow[dx] = srow[sx];
            any = true;
        }
    }
    return any;
}

}  // namespace

void Canvas::Draw(int x, int y, const Bitmap& src) {
    // Rows of the overlap, copied in the order that is safe when src is the
    // target itself.
    const int x0 = std::max(0, x), x1 = std::min(target_.Width(), x + src.Width());
    const int y0 = std::max(0, y), y1 = std::min(target_.Height(), y + src.Height());
    if (x0 >= x1 || y0 >= y1) return;
    const size_t n = size_t(x1 - x0);
    const bool upward = &src == &target_ && y > 0;
    for (int i = 0; i < y1 - y0; ++i) {
        const int dy = upward ? y1 - 1 - i : y0 + i;
        std::uint32_t* d = target_.Words() + size_t(dy) * size_t(target_.Width()) + size_t(x0);
        const std::uint32_t* s = src.Words() + size_t(dy - y) * size_t(src.Width()) + size_t(x0 - x);
        std::memmove(d, s, n * sizeof(std::uint32_t));
    }
    target_.Touch(Rect{x0, y0, x1, y1});
}

void Canvas::CopyRect(const Rect& dst, const Canvas& src, const Rect& srcRect) {
    const Axis ax = MapAxis(dst.left, dst.right, srcRect.left, srcRect.right);
    const Axis ay = MapAxis(dst.top, dst.bottom, srcRect.top, srcRect.bottom);
    if (CopyMapped(target_, src.Target(), ax, ay))
        target_.Touch(Rect{ax.dst, ay.dst, ax.dst + ax.count, ay.dst + ay.count});
}

void Canvas::StretchDraw(const Rect& dst, const Bitmap& src) {
    CopyRect(dst, src.GetCanvas(), Rect{0, 0, src.Width(), src.Height()});
}

}  // namespace ui
