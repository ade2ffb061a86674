// The Bode plotter's arithmetic: the full scale of each CH1 range, the
// step tables, the plot geometry of a point, and the numbers of the data
// text, written and read with a point as decimal separator whatever the
// user's locale.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/types.h"

namespace bode {

// ---- CH1 range tables ----
struct RangeScale {
    double fullScale;  // value at the plot's top in Volts mode, the 0 dB reference in dB modes
    double dbTop;      // dBV of that full scale
};
// The plot full scale x the CH1 probe factor, and the dB top + its gain.
double FullScale(VoltsPerDivCode code);
double DbTop(VoltsPerDivCode code);
// The 30 mV and 10 mV ranges measure in mV.
bool MillivoltRange(VoltsPerDivCode code);
// " mVrms" or " Vrms" for the data text's header.
const char* UnitText(VoltsPerDivCode code);
// The marker readout's full scale (the 0.1 V range counts in mV there),
// probe factor applied, and its unit text.
double ReadoutFullScale(VoltsPerDivCode code);
const char* ReadoutUnit(VoltsPerDivCode code);

// ---- step tables (by Frequency Step item 0..8) ----
constexpr int kStepItems = 9;
inline constexpr std::array<double, kStepItems> kStepFractions{1.0, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.001, 0.0001};
inline constexpr std::array<double, kStepItems> kOctaveRatios{1.258925412, 1.122018454, 1.059253725, 1.029200527,
                                                              1.014495208, 1.014495208, 1.014495208, 1.014495208,
                                                              1.014495208};
inline constexpr std::array<const char*, kStepItems> kStepCaptions{"100%", "50%", "20%", "10%", "5%",
                                                                   "2%",   "1%",  "0.1%", "0.01%"};
inline constexpr std::array<const char*, kStepItems> kOctaveCaptions{"1/3 octave", "1/6 octave", "1/12 octave",
                                                                     "1/24 octave", "1/48 octave", "", "", "", ""};
// The list item of a step fraction or octave ratio, or nullopt for a
// value outside the tables.
std::optional<int> StepItemOf(double fraction);
std::optional<int> OctaveItemOf(double ratio);

// ---- the step multiplier ----
// The frequency over the start frequency, kept as a whole number of
// 0.0001 units so that linear and decade steps land exactly on their
// decimal points (octave steps multiply the value itself).
class StepMultiplier {
public:
    static constexpr std::int64_t kUnit = 10000;
    explicit StepMultiplier(double start = 1.0) { Set(start); }
    void Set(double m);
    double Value() const { return octave_ ? value_ : double(units_) / kUnit; }
    bool IsDc() const { return !octave_ && units_ == 0; }
    // m + fraction.
    void AddLinear(double fraction);
    // m + 10^trunc(log10 m) x fraction.
    void AddDecade(double fraction);
    // m x ratio.
    void MultiplyOctave(double ratio);

private:
    std::int64_t units_ = kUnit;
    double value_ = 1.0;
    bool octave_ = false;
};

// ---- plot geometry (offsets from the plot's corner, margin excluded) ----
// x of a step multiplier on the log or linear axis.
int PlotX(double m, int width, int span, bool logScale);
// y of a reading v against the reference (the value at the top), in Volts
// mode (verticalScale 0) or 10, 5, 1 dB per division; clamped to +-30000.
int AmplitudeY(double v, double reference, int height, int verticalScale);
// y of a phase in degrees (+180 at the top, -180 at the bottom).
int PhaseY(double degrees, int height);
// The point's y clamped as the plot draws it.
int ClampY(double y);

// ---- numbers of the data text ----
// Fixed-point text with `decimals` decimals, padded with blanks on the
// left to at least `width` characters; point as decimal separator.
std::string Fixed(double v, int decimals, int width = 3);
// A step frequency in Hz: 3 decimals below 10, 2 below 100, 1 below
// 10000, none from there.
std::string FrequencyText(double hz);
// A reading: 4 decimals up to 0.001, else 3.
std::string ValueText(double v);
// A number of the data text: blanks around it allowed, a point as decimal
// separator; nullopt when the text is not a number.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace bode
