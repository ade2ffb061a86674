// Pictures compared pixel by pixel (24-bit colour, same size).
#pragma once
#include "platform/ui/graphics.h"

namespace test {

inline bool SamePixels(const ui::Bitmap& a, const ui::Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y)) return false;
    return true;
}

}  // namespace test
