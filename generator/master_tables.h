// One-period master tables of the built-in waveforms (32,000 entries per
// period, +-32766 full scale), computed in double and rounded half to even.
// Each filler writes only the entries it names; the rest keep their content.
#pragma once
#include <cstdint>

namespace gen {

// Entries 0..32000: nint(sin(2 pi i / 32000) * 32766).
void FillSine(std::int16_t* table);
// Entries 0..32000: the duty-shifted triangle that the square build
// thresholds at 0 (positive in the middle, low for `dutyPercent` percent
// split between the two ends).
void FillSkew(std::int16_t* table, int dutyPercent);
// Entries 0..32000: -sin(x)/x with 21 lobes per period, main lobe negative
// in the middle (x = 0 is skipped).
void FillSinX(std::int16_t* table);
// Entries 0..32000: one constant level.
void FillConstant(std::int16_t* table, std::int16_t level);
// Entries 0..32767: a linear chirp from `startHz` to `stopHz`, the lower of
// the two showing 2 cycles per table. Frequencies are limited to
// 0.0001..1,000,000 Hz first, so a zero or negative one gives no NaN.
void FillSweepChirp(std::int16_t* table, double startHz, double stopHz);
// The Wave Editor's preview: 32,768 codes 0..255 of a master table read
// with the 32,000-entry period.
void FillEditorPreview(const std::int16_t* editorTable, std::int32_t* preview);

}  // namespace gen
