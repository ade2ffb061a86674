// The main window's spectrum analyser: the tables built at start, the
// per-record transform of the displayed channel, the log axis, the six
// window items, peak hold and RMS averaging, and the frequency-peak
// estimate used by the frequency measurement.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "acquisition/calibration_windows.h"
#include "scope/windows/main_form.h"
#include "scope/display/cursors.h"
#include "common/module_state.h"
#include "scope/display/display.h"
#include "scope/panel/panel_startup.h"
#include "scope/panel/spectrum.h"
#include "scope/windows/control_panel.h"

namespace spectrum {
namespace {

// PrepareFftPlan loads the plan once at start. Transform and PeakBinOfTransform both use it, and
// g_logBounds is derived from CellsPerDecade.
FftPlan g_plan;
std::vector<std::int32_t> g_logBounds;

// The log axis of the display codes keeps its stretched cells and its
// compact linear copy here, apart from the transform's work area: a
// frequency estimate run between LinToLog and LogToLin (a measurement of a
// stopped record) overwrites that area, and LogToLin must write back the
// codes of the spectrum on screen.
std::array<std::int16_t, 8192> g_logCells{};
// Holds one compact linear copy of kFftBins (2048) codes. LogToLin writes it back, so it must
// survive until then.
std::array<std::int16_t, kFftBins> g_logCompact{};
const bool kSpectrumFormKept =
    module_state::Keep(g_plan, g_logBounds) && module_state::KeepZeroed(g_logCells, g_logCompact);

// Reinterprets bytes of a work block from byteOffset with no bounds check. Each caller's offset
// plus its element count must therefore fit in the block.
template <class T>
T* At(WorkBlock& block, std::size_t byteOffset) {
    return reinterpret_cast<T*>(block.data() + byteOffset);
}

// The raw dB codes' log axis: stretched cells from byte 32768 of
// DbLogAxisWork, compact linear codes from byte 49152.
std::int16_t* DbLogCells() { return At<std::int16_t>(WorkBlocks.DbLogAxisWork, 32768); }
// The raw dB codes get their own log-axis storage in DbLogAxisWork, apart from g_logCells and
// g_logCompact, so both kinds of codes can be converted and restored independently.
std::int16_t* DbLogCompact() { return At<std::int16_t>(WorkBlocks.DbLogAxisWork, 49152); }

}  // namespace

// 32768 bytes of twiddle slots, which is 8192 floats.
float* TwiddleSlots() { return At<float>(WorkBlocks.FftWorkArea, 0); }
// 16384 bytes from offset 32768, which is 4096 floats (kFftPoints).
float* RealParts() { return At<float>(WorkBlocks.FftWorkArea, 32768); }
// The last 16384 bytes of the area hold another 4096 floats.
float* ImagParts() { return At<float>(WorkBlocks.FftWorkArea, 49152); }
float* WindowTable() { return At<float>(WorkBlocks.FftWindowTable, 4096); }
float* History() { return At<float>(WorkBlocks.SpectrumHistory, 0); }
std::uint16_t* PeakHold() { return At<std::uint16_t>(WorkBlocks.PeakHoldBuffer, 0); }
std::uint16_t* ScopeTraceBackup() { return At<std::uint16_t>(WorkBlocks.ScopeTraceBackup, 0); }
// Samples holds CH2 in entries 0..4095 and CH1 in 4096..8191. With CH1 on the result is 4096,
// otherwise 0.
int DisplayedHalfStart() { return instrument.scopeChannelsOn.Ch1 ? kFftPoints : 0; }

}  // namespace spectrum

using namespace spectrum;

// Sets everything in SpectrumState to its start value, and also the spectrum's fields in
// RecordPipeline and ScopeView.
void ResetSpectrumStartValues() {
    SpectrumState.Constants = FftConstantsT{};
    VectorAverageBuffer.fill(0);
    SpectrumState.DbCodes.fill(0);
    SpectrumState.PeakScanCodes.fill(0);
    SpectrumState.Options.LogAxis = 0;
    SpectrumState.Options.Maximum = 0;
    SpectrumState.Options.RmsAverage = 0;
    SpectrumState.Options.VectorAverage = 0;
    // FFT passes HistoryRestart != 0 and then decrements it, so from 3 the first three transforms
    // (3, 2, 1) run with the restart flag and later ones without it.
    RecordPipeline.SpectrumAveraging.AverageRestart = 3;
    RecordPipeline.SpectrumAveraging.HistoryRestart = 3;
    // The vector weight and its complement sum to 1 (0.05 + 0.95).
    RecordPipeline.SpectrumAveraging.VectorWeight = 0.05;
    RecordPipeline.SpectrumAveraging.VectorComplement = 0.95;
    SpectrumState.OnScreen.HistorySlot = 0;
    SpectrumState.Options.WindowGain = 1.0;
    SpectrumState.Options.WindowCorrectionDb = 0.0;
    // Step 8 is the linear step of the "x2" zoom button, which BuildSpectrumControls presses at
    // start. 4096 is the linear-axis draw count; the log axis uses 2560.
    ScopeView.Horizontal.FftZoomStep = 8;
    ScopeView.Horizontal.SpectrumDrawCount = 4096;
    SpectrumState.OnScreen.TimeDiv = 0;
    // Matches the Hamming item checked in BuildSpectrumControls.
    SpectrumState.Options.Window = FftWindowKind::Hamming;
    SpectrumState.ViewMemory.SpectrumScrollPos = 0;
    SpectrumState.ViewMemory.SpectrumDisplayStart = 0;
    SpectrumState.ViewMemory.ScopeScrollPos = 0;
    SpectrumState.ViewMemory.ScopeDisplayStart = 0;
    SpectrumState.ViewMemory.SavedCh1On = 1;
    SpectrumState.ViewMemory.SavedCh2On = 1;
    RecordPipeline.FftMode = 0;
}

// FormCreate's spectrum step: start values, an empty history, the tables.
void BuildFftTables() {
    // This must come first: it zeroes DecadesOfBins and CellsPerDecade, which PrepareFftPlan then
    // computes.
    ResetSpectrumStartValues();
    std::fill(WorkBlocks.SpectrumHistory.begin(), WorkBlocks.SpectrumHistory.end(), byte(0));
    mainWindow->PrepareFftPlan();
}

// Runs the click handler, so the window table, gain, correction and check marks are all set
// exactly as a menu click would set them.
void SelectHammingWindow() { mainWindow->OnHammingWindowClick(mainWindow); }

void MainWindow::PrepareFftPlan() {
    // log10(2048) is about 3.311, so CellsPerDecade is about 14670 / 3.311 ≈ 4430 half-cells per
    // decade.
    SpectrumState.Constants.DecadesOfBins = std::log10(2048.0);
    SpectrumState.Constants.CellsPerDecade = SpectrumState.Constants.LogAxisCells / SpectrumState.Constants.DecadesOfBins;
    // The twiddle slots must be filled before the plan loads from them.
    BuildTwiddleSlots(TwiddleSlots());
    g_plan.Load(TwiddleSlots());
    g_logBounds = LogAxisBounds(SpectrumState.Constants.CellsPerDecade);
}

void MainWindow::ApplyFftWindow() {
    // The channel whose input is windowed follows the same CH1-first rule as DisplayedHalfStart.
    const std::int32_t* x = instrument.scopeChannelsOn.Ch1 ? RecordBuffers.FftInputCh1() : RecordBuffers.FftInputCh2();
    PrepareRecord(x, SpectrumState.Options.VectorAverage != 0, {RecordPipeline.SpectrumAveraging.AverageRestart, RecordPipeline.SpectrumAveraging.VectorWeight, RecordPipeline.SpectrumAveraging.VectorComplement},
                  VectorAverageBuffer.data(), WindowTable(), SpectrumState.Options.WindowGain, ImagParts());
}

void MainWindow::FFT() {
    ApplyFftWindow();
    // The slot steps through 0, 4, ..., 28 and wraps, since 28 + 4 = 32 exceeds 28. HistorySlot /
    // 4 is therefore 0..7, one of each bin's eight History floats.
    SpectrumState.OnScreen.HistorySlot += 4;
    if (SpectrumState.OnScreen.HistorySlot > 28) SpectrumState.OnScreen.HistorySlot = 0;
    Transform(g_plan, RealParts(), ImagParts());
    const int half = DisplayedHalfStart();
    // Display codes go to Samples and raw dB codes to DbCodes, both at the displayed channel's
    // half.
    MagnitudesToCodes(RealParts(), ImagParts(), ::History(), SpectrumState.OnScreen.HistorySlot / 4, RecordPipeline.SpectrumAveraging.HistoryRestart != 0,
                      RecordBuffers.Samples.data() + half, SpectrumState.DbCodes.data() + half);
    // Clamped so the counter stays at 0 once the restart is over.
    RecordPipeline.SpectrumAveraging.HistoryRestart = std::max(0, RecordPipeline.SpectrumAveraging.HistoryRestart - 1);
}

void MainWindow::PrepareUnwindowedInput(int channel) {
    // Channel 1 uses the upper half (4096) and any other value the lower half. In spectrum mode
    // Samples holds display codes, so the time record is taken from the FftInput copy instead.
    const int half = channel == 1 ? kFftPoints : 0;
    const std::int32_t* x = RecordPipeline.FftMode ? RecordBuffers.FftInput.data() + half : RecordBuffers.Samples.data() + half;
    PrepareUnwindowed(x, ImagParts());
}

// Overwrites the transform's work area, which is why the log-axis copies are kept outside it.
std::optional<double> MainWindow::FindPeakFrequencyBin(int channel) {
    PrepareUnwindowedInput(channel);
    return PeakBinOfTransform(g_plan, RealParts(), ImagParts(), SpectrumState.PeakScanCodes.data());
}

// Converts both the display codes and the raw dB codes of the displayed half; each keeps its
// compact copy for LogToLin.
void MainWindow::LinToLog() {
    const int half = DisplayedHalfStart();
    LinToLogHalf(RecordBuffers.Samples.data() + half, g_logCompact.data(), g_logCells.data(), g_logBounds);
    LinToLogHalf(SpectrumState.DbCodes.data() + half, DbLogCompact(), DbLogCells(), g_logBounds);
}

// Restores from the compact copies written by the last LinToLog, so it is only meaningful after a
// LinToLog on the same half.
void MainWindow::LogToLin() {
    const int half = DisplayedHalfStart();
    LogToLinHalf(RecordBuffers.Samples.data() + half, g_logCompact.data());
    LogToLinHalf(SpectrumState.DbCodes.data() + half, DbLogCompact());
}

namespace {

// A window item: its check mark alone among the six (here and on the
// control panel), the table, the gain and the correction, and a redraw of
// the spectrum on show.
void SelectFftWindow(MainWindow& f, FftWindowKind kind) {
    // The item order follows FftWindowKind, so int(kind) (Rectangle 0 .. FlatTop 5) picks the item
    // to check.
    ui::MenuItem* items[] = {f.rectangleWindowMenuItem, f.bartlettWindowMenuItem, f.hammingWindowMenuItem, f.hanningWindowMenuItem, f.blackmanWindowMenuItem, f.flatTopWindowMenuItem};
    for (int i = 0; i < 6; ++i) items[i]->SetChecked(i == int(kind));
    MirrorFftWindowToControlPanel(kind);
    FillWindow(kind, WindowTable());
    const WindowScale scale = WindowScaleOf(kind);
    SpectrumState.Options.WindowGain = scale.gain;
    SpectrumState.Options.WindowCorrectionDb = scale.correctionDb;
    SpectrumState.Options.Window = kind;
    // Outside the spectrum view only the settings change; the new window is used by the next FFT.
    if (RecordPipeline.FftMode != 1) return;
    ClearScreenIfRequested(MainPicture);
    EraseTraces(MainPicture);
    // The redraw repeats the record steps' order: transform first, then the log conversion when
    // the log axis is on.
    f.FFT();
    if (SpectrumState.Options.LogAxis) f.LinToLog();
    DrawTracesAndNotes(MainPicture);
    if (SpectralDensityMarkerTicked()) DrawLevelMarkerReadout(MainPicture);
}

}  // namespace

void MainWindow::OnRectangleWindowClick(ui::Object*) { SelectFftWindow(*this, FftWindowKind::Rectangle); }
void MainWindow::OnBartlettWindowClick(ui::Object*) { SelectFftWindow(*this, FftWindowKind::Bartlett); }
void MainWindow::OnHammingWindowClick(ui::Object*) { SelectFftWindow(*this, FftWindowKind::Hamming); }
void MainWindow::OnHanningWindowClick(ui::Object*) { SelectFftWindow(*this, FftWindowKind::Hanning); }
void MainWindow::OnBlackmanWindowClick(ui::Object*) { SelectFftWindow(*this, FftWindowKind::Blackman); }
void MainWindow::OnFlatTopWindowClick(ui::Object*) { SelectFftWindow(*this, FftWindowKind::FlatTop); }

// ---- peak hold and RMS average ----

void CalibrationDialog::maximize_fft() { PeakHoldMax(RecordBuffers.Samples.data(), PeakHold()); }

void CalibrationDialog::refresh_fft() {
    // The refresh flag is true only when RMS averaging is off and the settings have just changed.
    PeakHoldRefresh(RecordBuffers.Samples.data(), PeakHold(), SpectrumState.Options.RmsAverage == 0 && ProgramLife.LastSettings.Changed == 1);
}

void CalibrationDialog::average_fft() {
    const int half = DisplayedHalfStart();
    // Averages the History slots into the displayed half's display and dB codes.
    RmsAverage(::History(), RecordBuffers.Samples.data() + half, SpectrumState.DbCodes.data() + half);
}

void RunSpectrumRecordSteps(bool runEngine) {
    // The marker readout is redrawn only when time/div differs from the one of the spectrum on
    // screen.
    if (SpectrumState.OnScreen.TimeDiv != instrument.settings.TimeDivValue) {
        SpectrumState.OnScreen.TimeDiv = instrument.settings.TimeDivValue;
        if (SpectralDensityMarkerTicked()) DrawLevelMarkerReadout(MainPicture);
    }
    mainWindow->FFT();
    // RMS averaging runs on linear codes before LinToLog, and only for the Run engine and an
    // unchanged setting.
    if (runEngine && SpectrumState.Options.RmsAverage && !ProgramLife.LastSettings.Changed) calibrationDialog->average_fft();
    if (SpectrumState.Options.LogAxis) mainWindow->LinToLog();
    // Other engines stop here, so peak hold and the clearing of Changed happen only for the Run
    // engine.
    if (!runEngine) return;
    if (SpectrumState.Options.Maximum && !ProgramLife.LastSettings.Changed) calibrationDialog->maximize_fft();
    if (SpectrumState.Options.RmsAverage || SpectrumState.Options.Maximum) calibrationDialog->refresh_fft();
    // Cleared last, so averaging and peak hold resume from the following record.
    ProgramLife.LastSettings.Changed = 0;
}
