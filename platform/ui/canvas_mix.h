// Pixel mixing shared by the canvas's painters: every pen mode is
// D := (D & andMask) ^ xorMask on the 24 colour bits of a pixel word; the
// top byte stays 0xFF. Bitwise modes treat every colour byte alike, so they
// work on the word's byte order as on the colour's.
#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/ui/graphics.h"

namespace ui::detail {

struct Mix {
    std::uint32_t andMask = 0;
    std::uint32_t xorMask = 0;
    std::uint32_t Apply(std::uint32_t d) const { return (d & andMask) ^ xorMask; }
};

// Copy: P; NotXor: not(P xor D); Xor: P xor D; Not: not D (all on 24 bits).
inline Mix MixFor(PenMode mode, Color c) {
    const std::uint32_t word = Bitmap::Word(c), colour = word & 0xFFFFFFu;
    switch (mode) {
        case PenMode::Copy: return {0, word};
        case PenMode::NotXor: return {0xFFFFFFFFu, ~colour & 0xFFFFFFu};
        case PenMode::Xor: return {0xFFFFFFFFu, colour};
        case PenMode::Not: return {0xFFFFFFFFu, 0xFFFFFFu};
    }
    return {0, word};
}

// The rectangle from (l, t) to (r, b), right/bottom exclusive, computed
// wide so far-off coordinates cannot overflow (Touch clips it).
inline Rect WideBox(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    const auto fit = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); };
    return Rect{fit(l), fit(t), fit(r), fit(b)};
}

// Applies `m` to the pixels x0..x1 (inclusive) of row y, clipped to the
// bitmap; true when any pixel was inside.
inline bool MixSpan(Bitmap& bm, int y, int x0, int x1, const Mix& m) {
    if (y < 0 || y >= bm.Height()) return false;
    if (x0 < 0) x0 = 0;
    if (x1 > bm.Width() - 1) x1 = bm.Width() - 1;
    if (x0 > x1) return false;
    std::uint32_t* row = bm.Words() + std::size_t(y) * std::size_t(bm.Width());
    for (int x = x0; x <= x1; ++x) row[x] = m.Apply(row[x]);
    return true;
}

}  // namespace ui::detail
