#include "acquisition/acquisition_controller.h"
#include "acquisition/record_sequence.h"

#include "acquisition/demo.h"
#include "acquisition/engine_calls.h"
#include "acquisition/engines.h"
#include "acquisition/frame_decode.h"
#include "common/scope_settings.h"
#include "scope/windows/main_form.h"
#include "scope/display/display.h"
#include "scope/files/dso_files.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/spectrum.h"
#include "scope/panel/history.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"

namespace {

void Measure(MainWindow& f) {
    f.DrawRmsReadout();
    if (measurementsWindow && measurementsWindow->Visible()) f.MeasureWaveformParameters();
}

void CaptureTexts() {
    std::string timeDiv = ScopeScreen.Texts.TimeDiv;
    if (instrument.settings.TimeDivValue == 500) timeDiv = "5us";
    if (instrument.settings.TimeDivValue == 1) timeDiv = "0.5us";
    ScopeScreen.Texts.CaptureTimeDiv = timeDiv;
    ScopeScreen.Texts.CaptureCh1Range = ScopeScreen.Texts.Ch1Range;
    ScopeScreen.Texts.CaptureCh2Range = ScopeScreen.Texts.Ch2Range;
}

}  // namespace

void RunRecordSequence(MainWindow& f, Engine engine) {
    const bool run = engine == Engine::Run;
    // The status text: Run shows "running" once, Single what it caught. A
    // Run released just before its last record (the persistence countdown)
    // keeps its "Stopped".
    if (run) {
        if (!EngineProgress.RunningTextShown && EngineProgress.RunTickState != kTickStopped) {
            SetAcquisitionStatus(kTextRunning);
            EngineProgress.RunningTextShown = 1;
        }
    } else {
        SetAcquisitionStatus(TriggerOn() ? kTextTrigged : kTextReady);
    }
    // The previous trace comes off the screen.
    EraseTraces(MainPicture);
    // Interpolation and zoom follow the timebase the record was taken at.
    TraceBuilder.Interpolation = byte(scopeSettings.Get().Fast());
    if (!RecordPipeline.FftMode) {
        ScopeView.Horizontal.Zoom = instrument.settings.SampleStep;
        RecordPipeline.OnScreen.TimeDiv = instrument.settings.TimeDivValue;
    }
    // The frame (or the demo record) becomes the sample store; a replayed
    // record is already there.
    if (!RecordPipeline.ReplayingLoadedRecord) {
        if (DeviceLink.Demo)
            ReadDemoRecord();
        else
            DecodeFrame();
    }
    // Run captures the next record while this one is processed.
    if (run && !DeviceLink.Demo) ArmCapture();
    // Measurements; Run measures every sixth record at fast timebases.
    if (run) {
        if (RecordPipeline.MeasureThrottle > 5 || instrument.settings.TimeDivValue > 1000000) {
            Measure(f);
            RecordPipeline.MeasureThrottle = 0;
        }
        ++RecordPipeline.MeasureThrottle;
        if (SelfCalibration.ExtendTime) AdvanceExtendedCalibrationWait();
    } else {
        Measure(f);
    }
    // In spectrum mode the record becomes its spectrum.
    if (RecordPipeline.FftMode) RunSpectrumRecordSteps(run);
    // Texts of the settings the record was taken with.
    CaptureTexts();
    // The record goes to the shared data for other programs, then onto the
    // screen.
    f.SaveShareData();
    DrawTracesAndNotes(MainPicture);
    if (!RecordPipeline.FftMode) RecordPipeline.OnScreen.Savable = RecordPipeline.ReplayingLoadedRecord ? 0 : 1;
}

void UndoTraceShift() {
    if (ScopeView.TraceShift.Ch1 == 0 && ScopeView.TraceShift.Ch2 == 0) return;
    EraseTraces(MainPicture);
    ScopeView.TraceShift.Ch1 = 0;
    ScopeView.TraceShift.Ch2 = 0;
    DrawTracesAndNotes(MainPicture);
}

void ResetLoadedFileCaption(MainWindow& f) {
    const std::string& caption = f.Caption();
    const bool scopeFile = caption.rfind("Orvex - ", 0) == 0;
    const bool spectrumFile = caption.rfind("Spectrum Analyzer - ", 0) == 0;
    if (!scopeFile && !spectrumFile) return;
    RecordPipeline.OnScreen.FileName.clear();
    f.SetCaption(caption.find("Orvex") != std::string::npos ? "Orvex" : "Spectrum analyzer");
}

void LeaveLoadedRecordForSingle(MainWindow& f) {
    RecordPipeline.OnScreen.FromFile = RecordPipeline.ReplayingLoadedRecord;
    if (!RecordPipeline.ReplayingLoadedRecord) {
        instrument.ForgetGroundLevelFromFile();
        ResetLoadedFileCaption(f);
    }
    ProgramLife.LastSettings.Changed = 1;
}

void SendSettingsForSingle(MainWindow& f) {
    if (!SelfCalibration.Running) {
        f.ch1Panel.ApplyPosition();
        f.ch2Panel.ApplyPosition();
    }
    f.SendChannelSettings("", 0);
    Acquisition().RequestStop(StopReason::SingleTakesOver);
    ReleaseRunButtons(f);
    ClearScreenIfRequested(MainPicture);
}

void ReleaseRunButtons(MainWindow& f) {
    f.runButton->SetDown(false);
    ControlPanelSetRunDown(false);
    // Run's press greyed Single; with Run up, Single is usable again even
    // where Run's release handler does not run (a stop before modal work,
    // a Single or blocking capture taking over).
    f.singleButton->SetEnabled(true);
    ControlPanelEnableSingle(true);
}

void ReleaseSingleButtons(MainWindow& f) {
    f.singleButton->SetDown(false);
    ControlPanelSetSingleDown(false);
}

void ReturnHistoryBarsToLatest() {
    if (RecordPipeline.FftMode) return;
    SetHistoryBarsEnabled(true);
    const byte live = RecordPipeline.History.BarLive;
    RecordPipeline.History.BarLive = 0;
    SetHistoryBarPositions(RecordPipeline.History.Length);
    RecordPipeline.History.BarLive = live;
}
