// The Run engine: a 10 ms tick that arms the instrument, polls it until a
// record is captured, reads it, processes it and arms again, until Run is
// released or a stop request is raised.
#include <cmath>

#include "acquisition/acquisition_controller.h"
#include "acquisition/demo.h"
#include "acquisition/engine_calls.h"
#include "acquisition/engines.h"
#include "acquisition/record_sequence.h"
#include "scope/windows/main_form.h"
#include "scope/display/display.h"
#include "scope/display/persistence_state.h"
#include "scope/panel/history.h"

namespace {

// Demo pacing: at 1 ms/div and slower at most one record per
// TimeDivValue / 100000 + 1 ms.
bool DemoRunPoll(MainWindow& f) {
    FindDemoTrigger();
    if (DemoSource.PaceCounter == 0) {
        DemoSource.PaceCounter = 1;
        const int q = int(std::nearbyint(instrument.settings.TimeDivValue / 100000.0));
        f.demoPaceTimer->SetInterval(q + 1);
        if (q > 0)
            f.demoPaceTimer->SetEnabled(true);
        else
            DemoSource.PaceCounter = 2;
    }
    return DemoSource.TriggerFound == 1 && DemoSource.PaceCounter > 1;
}

void PersistCountdown(MainWindow& f) {
    auto& p = PersistenceSettings;
    if (!PersistenceMode.Down || p.NumberOfAcquisitions == 0 || p.AcquisitionsLeft == 0) return;
    if (--p.AcquisitionsLeft == 0) {
        f.runButton->SetDown(false);
        f.OnRunClick(f.runButton);
    }
}

}  // namespace

void MainWindow::OnRunClick(ui::Object*) {
    // The recorder has the instrument and the frame buffer while it records.
    if (runButton->Down() && Acquisition().RecorderHoldsInstrument()) {
        runButton->SetDown(false);
        return;
    }
    if (runButton->Down()) {
        singleButton->SetEnabled(false);
        ControlPanelEnableSingle(false);
        SetHistoryBarsEnabled(false);
        RecordPipeline.History.Armed = 1;
        ControlPanelSetRunDown(true);
        UndoTraceShift();
        if (ScopeOptions.ClearOnRunSingle) {
            EraseTraces(MainPicture);
            RecordPipeline.TraceDataValid = 0;
        }
        EngineProgress.RunTickState = 0;
        runEngineTimer->SetEnabled(true);
        return;
    }
    RecordPipeline.TraceDataValid = 1;
    singleButton->SetEnabled(true);
    ControlPanelEnableSingle(true);
    runEngineTimer->SetEnabled(false);
    demoPaceTimer->SetEnabled(false);
    EngineProgress.RunTickState = kTickStopped;
    ReleaseRunButtons(*this);
    Acquisition().MarkIdle();
    Acquisition().RequestStop(StopReason::RunReleased);
    SetAcquisitionStatus(kTextStopped);
    if (PersistenceMode.Down && PersistenceSettings.Mode == 2) EraseTraces(MainPicture);
    ReturnHistoryBarsToLatest();
}

void MainWindow::OnRunEngineTimer(ui::Object*) {
    EngineFrame frame;
    // The timer stays off while the tick runs, so a tick never re-enters.
    runEngineTimer->SetEnabled(false);
    if (EngineProgress.RunTickState == kTickStopped) return;
    ++EngineProgress.RunTickState;
    // First tick after the press: fresh settings to the device, Single
    // released, the capture armed.
    if (EngineProgress.RunTickState == 1) {
        RecordPipeline.OnScreen.FromFile = 0;
        instrument.ForgetGroundLevelFromFile();
        ResetLoadedFileCaption(*this);
        ProgramLife.LastSettings.Changed = 1;
        if (!runButton->Down()) {
            runEngineTimer->SetEnabled(true);
            return;
        }
        // Run takes the instrument over: a Single or a blocking capture
        // still waiting ends at its next look.
        Acquisition().Begin(AcquisitionState::Run);
        ch1Panel.ApplyPosition();
        ch2Panel.ApplyPosition();
        SendChannelSettings("", 0);
        // The settings sent just now may have found the device gone, which
        // released Run: nothing more to start.
        if (Acquisition().MustStop(AcquisitionState::Run)) return;
        DemoSource.PaceCounter = 0;
        ReleaseSingleButtons(*this);
        ClearScreenIfRequested(MainPicture);
        if (!DeviceLink.Demo) ArmCapture();
        if (Acquisition().MustStop(AcquisitionState::Run)) return;
        EngineProgress.RunningTextShown = 0;
        SetAcquisitionStatus(kTextRunning);
    }
    // The trigger-wait seconds restart after the press and after each record.
    if ((EngineProgress.RunTickState == 1 || EngineProgress.RunTickState == 2) && TriggerOn()) {
        triggerWaitTimer->SetEnabled(true);
        EngineProgress.TriggerWaitTicks = 0;
    }
    // No record for three seconds with the trigger on: the status says so.
    EngineProgress.RunTickState = 2;
    if (TriggerOn() && EngineProgress.TriggerWaitTicks > 2) {
        SetAcquisitionStatus(kTextWaitingForTrigger);
        EngineProgress.RunningTextShown = 0;
        EngineProgress.TriggerWaitTicks = 0;
        triggerWaitTimer->SetEnabled(false);
    }
    // Clicks and keys are handled between ticks: the tick processes no
    // messages, it re-arms its timer and returns to the loop. A stop raised
    // since the last tick (a release, a close, a Single or a blocking
    // capture taking over) ends the tick before the link is touched.
    if (Acquisition().MustStop(AcquisitionState::Run)) return;
    const bool haveFrame = DeviceLink.Demo ? DemoRunPoll(*this) : DeviceStep(kRunRead);
    // A stop raised during the poll (the device found gone by one of its
    // transfers) drops what it brought.
    if (Acquisition().MustStop(AcquisitionState::Run)) return;
    if (!haveFrame) {
        runEngineTimer->SetEnabled(true);
        return;
    }
    // A record came: the next tick restarts the trigger wait, the demo
    // pace stops and the persistence countdown steps.
    RecordPipeline.TraceDataValid = 1;
    EngineProgress.RunTickState = 1;
    RecordPipeline.LiveDataFlags |= kLiveRecordOnScreen;
    demoPaceTimer->SetEnabled(false);
    DemoSource.PaceCounter = 0;
    PersistCountdown(*this);
    RunRecordSequence(*this, Engine::Run);
    // Poll again for the next record, unless Run was released meanwhile
    // (the persistence countdown, the extended calibration wait's end).
    if (EngineProgress.RunTickState != kTickStopped) runEngineTimer->SetEnabled(true);
}

void MainWindow::OnTriggerWaitTimer(ui::Object*) { ++EngineProgress.TriggerWaitTicks; }

// The pace only asks whether the counter passed 1: the timer stops there,
// so an idle demo (Run released while waiting) wakes nothing, and the
// counter cannot wrap back to 0.
void MainWindow::OnDemoPaceTimer(ui::Object*) {
    ++DemoSource.PaceCounter;
    if (DemoSource.PaceCounter > 1) demoPaceTimer->SetEnabled(false);
}
