#include "platform/ui/graphics.h"

namespace ui {

Canvas::Canvas(Bitmap& target) : target_(target) {}

Color Canvas::Pixel(int x, int y) const {
    if (!target_.Contains(x, y)) return 0xFFFFFFFFu;
    return target_.At(x, y);
}

void Canvas::SetPixel(int x, int y, Color c) {
    if (!target_.Contains(x, y)) return;
    target_.Data()[size_t(y) * size_t(target_.Width()) + size_t(x)] = c & 0xFFFFFF;
    target_.Touch();
}

const TextRecord* Canvas::LastTextAt(int x, int y) const {
    for (auto it = texts_.rbegin(); it != texts_.rend(); ++it)
        if (it->x == x && it->y == y) return &*it;
    return nullptr;
}

}  // namespace ui
