// State of the spectrum analyser: the averaging and peak-hold state, the
// window choice, the raw dB codes and the view memory of the spectrum view.
// The time-domain input copies (RecordBuffers.FftInputCh1()/Ch2) and the restart values the
// frame decoder sets are in acquisition/sample_buffers.h; the zoom step and
// the drawn entry count, which the trace renderer reads, in scope/view_state.h.
// Start values are set by ResetSpectrumStartValues (called from FormCreate
// through BuildFftTables).
#pragma once
#include <array>
#include <cstdint>

#include "acquisition/sample_buffers.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "scope/display/view_state.h"

constexpr int kFftPoints = 4096;
constexpr int kFftBins = 2048;

// Constants of the transform and the log axis, set once at start.
struct FftConstantsT {
    double Bins = 2048.0;
    double LogAxisCells = 14670.0;  // half-cells of the log axis (7335 cells)
    double DbPerDecade = 64.0;
    double MagnitudeFloor = 0.0001;
    double One = 1.0;
    double MinusOne = -1.0;
    double Two = 2.0;
    double Points = 4096.0;
    double InvPoints = 1.0 / 4096.0;
    double TwiddleScale = 1000.0;
    double DecadesOfBins = 0;   // log10(2048), set by Sin_Cosf
    double CellsPerDecade = 0;  // LogAxisCells / DecadesOfBins, set by Sin_Cosf
};

// The time record that is windowed (vector averaging accumulates here).
alignas(64) inline std::array<float, kFftPoints> VectorAverageBuffer{};

struct SpectrumOnScreenT {
    // Byte offset (0, 4, ..., 28) of the current slot in a bin's eight floats.
    std::int32_t HistorySlot = 0;
    // TimeDivValue of the spectrum on screen.
    std::int32_t TimeDiv = 0;
};

// The six windows in the order of the "FFT Window" menu.
enum class FftWindowKind { Rectangle, Bartlett, Hamming, Hanning, Blackman, FlatTop };

// The spectrum's options: log axis, maximum hold, RMS and vector averaging,
// and the window with its gain and level correction.
struct FftOptionsT {
    byte LogAxis = 0;
    byte Maximum = 0;
    byte RmsAverage = 0;
    byte VectorAverage = 0;
    FftWindowKind Window = FftWindowKind::Hamming;
    double WindowGain = 1.0;
    double WindowCorrectionDb = 0.0;
};

// View memory of the two views (which display start and slider position
// each view had when the other was shown) and the channel states of the
// scope view while the spectrum is shown.
struct ViewMemoryT {
    std::int32_t SpectrumScrollPos = 0;
    std::int32_t SpectrumDisplayStart = 0;
    std::int32_t ScopeScrollPos = 0;
    std::int32_t ScopeDisplayStart = 0;
    byte SavedCh1On = 1;
    byte SavedCh2On = 1;
};

// The spectrum analyser: the transform's constants, the dB codes it gave,
// the spectrum on screen, the options and the views' memory.
struct SpectrumStateT {
    FftConstantsT Constants;
    // Raw dB code of every bin, twice, in the layout of RecordBuffers.Samples's halves.
    std::array<std::int32_t, 2 * kFftPoints> DbCodes{};
    // dB codes of the last frequency-peak estimate.
    std::array<std::int32_t, kFftBins> PeakScanCodes{};
    SpectrumOnScreenT OnScreen;
    FftOptionsT Options;
    ViewMemoryT ViewMemory;
};
inline SpectrumStateT SpectrumState;

inline const bool kSpectrumStateKept =
    module_state::Keep(SpectrumState) && module_state::KeepZeroed(VectorAverageBuffer);

// Sets everything above to its start value.
void ResetSpectrumStartValues();
