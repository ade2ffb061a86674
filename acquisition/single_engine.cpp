// The Single engine: the Run engine's tick pattern for one record, then
// Single comes up by itself.
#include "acquisition/demo.h"
#include "acquisition/engine_calls.h"
#include "acquisition/engines.h"
#include "acquisition/record_sequence.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "recorder/recorder_state.h"
#include "scope/display/display.h"
#include "scope/panel/history.h"

namespace {

// The end of a Single capture, with or without a record: history bars back,
// Single up, the engine idle. While Run is down (it raised the stop
// request) the idle flag is Run's to clear and set.
void FinishSingle(MainWindow& f) {
    ReturnHistoryBarsToLatest();
    ReleaseSingleButtons(f);
    SingleTickState = kTickStopped;
    if (!f.runButton->Down()) MarkAcquisitionIdle();
}

}  // namespace

void MainWindow::OnSingleClick(ui::Object*) {
    // The recorder has the instrument and the frame buffer while it records.
    if (singleButton->Down() && RecorderIdle == 0) {
        singleButton->SetDown(false);
        return;
    }
    ControlPanelSetSingleDown(singleButton->Down());
    UndoTraceShift();
    if (ClearOnRunSingle) {
        EraseTraces(MainPicture);
        TraceDataValid = 0;
    }
    LeaveLoadedRecordForSingle(*this);
    if (singleButton->Down()) {
        SetHistoryBarsEnabled(false);
        HistoryArmed = 1;
        SendSettingsForSingle(*this);
        if (!DemoMode) ArmCapture();
        // A device found gone by the settings or the arm released Single.
        if (!singleButton->Down()) return;
        SingleStopRequest = 0;
        SingleTickState = 0;
        MarkAcquisitionBusy();
        singleEngineTimer->SetEnabled(true);
        return;
    }
    TraceDataValid = 1;
    ReturnHistoryBarsToLatest();
    SetAcquisitionStatus(kTextStopped);
    RunStopRequest = 1;
    SingleStopRequest = 1;
    singleEngineTimer->SetEnabled(false);
    SingleTickState = kTickStopped;
    MarkAcquisitionIdle();
}

void MainWindow::OnSingleEngineTimer(ui::Object*) {
    EngineFrame frame;
    // The timer stays off while the tick runs, so a tick never re-enters.
    singleEngineTimer->SetEnabled(false);
    if (!ReplayingLoadedRecord) {
        // The first tick shows what the capture waits for.
        if (SingleTickState == kTickStopped) return;
        if (++SingleTickState == 1)
            SetAcquisitionStatus(TriggerOn() ? kTextWaitingForTrigger : kTextAcquiringData);
        // Clicks and keys are handled between polls; a stop request
        // raised there skips the poll.
        ui::App().ProcessPending();
        bool haveFrame = false;
        if (!SingleStopRequest) {
            if (DemoMode) {
                FindDemoTrigger();
                haveFrame = DemoTriggerFound == 1;
            } else {
                haveFrame = DeviceStep(kSingleRead);
            }
        }
        // A stop request ends the capture with the engine idle and
        // Single up, so a close or an instrument switch waiting for the
        // idle flag is not refused for ever.
        if (SingleStopRequest) {
            FinishSingle(*this);
            return;
        }
        if (!haveFrame) {
            SingleTickState = 1;
            singleEngineTimer->SetEnabled(true);
            return;
        }
        SingleTickState = kTickStopped;
        LiveDataFlags |= kLiveRecordOnScreen;
    }
    // The record (or the replayed one) is processed unless a stop came.
    if (!SingleStopRequest) {
        TraceDataValid = 1;
        RunRecordSequence(*this, Engine::Single);
    }
    // Single comes up and the engine goes idle.
    FinishSingle(*this);
}
