// The function generator's module-level state: the selected waveform and
// frequency range, the output settings, the flags of the apply step and the
// tables the builds work on. Everything here has static storage, so it stays
// valid for every caller until the program has ended (the generator window
// may be closed and freed while the poller or the Bode sweep still run).
// Start values are set by the generator window's creation
// (ResetGeneratorStartValues).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/module_state.h"
#include "common/types.h"

// Waveform selection (GeneratorState.Mode).
namespace genmode {
constexpr int None = 0;      // output off
constexpr int Sine = 1;
constexpr int Square = 2;    // square with duty cycle
constexpr int Triangle = 3;
constexpr int SinX = 4;      // sin(x)/x
constexpr int Noise = 5;     // never selected
constexpr int Sweep = 6;     // frequency sweep
constexpr int Library = 7;   // waveform from a library file
constexpr int Dc = 9;        // DC level (the Bode sweep's DC points)
}  // namespace genmode

// Output frequency and the limits of the selected range, all in the unit of
// that range (kHz for the two top ranges, Hz below, mHz for the lowest).
struct GenFrequencyT {
    double Value = 500.0;
    double Min = 50.0;
    double Max = 500.0;
};

// One period of a waveform: 32,000 entries of +-32766 full scale.
constexpr int kMasterTableSize = 32768;
constexpr int kMasterPeriod = 32000;
constexpr int kFullScale = 32766;
// The device and preview tables: four periods of 8,192 entries.
constexpr int kDeviceTableSize = 32768;
constexpr int kDevicePeriod = 8192;
// Nonzero code of a present generator (default of HW_Gen, and what the
// start-up sets when the instrument is used).
constexpr int kGeneratorPresentCode = 10;

// The generator's settings and the state of its apply step, owned by one
// object that every part of the generator, the Bode sweep, the request
// poller and the settings recall reach.
struct GeneratorStateT {
    int Mode = genmode::None;
    int RangeIndex = 5;
    byte RangeCode = 1;
    int Decimals = 2;
    GenFrequencyT Frequency;
    std::string UnitText = " Hz       ";
    double Amplitude = 4.0;
    byte OffsetCode = 127;
    int DutyPercent = 50;
    int DutyBuilt = 0;
    byte OutputOff = 1;
    byte OutputOnCode = 0;
    // Set by the main window's creation; the Stop Sweep buttons clear it.
    byte SweepRun = 1;
    byte SweepPhase = 0;
    double SweepStart = 1000.0;
    double SweepStop = 10000.0;
    double SweepTime = 10.0;
    byte SyncMode = 0;
    int AmplitudeTrim = 3;
    int OffsetTrim = 0;
    double GainFactor = 0.95;
    byte FrequencyDisplayOn = 1;
    byte OffsetChanged = 0;
    byte SettleDone = 1;
    std::int32_t Dwell = 100000;
    std::string LibraryFile;
    // The library file another program asked for (the generator request poller).
    std::string RequestedLibraryFile;
    byte MasterIsSine = 0;
    byte NoiseOrSweepSelected = 0;
    std::string ComPort = "COM3";
    byte LptSlow = 0;
    // Amplitude, duty, sync, sweep-run and range bytes as the device takes them.
    std::array<byte, 4> ControlBlock{};
};

// The waveform tables the builds work on, allocated for the program's lifetime.
struct GeneratorTablesT {
    std::array<std::int16_t, kMasterTableSize> MasterWave{};
    std::array<std::int16_t, kMasterTableSize> EditorWave{};
    std::array<std::int32_t, kMasterTableSize> EditorPreview{};
    std::array<std::int32_t, kDeviceTableSize> DeviceWave{};
    std::array<std::int32_t, kDeviceTableSize> PreviewOutput{};
    std::array<std::int32_t, kDeviceTableSize> RotateScratch{};
};

inline GeneratorStateT GeneratorState;
inline GeneratorTablesT GeneratorTables;

inline const bool kGenStateKept = module_state::Keep(GeneratorState) &&
                                  module_state::KeepZeroed(GeneratorTables);

// Sets every value above to its start value (the window's creation).
void ResetGeneratorStartValues();
