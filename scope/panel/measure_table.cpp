// Texts of the Waveform Parameters table, the RMS and dBm readouts and the
// spectrum span text.
#include <cmath>

#include "scope/panel/measure.h"

namespace measure {
namespace {

// Shown for a value that cannot be measured, such as any timing row when the rate is not positive.
const char* const kUnknown = "???";
// Shown instead of a level that has no meaning: the decibels of a zero RMS, or the RMS readout of
// a record touching a rail.
const char* const kNoLevel = "...";

// Decibels of an RMS value against a reference given in volts.
double Decibels(double rms, const std::string& unit, double refVolts) {
    // With the mV unit the reference is scaled to millivolts so both sides agree. For example,
    // 774.59 mV against the 0.77459 V dBm reference gives 20·log10(1) = 0 dBm, and 2 V against 1 V
    // gives about 6.02 dBV.
    return 20 * std::log10(rms / (unit == "mV" ? refVolts * 1000 : refVolts));
}

}  // namespace

std::array<std::string, kRows> ColumnTexts(const ColumnSetup& s, const PeakBinSource& peakBin) {
    std::array<std::string, kRows> out{};
    const double scale = s.scale.perDiv;
    // Each RMS kind is requested only when at least one of its three rows is ticked. The rms and
    // db helpers below dereference the optional, and they run only for those same ticked rows.
    const ParameterRequest req{s.ticked[kAcRms] || s.ticked[kAcDbv] || s.ticked[kAcDbm],
                               s.ticked[kAcDcRms] || s.ticked[kAcDcDbv] || s.ticked[kAcDcDbm]};
    const ChannelParameters p = MeasureChannel(s.x, s.zero, scale, req);

    // Clip marks: any rail touched, the top at a rail, the bottom at a rail.
    const std::string G = p.min == 0 || p.max == 255 ? " ??" : "";
    const std::string X = p.max == 255 || p.max == 0 ? " ??" : "";
    const std::string N = p.min == 0 || p.min == 255 ? " ??" : "";
    // Codes become the range unit at 32 codes per division, so 64 codes above zero at 0.5 V/div
    // give 1.0 V.
    auto level = [&](int codes, const std::string& mark) {
        const double v = codes * scale / 32;
        return FormatForScale(scale, v) + " " + s.scale.unit + mark;
    };
    auto set = [&](int row, auto make) {
        // Only ticked rows run their lambda, so unticked rows stay empty and skip formatting.
        if (s.ticked[size_t(row)]) out[size_t(row)] = make();
    };
    set(kMean, [&] { return level(p.mean - s.zero, G); });
    set(kMax, [&] { return level(p.max - s.zero, X); });
    set(kMin, [&] { return level(p.min - s.zero, N); });
    set(kPeakToPeak, [&] { return level(p.max - p.min, G); });
    set(kHigh, [&] { return level(p.high - s.zero, X); });
    set(kLow, [&] { return level(p.low - s.zero, N); });
    set(kAmplitude, [&] { return level(p.high - p.low, G); });

    auto rms = [&](const std::optional<double>& r) { return FormatForScale(scale, *r) + " " + s.scale.unit + G; };
    auto db = [&](const std::optional<double>& r, double ref, const char* unit) -> std::string {
        // A zero RMS would send log10 to minus infinity, so it shows as "..." with no clip mark.
        if (*r <= 0) return kNoLevel;
        return FormatForScale(100, Decibels(*r, s.scale.unit, ref)) + unit + G;
    };
    set(kAcRms, [&] { return rms(p.acRms); });
    set(kAcDbv, [&] { return db(p.acRms, 1.0, " dBV"); });
    set(kAcDbm, [&] { return db(p.acRms, 0.77459, " dBm"); });
    set(kAcDcRms, [&] { return rms(p.acDcRms); });
    set(kAcDcDbv, [&] { return db(p.acDcRms, 1.0, " dBV"); });
    set(kAcDcDbm, [&] { return db(p.acDcRms, 0.77459, " dBm"); });

    const bool timed = s.rate.value > 0;
    // A negative width means it was not found. Duty cycle, period and the default frequency path
    // need both widths.
    const bool both = timed && p.p >= 0 && p.q >= 0;
    auto time = [&](double samples, const std::string& mark) {
        const Duration d = SamplesToTime(samples, s.rate);
        return FormatForScale(100, d.value) + d.unit + mark;
    };
    set(kDutyCycle, [&]() -> std::string {
        // For example, p = 25 and q = 75 samples give 25 %.
        return both ? FormatForScale(100, 100 * p.p / (p.p + p.q)) + " %" + G : kUnknown;
    });
    set(kPositiveWidth, [&]() -> std::string { return timed && p.p >= 0 ? time(p.p, G) : kUnknown; });
    set(kNegativeWidth, [&]() -> std::string { return timed && p.q >= 0 ? time(p.q, G) : kUnknown; });
    const bool flat = p.high - p.low < 5;
    set(kRiseTime, [&]() -> std::string { return timed && p.rise >= 0 && !flat ? time(p.rise, G) : kUnknown; });
    set(kFallTime, [&]() -> std::string { return timed && p.fall >= 0 && !flat ? time(p.fall, G) : kUnknown; });
    set(kPeriod, [&]() -> std::string { return both ? time(p.p + p.q, "") : kUnknown; });
    set(kFrequency, [&]() -> std::string {
        // Pulses of at most two samples at 25 MS/s: the spectrum peak gives
        // the frequency.
        if ((p.positive.count == -1 || p.negative.count == -1) && s.timeDivValue == 500) {
            // An empty callback counts as no peak.
            const std::optional<double> bin = peakBin ? peakBin() : std::nullopt;
            if (!bin) return kUnknown;
            // The bin is scaled by rate/4096, so rate 25 and bin 1024 give 6.25 in the rate's
            // unit.
            return FormatForScale(100, s.rate.value * *bin / 4096) + " " + s.rate.unit;
        }
        if (!both) return kUnknown;
        // One period is p + q samples, so 50 samples at rate 25 give 0.5.
        return FormatForScale(100, s.rate.value / (p.p + p.q)) + " " + s.rate.unit;
    });
    return out;
}

std::string PhaseText(std::optional<double> degrees) {
    return degrees ? Fixed(*degrees, 1) + " deg" : kUnknown;
}

RmsReadout RmsOf(const std::int32_t* x, const Scale& scale) {
    RmsReadout r;
    std::int64_t sum = 0;
    for (int k = 0; k < kSamples; ++k) sum += Sample(x, k);
    // The mean code is the integer sum divided by kSamples, truncated toward zero.
    r.meanCode = int(sum / kSamples);
    double s = 0;
    for (int k = 0; k < kSamples; ++k) {
        const double d = Sample(x, k) - r.meanCode;
        s += d * d;
    }
    // The RMS is taken about that integer mean, which makes it the AC part, and is converted at 32
    // codes per division.
    r.rms = std::sqrt(s / kSamples) * scale.perDiv / 32;
    // The mean is scaled from code 0, not from the channel's zero code.
    r.mean = r.meanCode * scale.perDiv / 32;
    r.value = Fixed(r.rms, 2);
    r.dbm = r.rms > 0 ? Fixed(Decibels(r.rms, scale.unit, 0.77459), 1) : kNoLevel;
    // Only samples 10 to 4009 are checked for the rails. A single 0 or 255 replaces both texts
    // with "...", while rms, mean and meanCode keep their numbers.
    for (int k = 10; k <= 4009; ++k) {
        const int v = Sample(x, k);
        if (v == 0 || v == 255) {
            r.value = r.dbm = kNoLevel;
            break;
        }
    }
    return r;
}

std::string SpanText(std::int32_t timeDivValue) {
    // Any value not listed returns an empty string.
    switch (timeDivValue) {
        case 50000000: return "120Hz";
        case 20000000: return "300Hz";
        case 10000000: return "600Hz";
        case 5000000: return "1.2kHz";
        case 2000000: return "3kHz";
        case 1000000: return "6kHz";
        case 500000: return "12kHz";
        case 200000: return "30kHz";
        case 100000: return "60kHz";
        case 50000: return "120kHz";
        case 20000: return "0.3MHz";
        case 10000: return "0.6MHz";
        case 5000: return "1.2MHz";
        case 2000: return "3MHz";
        case 1000: return "6MHz";
        case 500: return "12.5MHz";
    }
    return {};
}

}  // namespace measure
