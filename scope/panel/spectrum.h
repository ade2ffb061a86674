// The spectrum analyser as the main window runs it: the transform plan,
// typed views of the work blocks, and the per-record steps the acquisition
// engines run in spectrum mode. The methods themselves (FFT, LinToLog, the
// window items ...) are MainWindow's and CalibrationDialog's; entering the
// view is the display panel's OnSpectrumViewClick.
#pragma once
#include <cstdint>

#include "scope/panel/spectrum_state.h"
#include "scope/dsp/spectrum_transform.h"

namespace spectrum {

// Typed views of the work blocks (allocated by FormCreate).
float* TwiddleSlots();      // FftWorkArea bytes 0..32767
float* RealParts();         // FftWorkArea bytes 32768..49151
float* ImagParts();         // FftWorkArea bytes 49152..65535
float* WindowTable();       // FftWindowTable from byte 4096
float* History();           // SpectrumHistory: float[2048][8]
std::uint16_t* PeakHold();  // PeakHoldBuffer: uint16[8192]
std::uint16_t* ScopeTraceBackup();

// First entry of the displayed channel's half (CH1 when instrument.scopeChannelsOn.Ch1).
int DisplayedHalfStart();

}  // namespace spectrum

// The spectrum steps after each record in spectrum mode: the marker
// readout on a new time/div, FFT, then (Run engine only) the RMS average,
// the log axis, peak hold and its refresh, and the end of a restart.
void RunSpectrumRecordSteps(bool runEngine);
