// A device under test wired between the emulated instrument's generator
// output and its scope inputs, as the Bode plotter expects: CH2 sees the
// generator's output (the device's input), CH1 the device's output.
//
// The generator's output is read from the packets the instrument received
// (the last control block, waveform and frequency block): its DC level and
// fundamental come from the 512 waveform bytes (a 0.95-gain full-scale
// waveform swings +-amplitude/2), the frequency from the tuning word, and
// nothing while the output is off. The device is a first-order low-pass
// with a chosen corner (none: a straight wire). Each frame is synthesised
// at the timebase and volts/div of the last settings packet (128 + 32 codes
// per division, clipped to 0..255; an AC-coupled input drops the DC level,
// a grounded one reads 0 V), and every frame delivered moves the headless
// clock on by the time its 4096 samples take. Byte pair j of a frame holds
// CH2's sample j and CH1's sample j + 1, which the program's frame decoding
// lines up as simultaneous samples.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/emulated_scope.h"

namespace ui::headless {
class HeadlessBackend;
}

namespace test {

class EmulatedDut {
public:
    EmulatedDut(EmulatedScope& scope, ui::headless::HeadlessBackend& clock);

    // First-order low-pass corner in Hz; 0 = straight through.
    void SetCornerHz(double hz) { cornerHz_ = hz; }
    // A channel that stays at 0 V whatever the generator does.
    void SilenceCh1(bool silent) { silentCh1_ = silent; }
    void SilenceCh2(bool silent) { silentCh2_ = silent; }

    // What the generator's packets set up, as the last frame saw it.
    struct Source {
        bool on = false;
        double hz = 0;
        double dcVolts = 0;
        double cosVolts = 0;  // fundamental: cos and sin parts
        double sinVolts = 0;
    };
    Source GeneratorSource() const;
    // The device's gain and phase (degrees) at a frequency.
    double Gain(double hz) const;
    double PhaseDegrees(double hz) const;

    // An OUT packet with the clock time it came at.
    struct Event {
        std::int64_t ms;
        Bytes packet;
    };
    const std::vector<Event>& Events() const { return events_; }
    // Called with every OUT packet after it was logged.
    void SetPacketObserver(std::function<void(const Bytes&)> observer) { observer_ = std::move(observer); }
    int FramesMade() const { return frames_; }

private:
    Bytes Frame(int record);

    EmulatedScope& scope_;
    ui::headless::HeadlessBackend& clock_;
    double cornerHz_ = 0;
    bool silentCh1_ = false;
    bool silentCh2_ = false;
    std::vector<Event> events_;
    std::function<void(const Bytes&)> observer_;
    int frames_ = 0;
};

// Sample rate of a timebase byte of the settings packet (S/s), 0 for none.
double SampleRateOfTimebaseByte(std::uint8_t hw);
// Volts per division of an input byte of the settings packet.
double VoltsPerDivOfInputByte(std::uint8_t input);

}  // namespace test
