// The Run engine: a 10 ms tick that arms the instrument, polls it until a
// record is captured, reads it, processes it and arms again, until Run is
// released or a stop request is raised.
#include <cmath>

#include "acquisition/demo.h"
#include "acquisition/engine_calls.h"
#include "acquisition/engines.h"
#include "acquisition/record_sequence.h"
#include "scope/windows/main_form.h"
#include "recorder/recorder_state.h"
#include "scope/display/display.h"
#include "scope/display/persistence_state.h"
#include "scope/panel/history.h"

namespace {

// Demo pacing: at 1 ms/div and slower at most one record per
// TimeDivValue / 100000 + 1 ms.
bool DemoRunPoll(MainWindow& f) {
    FindDemoTrigger();
    if (DemoPaceCounter == 0) {
        DemoPaceCounter = 1;
        const int q = int(std::nearbyint(ScopeState.TimeDivValue / 100000.0));
        f.demoPaceTimer->SetInterval(q + 1);
        if (q > 0)
            f.demoPaceTimer->SetEnabled(true);
        else
            DemoPaceCounter = 2;
    }
    return DemoTriggerFound == 1 && DemoPaceCounter > 1;
}

void PersistCountdown(MainWindow& f) {
    auto& p = PersistenceSettings;
    if (!PersistDown || p.NumberOfAcquisitions == 0 || p.AcquisitionsLeft == 0) return;
    if (--p.AcquisitionsLeft == 0) {
        f.runButton->SetDown(false);
        f.OnRunClick(f.runButton);
    }
}

}  // namespace

void MainWindow::OnRunClick(ui::Object*) {
    // The recorder has the instrument and the frame buffer while it records.
    if (runButton->Down() && RecorderIdle == 0) {
        runButton->SetDown(false);
        return;
    }
    if (runButton->Down()) {
        singleButton->SetEnabled(false);
        ControlPanelEnableSingle(false);
        SetHistoryBarsEnabled(false);
        HistoryArmed = 1;
        ControlPanelSetRunDown(true);
        UndoTraceShift();
        if (ClearOnRunSingle) {
            EraseTraces(MainPicture);
            TraceDataValid = 0;
        }
        RunTickState = 0;
        runEngineTimer->SetEnabled(true);
        return;
    }
    TraceDataValid = 1;
    singleButton->SetEnabled(true);
    ControlPanelEnableSingle(true);
    runEngineTimer->SetEnabled(false);
    demoPaceTimer->SetEnabled(false);
    RunTickState = kTickStopped;
    ReleaseRunButtons(*this);
    MarkAcquisitionIdle();
    RunStopRequest = 1;
    SingleStopRequest = 1;
    SetAcquisitionStatus(kTextStopped);
    if (PersistDown && PersistenceSettings.Mode == 2) EraseTraces(MainPicture);
    ReturnHistoryBarsToLatest();
}

void MainWindow::OnRunEngineTimer(ui::Object*) {
    EngineFrame frame;
    // The timer stays off while the tick runs, so a tick never re-enters.
    runEngineTimer->SetEnabled(false);
    if (RunTickState == kTickStopped) return;
    ++RunTickState;
    // First tick after the press: fresh settings to the device, Single
    // released, the capture armed.
    if (RunTickState == 1) {
        LoadedRecordOnDisplay = 0;
        GroundLevel.Ch1FromFile = 10000;
        ResetLoadedFileCaption(*this);
        SettingsChanged = 1;
        if (!runButton->Down()) {
            runEngineTimer->SetEnabled(true);
            return;
        }
        MarkAcquisitionBusy();
        OnCh1PositionChange(ch1PositionSlider);
        OnCh2PositionChange(ch2PositionSlider);
        SendChannelSettings("", 0);
        // The settings sent just now may have found the device gone, which
        // released Run: nothing more to start.
        if (RunTickState == kTickStopped) return;
        DemoPaceCounter = 0;
        SingleStopRequest = 1;
        ReleaseSingleButtons(*this);
        ClearScreenIfRequested(MainPicture);
        RunStopRequest = 0;
        if (!DemoMode) ArmCapture();
        if (RunTickState == kTickStopped) return;
        RunningTextShown = 0;
        SetAcquisitionStatus(kTextRunning);
    }
    // The trigger-wait seconds restart after the press and after each record.
    if ((RunTickState == 1 || RunTickState == 2) && TriggerOn()) {
        triggerWaitTimer->SetEnabled(true);
        TriggerWaitTicks = 0;
    }
    // No record for three seconds with the trigger on: the status says so.
    RunTickState = 2;
    if (TriggerOn() && TriggerWaitTicks > 2) {
        SetAcquisitionStatus(kTextWaitingForTrigger);
        RunningTextShown = 0;
        TriggerWaitTicks = 0;
        triggerWaitTimer->SetEnabled(false);
    }
    // Clicks and keys are handled between polls.
    ui::App().ProcessPending();
    // A stop raised while messages ran (a release, a close, a switch)
    // ends the tick before the link is touched: the record would be
    // dropped anyway.
    if (RunStopRequest) return;
    const bool haveFrame = DemoMode ? DemoRunPoll(*this) : DeviceStep(kRunRead);
    // A stop raised during the poll drops what it brought.
    if (RunStopRequest) return;
    if (!haveFrame) {
        runEngineTimer->SetEnabled(true);
        return;
    }
    // A record came: the next tick restarts the trigger wait, the demo
    // pace stops and the persistence countdown steps.
    TraceDataValid = 1;
    RunTickState = 1;
    LiveDataFlags |= kLiveRecordOnScreen;
    demoPaceTimer->SetEnabled(false);
    DemoPaceCounter = 0;
    PersistCountdown(*this);
    RunRecordSequence(*this, Engine::Run);
    // Poll again for the next record, unless Run was released meanwhile
    // (the persistence countdown, the extended calibration wait's end).
    if (RunTickState != kTickStopped) runEngineTimer->SetEnabled(true);
}

void MainWindow::OnTriggerWaitTimer(ui::Object*) { ++TriggerWaitTicks; }

// The pace only asks whether the counter passed 1: the timer stops there,
// so an idle demo (Run released while waiting) wakes nothing, and the
// counter cannot wrap back to 0.
void MainWindow::OnDemoPaceTimer(ui::Object*) {
    ++DemoPaceCounter;
    if (DemoPaceCounter > 1) demoPaceTimer->SetEnabled(false);
}
