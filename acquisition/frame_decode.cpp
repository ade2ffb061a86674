// The frame decoder, run once per record on the GUI thread.
#include "acquisition/acquisition_controller.h"
#include "acquisition/frame_decode.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "common/scope_state.h"
#include "common/module_state.h"
#include "scope/display/view_state.h"

namespace {

constexpr int kRotation = 63;
constexpr int kEdgeFirst = 1000;  // Noise Reject's edge check: samples 1000..1049
constexpr int kEdgeHalf = 25;

// Averaging bookkeeping: how many ring columns hold frames of the current
// run, and what the decoder expects to find at the next frame. Anything
// else means averaging was switched on or changed since.
struct AveragingRun {
    int validColumns = 0;
    int depth = 0;
    int nextColumn = 0;
    bool averagedLastFrame = false;
    bool restartRequested = true;
};
AveragingRun g_avg;
const bool kAveragingRunKept = module_state::Keep(g_avg);

bool AveragingApplies() { return RecordPipeline.Averaging.On && !Acquisition().AutosetRunning() && !RecordPipeline.FftMode; }

void EnsureAveragingRing() {
    const std::size_t size = std::size_t(kSampleStoreSize) * kAveragingColumns;
    if (RecordBuffers.AveragingRing.size() < size) RecordBuffers.AveragingRing.resize(size, 0);
}

// Puts one frame (8193 entries in RecordBuffers.Samples layout) into the ring and
// sets RecordBuffers.Samples to the floor of the mean of the ring's frames.
void AverageFrame(const std::int32_t* frame) {
    EnsureAveragingRing();
    const int depth = std::clamp(RecordPipeline.Averaging.Depth, 1, kAveragingColumns);
    if (g_avg.restartRequested || !g_avg.averagedLastFrame || depth != g_avg.depth ||
        RecordPipeline.Averaging.Column != g_avg.nextColumn) {
        // A fresh ring: older columns belong to another run (or to nothing).
        g_avg.validColumns = 0;
        g_avg.restartRequested = false;
        RecordPipeline.Averaging.Column = 0;
    }
    int column = std::clamp(RecordPipeline.Averaging.Column, 0, depth - 1);
    byte* ring = RecordBuffers.AveragingRing.data();
    for (int r = 0; r < kSampleStoreSize; ++r) ring[std::size_t(r) * kAveragingColumns + std::size_t(column)] = byte(frame[r]);
    column = column + 1 >= depth ? 0 : column + 1;
    RecordPipeline.Averaging.Column = column;
    g_avg.validColumns = std::min(g_avg.validColumns + 1, depth);
    g_avg.depth = depth;
    g_avg.nextColumn = column;

    // With a full ring this is the mean of the last `depth` frames; until
    // then the mean of the frames received since the start.
    const int used = g_avg.validColumns;
    for (int r = 0; r < kSampleStoreSize; ++r) {
        const byte* row = ring + std::size_t(r) * kAveragingColumns;
        int sum = 0;
        for (int c = 0; c < used; ++c) sum += row[c];
        RecordBuffers.Samples[std::size_t(r)] = sum / used;
    }
}

// One frame of 8193 entries to the screen: averaged when averaging
// applies, otherwise straight into RecordBuffers.Samples.
void OutputFrame(const std::int32_t* frame) {
    if (!AveragingApplies()) {
        std::copy(frame, frame + kSampleStoreSize, RecordBuffers.Samples.begin());
        g_avg.averagedLastFrame = false;
        return;
    }
    if (RecordPipeline.Averaging.Primed) {
        AverageFrame(frame);
        g_avg.averagedLastFrame = true;
    } else {
        // The first frame after priming was cleared is shown as it is; the
        // ring starts with the next one.
        std::copy(frame, frame + kSampleStoreSize, RecordBuffers.Samples.begin());
        RestartAveraging();
        g_avg.averagedLastFrame = true;
    }
    RecordPipeline.Averaging.Primed = 1;
}

int SlotIndex(int slot) { return slot >= 0 && slot <= 2 ? slot : 0; }

std::int32_t* NoiseRejectSlot(int slot) {
    return RecordBuffers.NoiseRejectFrameSlots.data() + std::size_t(SlotIndex(slot)) * kNoiseRejectSlotSize;
}

// Copies the 8193 entries of the raw frame into a slot; the last entry
// lands on the next slot's first (the slot block has a spare entry after
// the third slot).
void CopyToSlot(int slot) {
    std::copy(RecordBuffers.NoiseRejectRawFrame.begin(), RecordBuffers.NoiseRejectRawFrame.end(), NoiseRejectSlot(slot));
}

void NoiseRejectFrame(const byte* b) {
    std::int32_t* raw = RecordBuffers.NoiseRejectRawFrame.data();
    for (int k = 0; k < kChannelSamples; ++k) {
        raw[kChannelSamples + k] = b[2 * k];
        raw[k] = b[2 * k + 1];
    }
    const int base = instrument.settings.TriggerSource == 0x10 ? kChannelSamples : 0;
    int a = 0, bsum = 0;
    for (int i = 0; i < kEdgeHalf; ++i) {
        a += raw[base + kEdgeFirst + i];
        bsum += raw[base + kEdgeFirst + kEdgeHalf + i];
    }
    const bool rising = instrument.settings.TriggerEdge == 0x20;
    if (rising ? a < bsum : a > bsum) {
        CopyToSlot(RecordPipeline.NoiseReject.WriteSlot);
        RecordPipeline.NoiseReject.WriteSlot = SlotIndex(RecordPipeline.NoiseReject.WriteSlot) == 2 ? 0 : SlotIndex(RecordPipeline.NoiseReject.WriteSlot) + 1;
        ++RecordPipeline.NoiseReject.Count;
        const int edge = std::abs(a - bsum);
        if (RecordPipeline.NoiseReject.Count == 2 || edge > 5 * RecordPipeline.NoiseReject.LastEdge || 5 * edge < RecordPipeline.NoiseReject.LastEdge)
            for (int s = 0; s < 3; ++s) CopyToSlot(s);
        RecordPipeline.NoiseReject.LastEdge = edge;
    }
    // Every frame shows the next stored slot, accepted or not.
    OutputFrame(NoiseRejectSlot(RecordPipeline.NoiseReject.ReadSlot));
    RecordPipeline.NoiseReject.ReadSlot = SlotIndex(RecordPipeline.NoiseReject.ReadSlot) == 2 ? 0 : SlotIndex(RecordPipeline.NoiseReject.ReadSlot) + 1;
}

void NormalFrame(const byte* b) {
    if (!AveragingApplies()) {
        for (int k = 0; k < kChannelSamples; ++k) {
            RecordBuffers.Samples[std::size_t(kChannelSamples + k)] = b[2 * k];
            RecordBuffers.Samples[std::size_t(k)] = b[2 * k + 1];
        }
        g_avg.averagedLastFrame = false;
        return;
    }
    // Entry 8192 is carried along as it is, so its ring row holds this
    // record's value and not a stale one.
    static std::array<std::int32_t, kSampleStoreSize> frame;
    for (int k = 0; k < kChannelSamples; ++k) {
        frame[std::size_t(kChannelSamples + k)] = b[2 * k];
        frame[std::size_t(k)] = b[2 * k + 1];
    }
    frame[kSampleStoreSize - 1] = RecordBuffers.Samples[kSampleStoreSize - 1];
    OutputFrame(frame.data());
}

void StoreHistory() {
    if (RecordPipeline.History.Armed) {
        int column = RecordPipeline.History.WriteIndex;
        if (column < 0 || column >= kHistoryColumns) column = 0;
        byte* out = RecordBuffers.HistoryRecord(column);
        for (int i = 0; i < kSampleStoreSize; ++i) out[i] = byte(RecordBuffers.Samples[std::size_t(i)]);
        RecordPipeline.History.ShownIndex = column;
        RecordPipeline.History.WriteIndex = column >= RecordPipeline.History.Length ? 0 : column + 1;
    }
    // A record that arrives while the ring is disarmed is skipped; the next one is stored.
    RecordPipeline.History.Armed = 1;
}

}  // namespace

void RestartAveraging() { g_avg.restartRequested = true; }

void StoreRecordInHistory() { StoreHistory(); }

void BuildLogicLevelView() {
    int s = std::max(0, ScopeView.Horizontal.DigitalStart + 10);
    int o = 1024;
    for (; o <= 4090 && s <= 4095; ++s, o += 8) {
        const std::int32_t ch2 = RecordBuffers.RawFrameCopy[std::size_t(s)];
        const std::int32_t ch1 = RecordBuffers.RawFrameCopy[std::size_t(kChannelSamples + s)];
        for (int bit = 0; bit < 8; ++bit) {
            RecordBuffers.Samples[std::size_t(o + bit)] = 32 + 64 * ((ch2 >> bit) & 1);
            RecordBuffers.Samples[std::size_t(kChannelSamples + o + bit)] = 160 + 64 * ((ch1 >> bit) & 1);
        }
    }
    // The source ran out first: the rest of both halves is empty.
    for (int i = o; i < kChannelSamples; ++i) {
        RecordBuffers.Samples[std::size_t(i)] = 0;
        RecordBuffers.Samples[std::size_t(kChannelSamples + i)] = 0;
    }
}

void DecodeFrame() {
    if (DeviceLink.Demo || RecordPipeline.ReplayingLoadedRecord) return;
    if (ProgramLife.LastSettings.Changed) {
        RecordPipeline.SpectrumAveraging.AverageRestart = 3;
        RecordPipeline.SpectrumAveraging.HistoryRestart = 2;
        RecordPipeline.SpectrumAveraging.VectorWeight = 0.5;
        RecordPipeline.SpectrumAveraging.VectorComplement = 0.5;
    }
    // After the rotation byte 2k is CH1 sample k (device sample k - 32) and
    // byte 2k + 1 is CH2 sample k (device sample k - 31).
    byte* b = RecordBuffers.DeviceFrame.data();
    byte tail[kRotation];
    std::memcpy(tail, b + kFrameBytes - kRotation, kRotation);
    std::memmove(b + kRotation, b, kFrameBytes - kRotation);
    std::memcpy(b, tail, kRotation);

    if (!SelfCalibration.Running) {
        for (int channel = 0; channel < 2; ++channel) {
            const bool grounded = channel == 0 ? instrument.settings.Ch1Connected == 0 : instrument.settings.Ch2Connected == 0;
            if (!grounded) continue;
            int sum = 0;
            for (int k = channel; k < kFrameBytes; k += 2) sum += b[k];
            const byte mean = byte(sum >> 12);
            for (int k = channel; k < kFrameBytes; k += 2) b[k] = mean;
        }
    }

    if (RecordPipeline.FftMode) {
        for (int k = 0; k < kChannelSamples; ++k) {
            RecordBuffers.FftInputCh1()[k] = b[2 * k];
            RecordBuffers.FftInputCh2()[k] = b[2 * k + 1];
        }
    } else {
        const bool triggerOnChannel =
            instrument.settings.TriggerMode == 0x00 && (instrument.settings.TriggerSource == 0x10 || instrument.settings.TriggerSource == 0x00);
        if (RecordPipeline.NoiseReject.On && Acquisition().Holder() == AcquisitionState::Run && triggerOnChannel)
            NoiseRejectFrame(b);
        else
            NormalFrame(b);
        StoreHistory();
    }

    std::copy(RecordBuffers.Samples.begin(), RecordBuffers.Samples.begin() + kFrameBytes, RecordBuffers.RawFrameCopy.begin());
    if (RecordPipeline.DigitalGrabberOn) BuildLogicLevelView();
}
