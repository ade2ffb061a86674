#include <algorithm>

#include "bridge/generator_poller.h"
#include "bridge/shared_layout.h"

namespace poller {

int RangeButtonFor(double f) {
    if (f >= 50000) return 3;
    if (f >= 5000) return 4;
    if (f >= 500) return 5;
    if (f >= 50) return 6;
    if (f >= 5) return 7;
    if (f >= 0.5) return 8;
    if (f >= 0.05) return 9;
    return 10;
}

double FrequencyInRangeUnit(double f) {
    f = std::min(f, 1000000.0);
    if (f >= 5000)
        f /= 1000;  // kHz
    else if (f < 0.05)
        f *= 1000;  // mHz
    return std::max(f, 0.005);
}

Plan PlanPoll(const Slots& s, const Memory& last, bool active) {
    Plan p;
    p.next = last;
    p.next.runCode = s.runCode;
    // The library file name is taken whenever the wave slot asks for a
    // library wave (every number above 5 counts as 5), cut at 50 bytes or
    // a zero byte.
    if (s.wave >= 5) {
        const int n = std::clamp<std::int32_t>(s.nameLength, 0, shm::fenrix::kNameMax);
        std::string name;
        for (int i = 0; i < n; ++i) {
            const char c = char(s.name[i] & 0xFF);
            if (c == '\0') break;
            name.push_back(c);
        }
        p.libraryName = name;
    }
    // A start just requested is only remembered; the next poll applies the
    // request.
    if (s.runCode == shm::fenrix::kRunStart && last.runCode != shm::fenrix::kRunStart) return p;
    // A stop request seen for the first time switches the running output
    // off.
    if (active && s.runCode == shm::fenrix::kRunStop && last.runCode != shm::fenrix::kRunStop) {
        p.stop = true;
        p.next.wave = 0;
    }
    // A request that differs from the last one applied is applied: the
    // button of the wave applied before is released, then the sweep, the
    // library wave or the standard wave is set up.
    const Memory request{s.wave, s.frequency, s.amplitude, s.offset, 0};
    const Memory applied{p.next.wave, last.frequency, last.amplitude, last.offset, 0};
    if (s.wave == 0 || s.runCode == shm::fenrix::kRunStop || !active || request == applied) return p;
    p.releaseWave = (applied.wave >= 1 && applied.wave <= 4) ? applied.wave : 0;
    p.next.wave = s.wave;
    p.next.frequency = s.frequency;
    p.next.amplitude = s.amplitude;
    p.next.offset = s.offset;
    const double F = s.frequency / 1000.0;
    const double A = s.amplitude / 1000.0;
    const double O = s.offset / 1000.0;
    p.offset = std::clamp(O, -5.0, 5.0);
    p.amplitude = std::clamp(A, 0.2, 8.0);
    const int wave = std::clamp<std::int32_t>(s.wave, 1, 5);
    if (wave == 4) {
        p.path = Path::Sweep;
        p.sweepStart = F;
        p.sweepStop = s.sweepStop / 1000.0;
        p.sweepTime = s.sweepTime / 1000.0;
        // The start frequency as the sweep hands it to SetOutputValues; the sweep
        // itself runs from the fields.
        double f = F;
        if (f >= 5000) f /= 1000;
        if (p.sweepStop < 0.1) f *= 1000;
        p.frequency = f;
        return p;
    }
    p.path = wave == 5 ? Path::Library : Path::Standard;
    p.wave = wave == 5 ? 0 : wave;
    p.rangeButton = RangeButtonFor(F);
    p.frequency = FrequencyInRangeUnit(F);
    return p;
}

}  // namespace poller
