// The oscilloscope side of an emulated instrument, hooked onto it through
// its command handlers and its read handler.
//
// Settings packets (0x0E 0x80 0x07 + 7 bytes) are applied and kept. 0x09
// resets the acquisition; 0x0B arms it: the status polls that follow are
// answered "D" once the capture is ready (after a set number of polls, or
// never), and not at all before (the read times out, optionally moving a
// headless clock on by the time-out). 0x0A after "D" starts the readout:
// the next IN transfers deliver the record's 8192-byte frame in blocks of
// 1024. 0x0D after "D" answers one 64-byte block of 32 sample pairs (even
// byte CH2, odd byte CH1). The OUT stream stays in the instrument's
// transfer record.
//
// For calibration the inputs can be grounded through a model: the code a
// channel shows for the offset DAC byte and the range of the settings in
// force, as the instrument's input stage would give it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "tests/support/emulated_instrument.h"

namespace ui::headless {
class HeadlessBackend;
}

namespace test {

class EmulatedScope {
public:
    static constexpr int kFrameBytes = 8192;
    static constexpr int kBlockBytes = 1024;
    static constexpr std::uint8_t kStatusReady = 0x44;  // "D"
    using Settings = std::array<std::uint8_t, 7>;

    explicit EmulatedScope(EmulatedInstrument& device);

    // ---- capture timing ----
    // The capture is ready after `polls` status polls answered without
    // "D" (0: the first poll after arming gets "D"); -1: never (no trigger).
    void SetPollsUntilReady(int polls);
    // Status polls before the capture is ready move `backend`'s clock on by
    // their time-out, as a poll that brings nothing takes that long.
    void AdvanceClockOnTimeouts(ui::headless::HeadlessBackend& backend);
    // Only the first `blocks` blocks of each readout are delivered (the
    // rest time out); 8 = whole frames.
    void SetBlocksDelivered(int blocks);

    // ---- frames ----
    // Bytes of record n (0, 1, ...): 8192 bytes, byte 2j CH2 sample j and
    // byte 2j+1 CH1 sample j. Default: DefaultFrame.
    void SetFrameSource(std::function<Bytes(int record)> source);
    static Bytes DefaultFrame(int record);

    // ---- grounded inputs ----
    // The code channel 1 or 2 shows for its offset DAC byte and the range
    // bits of its input stage (0x08 3 V, 0x28 1 V, 0x04 0.3 V, 0x24 0.1 V,
    // 0x02 30 mV, 0x22 10 mV per division).
    using GroundedCode = std::function<std::uint8_t(int channel, std::uint8_t dac, std::uint8_t rangeBits)>;
    // While set, every frame and every 32-pair block carries each channel's
    // code for the settings last applied (the same code in every sample).
    void SetGroundedInputs(GroundedCode model);
    // A channel whose code falls by `codesPerStep` per DAC step and shows
    // 127 (the centre line) at DAC `centre3V` on the 3 V, 0.3 V and 30 mV
    // ranges and at `centre1V` on the 1 V, 0.1 V and 10 mV ranges; codes
    // stop at 0 and 255.
    struct LinearChannel {
        double centre3V = 130;
        double centre1V = 118;
        double codesPerStep = 1.0;
    };
    static GroundedCode LinearInputs(LinearChannel ch1, LinearChannel ch2);
    // The code channel 1 or 2 shows now (needs SetGroundedInputs).
    std::uint8_t GroundedCodeNow(int channel) const;

    // ---- the recorder's newest-sample query (0x0C) ----
    // The codes (CH1, CH2) of the n-th sample asked for (n = 0, 1, ...);
    // the 64-byte reply carries CH1 in byte 61 and CH2 in byte 62.
    using RecorderSignal = std::function<std::pair<std::uint8_t, std::uint8_t>(int sample)>;
    void SetRecorderSignal(RecorderSignal signal);
    // Bytes delivered of the n-th reply (64 = whole; 0 = none, the read
    // times out). Default: every reply whole.
    void SetRecorderReplyBytes(std::function<int(int sample)> bytes);
    // The next `polls` status polls get no answer even while a capture is
    // ready (-1: none is answered until this is called again with 0).
    void WithholdReady(int polls);
    int RecorderQueries() const { return recorder_queries_; }

    // ---- faults ----
    // The instrument is unplugged right after the first OUT packet for which
    // `when` is true (that packet still arrives).
    void UnplugWhen(std::function<bool(const Bytes&)> when);

    // Called with every OUT packet before the scope handles it (lets a test
    // act at a given point of the program's command stream).
    void SetPacketObserver(std::function<void(const Bytes&)> observer);

    // ---- what the program did ----
    // Every OUT packet since the last ClearRecord, in order.
    std::vector<Bytes> OutPackets() const;
    // The OUT stream in short: one-byte commands as two hex digits, the
    // settings packet as "S", anything else as "?"; blank-separated.
    std::string CommandTrace() const;
    // The same without the settings packets: the acquisition commands only.
    std::string AcquisitionTrace() const;
    const std::vector<Settings>& AppliedSettings() const { return settings_; }
    std::optional<Settings> CurrentSettings() const;
    bool Armed() const { return armed_; }
    int Arms() const { return arms_; }
    int StatusPolls() const { return polls_total_; }
    int ReadyAnswers() const { return ready_answers_; }
    int FramesStarted() const { return frames_started_; }
    int FramesDelivered() const { return frames_delivered_; }
    int PairBlocks() const { return pair_blocks_; }
    void ClearRecord();

    EmulatedInstrument& device() { return device_; }

private:
    bool OnOut(const Bytes& packet);
    std::optional<Bytes> OnIn(int requested);

    EmulatedInstrument& device_;
    std::function<Bytes(int)> source_;
    std::function<void(const Bytes&)> observer_;
    GroundedCode grounded_;
    std::function<bool(const Bytes&)> unplugWhen_;
    // A 32-pair block waiting to be read.
    std::optional<Bytes> pairBlock_;
    std::vector<Settings> settings_;
    int pollsUntilReady_ = 0;
    int blocksDelivered_ = 8;
    bool armed_ = false;
    bool answeredReady_ = false;
    int polls_ = 0;
    int polls_total_ = 0;
    int arms_ = 0;
    int ready_answers_ = 0;
    // Readout in progress: the frame and the next byte to deliver.
    bool reading_ = false;
    Bytes frame_;
    std::size_t sent_ = 0;
    int frames_started_ = 0;
    int frames_delivered_ = 0;
    int pair_blocks_ = 0;
    RecorderSignal recorderSignal_;
    std::function<int(int)> recorderReplyBytes_;
    int withheld_ = 0;
    int recorder_queries_ = 0;
};

}  // namespace test
