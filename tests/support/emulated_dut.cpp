/*
 * Stands in for the scope's frame source. Each requested frame is synthesised from what the
 * generator was last told and a first-order low-pass model. The constructor installs Frame as the
 * scope's frame source. It also installs a packet observer that logs each OUT packet with the
 * headless clock's time before passing it to the test's observer. Frame reads the last settings,
 * rebuilds the generator's output with GeneratorSource, fills the byte pairs and then advances the
 * headless clock by the frame's duration.
 */
#include "tests/support/emulated_dut.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/headless/headless_backend.h"
#include "tests/support/generator_decoder.h"

namespace test {

namespace {
constexpr int kSamples = EmulatedScope::kFrameBytes / 2;
constexpr double kGain = 0.95;

// 128 is 0 V, with 32 codes per division. For example, 0.5 V at 0.3 V/div gives 128 + 53.3, which
// rounds to 181. The result is clipped to 0..255.
std::uint8_t Code(double volts, double perDiv) {
    return std::uint8_t(std::clamp(std::nearbyint(128 + volts / perDiv * 32), 0.0, 255.0));
}
}  // namespace

double SampleRateOfTimebaseByte(std::uint8_t hw) {
    switch (hw) {
        case 0xC1: return 250;
        case 0xC2: return 625;
        case 0xE0: return 1250;
        case 0xE1: return 2500;
        case 0xE2: return 6250;
        case 0xF0: return 12500;
        case 0xF1: return 25000;
        case 0xF2: return 62500;
        case 0xF8: return 125000;
        case 0xF9: return 250000;
        case 0xFA: return 625000;
        case 0xFC: return 1250000;
        case 0xFD: return 2500000;
        case 0xFE: return 6250000;
        case 0x80: return 12500000;
        case 0x40: return 25000000;
        case 0x00: return 50000000;
        default: return 0;
    }
}

double VoltsPerDivOfInputByte(std::uint8_t input) {
    // Bits 0x01 and 0x10 are the coupling and ground flags read in Frame, so they are masked out
    // before the range is looked up. Unknown values read as 1 V/div.
    switch (input & ~0x11) {
        case 0x08: return 3.0;
        case 0x28: return 1.0;
        case 0x04: return 0.3;
        case 0x24: return 0.1;
        case 0x02: return 0.03;
        case 0x22: return 0.01;
        default: return 1.0;
    }
}

EmulatedDut::EmulatedDut(EmulatedScope& scope, ui::headless::HeadlessBackend& clock) : scope_(scope), clock_(clock) {
    scope_.SetFrameSource([this](int record) { return Frame(record); });
    scope_.SetPacketObserver([this](const Bytes& p) {
        events_.push_back({clock_.NowMs(), p});
        if (observer_) observer_(p);
    });
}

EmulatedDut::Source EmulatedDut::GeneratorSource() const {
    Source s;
    const GeneratorReadout g = ReadGenerator(DecodeGeneratorPackets(scope_.device().OutTransfers()));
    // If any block is missing or the output is off, a default (all-zero) Source comes back, and
    // frames then read 0 V.
    if (!g.control || !g.OutputOn() || !g.waveform || !g.frequency) return s;
    s.on = true;
    s.hz = g.FrequencyHz();
    const double half = g.AmplitudeVpp() / 2;
    const Bytes& w = *g.waveform;
    const int n = int(w.size());
    for (int k = 0; k < n; ++k) {
        // Each byte is inverted and centred at 127, and a 0.95 × 127 code swing maps to half the
        // amplitude. The sums give the DC level and the first Fourier cosine and sine terms over
        // the n samples. For example, byte 0 gives 128 / 120.65 ≈ 1.06 × half.
        const double v = ((255 - w[size_t(k)]) - 127) / (kGain * 127) * half;
        const double a = 2 * std::numbers::pi * k / n;
        s.dcVolts += v / n;
        s.cosVolts += 2 * v * std::cos(a) / n;
        s.sinVolts += 2 * v * std::sin(a) / n;
    }
    return s;
}

double EmulatedDut::Gain(double hz) const {
    // A corner at or below 0 is a straight wire. At hz equal to the corner the gain is 1/√2 ≈
    // 0.707 and the phase is −45°.
    if (cornerHz_ <= 0) return 1;
    const double r = hz / cornerHz_;
    return 1 / std::sqrt(1 + r * r);
}

double EmulatedDut::PhaseDegrees(double hz) const {
    if (cornerHz_ <= 0) return 0;
    return -std::atan(hz / cornerHz_) * 180 / std::numbers::pi;
}

Bytes EmulatedDut::Frame(int record) {
    ++frames_;
    // Before any settings packet has arrived, a fixed default settings array is used.
    const auto settings = scope_.CurrentSettings().value_or(EmulatedScope::Settings{0x28, 0x28, 0, 0, 0, 0xF8, 0});
    const double rate = SampleRateOfTimebaseByte(settings[5]);
    const Source s = GeneratorSource();
    const double gain = Gain(s.hz);
    const double phase = PhaseDegrees(s.hz) * std::numbers::pi / 180;

    struct Input {
        double perDiv;
        bool dc;
        bool grounded;
        bool silent;
    };
    const Input ch1{VoltsPerDivOfInputByte(settings[0]), (settings[0] & 0x01) != 0, (settings[0] & 0x10) != 0,
                    silentCh1_};
    const Input ch2{VoltsPerDivOfInputByte(settings[1]), (settings[1] & 0x01) != 0, (settings[1] & 0x10) != 0,
                    silentCh2_};
    // Only the DC level and the fundamental are reproduced, so harmonics of the waveform are
    // dropped. The device's output scales and shifts the fundamental, but its DC level passes
    // unscaled.
    auto volts = [&](const Input& in, double theta, bool output) {
        if (!s.on || in.grounded || in.silent) return 0.0;
        const double dc = in.dc ? s.dcVolts : 0.0;
        if (!output) return dc + s.cosVolts * std::cos(theta) + s.sinVolts * std::sin(theta);
        return dc + gain * (s.cosVolts * std::cos(theta + phase) + s.sinVolts * std::sin(theta + phase));
    };

    // Each record starts at another point of the period.
    const double t0 = 0.0137 * record;
    Bytes f(static_cast<size_t>(EmulatedScope::kFrameBytes));
    // With a timebase byte of rate 0, every sample gets the same angle, so the frame is flat.
    auto theta = [&](int sample) { return 2 * std::numbers::pi * s.hz * (rate > 0 ? t0 + sample / rate : t0); };
    for (int j = 0; j < kSamples; ++j) {
        f[size_t(2 * j)] = Code(volts(ch2, theta(j), false), ch2.perDiv);
        f[size_t(2 * j + 1)] = Code(volts(ch1, theta(j + 1), true), ch1.perDiv);
    }
    // Advances the clock by the frame's sampling time, at least 1 ms. For example, 4096 samples at
    // 125000 S/s take 32.768 ms, which is rounded up to 33.
    if (rate > 0) clock_.Sleep(std::max(1, int(std::ceil(kSamples * 1000.0 / rate))));
    return f;
}

}  // namespace test
