// The spectrum analyser's computation over explicit buffers: the twiddle
// table keyed by milliradians, the 4096-point radix-2 transform (float32
// storage, butterflies in double), the window functions, the dB and display
// codes, the log-axis stretch, peak hold, RMS and vector averaging and the
// frequency-peak estimate. The main window's methods (spectrum_form.cpp) run
// these on the work blocks and the module-level buffers.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "scope/panel/spectrum_state.h"

namespace spectrum {

// ---- twiddle table ----
// Floats in the table: a (cos, sin) pair of float32 at index 2 x slot, slot =
// Round(1000 x angle in radians); 32768 bytes.
constexpr int kTwiddleFloats = 8192;
// Angle of butterfly b (1-based) in a stage with `groups` groups.
double TwiddleAngle(int b, int groups);
int TwiddleSlot(double angle);
// Zeroes the table and stores the twiddles of all twelve stages.
void BuildTwiddleSlots(float* slots);

// The twiddles of each stage in butterfly order, read from a slot table, so
// the stages can run over contiguous factors.
class FftPlan {
public:
    void Load(const float* slots);
    bool Loaded() const { return loaded_; }
    // Factors of stage s (1..12), butterflies 1..span at index 0..span-1:
    // the table's float32 values, held as doubles for the butterflies.
    const double* Cos(int s) const { return cos_.data() + (1 << (s - 1)) - 1; }
    const double* Sin(int s) const { return sin_.data() + (1 << (s - 1)) - 1; }

private:
    std::vector<double> cos_, sin_;  // 4095 entries: span 1, then 2, 4, ...
    bool loaded_ = false;
};

// Reverses the 12 low bits of i.
int Reverse12(int i);

// The transform: re[rev12(i)] := im[i], all im := 0, then the twelve
// decimation-in-time stages with twiddle e^(-j angle), each butterfly formed
// in double and stored as float32. `im` holds the input on entry. Runs the
// widest variant the processor has (scope/spectrum_variants.h); all give the
// same values.
void Transform(const FftPlan& plan, float* re, float* im);
// The same computation written as plain loops over the slot table (the
// stand-in for checks; Transform gives bit-identical results).
void TransformBySlots(const float* slots, float* re, float* im);

// ---- codes ----
// Raw dB code Round((log10(m + 0.0001) + 2) x 64), halves to even.
int DbCode(double magnitude);
// The same, evaluated directly with log10.
int DbCodeDirect(double magnitude);
// Display code: dB code - 210 clamped to 0..255.
inline int DisplayCode(int db) { return db - 210 < 0 ? 0 : (db - 210 > 255 ? 255 : db - 210); }

// ---- windows ----
struct WindowScale {
    double gain;
    double correctionDb;
};
WindowScale WindowScaleOf(FftWindowKind kind);
// Fills w[0..4095] with the window's coefficients.
void FillWindow(FftWindowKind kind, float* w);

// ---- one record ----
// Averaging state of the time record (the restart counter and the weights).
struct VectorAverageState {
    std::int32_t& restart;
    double& weight;
    double& complement;
};
// Record preparation: copies or averages x (16-bit signed values of the
// entries) into `average`, removes its mean and writes the windowed,
// gain-scaled record into `im`.
void PrepareRecord(const std::int32_t* x, bool vectorAverage, VectorAverageState st, float* average,
                   const float* window, double gain, float* im);

// Magnitudes of bins 0..2047: into history slot `slot` (0..7) of each bin,
// or all eight slots when `allSlots`; display codes and raw dB codes into
// entries 2k and 2k + 1 of the two halves.
void MagnitudesToCodes(const float* re, const float* im, float* history, int slot, bool allSlots,
                       std::int32_t* displayHalf, std::int32_t* dbHalf);
// Moving RMS over the eight history slots of each bin, written as codes.
void RmsAverage(const float* history, std::int32_t* displayHalf, std::int32_t* dbHalf);

// ---- peak hold over all 8192 entries of the store ----
// Each entry takes the larger (unsigned 16-bit) of itself and its held value.
void PeakHoldMax(std::int32_t* store, const std::uint16_t* hold);
// Copies the low 16 bits of the entries into the hold, or clears the hold.
void PeakHoldRefresh(const std::int32_t* store, std::uint16_t* hold, bool clear);

// ---- log frequency axis ----
constexpr int kLogAxisCellCount = 7335;
constexpr int kLogAxisFirstCell = 2215;
constexpr int kLogAxisEntries = 2560;
// T(n) = Round(log10(n) x cellsPerDecade) for n = 1..2048 (index n).
std::vector<std::int32_t> LogAxisBounds(double cellsPerDecade);
// Compact copy code[k] := half[2k]; stretch into cells; half[j] := cell
// 2215 + 2j for j = 0..2559. Entries 2560..4095 are left as they are.
void LinToLogHalf(std::int32_t* half, std::int16_t* compact, std::int16_t* cells,
                  const std::vector<std::int32_t>& bounds);
// Writes the compact copy back: half[2k] = half[2k + 1] = compact[k].
void LogToLinHalf(std::int32_t* half, const std::int16_t* compact);

// ---- frequency-peak estimate ----
// The unwindowed record: im[i] := x[i] - mean (16-bit signed values).
void PrepareUnwindowed(const std::int32_t* x, float* im);
// Transform of the record in `im`, codes into `codes` (negative codes as
// 0), then the interpolated index of the strongest bin in 1..2046. Empty
// when no code is above 0 (nothing to locate).
std::optional<double> PeakBinOfTransform(const FftPlan& plan, float* re, float* im, std::int32_t* codes);
// Both steps.
std::optional<double> PeakBinEstimate(const std::int32_t* x, const FftPlan& plan, float* re, float* im,
                                      std::int32_t* codes);

}  // namespace spectrum
