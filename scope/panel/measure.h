// The waveform measurements as the main window shows them: the texts of
// the Waveform Parameters table, the RMS and dBm readouts and the spectrum
// span text, and the results other features read.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/module_state.h"
#include "scope/dsp/measure_core.h"

// Written by DrawRmsReadout for the Bode plotter and Autoset: the AC RMS of the
// measured channel in its range unit, its mean in that unit and its mean code.
struct MeasuredValuesT {
    double Rms = 0;
    double Mean = 0;
    std::int32_t TraceLevel = 0;
};
inline MeasuredValuesT MeasuredValues;
inline const bool kMeasuredKept = module_state::Keep(MeasuredValues);

namespace measure {

// Rows of the parameter table (row 14 is the "Timing:" heading, row 22 the
// phase, which `MeasureWaveformParameters` fills for both columns).
enum Row {
    kMean = 1,
    kMax,
    kMin,
    kPeakToPeak,
    kHigh,
    kLow,
    kAmplitude,
    kAcRms,
    kAcDbv,
    kAcDbm,
    kAcDcRms,
    kAcDcDbv,
    kAcDcDbm,
    kDutyCycle = 15,
    kPositiveWidth,
    kNegativeWidth,
    kRiseTime,
    kFallTime,
    kPeriod,
    kFrequency,
    kPhase,
};
constexpr int kRows = 23;

// What one column is measured from.
struct ColumnSetup {
    const std::int32_t* x = nullptr;  // the channel's 4096 entries
    int zero = 127;                   // code of 0 V
    Scale scale;
    Rate rate;
    std::int32_t timeDivValue = 0;
    std::array<bool, kRows> ticked{};  // by row
};
// Interpolated peak bin of the channel's spectrum (FindPeakFrequencyBin); empty when
// none stands out.
using PeakBinSource = std::function<std::optional<double>()>;

// Texts of rows 1..21 of one column ("" for a box that is not ticked; row
// 14 stays empty). "???" marks a value that cannot be determined, "..." a
// dB value of a zero RMS; a trailing " ??" marks a clipped record.
std::array<std::string, kRows> ColumnTexts(const ColumnSetup& setup, const PeakBinSource& peakBin);
// The phase row's text: one decimal and " deg", "???" when not measurable.
std::string PhaseText(std::optional<double> degrees);

// The RMS and dBm readout of one channel.
struct RmsReadout {
    double rms = 0;    // AC RMS in the range unit
    double mean = 0;   // mean in the range unit
    int meanCode = 0;  // mean sample code
    std::string value;  // two decimals, or "..." for a clipped record
    std::string dbm;    // one decimal, or "..." (clipped, or an RMS of 0)
};
RmsReadout RmsOf(const std::int32_t* x, const Scale& scale);

// Span text of the spectrum view for a TimeDivValue ("" for a value that
// no frequency range uses).
std::string SpanText(std::int32_t timeDivValue);

}  // namespace measure
