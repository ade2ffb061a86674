// The build of the device and preview tables from a master table: 32,768
// 8-bit codes each, four periods of 8,192 entries, shaped by the waveform,
// the amplitude (preview only) and the gain factor (device only); then the
// inversion and, for square and triangle, the rotation the device needs.
#pragma once
#include <cstdint>

namespace gen {

// The gain factor after a change of range or frequency: in the 500k range
// (index 8, frequency in kHz) it follows the frequency from 100 kHz up and
// keeps `previous` below; every other range uses 0.95.
double GainFactorFor(int rangeIndex, double frequency, double previous);

struct TableBuild {
    int mode = 0;            // GeneratorState.Mode
    int rangeIndex = 5;      // GeneratorState.RangeIndex
    double frequency = 0;    // GeneratorState.Frequency.Value, in the range's unit
    double previewScale = 0; // q = Vpp / 10 * gain factor before the update
    double gain = 0.95;      // gain factor after the update
    // Pass 1 of a sweep and DC read the master entries one by one, without
    // wrapping at the period.
    bool straightCopy = false;
};

// Fills both tables for one pass (mode 0 leaves them as they are).
void BuildOutputTables(const TableBuild& build, const std::int16_t* master, std::int32_t* device,
                       std::int32_t* preview);
// Device codes become 255 - code; the preview's too, except for the sine.
void InvertTables(int mode, std::int32_t* device, std::int32_t* preview);
// Moves entry i to (i + 10239) mod 32768 in both tables (square, triangle).
void RotateTables(std::int32_t* device, std::int32_t* preview, std::int32_t* scratch);
constexpr int kRotation = 10239;

}  // namespace gen
