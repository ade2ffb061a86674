// Waveform measurements over one channel's 4096 samples: levels, pulse
// widths, edge times, RMS, phase and the number formatting of the readouts.
// A channel is given as a pointer to its first entry; every routine reads
// the low 16 bits of an entry as an unsigned sample code.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace measure {

constexpr int kSamples = 4096;

inline int Sample(const std::int32_t* x, int k) { return int(std::uint16_t(x[k])); }

// ---- channel scale, sample rate ----
// Volts per division of a range code times the probe factor; the unit is
// "mV" for the two millivolt ranges (codes 13 and 30), else "V".
struct Scale {
    double perDiv = 1.0;
    std::string unit = "V";
};
Scale ChannelScale(int voltsPerDivCode, double probeFactor);
// Sample rate of a timebase code and its unit text ("Hz", "kHz", "MHz");
// an unknown code gives rate 0 and an empty unit.
struct Rate {
    double value = 0;
    std::string unit;
};
Rate SampleRate(int timebaseCode);
// A length of L samples as time: value and unit text (" ms" or " us").
struct Duration {
    double value = 0;
    const char* unit = " ms";
};
Duration SamplesToTime(double samples, const Rate& rate);

// ---- levels ----
struct Levels {
    int high = 0;
    int low = 0;
};
// Top and base levels by the weighted histogram mode (high_low).
Levels HighLow(const std::int32_t* x, int max, int min);

// ---- pulse widths ----
// Span between the first and last rising crossings, the summed length and
// the number of the runs counted (0 when no span was found, -1 when no run
// of 3 samples or more was found).
struct Runs {
    int span = 0;
    std::int64_t sum = 0;
    int count = 0;
};
Runs PositiveWidth(const std::int32_t* x, int thr);  // p_width
Runs NegativeWidth(const std::int32_t* x, int thr);  // n_width
// Rise and fall times in samples between the two thresholds, or -1.
int RiseTime(const std::int32_t* x, int lo, int hi);  // risetime
int FallTime(const std::int32_t* x, int lo, int hi);  // falltime

// ---- number formatting (muunna) ----
int Decimals(double scale, double value);
// Fixed-point text with the decimals above; a value that rounds to zero
// is written without a minus sign.
std::string FormatForScale(double scale, double value);
std::string Fixed(double value, int decimals);

// ---- the parameters of one channel ----
// What the parameter table shows for one channel; nullopt marks a value
// that is not measurable ("???").
struct ChannelParameters {
    int mean = 0, max = 0, min = 0, high = 0, low = 0;
    std::optional<double> acRms, acDcRms;  // in the range unit; set when asked for
    double p = -1, q = -1;                 // pulse widths in samples (-1: none)
    Runs positive, negative;
    int rise = -1, fall = -1;  // edge times in samples
};
struct ParameterRequest {
    bool acRms = true;
    bool acDcRms = true;
};
ChannelParameters MeasureChannel(const std::int32_t* x, int zero, double scalePerDiv, ParameterRequest req);

// ---- phase (calculate_phase) ----
// Cross-correlation of CH1 against CH2 interpolated ten times; `store` holds
// CH2 in entries 0..4095 and CH1 in 4096..8191 (CH2's last interpolation
// step reads entry 4096). Empty when fewer than three maxima or three
// minima of the correlation were found.
std::optional<double> Phase(const std::int32_t* store);

}  // namespace measure
