// The small picture of the output waveform in each generator panel's
// "Output" box (outputPreviewImage, 160 x 128): a grey grid, a black middle line and,
// while the output is on, the waveform of the preview table in blue.
#pragma once
#include <cstdint>

#include "platform/ui/graphics.h"

namespace gen {

// What the picture shows; the generator state as the preview reads it.
struct OutputPreviewState {
    const std::int32_t* table = nullptr;  // kDeviceTableSize preview codes 0..255
    int mode = 0;                         // GeneratorState.Mode
    bool outputOff = true;
    double gain = 0.95;                   // GeneratorState.GainFactor
    int offsetCode = 127;                 // GeneratorState.OffsetCode, 127 = 0 V
    int dutyPercent = 50;
};

// The generator's current state.
OutputPreviewState CurrentOutputPreview();

// Draws the whole picture on `picture` (its size is W x H).
void DrawOutputPreview(ui::Bitmap& picture, const OutputPreviewState& state);

// The sweep's envelope: one height code per pixel x = 0..W, from the
// maximum and minimum of the next nint(32000 / W) + 1 codes. Pixels past the
// table's end have no codes; the result then holds fewer than W + 1 points.
int SweepEnvelope(const std::int32_t* table, int width, int* codes);

}  // namespace gen
