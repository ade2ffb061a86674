// Frame decoding: the frame in RecordBuffers.DeviceFrame becomes the record in
// RecordBuffers.Samples (or the FFT input copy in spectrum mode), with grounded
// channels flattened, frames averaged or filtered by Noise Reject, the
// record stored in the history ring and expanded for the digital level
// display.
#pragma once

#include "acquisition/sample_buffers.h"

// Decodes the frame now in RecordBuffers.DeviceFrame. Does nothing in demo mode (the
// simulator fills the buffers) and while a loaded record is replayed.
void DecodeFrame();

// Stores RecordBuffers.Samples in the history ring's next column when the ring is
// armed (and arms it); the demo's records go the same way.
void StoreRecordInHistory();

// Starts the averaging ring afresh with the next frame. The Average menu
// calls it whenever averaging is switched on or its depth is chosen; the
// decoder also restarts by itself when averaging was off for the previous
// frame, the depth changed or the ring column was reset.
void RestartAveraging();

// Rebuilds RecordBuffers.Samples from RecordBuffers.RawFrameCopy as logic levels: from entry 1024
// on, each sample from ScopeView.Horizontal.DigitalStart + 10 on becomes eight points,
// one per bit (CH2 codes 32/96, CH1 codes 160/224).
void BuildLogicLevelView();
