// The demo-mode simulator: four periodic source waves computed once, two
// 300-entry display tables scaled from them by each channel's volts/div and
// position, and records of 4096 samples per channel built from the tables,
// triggered on a level crossing at sample 1024 or free-running.
//
// The tables live in WorkBlocks.DemoWaveTables as signed 16-bit entries.
#pragma once
#include <cstdint>

#include "common/module_state.h"
#include "common/types.h"

// Entering demo mode: front panel to 1 V/div, 1 ms/div, positions -20/20;
// the source waves.
void PrepareDemoMode();
// (Re)builds both display tables and writes the demo text.
void BuildDemoDisplayTables();
// Per engine poll in demo mode: the trigger search (sets DemoTriggerFound).
void FindDemoTrigger();
// Per record in demo mode: builds the record from the display tables.
void ReadDemoRecord();

// ---- table layout (entries of DemoWaveTables) ----
constexpr int kDemoTableLength = 300;
constexpr int kDemoCh1Table = 0;
constexpr int kDemoCh2Table = 300;
constexpr int kDemoSourceA = 600;   // square wave of five odd harmonics
constexpr int kDemoSourceB = 900;   // one sine cycle, phase 20 degrees
constexpr int kDemoSourceC = 1200;  // five cycles, amplitude-modulated
constexpr int kDemoSourceD = 1500;  // five cycles, raised
// Byte offsets into a display table run 0..599 (2 bytes per entry).
constexpr int kDemoTableBytes = 2 * kDemoTableLength;
// Samples per channel of a record and the sample the trigger lands on.
constexpr int kDemoRecordSamples = 4096;
constexpr int kDemoTriggerSample = 1024;
// The demo text's place on the scope image, right of the graticule origin.
constexpr int kDemoTextX = 307;

// Entry `index` of the table block (0 when the block is not allocated or
// the index is outside it).
std::int16_t DemoTableEntry(int index);

// ---- simulator state ----
struct DemoSourceT {
    // Bytes advanced through a display table per output group.
    std::uint16_t Step = 2;
    // Record samples written per table entry.
    std::uint16_t Repeat = 1;
    // Byte offset (0..599) where the next record starts.
    std::uint16_t ReadPos = 0;
    // Free-run start offset, advanced by 20 bytes per record.
    std::uint16_t FreeRunPos = 0;
    // A record can be taken (the trigger search succeeded).
    std::uint16_t TriggerFound = 0;
    // Pacing of the Run engine in demo mode, counted up by demoPaceTimer.
    std::uint16_t PaceCounter = 0;
};
inline DemoSourceT DemoSource;
inline const bool kDemoStateKept = module_state::Keep(DemoSource);

// DemoSource.Step and DemoSource.Repeat for the current time/div (a value without a row
// leaves both as they were).
void SetDemoStepping();

// Demo source units per display code at a volts/div code; a code without a
// button gives `last`.
int DemoDivisorFor(VoltsPerDivCode code, int last);
