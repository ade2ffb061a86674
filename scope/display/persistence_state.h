// Persistence pictures: the Persist button's state, the colour ramps, and
// the per-pixel hit counters and point-list rings the trace painter feeds.
// The Persist button and the options dialog set them up and clear them;
// the trace painter paints with them.
#pragma once
#include <array>
#include <cstdint>

#include "common/module_state.h"
#include "common/types.h"
#include "platform/ui/types.h"

struct PersistenceModeT {
    // 1 while the Persist button (displayPanel.persistButton) is down.
    byte Down = 0;
    // 0 while Persist is down in the colour-graded or variable mode: the
    // plain XOR trace is then not drawn.
    byte PlainTraces = 1;
};
inline PersistenceModeT PersistenceMode;

constexpr int kPersistenceRampSize = 768;
struct PersistenceRampT {
    std::array<ui::Color, kPersistenceRampSize> Ch1{};
    std::array<ui::Color, kPersistenceRampSize> Ch2{};
};
inline PersistenceRampT PersistenceRamp;

// One hit counter per image pixel, index x * 301 + y (x 0..700, y 0..300).
constexpr int kHitGridColumns = 701;
constexpr int kHitGridRows = 301;
struct HitCounterGridT {
    std::array<std::int32_t, kHitGridColumns * kHitGridRows> Ch1{};
    std::array<std::int32_t, kHitGridColumns * kHitGridRows> Ch2{};
};
inline HitCounterGridT HitCounterGrid;

// Point lists of past records: slot s holds x0, y0, x1, y1, ... from entry
// s * 2000 on; 256 slots. Slots never written hold 0.
constexpr int kPersistenceSlotValues = 2000;
constexpr int kPersistenceSlots = 256;
struct PersistenceRingT {
    std::array<std::int32_t, kPersistenceSlotValues * kPersistenceSlots> Ch1{};
    std::array<std::int32_t, kPersistenceSlotValues * kPersistenceSlots> Ch2{};
};
inline PersistenceRingT PersistenceRing;

// The slot written next (the oldest stored list), per channel.
struct PersistenceRingIndexT {
    int Ch1 = 0;
    int Ch2 = 0;
};
inline PersistenceRingIndexT PersistenceRingIndex;
inline const bool kPersistenceStateKept = module_state::Keep(PersistenceMode, PersistenceRingIndex) &&
                                          module_state::KeepZeroed(PersistenceRamp, HitCounterGrid, PersistenceRing);
