/*
 * Plays the oscilloscope side of an emulated instrument. OUT packets move a small state machine:
 * armed, ready answered, readout in progress, pending block. IN transfers with nothing queued are
 * answered from that state in a fixed order: a pending block, then the frame being read out, then
 * status polls. Settings packets are kept for the grounded-input model, and counters feed the
 * tests until ClearRecord.
 */
#include "tests/support/emulated_scope.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/headless/headless_backend.h"

namespace test {

// Both lambdas capture this, so the scope must outlive every transfer the device handles from now
// on.
EmulatedScope::EmulatedScope(EmulatedInstrument& device) : device_(device), source_(DefaultFrame) {
    device_.OnCommand([this](const Bytes& p) { return OnOut(p); });
    device_.SetReadHandler([this](int requested) { return OnIn(requested); });
}

void EmulatedScope::SetPollsUntilReady(int polls) { pollsUntilReady_ = polls; }

void EmulatedScope::AdvanceClockOnTimeouts(ui::headless::HeadlessBackend& backend) {
    // The backend is held by reference; every timed-out IN transfer, such as a poll before the
    // capture is ready, sleeps its clock by that time-out.
    device_.SetTimeoutHook([&backend](unsigned ms) { backend.Sleep(int(ms)); });
}

void EmulatedScope::SetBlocksDelivered(int blocks) { blocksDelivered_ = blocks; }

void EmulatedScope::SetFrameSource(std::function<Bytes(int)> source) { source_ = std::move(source); }

// CH2 ramps 64..127 over 64 samples and CH1 160..191 over 32, shifted 1 and 2 samples per record:
// record 0 starts 64, 160 and record 1 starts 65, 162.
Bytes EmulatedScope::DefaultFrame(int record) {
    Bytes f(kFrameBytes);
    for (int j = 0; j < kFrameBytes / 2; ++j) {
        f[2 * j] = std::uint8_t(64 + (j + record) % 64);        // CH2
        f[2 * j + 1] = std::uint8_t(160 + (j + 2 * record) % 32);  // CH1
    }
    return f;
}

void EmulatedScope::SetRecorderSignal(RecorderSignal signal) { recorderSignal_ = std::move(signal); }

void EmulatedScope::SetRecorderReplyBytes(std::function<int(int)> bytes) { recorderReplyBytes_ = std::move(bytes); }

void EmulatedScope::WithholdReady(int polls) { withheld_ = polls; }

void EmulatedScope::SetPacketObserver(std::function<void(const Bytes&)> observer) {
    observer_ = std::move(observer);
}

void EmulatedScope::SetGroundedInputs(GroundedCode model) { grounded_ = std::move(model); }

EmulatedScope::GroundedCode EmulatedScope::LinearInputs(LinearChannel ch1, LinearChannel ch2) {
    // With the defaults, DAC 127 on the 3 V range gives 127 - (127 - 130) * 1 = 130; range bits
    // with 0x20 set use centre1V instead.
    return [ch1, ch2](int channel, std::uint8_t dac, std::uint8_t rangeBits) {
        const LinearChannel& c = channel == 1 ? ch1 : ch2;
        const double centre = (rangeBits & 0x20) ? c.centre1V : c.centre3V;
        const double code = 127.0 - (int(dac) - centre) * c.codesPerStep;
        return std::uint8_t(std::clamp(std::lround(code), 0L, 255L));
    };
}

std::uint8_t EmulatedScope::GroundedCodeNow(int channel) const {
    // Before any settings packet: the instrument's own start values.
    Settings s{0x09, 0x09, 0x7F, 0x7F, 0, 0, 0};
    // ClearRecord empties settings_, so the start values come back even after the program sent
    // settings.
    if (!settings_.empty()) s = settings_.back();
    const std::uint8_t stage = channel == 1 ? s[0] : s[1];
    const std::uint8_t dac = channel == 1 ? s[2] : s[3];
    // Clearing bits 0x11 leaves the range bits: the start value 0x09 gives 0x08 (3 V). Without a
    // model every code is 0.
    return grounded_ ? grounded_(channel, dac, std::uint8_t(stage & ~0x11)) : 0;
}

void EmulatedScope::UnplugWhen(std::function<bool(const Bytes&)> when) { unplugWhen_ = std::move(when); }

// Returning true takes the packet away from the instrument's built-in behaviour.
bool EmulatedScope::OnOut(const Bytes& p) {
    if (observer_) observer_(p);
    // Fires once, and the packet is still handled below.
    if (unplugWhen_ && unplugWhen_(p)) {
        unplugWhen_ = nullptr;
        device_.Unplug();
    }
    if (p.size() == 10 && p[0] == 0x0E && p[1] == 0x80 && p[2] == 0x07) {
        Settings s{};
        std::copy(p.begin() + 3, p.end(), s.begin());
        settings_.push_back(s);
        return true;
    }
    // Other multi-byte packets go on to the instrument.
    if (p.size() != 1) return false;
    switch (p[0]) {
        case 0x09:  // reset: no capture, no readout
            armed_ = false;
            answeredReady_ = false;
            reading_ = false;
            pairBlock_.reset();
            return true;
        case 0x0B:  // arm
            armed_ = true;
            answeredReady_ = false;
            reading_ = false;
            pairBlock_.reset();
            // polls_ counts only the polls of this arming, so readiness is measured from each
            // 0x0B.
            polls_ = 0;
            ++arms_;
            return true;
        case 0x0A:  // readout of the captured record
            // Without a ready answer since arming, the byte is taken but changes nothing.
            if (armed_ && answeredReady_) {
                armed_ = false;
                answeredReady_ = false;
                reading_ = true;
                if (grounded_) {
                    frame_.assign(kFrameBytes, 0);
                    for (int j = 0; j < kFrameBytes / 2; ++j) {
                        frame_[std::size_t(2 * j)] = GroundedCodeNow(2);
                        frame_[std::size_t(2 * j + 1)] = GroundedCodeNow(1);
                    }
                } else {
                    // Successive readouts get records 0, 1, ... because the index is the count of
                    // readouts started.
                    frame_ = source_(frames_started_);
                }
                // Pads or cuts the source's frame to 8192 bytes, which the block arithmetic in
                // OnIn relies on.
                frame_.resize(kFrameBytes);
                sent_ = 0;
                ++frames_started_;
            }
            return true;
        case 0x0C: {  // the newest sample of each channel
            const int n = recorder_queries_++;
            const auto codes = recorderSignal_ ? recorderSignal_(n) : std::pair<std::uint8_t, std::uint8_t>{0, 0};
            Bytes reply(64, 0);
            reply[61] = codes.first;
            reply[62] = codes.second;
            const int bytes = recorderReplyBytes_ ? recorderReplyBytes_(n) : 64;
            // A size of 62 keeps only CH1, and 61 or less drops both. A size of 0 leaves no block,
            // so the next read goes to the readout or poll paths.
            reply.resize(std::size_t(std::clamp(bytes, 0, 64)));
            if (reply.empty())
                pairBlock_.reset();
            else
                pairBlock_ = std::move(reply);
            return true;
        }
        case 0x0D:  // 32 sample pairs of the captured record
            if (armed_ && answeredReady_) {
                armed_ = false;
                answeredReady_ = false;
                // frames_started_ is not advanced, so repeated 0x0D blocks keep the same record,
                // cut to its first 32 pairs.
                Bytes block = source_(frames_started_);
                block.resize(64);
                if (grounded_)
                    for (int i = 0; i < 32; ++i) {
                        block[std::size_t(2 * i)] = GroundedCodeNow(2);
                        block[std::size_t(2 * i + 1)] = GroundedCodeNow(1);
                    }
                pairBlock_ = std::move(block);
                ++pair_blocks_;
            }
            return true;
        default:
            // One-byte commands such as 0x08 and 0x0F reach the instrument's built-in behaviour.
            return false;
    }
}

std::optional<Bytes> EmulatedScope::OnIn(int requested) {
    // A pending block comes before readout and polls, is cut to the requested length and is given
    // once.
    if (pairBlock_) {
        Bytes block = std::move(*pairBlock_);
        pairBlock_.reset();
        block.resize(std::min<std::size_t>(block.size(), std::size_t(requested)));
        return block;
    }
    if (reading_) {
        const std::size_t block = sent_ / kBlockBytes;
        // With 3 blocks delivered, the read after 3072 bytes times out and ends the readout
        // without counting the frame.
        if (int(block) >= blocksDelivered_) {
            reading_ = false;
            return std::nullopt;
        }
        const std::size_t n = std::min<std::size_t>({std::size_t(requested), std::size_t(kBlockBytes),
                                                     frame_.size() - sent_});
        Bytes part(frame_.begin() + std::ptrdiff_t(sent_), frame_.begin() + std::ptrdiff_t(sent_ + n));
        sent_ += n;
        if (sent_ >= frame_.size()) {
            reading_ = false;
            ++frames_delivered_;
        }
        return part;
    }
    if (!armed_) return std::nullopt;
    ++polls_total_;
    if (withheld_ != 0) {
        // -1 is never decremented. Withheld polls do not advance polls_.
        if (withheld_ > 0) --withheld_;
        return std::nullopt;
    }
    // After ready is answered, later polls keep getting D until a command clears it. With
    // SetPollsUntilReady(2), polls 1 and 2 time out and the third gets D.
    if (answeredReady_ || (pollsUntilReady_ >= 0 && polls_ >= pollsUntilReady_)) {
        answeredReady_ = true;
        ++ready_answers_;
        return Bytes{kStatusReady};
    }
    ++polls_;
    return std::nullopt;
}

std::vector<Bytes> EmulatedScope::OutPackets() const {
    std::vector<Bytes> out;
    // OUT transfers that failed, such as through FailNextOut, are left out.
    for (const auto& t : device_.OutTransfers())
        if (t.result == usb::Error::Ok) out.push_back(t.bytes);
    return out;
}

// A settings packet, an arm and a readout read "S 0B 0A".
std::string EmulatedScope::CommandTrace() const {
    std::string s;
    for (const auto& p : OutPackets()) {
        if (!s.empty()) s += ' ';
        if (p.size() == 1) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%02X", p[0]);
            s += buf;
        } else if (p.size() == 10 && p[0] == 0x0E && p[1] == 0x80 && p[2] == 0x07) {
            s += 'S';
        } else {
            s += '?';
        }
    }
    return s;
}

std::string EmulatedScope::AcquisitionTrace() const {
    std::string s;
    for (const auto& p : OutPackets()) {
        // Every multi-byte packet is skipped, not only settings packets.
        if (p.size() != 1) continue;
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X", p[0]);
        if (!s.empty()) s += ' ';
        s += buf;
    }
    return s;
}

std::optional<EmulatedScope::Settings> EmulatedScope::CurrentSettings() const {
    if (settings_.empty()) return std::nullopt;
    return settings_.back();
}

// Only the record is cleared. Arming, readout, the pending block and the handlers stay as they
// are.
void EmulatedScope::ClearRecord() {
    device_.ClearRecord();
    settings_.clear();
    polls_total_ = 0;
    arms_ = 0;
    ready_answers_ = 0;
    frames_started_ = 0;
    frames_delivered_ = 0;
    pair_blocks_ = 0;
    recorder_queries_ = 0;
}

}  // namespace test
