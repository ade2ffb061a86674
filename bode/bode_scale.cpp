/*
 * Turns a CH1 volts/div code into the plot's full scale and dB top through a six-row table,
 * applying the CH1 probe factor and gain on each lookup. Step fractions and octave ratios are
 * matched back to Frequency Step items by rounding. StepMultiplier keeps the multiplier in fixed
 * units until an octave step moves it to a plain double. Pixel offsets are clamped to +-30000.
 * Numbers go through std::to_chars and std::from_chars, which ignore the locale.
 */
#include "bode/bode_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/scope_state.h"

namespace bode {

namespace {

struct ScaleRow {
    VoltsPerDivCode code;
    RangeScale scale;
    double readoutFullScale;
};
// readoutFullScale equals fullScale in every row except code 29, whose readout counts in mV (200
// against 0.2), as ReadoutUnit shows.
constexpr std::array<ScaleRow, 6> kScaleRows{{
    {1, {6.0, 15.563}, 6.0},
    {27, {2.0, 6.0}, 2.0},
    {11, {0.6, -4.4369}, 0.6},
    {29, {0.2, -13.98}, 200.0},
    {13, {60.0, -24.44}, 60.0},
    {30, {20.0, -33.98}, 20.0},
}};

// A code missing from the table falls back to the second row, code 27.
const ScaleRow& RowOf(VoltsPerDivCode code) {
    for (const ScaleRow& r : kScaleRows)
        if (r.code == code) return r;
    return kScaleRows[1];
}

constexpr double kYLimit = 30000;

}  // namespace

double FullScale(VoltsPerDivCode code) { return RowOf(code).scale.fullScale * instrument.probeScale.Ch1Factor; }
double DbTop(VoltsPerDivCode code) { return RowOf(code).scale.dbTop + instrument.probeScale.Ch1GainDb; }
bool MillivoltRange(VoltsPerDivCode code) { return code == 13 || code == 30; }
const char* UnitText(VoltsPerDivCode code) { return MillivoltRange(code) ? " mVrms" : " Vrms"; }
double ReadoutFullScale(VoltsPerDivCode code) { return RowOf(code).readoutFullScale * instrument.probeScale.Ch1Factor; }
const char* ReadoutUnit(VoltsPerDivCode code) {
    return MillivoltRange(code) || code == 29 ? "mVrms     " : "Vrms     ";
}

std::optional<int> StepItemOf(double fraction) {
    // The match is made in units of 0.0001: 0.05 gives 500 and item 4, while 0.03 matches nothing.
    const long long key = std::llrint(fraction * 10000);
    for (int i = 0; i < kStepItems; ++i)
        if (std::llrint(kStepFractions[size_t(i)] * 10000) == key) return i;
    return std::nullopt;
}

std::optional<int> OctaveItemOf(double ratio) {
    // Items 4 to 8 share one ratio, so each of them maps back to item 4.
    switch (std::llrint(ratio * 100)) {
        case 126: return 0;
        case 112: return 1;
        case 106: return 2;
        case 103: return 3;
        case 101: return 4;
        default: return std::nullopt;
    }
}

// ---- step multiplier ----

void StepMultiplier::Set(double m) {
    octave_ = false;
    units_ = std::llrint(m * kUnit);
    value_ = m;
}

void StepMultiplier::AddLinear(double fraction) {
    if (octave_) {
        value_ += fraction;
        return;
    }
    units_ += std::llrint(fraction * kUnit);
}

void StepMultiplier::AddDecade(double fraction) {
    if (octave_) {
        value_ += std::nearbyint(std::pow(10.0, std::trunc(std::log10(value_)))) * fraction;
        return;
    }
    // The decade's size: the largest power of ten not above m (1 below 1).
    const std::int64_t whole = units_ / kUnit;
    std::int64_t decade = 1;
    while (decade * 10 <= whole) decade *= 10;
    units_ += decade * std::llrint(fraction * kUnit);
}

void StepMultiplier::MultiplyOctave(double ratio) {
    // After the first octave step, value_ holds the multiplier and units_ goes stale until the
    // next Set.
    if (!octave_) value_ = double(units_) / kUnit;
    octave_ = true;
    value_ *= ratio;
}

// ---- geometry ----

int ClampY(double y) { return int(std::nearbyint(std::clamp(y, -kYLimit, kYLimit))); }

int PlotX(double m, int width, int span, bool logScale) {
    const double x = logScale ? std::log10(m) * width / std::log10(double(span)) : double(width) * m / span;
    return int(std::nearbyint(std::clamp(x, -kYLimit, kYLimit)));
}

int AmplitudeY(double v, double reference, int height, int verticalScale) {
    if (verticalScale == 0) return ClampY(height - std::nearbyint(std::clamp(height * v / reference, -1e9, 1e9)));
    const double k = verticalScale == 10 ? 20 : verticalScale == 5 ? 40 : 200;
    // A k of 20, 40 or 200 makes the full height span 100, 50 or 10 dB below the reference.
    const double y = (k * std::log10(v / reference) + 100) * height / 100;
    return ClampY(height - std::nearbyint(std::clamp(y, -1e9, 1e9)));
}

int PhaseY(double degrees, int height) {
    return ClampY(std::nearbyint(height / 2.0 - degrees / 180 * height / 2.0));
}

// ---- numbers ----

std::string Fixed(double v, int decimals, int width) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s = ec == std::errc() ? std::string(buf, end) : std::string("0");
    if (int(s.size()) < width) s.insert(0, size_t(width) - s.size(), ' ');
    return s;
}

std::string FrequencyText(double hz) {
    const int decimals = hz < 10 ? 3 : hz < 100 ? 2 : hz < 10000 ? 1 : 0;
    return Fixed(hz, decimals);
}

std::string ValueText(double v) { return Fixed(v, v <= 0.001 ? 4 : 3); }

std::optional<double> ParseNumber(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars rejects a leading '+', so one is stripped here. "1,5" fails because the
    // comma is left unread.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace bode
