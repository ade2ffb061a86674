// Persistence pictures: the Persist button's state, and the blocks the trace
// painter feeds: the colour ramps both pictures share and each picture's
// per-pixel hit counters and point-list rings. The Persist button, the
// options dialog and the Big Screen set them up and clear them; the trace
// painter paints with them.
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

// One hit counter per image pixel, index x * 301 + y (x 0..700, y 0..300).
constexpr int kHitGridColumns = 701;
constexpr int kHitGridRows = 301;
struct HitCounterGridT {
    std::array<std::int32_t, kHitGridColumns * kHitGridRows> Ch1{};
    std::array<std::int32_t, kHitGridColumns * kHitGridRows> Ch2{};
};

// The Big Screen's: index x * 601 + y.
constexpr int kBigHitGridColumns = 1001;
constexpr int kBigHitGridRows = 601;
struct BigScreenHitCounterGridT {
    std::array<std::int32_t, kBigHitGridColumns * kBigHitGridRows> Ch1{};
    std::array<std::int32_t, kBigHitGridColumns * kBigHitGridRows> Ch2{};
};

// Point lists of past records: slot s holds x0, y0, x1, y1, ... from entry
// s * 2000 on; 256 slots. Slots never written hold 0.
constexpr int kPersistenceSlotValues = 2000;
constexpr int kPersistenceSlots = 256;
struct PersistenceRingT {
    std::array<std::int32_t, kPersistenceSlotValues * kPersistenceSlots> Ch1{};
    std::array<std::int32_t, kPersistenceSlotValues * kPersistenceSlots> Ch2{};
};

// The slot written next (the oldest stored list), per channel.
struct PersistenceRingIndexT {
    int Ch1 = 0;
    int Ch2 = 0;
};

// One picture's counters, rings and next slots.
template <class CountersT>
struct PicturePersistenceT {
    CountersT Counters;
    PersistenceRingT Ring;
    PersistenceRingIndexT RingIndex;
};

// All of it starts as zero bytes (megabytes kept out of the program file).
struct PersistenceBlocksT {
    PersistenceRampT Ramp;
    PicturePersistenceT<HitCounterGridT> Main;
    PicturePersistenceT<BigScreenHitCounterGridT> BigScreen;
};
inline PersistenceBlocksT PersistenceBlocks;
inline const bool kPersistenceStateKept =
    module_state::Keep(PersistenceMode, PersistenceBlocks.Main.RingIndex, PersistenceBlocks.BigScreen.RingIndex) &&
    module_state::KeepZeroed(PersistenceBlocks.Ramp, PersistenceBlocks.Main.Counters, PersistenceBlocks.Main.Ring,
                             PersistenceBlocks.BigScreen.Counters, PersistenceBlocks.BigScreen.Ring);
