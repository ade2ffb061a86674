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
#include <memory>
#include <string>

#include "common/module_state.h"
#include "common/types.h"
#include "platform/os/ini_file.h"

// Waveform selection (GeneratorMode).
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

inline int GeneratorMode = genmode::None;
inline int GenRangeIndex = 5;
inline byte RangeCode = 1;
inline int GenDecimals = 2;
inline GenFrequencyT GenFrequency;
inline std::string GenUnitText = " Hz       ";
inline double GenAmplitude = 4.0;
inline byte GenOffsetCode = 127;
inline int GenDutyPercent = 50;
inline int GenDutyBuilt = 0;
inline byte GenOutputOff = 1;
inline byte GenOutputOnCode = 0;
// Set by the main window's creation; the Stop Sweep buttons clear it.
inline byte GenSweepRun = 1;
inline byte GenSweepPhase = 0;
inline double GenSweepStart = 1000.0;
inline double GenSweepStop = 10000.0;
inline double GenSweepTime = 10.0;
inline byte GenSyncMode = 0;
inline int GenAmplitudeTrim = 3;
inline int GenOffsetTrim = 0;
inline double GenGainFactor = 0.95;
inline byte GenFrequencyDisplayOn = 1;
inline byte GenOffsetChanged = 0;
inline byte GenSettleDone = 1;
inline std::int32_t GenDwell = 100000;
inline std::string GenLibraryFile;
// The library file another program asked for (the generator request poller).
inline std::string RequestedLibraryFile;
inline byte GenMasterIsSine = 0;
inline byte NoiseOrSweepSelected = 0;
inline std::string GenComPort = "COM3";
inline byte GenLptSlow = 0;

// Amplitude, duty, sync, sweep-run and range bytes as the device takes them.
inline std::array<byte, 4> GenControlBlock{};

// Tables, allocated for the program's lifetime.
inline std::array<std::int16_t, kMasterTableSize> MasterWaveTable{};
inline std::array<std::int16_t, kMasterTableSize> EditorWaveTable{};
inline std::array<std::int32_t, kMasterTableSize> EditorPreviewTable{};
inline std::array<std::int32_t, kDeviceTableSize> DeviceWaveTable{};
inline std::array<std::int32_t, kDeviceTableSize> PreviewOutputTable{};
inline std::array<std::int32_t, kDeviceTableSize> GenRotateScratch{};

// The generator ini "Pomwell.ini", open from the window's creation to the
// program's end.
inline std::unique_ptr<os::IniFile> GenIni;

inline const bool kGenStateKept =
    module_state::Keep(GeneratorMode, GenRangeIndex, RangeCode, GenDecimals, GenFrequency,
                       GenUnitText, GenAmplitude, GenOffsetCode, GenDutyPercent, GenDutyBuilt,
                       GenOutputOff, GenOutputOnCode, GenSweepRun, GenSweepPhase, GenSweepStart,
                       GenSweepStop, GenSweepTime, GenSyncMode, GenAmplitudeTrim, GenOffsetTrim,
                       GenGainFactor, GenFrequencyDisplayOn, GenOffsetChanged,
                       GenSettleDone, GenDwell, GenLibraryFile, RequestedLibraryFile, GenMasterIsSine,
                       NoiseOrSweepSelected, GenComPort, GenLptSlow, GenControlBlock) &&
    module_state::KeepZeroed(MasterWaveTable, EditorWaveTable, EditorPreviewTable, DeviceWaveTable,
                             PreviewOutputTable, GenRotateScratch) &&
    module_state::Register([] { GenIni.reset(); });

// Sets every value above to its start value (the window's creation).
void ResetGeneratorStartValues();
