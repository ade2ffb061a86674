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

FftPlan g_plan;
std::vector<std::int32_t> g_logBounds;

// The log axis of the display codes keeps its stretched cells and its
// compact linear copy here, apart from the transform's work area: a
// frequency estimate run between LinToLog and LogToLin (a measurement of a
// stopped record) overwrites that area, and LogToLin must write back the
// codes of the spectrum on screen.
std::array<std::int16_t, 8192> g_logCells{};
std::array<std::int16_t, kFftBins> g_logCompact{};
const bool kSpectrumFormKept =
    module_state::Keep(g_plan, g_logBounds) && module_state::KeepZeroed(g_logCells, g_logCompact);

template <class T>
T* At(WorkBlock& block, std::size_t byteOffset) {
    return reinterpret_cast<T*>(block.data() + byteOffset);
}

// The raw dB codes' log axis: stretched cells from byte 32768 of
// DbLogAxisWork, compact linear codes from byte 49152.
std::int16_t* DbLogCells() { return At<std::int16_t>(WorkBlocks.DbLogAxisWork, 32768); }
std::int16_t* DbLogCompact() { return At<std::int16_t>(WorkBlocks.DbLogAxisWork, 49152); }

}  // namespace

float* TwiddleSlots() { return At<float>(WorkBlocks.FftWorkArea, 0); }
float* RealParts() { return At<float>(WorkBlocks.FftWorkArea, 32768); }
float* ImagParts() { return At<float>(WorkBlocks.FftWorkArea, 49152); }
float* WindowTable() { return At<float>(WorkBlocks.FftWindowTable, 4096); }
float* History() { return At<float>(WorkBlocks.SpectrumHistory, 0); }
std::uint16_t* PeakHold() { return At<std::uint16_t>(WorkBlocks.PeakHoldBuffer, 0); }
std::uint16_t* ScopeTraceBackup() { return At<std::uint16_t>(WorkBlocks.ScopeTraceBackup, 0); }
int DisplayedHalfStart() { return ScopeChannelsOn.Ch1 ? kFftPoints : 0; }

}  // namespace spectrum

using namespace spectrum;

void ResetSpectrumStartValues() {
    FftConstants = FftConstantsT{};
    VectorAverageBuffer.fill(0);
    SpectrumDbCodes.fill(0);
    PeakScanCodes.fill(0);
    FftOptions.LogAxis = 0;
    FftOptions.Maximum = 0;
    FftOptions.RmsAverage = 0;
    FftOptions.VectorAverage = 0;
    RecordPipeline.SpectrumAveraging.AverageRestart = 3;
    RecordPipeline.SpectrumAveraging.HistoryRestart = 3;
    RecordPipeline.SpectrumAveraging.VectorWeight = 0.05;
    RecordPipeline.SpectrumAveraging.VectorComplement = 0.95;
    SpectrumOnScreen.HistorySlot = 0;
    FftOptions.WindowGain = 1.0;
    FftOptions.WindowCorrectionDb = 0.0;
    HorizontalView.FftZoomStep = 8;
    HorizontalView.SpectrumDrawCount = 4096;
    SpectrumOnScreen.TimeDiv = 0;
    FftOptions.Window = FftWindowKind::Hamming;
    ViewMemory.SpectrumScrollPos = 0;
    ViewMemory.SpectrumDisplayStart = 0;
    ViewMemory.ScopeScrollPos = 0;
    ViewMemory.ScopeDisplayStart = 0;
    ViewMemory.SavedCh1On = 1;
    ViewMemory.SavedCh2On = 1;
    RecordPipeline.FftMode = 0;
}

// FormCreate's spectrum step: start values, an empty history, the tables.
void BuildFftTables() {
    ResetSpectrumStartValues();
    std::fill(WorkBlocks.SpectrumHistory.begin(), WorkBlocks.SpectrumHistory.end(), byte(0));
    mainWindow->PrepareFftPlan();
}

void SelectHammingWindow() { mainWindow->OnHammingWindowClick(mainWindow); }

void MainWindow::PrepareFftPlan() {
    FftConstants.DecadesOfBins = std::log10(2048.0);
    FftConstants.CellsPerDecade = FftConstants.LogAxisCells / FftConstants.DecadesOfBins;
    BuildTwiddleSlots(TwiddleSlots());
    g_plan.Load(TwiddleSlots());
    g_logBounds = LogAxisBounds(FftConstants.CellsPerDecade);
}

void MainWindow::ApplyFftWindow() {
    const std::int32_t* x = ScopeChannelsOn.Ch1 ? RecordBuffers.FftInputCh1() : RecordBuffers.FftInputCh2();
    PrepareRecord(x, FftOptions.VectorAverage != 0, {RecordPipeline.SpectrumAveraging.AverageRestart, RecordPipeline.SpectrumAveraging.VectorWeight, RecordPipeline.SpectrumAveraging.VectorComplement},
                  VectorAverageBuffer.data(), WindowTable(), FftOptions.WindowGain, ImagParts());
}

void MainWindow::FFT() {
    ApplyFftWindow();
    SpectrumOnScreen.HistorySlot += 4;
    if (SpectrumOnScreen.HistorySlot > 28) SpectrumOnScreen.HistorySlot = 0;
    Transform(g_plan, RealParts(), ImagParts());
    const int half = DisplayedHalfStart();
    MagnitudesToCodes(RealParts(), ImagParts(), ::History(), SpectrumOnScreen.HistorySlot / 4, RecordPipeline.SpectrumAveraging.HistoryRestart != 0,
                      RecordBuffers.Samples.data() + half, SpectrumDbCodes.data() + half);
    RecordPipeline.SpectrumAveraging.HistoryRestart = std::max(0, RecordPipeline.SpectrumAveraging.HistoryRestart - 1);
}

void MainWindow::PrepareUnwindowedInput(int channel) {
    const int half = channel == 1 ? kFftPoints : 0;
    const std::int32_t* x = RecordPipeline.FftMode ? RecordBuffers.FftInput.data() + half : RecordBuffers.Samples.data() + half;
    PrepareUnwindowed(x, ImagParts());
}

std::optional<double> MainWindow::FindPeakFrequencyBin(int channel) {
    PrepareUnwindowedInput(channel);
    return PeakBinOfTransform(g_plan, RealParts(), ImagParts(), PeakScanCodes.data());
}

void MainWindow::LinToLog() {
    const int half = DisplayedHalfStart();
    LinToLogHalf(RecordBuffers.Samples.data() + half, g_logCompact.data(), g_logCells.data(), g_logBounds);
    LinToLogHalf(SpectrumDbCodes.data() + half, DbLogCompact(), DbLogCells(), g_logBounds);
}

void MainWindow::LogToLin() {
    const int half = DisplayedHalfStart();
    LogToLinHalf(RecordBuffers.Samples.data() + half, g_logCompact.data());
    LogToLinHalf(SpectrumDbCodes.data() + half, DbLogCompact());
}

namespace {

// A window item: its check mark alone among the six (here and on the
// control panel), the table, the gain and the correction, and a redraw of
// the spectrum on show.
void SelectFftWindow(MainWindow& f, FftWindowKind kind) {
    ui::MenuItem* items[] = {f.rectangleWindowMenuItem, f.bartlettWindowMenuItem, f.hammingWindowMenuItem, f.hanningWindowMenuItem, f.blackmanWindowMenuItem, f.flatTopWindowMenuItem};
    for (int i = 0; i < 6; ++i) items[i]->SetChecked(i == int(kind));
    MirrorFftWindowToControlPanel(kind);
    FillWindow(kind, WindowTable());
    const WindowScale scale = WindowScaleOf(kind);
    FftOptions.WindowGain = scale.gain;
    FftOptions.WindowCorrectionDb = scale.correctionDb;
    FftOptions.Window = kind;
    if (RecordPipeline.FftMode != 1) return;
    ClearScreenIfRequested(MainPicture);
    EraseTraces(MainPicture);
    f.FFT();
    if (FftOptions.LogAxis) f.LinToLog();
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
    PeakHoldRefresh(RecordBuffers.Samples.data(), PeakHold(), FftOptions.RmsAverage == 0 && ProgramLife.LastSettings.Changed == 1);
}

void CalibrationDialog::average_fft() {
    const int half = DisplayedHalfStart();
    RmsAverage(::History(), RecordBuffers.Samples.data() + half, SpectrumDbCodes.data() + half);
}

void RunSpectrumRecordSteps(bool runEngine) {
    if (SpectrumOnScreen.TimeDiv != ScopeState.TimeDivValue) {
        SpectrumOnScreen.TimeDiv = ScopeState.TimeDivValue;
        if (SpectralDensityMarkerTicked()) DrawLevelMarkerReadout(MainPicture);
    }
    mainWindow->FFT();
    if (runEngine && FftOptions.RmsAverage && !ProgramLife.LastSettings.Changed) calibrationDialog->average_fft();
    if (FftOptions.LogAxis) mainWindow->LinToLog();
    if (!runEngine) return;
    if (FftOptions.Maximum && !ProgramLife.LastSettings.Changed) calibrationDialog->maximize_fft();
    if (FftOptions.RmsAverage || FftOptions.Maximum) calibrationDialog->refresh_fft();
    ProgramLife.LastSettings.Changed = 0;
}
