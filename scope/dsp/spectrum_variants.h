// The spectrum path's vector routines with their variants: the program runs
// the widest one the processor has; checks call each variant and compare
// it with the plain one, and benchmarks time each variant.
#pragma once
#include <cstdint>
#include <span>

#include "common/cpu_features.h"
#include "scope/dsp/spectrum_transform.h"

namespace spectrum {

// The transform (see Transform).
using TransformFn = void (*)(const FftPlan& plan, float* re, float* im);
// A fresh record: average[i] := the 16-bit signed value of x[i]; returns
// their exact sum.
using CopyRecordFn = std::int64_t (*)(const std::int32_t* x, float* average);
// im[i] := (average[i] - mean) x gain x window[i], formed in double.
using ApplyWindowFn = void (*)(const float* average, double mean, double gain, const float* window,
                               float* im);
// Magnitudes, history and codes (see MagnitudesToCodes).
using MagnitudesToCodesFn = void (*)(const float* re, const float* im, float* history, int slot,
                                     bool allSlots, std::int32_t* displayHalf, std::int32_t* dbHalf);
// Display and raw dB codes of the 2048 magnitudes m, each code twice.
using WriteCodesFn = void (*)(const double* m, std::int32_t* displayHalf, std::int32_t* dbHalf);

std::span<const cpu::Variant<TransformFn>> TransformVariants();
std::span<const cpu::Variant<CopyRecordFn>> CopyRecordVariants();
std::span<const cpu::Variant<ApplyWindowFn>> ApplyWindowVariants();
std::span<const cpu::Variant<MagnitudesToCodesFn>> MagnitudesToCodesVariants();
std::span<const cpu::Variant<WriteCodesFn>> WriteCodesVariants();

}  // namespace spectrum
