/*
 * Stands in for the scope's frame source with one configured signal per channel, sampled through a
 * model of the input stage. Frame reads the last settings, or defaults before any arrive. It
 * builds one Stage per channel from its input byte and offset DAC byte, and can move the record
 * start to a trigger crossing. It then fills the byte pairs and advances the headless clock.
 * Unlike the device-under-test emulation, it does not observe OUT packets.
 */
#include "tests/support/emulated_inputs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/headless/headless_backend.h"
#include "tests/support/emulated_dut.h"

namespace test {

namespace {
constexpr int kFrameSamples = EmulatedScope::kFrameBytes / 2;

// Volts of a signal at time t, without its mean when AC-coupled.
double Volts(const EmulatedInputs::Signal& s, double t, bool ac) {
    using Kind = EmulatedInputs::Signal::Kind;
    const double mean = ac ? 0 : s.offset;
    // phase is the fraction of the current cycle, in [0, 1). The square wave is high for the first
    // half of each cycle.
    const double phase = s.hz * t - std::floor(s.hz * t);
    switch (s.kind) {
        case Kind::None: return 0;
        case Kind::Dc: return mean;
        case Kind::Sine: return mean + s.vpp / 2 * std::sin(2 * std::numbers::pi * phase);
        case Kind::Square: return mean + (phase < 0.5 ? s.vpp / 2 : -s.vpp / 2);
    }
    return 0;
}

struct Stage {
    double perDiv;
    bool ac;
    bool grounded;
    double zero;
};

Stage StageOf(std::uint8_t input, std::uint8_t dac) {
    // In this stage a clear bit 0x01 means AC-coupled, and bit 0x10 means grounded.
    return {VoltsPerDivOfInputByte(input), (input & 0x01) == 0, (input & 0x10) != 0, EmulatedInputs::ZeroCode(dac)};
}

int InputCode(const EmulatedInputs::Signal& s, const Stage& st, double t) {
    const double v = st.grounded ? 0 : Volts(s, t, st.ac);
    // A 0 V input lands on the zero code, and the code moves 32 per division from there.
    return int(std::clamp(std::nearbyint(st.zero + v / st.perDiv * 32), 0.0, 255.0));
}
}  // namespace

double EmulatedInputs::ZeroCode(int dac) {
    // The start-up calibration points (DAC, display row), fitted as the
    // program fits them.
    const double a1 = 75, p1 = 32, a0 = 120, p0 = 128, a2 = 164, p2 = 224;
    // s is the mean of the three pairwise slopes (about 2.157 rows per DAC step), and c is the
    // mean intercept (about −130.2). At DAC 120 the row is about 128.7, so the zero code is about
    // 126.3.
    const double s = ((p2 - p1) / (a2 - a1) + (p2 - p0) / (a2 - a0) + (p0 - p1) / (a0 - a1)) / 3;
    const double c = ((p1 - s * a1) + (p0 - s * a0) + (p2 - s * a2)) / 3;
    return 255 - (s * dac + c);
}

EmulatedInputs::EmulatedInputs(EmulatedScope& scope, ui::headless::HeadlessBackend& clock)
    : scope_(scope), clock_(clock) {
    scope_.SetFrameSource([this](int record) { return Frame(record); });
}

Bytes EmulatedInputs::Frame(int record) {
    ++frames_;
    const auto s = scope_.CurrentSettings().value_or(EmulatedScope::Settings{0x28, 0x28, 120, 120, 128, 0xF8, 0});
    const double rate = SampleRateOfTimebaseByte(s[5]);
    const double dt = rate > 0 ? 1 / rate : 0;
    const Stage ch1 = StageOf(s[0], s[2]);
    const Stage ch2 = StageOf(s[1], s[3]);
    // Free-running records start at another point of the period each time.
    double t0 = 0.0137 * record;
    // From settings byte 6, bit 0x02 turns the trigger on, 0x01 selects CH2 as source, and 0x04
    // selects the falling edge. The level is byte 4, compared in codes.
    const bool triggerOn = (s[6] & 0x02) != 0;
    if (triggerOn && dt > 0) {
        const bool sourceCh2 = (s[6] & 0x01) != 0;
        const bool falling = (s[6] & 0x04) != 0;
        const Signal& sig = signals_[sourceCh2 ? 1 : 0];
        const Stage& st = sourceCh2 ? ch2 : ch1;
        const int level = s[4];
        // Scans one frame's worth of sample pairs for the first crossing and moves the start to
        // the sample after it. If no crossing is found, the record stays free-running at t0.
        for (int k = 1; k <= kFrameSamples; ++k) {
            const int before = InputCode(sig, st, t0 + (k - 1) * dt);
            const int after = InputCode(sig, st, t0 + k * dt);
            if (falling ? (before > level && after <= level) : (before < level && after >= level)) {
                t0 += k * dt;
                break;
            }
        }
    }
    Bytes f(static_cast<std::size_t>(EmulatedScope::kFrameBytes));
    for (int j = 0; j < kFrameSamples; ++j) {
        f[std::size_t(2 * j)] = std::uint8_t(InputCode(signals_[1], ch2, t0 + j * dt));
        f[std::size_t(2 * j + 1)] = std::uint8_t(InputCode(signals_[0], ch1, t0 + (j + 1) * dt));
    }
    // Same clock advance as the device-under-test emulation: the frame's sampling time, at least 1
    // ms.
    if (rate > 0) clock_.Sleep(std::max(1, int(std::ceil(kFrameSamples * 1000.0 / rate))));
    return f;
}

}  // namespace test
