// The buffers a device frame passes through on its way to the screen: the
// raw frame, the sample store, the FFT input copy, Noise Reject's frame
// slots, the averaging ring, the history ring and the copy the digital level
// display reads. Fixed in size and kept for the program's life, so the
// per-record path allocates nothing.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/module_state.h"
#include "common/types.h"

constexpr int kSampleStoreSize = 8193;
constexpr int kFrameBytes = 8192;
constexpr int kChannelSamples = 4096;
// Columns of the averaging ring (its rows: one per sample store entry) and
// records of the history store.
constexpr int kAveragingColumns = 128;
constexpr int kHistoryColumns = 1002;
// Noise Reject's frame slots, 8192 entries each.
constexpr int kNoiseRejectSlotSize = 8192;

struct RecordBuffersT {
    // The frame as read from the device (byte 2j CH2 sample j, byte 2j+1 CH1
    // sample j); status bytes and short replies land here too. The decoder
    // rotates and flattens it in place.
    std::array<byte, kFrameBytes> DeviceFrame{};

    // The record's sample codes: CH2 in 0..4095, CH1 in 4096..8191.
    alignas(64) std::array<std::int32_t, kSampleStoreSize> Samples{};

    // Spectrum-mode input: CH2 in 0..4095, CH1 in 4096..8191, laid out like
    // Samples. One entry more than the two channels hold, so that clearing
    // or copying 8193 entries from the start of FftInputCh2 stays inside.
    std::array<std::int32_t, kSampleStoreSize> FftInput{};
    std::int32_t* FftInputCh2() { return FftInput.data(); }
    std::int32_t* FftInputCh1() { return FftInput.data() + kChannelSamples; }

    // Noise Reject: the de-interleaved frame and three frame slots of 8192
    // entries. Every copy into a slot writes 8193 entries, the last one onto
    // the next slot's first entry; the slots are one flat block with one
    // spare entry after the third, so the copy into slot 2 stays inside too.
    std::array<std::int32_t, kSampleStoreSize> NoiseRejectRawFrame{};
    std::array<std::int32_t, 3 * kNoiseRejectSlotSize + 1> NoiseRejectFrameSlots{};

    // Rows of past sample codes for waveform averaging (8193 rows x 128
    // columns), allocated by the main window's creation.
    std::vector<byte> AveragingRing;

    // History ring, record-major: the record of column c (columns
    // 0..HistoryLength) is kSampleStoreSize bytes from byte c * kSampleStoreSize
    // on, byte i the low byte of Samples entry i. Records are stored and
    // read whole, each in one piece of memory.
    std::array<byte, std::size_t(kSampleStoreSize) * kHistoryColumns> HistoryRing{};
    byte* HistoryRecord(int column) { return HistoryRing.data() + std::size_t(column) * kSampleStoreSize; }

    // Samples entries 0..8191 after each frame: the digital level display's source.
    std::array<std::int32_t, kFrameBytes> RawFrameCopy{};
};
inline RecordBuffersT RecordBuffers;
inline const bool kRecordBuffersKept = module_state::Register([] {
    RecordBuffersT& b = RecordBuffers;
    b.DeviceFrame.fill(0);
    b.Samples.fill(0);
    b.FftInput.fill(0);
    b.NoiseRejectRawFrame.fill(0);
    b.NoiseRejectFrameSlots.fill(0);
    b.AveragingRing = std::vector<byte>();
    b.HistoryRing.fill(0);
    b.RawFrameCopy.fill(0);
});
