// The eight frequency ranges and the rules of value entry: folding a value
// into a range with its digits kept, the slider mapping, typed values and
// the sweep fields' limits.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "generator/gen_state.h"

namespace gen {

struct RangeRow {
    int index;         // GeneratorState.RangeIndex 1..8
    int code;          // GeneratorState.RangeCode, the 3-bit hardware code
    int decimals;      // GeneratorState.Decimals
    double min;        // in the range's unit
    double max;
    const char* unit;  // GeneratorState.UnitText
    const char* caption;
};

// Row of range index 1..8 (out-of-range indexes give the 500Hz row).
const RangeRow& Range(int index);
constexpr int kTopRangeIndex = 8;
constexpr double kTopRangeSineMax = 1000.0;

// Folds a value into min..max keeping its digits: times 10 while below the
// minimum, then divided by 10 while above the maximum. A value that is not
// a positive number becomes the minimum (it could never be folded).
double FoldIntoRange(double value, double min, double max);
// True when value is an exact multiple of min (within 2e-6 of one).
bool IsMultipleOf(double value, double min);
// Slider position 0..90 for a value: nint((value - min) * 100 / max).
int SliderPosition(double value, double min, double max);
// Value of a slider position, limited to the range; 90 gives exactly max.
// The sine in the top range moves twice as fast (50..950 kHz over 0..90).
double SliderValue(int position, double min, double max, bool topRangeSine);

// A typed number: blanks around it are ignored and "," counts as ".";
// nullopt when the text is not a plain decimal number.
std::optional<double> ParseTypedNumber(std::string_view text);
// A typed frequency is taken when it lies in min - 1e-9 .. max.
bool AcceptTypedFrequency(double value, double min, double max);
// Sweep frequency field: 1 when it does not convert or is 0, then limited
// to 0.0001..1,000,000 Hz.
double SweepFrequencyFromText(std::string_view text);
// Sweep time field: 1 when it does not convert, 0.001 for 0, then limited to
// 0.001..200,000 s.
double SweepTimeFromText(std::string_view text);

// ---- texts ----
// Fixed-point text with `decimals` decimals, right-aligned to `width`.
std::string FixedText(double v, int decimals, int width = 0);
// Shortest decimal text that reads back as v.
std::string ShortestText(double v);
// The frequency display: the value (width 4, GeneratorState.Decimals decimals) and unit.
std::string FrequencyText(double value, int decimals, const std::string& unit);
// The value shown in the frequency entry: rounded to 4 decimals.
std::string FrequencyEntryText(double value);

}  // namespace gen
