// Signals on the emulated scope's two inputs: each channel carries a sine
// or a square wave (frequency, peak-to-peak and offset in volts), a DC
// level or nothing. Each frame is sampled at the rate of the timebase byte
// of the last settings packet and turned into codes as the input stage
// would: 32 codes per division of the packet's range, an AC-coupled input
// without the signal's mean, a grounded one at 0 V, and 0 V at the code
// the offset DAC byte gives through the line of the program's start-up
// calibration points (row 32 at DAC 75, 128 at 120, 224 at 164, row =
// 255 - code); codes clip at 0 and 255. With the trigger on, the record
// starts where the source channel crosses the trigger level on the chosen
// edge. Every frame moves the headless clock on by the time its samples
// take.
#pragma once
#include <array>

#include "tests/support/emulated_scope.h"

namespace ui::headless {
class HeadlessBackend;
}

namespace test {

class EmulatedInputs {
public:
    EmulatedInputs(EmulatedScope& scope, ui::headless::HeadlessBackend& clock);

    struct Signal {
        enum class Kind { None, Dc, Sine, Square };
        Kind kind = Kind::None;
        double hz = 0;
        double vpp = 0;
        double offset = 0;  // volts; the level of a DC signal
    };
    static Signal Sine(double hz, double vpp, double offset = 0) { return {Signal::Kind::Sine, hz, vpp, offset}; }
    static Signal Square(double hz, double vpp, double offset = 0) {
        return {Signal::Kind::Square, hz, vpp, offset};
    }
    static Signal Dc(double volts) { return {Signal::Kind::Dc, 0, 0, volts}; }

    void Set(int channel, Signal s) { signals_[channel == 1 ? 0 : 1] = s; }
    int FramesMade() const { return frames_; }
    // The code 0 V gives at an offset DAC byte.
    static double ZeroCode(int dac);

private:
    Bytes Frame(int record);

    EmulatedScope& scope_;
    ui::headless::HeadlessBackend& clock_;
    std::array<Signal, 2> signals_{};
    int frames_ = 0;
};

}  // namespace test
