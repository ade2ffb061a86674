#include "acquisition/record_sequence.h"

#include "acquisition/demo.h"
#include "acquisition/engine_calls.h"
#include "acquisition/engines.h"
#include "acquisition/frame_decode.h"
#include "app/main_form.h"
#include "scope/display.h"
#include "scope/scope_windows.h"
#include "scope/spectrum.h"
#include "scope/spectrum_pending.h"
#include "scope/trace_render.h"
#include "scope/view_state.h"

namespace {

void Measure(TForm1& f) {
    f.rms_out();
    if (Form_99 && Form_99->Visible()) f.measure();
}

void CaptureTexts() {
    std::string timeDiv = ScreenText.TimeDiv;
    if (ScopeState.TimeDivValue == 500) timeDiv = "5us";
    if (ScopeState.TimeDivValue == 1) timeDiv = "0.5us";
    ScreenText.CaptureTimeDiv = timeDiv;
    ScreenText.CaptureCh1Range = ScreenText.Ch1Range;
    ScreenText.CaptureCh2Range = ScreenText.Ch2Range;
}

}  // namespace

void RunRecordSequence(TForm1& f, Engine engine) {
    const bool run = engine == Engine::Run;
    // 1. Status text.
    if (run) {
        if (!RunningTextShown) {
            SetAcquisitionStatus(kTextRunning);
            RunningTextShown = 1;
        }
    } else {
        SetAcquisitionStatus(TriggerOn() ? kTextTrigged : kTextReady);
    }
    // 2. Erase.
    poisto();
    // 3. View of the record.
    InterpolationMode = FastTimebaseInterpolation();
    if (!FftMode) {
        DisplayZoom = ScopeState.SampleStep;
        RecordTimeDiv = ScopeState.TimeDivValue;
    }
    // 4. Decode.
    if (!ReplayingLoadedRecord) {
        if (DemoMode)
            luedemo();
        else
            LueData_Kora();
    }
    // 5. Run captures the next record while this one is processed.
    if (run && !DemoMode) ArmCapture();
    // 6. Measurements; Run measures every sixth record at fast timebases.
    if (run) {
        if (MeasureThrottle > 5 || ScopeState.TimeDivValue > 1000000) {
            Measure(f);
            MeasureThrottle = 0;
        }
        ++MeasureThrottle;
        if (ExtendCalTimeOn) AdvanceExtendedCalibrationWait();
    } else {
        Measure(f);
    }
    // 7. Spectrum.
    if (FftMode) RunSpectrumRecordSteps(run);
    // 8. Capture texts.
    CaptureTexts();
    // 9. Publish and draw.
    f.SaveShareData();
    piirrot();
    if (!FftMode) DsoDataSavable = ReplayingLoadedRecord ? 0 : 1;
}

void UndoTraceShift() {
    if (TraceShift.Ch1 == 0 && TraceShift.Ch2 == 0) return;
    poisto();
    TraceShift.Ch1 = 0;
    TraceShift.Ch2 = 0;
    piirrot();
}

void ResetLoadedFileCaption(TForm1& f) {
    const std::string& caption = f.Caption();
    const bool scopeFile = caption.rfind("Orvex - ", 0) == 0;
    const bool spectrumFile = caption.rfind("Spectrum Analyzer - ", 0) == 0;
    if (!scopeFile && !spectrumFile) return;
    ClearLoadedDataFileName();
    f.SetCaption(caption.find("Orvex") != std::string::npos ? "Orvex" : "Spectrum analyzer");
}

void ReleaseRunButtons(TForm1& f) {
    f.SpeedButtonRun->SetDown(false);
    ControlPanelSetRunDown(false);
}

void ReleaseSingleButtons(TForm1& f) {
    f.SpeedButtonSingle->SetDown(false);
    ControlPanelSetSingleDown(false);
}

void ReturnHistoryBarsToLatest() {
    if (FftMode) return;
    SetHistoryBarsEnabled(true);
    const byte live = HistoryBarLive;
    HistoryBarLive = 0;
    SetHistoryBarPositions(HistoryLength);
    HistoryBarLive = live;
}
