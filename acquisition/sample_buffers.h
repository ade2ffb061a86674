// The buffers a device frame passes through on its way to the screen: the
// raw frame, the FFT input copy, Noise Reject's frame slots, the history
// ring and the copy the digital level display reads. SampleStore and
// AveragingRing themselves are in app/scope_state.h.
#pragma once
#include <array>
#include <cstdint>

#include "common/scope_state.h"
#include "common/module_state.h"
#include "common/types.h"

constexpr int kFrameBytes = 8192;
constexpr int kChannelSamples = 4096;
// Columns of the averaging ring (its rows: one per SampleStore entry) and
// records of the history store.
constexpr int kAveragingColumns = 128;
constexpr int kHistoryColumns = 1002;

// The frame as read from the device (byte 2j CH2 sample j, byte 2j+1 CH1
// sample j); status bytes and short replies land here too. The decoder
// rotates and flattens it in place.
inline std::array<byte, kFrameBytes> UsbFrameBuffer{};

// Spectrum-mode input: CH2 in 0..4095, CH1 in 4096..8191, laid out like
// SampleStore. One entry more than the two channels hold, so that clearing
// or copying 8193 entries from the start of FftInputCh2 stays inside.
inline std::array<std::int32_t, kSampleStoreSize> FftInputStore{};
inline std::int32_t* const FftInputCh2 = FftInputStore.data();
inline std::int32_t* const FftInputCh1 = FftInputStore.data() + kChannelSamples;

// Noise Reject: the de-interleaved frame and three frame slots of 8192
// entries. Every copy into a slot writes 8193 entries, the last one onto the
// next slot's first entry; the slots are one flat block with one spare entry
// after the third, so the copy into slot 2 stays inside too.
constexpr int kNoiseRejectSlotSize = 8192;
inline std::array<std::int32_t, kSampleStoreSize> NoiseRejectRawFrame{};
inline std::array<std::int32_t, 3 * kNoiseRejectSlotSize + 1> NoiseRejectFrameSlots{};

// History ring, record-major: the record of column c (columns
// 0..HistoryLength) is kSampleStoreSize bytes from byte c * kSampleStoreSize
// on, byte i the low byte of SampleStore entry i. Records are stored and
// read whole, each in one piece of memory.
inline std::array<byte, std::size_t(kSampleStoreSize) * kHistoryColumns> HistoryStore{};
inline byte* HistoryRecord(int column) { return HistoryStore.data() + std::size_t(column) * kSampleStoreSize; }

// SampleStore entries 0..8191 after each frame: the digital level display's source.
inline std::array<std::int32_t, kFrameBytes> RawFrameCopy{};

// Frames are being averaged (the ring holds frames of the current run).
inline byte AveragingPrimed = 0;

// Set for the whole self-calibration; grounded channels are then not flattened.
inline byte Calibrating = 0;

// Spectrum accumulation restart values: the decoder sets them when the
// settings changed, so the next spectra start their averages afresh.
struct SpectrumAveragingT {
    int AverageRestart = 3;
    int HistoryRestart = 3;
    double VectorWeight = 0.5;
    double VectorComplement = 0.5;
};
inline SpectrumAveragingT SpectrumAveraging;

inline const bool kSampleBuffersKept =
    module_state::KeepZeroed(UsbFrameBuffer, FftInputStore, NoiseRejectRawFrame,
                             NoiseRejectFrameSlots, HistoryStore, RawFrameCopy) &&
    module_state::Keep(AveragingPrimed, Calibrating, SpectrumAveraging);
