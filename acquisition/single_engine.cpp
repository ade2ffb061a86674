// The Single engine: the Run engine's tick pattern for one record, then
// Single comes up by itself.
#include "acquisition/acquisition_controller.h"
#include "acquisition/demo.h"
#include "acquisition/engine_calls.h"
#include "acquisition/engines.h"
#include "acquisition/record_sequence.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "scope/display/display.h"
#include "scope/panel/history.h"

namespace {

// The end of a Single capture, with or without a record: history bars back,
// Single up, the engine idle. While Run is down (pressed meanwhile, it takes
// the instrument over at its first tick) the acquisition is Run's to end,
// and so are the history bars, which stay off while Run acquires.
void FinishSingle(MainWindow& f) {
    const bool runTookOver = f.runButton->Down();
    if (!runTookOver) ReturnHistoryBarsToLatest();
    ReleaseSingleButtons(f);
    EngineProgress.SingleTickState = kTickStopped;
    if (!runTookOver) Acquisition().MarkIdle();
}

}  // namespace

void MainWindow::OnSingleClick(ui::Object*) {
    // The recorder has the instrument and the frame buffer while it records.
    if (singleButton->Down() && Acquisition().RecorderHoldsInstrument()) {
        singleButton->SetDown(false);
        return;
    }
    ControlPanelSetSingleDown(singleButton->Down());
    UndoTraceShift();
    if (ScopeOptions.ClearOnRunSingle) {
        EraseTraces(MainPicture);
        RecordPipeline.TraceDataValid = 0;
    }
    LeaveLoadedRecordForSingle(*this);
    if (singleButton->Down()) {
        SetHistoryBarsEnabled(false);
        RecordPipeline.History.Armed = 1;
        SendSettingsForSingle(*this);
        if (!DeviceLink.Demo) ArmCapture();
        // A device found gone by the settings or the arm released Single.
        if (!singleButton->Down()) return;
        EngineProgress.SingleTickState = 0;
        Acquisition().Begin(AcquisitionState::Single);
        singleEngineTimer->SetEnabled(true);
        return;
    }
    RecordPipeline.TraceDataValid = 1;
    ReturnHistoryBarsToLatest();
    SetAcquisitionStatus(kTextStopped);
    Acquisition().RequestStop(StopReason::SingleReleased);
    singleEngineTimer->SetEnabled(false);
    EngineProgress.SingleTickState = kTickStopped;
    Acquisition().MarkIdle();
}

void MainWindow::OnSingleEngineTimer(ui::Object*) {
    EngineFrame frame;
    // The timer stays off while the tick runs, so a tick never re-enters.
    singleEngineTimer->SetEnabled(false);
    if (!RecordPipeline.ReplayingLoadedRecord) {
        // The first tick shows what the capture waits for.
        if (EngineProgress.SingleTickState == kTickStopped) return;
        if (++EngineProgress.SingleTickState == 1)
            SetAcquisitionStatus(TriggerOn() ? kTextWaitingForTrigger : kTextAcquiringData);
        // Clicks and keys are handled between ticks (the tick processes no
        // messages); a stop raised since the last tick skips the poll.
        bool haveFrame = false;
        if (!Acquisition().MustStop(AcquisitionState::Single)) {
            if (DeviceLink.Demo) {
                FindDemoTrigger();
                haveFrame = DemoSource.TriggerFound == 1;
            } else {
                haveFrame = DeviceStep(kSingleRead);
            }
        }
        // A stop request (or Run taking over) ends the capture with the
        // engine idle and Single up, so a close or an instrument switch
        // waiting for the acquisition to go idle is not refused for ever.
        if (Acquisition().MustStop(AcquisitionState::Single)) {
            FinishSingle(*this);
            return;
        }
        if (!haveFrame) {
            EngineProgress.SingleTickState = 1;
            singleEngineTimer->SetEnabled(true);
            return;
        }
        EngineProgress.SingleTickState = kTickStopped;
        RecordPipeline.LiveDataFlags |= kLiveRecordOnScreen;
    }
    // The record (or the replayed one) is processed unless a stop came.
    if (!Acquisition().MustStop(AcquisitionState::Single)) {
        RecordPipeline.TraceDataValid = 1;
        RunRecordSequence(*this, Engine::Single);
    }
    // Single comes up and the engine goes idle.
    FinishSingle(*this);
}
