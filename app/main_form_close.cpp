// The main window's close path, Hardware Setup, calibration entries and the
// stop handshake.
#include "acquisition/acquisition_controller.h"
#include "acquisition/calibration.h"
#include "acquisition/calibration_windows.h"
#include "acquisition/sample_buffers.h"
#include "acquisition/demo.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "app/startup_dialogs.h"
#include "app/startup_progress.h"
#include "bridge/bridge_window.h"
#include "device/usb_link.h"
#include "generator/generator_windows.h"
#include "platform/os/folders.h"
#include "scope/display/display.h"
#include "scope/panel/panel_startup.h"
#include "scope/windows/scope_windows.h"
#include "settings/settings_files.h"
#include "settings/settings_write_report.h"

namespace {

// Every timer of the main window and the bridge's poll: nothing that uses
// the work blocks or the settings runs once they are freed.
void StopTimersForClose(MainWindow& f) {
    for (ui::Timer* t : {f.closeRetryTimer, f.triggerWaitTimer, f.startupTimer, f.demoPaceTimer, f.generatorPollTimer, f.stopWaitTimer, f.runEngineTimer, f.singleEngineTimer})
        t->SetEnabled(false);
    if (bridgeWindow) bridgeWindow->pollTimer->SetEnabled(false);
}
}  // namespace

void MainWindow::FormCloseQuery(ui::Object*, bool& CanClose) {
    Acquisition().RequestStop(StopReason::Closing);
    runEngineTimer->SetEnabled(false);
    if (runButton->Down()) {
        runButton->SetDown(false);
        OnRunClick(runButton);
    }
    // While the deferred start-up runs (a start-up message is up, the
    // instrument is being found or calibrated) the window stays: the
    // start-up finishes first and then closes it. A calibration in progress
    // stops at its next step.
    if (ProgramLife.StartupRunning) {
        if (SelfCalibration.Running) SelfCalibration.StopRequest = 1;
        ProgramLife.CloseWhenStartupDone = true;
        CanClose = false;
        return;
    }
    // The last settings are saved only once they were recalled at start-up
    // (or changed by the user since): a close before that must not replace
    // them with start values.
    if (ProgramLife.LastSettings.SaveRecallOn && (ProgramLife.LastSettings.Recalled || ProgramLife.LastSettings.Changed)) SaveSettings();
    // A calibration in progress stops at its next step; the close is
    // retried once it has.
    if (SelfCalibration.Running) SelfCalibration.StopRequest = 1;
    if (!Acquisition().Idle() || Acquisition().SweepRunning() || SelfCalibration.Running) {
        CanClose = false;
        closeRetryTimer->SetEnabled(true);
        return;
    }
    CanClose = true;
}

void MainWindow::OnCloseRetryTimer(ui::Object*) {
    if (Acquisition().Idle() && !SelfCalibration.Running) {
        closeRetryTimer->SetEnabled(false);
        Close();
    }
}

void MainWindow::FormClose(ui::Object*, ui::CloseAction& Action) {
    // The generator window closes first; the Wave Editor may refuse.
    if (GeneratorHardware.Active && generatorWindow) {
        generatorWindow->Close();
        if (!WaveEditorAgreedToClose()) {
            generatorWindow->Show();
            Action = ui::CloseAction::None;
            return;
        }
    }
    // The window closes now: nothing that uses the work blocks or the
    // settings may run after they are freed below.
    StopTimersForClose(*this);
    // The device is told once that the program ends.
    if (!ProgramLife.ShutdownStarted) {
        ProgramLife.ShutdownStarted = 1;
        if (calibrationDialog) calibrationDialog->StopEnginesForShutdown();
        if (DeviceLink.Open) CloseDeviceLink();
    }
    // The instrument settings ini, with the running marker cleared.
    if (ini_) {
        WriteIniAtClose();
        if (!ini_->UpdateFile() && !iniWriteReported_) {
            iniWriteReported_ = true;
            ReportSettingsNotSaved(*ini_);
        }
    }
    // Restore Default Settings removes the settings files.
    if (ProgramLife.RestoreDefaultsRequested) {
        if (!Folders.Settings.empty()) {
            os::DeleteFile(SettingsFile("Orvex.ini"));
            os::DeleteFile(SettingsFile("Pomwell.ini"));
        }
    }
    // The program ends with its main window.
    Action = ui::CloseAction::Free;
    WorkBlocks.Free();
    ui::App().GetBackend().UnregisterHotKey(*this, kBigScreenHotKeyId);
    ini_.reset();
}

void MainWindow::OnStopWaitTimer(ui::Object*) {
    stopWaitTimer->SetEnabled(false);
    ProgramLife.StopWaitElapsed = 1;
}

void MainWindow::WaitStopHandshake() {
    ProgramLife.StopWaitElapsed = 0;
    stopWaitTimer->SetEnabled(true);
    // Waiting lets the engines' own ticks run; the wait sleeps until the
    // next event or timer, it never spins.
    while (!ProgramLife.StopWaitElapsed && !ui::App().Terminated()) ui::App().HandleMessage();
    ProgramLife.StopWaitElapsed = 1;
}

void MainWindow::ShowDemoModeMessage(const std::string& text, int dx) {
    MainWindowMessage(text, ui::MsgDlgType::Information, ui::mbOK, dx);
}

void MainWindow::OnHardwareSetupClick(ui::Object*) {
    Acquisition().RequestStop(StopReason::HardwareSetup);
    if (runButton->Down()) {
        runButton->SetDown(false);
        OnRunClick(runButton);
    }
    if (singleButton->Down()) {
        singleButton->SetDown(false);
        OnSingleClick(singleButton);
    }
    if (DeviceLink.Demo)
        hardwareSetupDialog->demoModeRadioButton->SetChecked(true);
    else
        hardwareSetupDialog->orvexRadioButton->SetChecked(true);
    hardwareSetupDialog->ShowModal();
    if (DeviceLink.Demo) {
        PrepareDemoMode();
        BuildDemoDisplayTables();
        ShowDemoModeMessage("Software runs now in demo mode.\rClick 'Run' to start the demo.", 240);
        RecorderSwitch.ResyncNeeded = 1;
    } else {
        DetectInstrumentAgain();
        if (DeviceLink.Failed) {
            noHardwareDialog->ShowModal();
            ShowDemoModeMessage("Software runs now in Demo Mode.\rClick 'Run' to start the demo.", 238);
            DeviceLink.Demo = 1;
            PrepareDemoMode();
            BuildDemoDisplayTables();
        } else if (SelfCalibration.Pending) {
            MainWindowMessage("Oscilloscope is not calibrated.\rSelect File|Calibrate && Exit and restart the program.",
                              ui::MsgDlgType::Warning, ui::mbOK, 125);
        }
    }
    GeneratorHardware.Code = DeviceLink.Demo ? 0 : 10;
    if (GeneratorHardware.Code == 10 && generatorWindow) generatorWindow->Disable();
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
}

namespace {
// Shared by Calibrate and Calibrate & Exit: quiet the acquisition, then
// detect and calibrate.
void StopAndCalibrate(MainWindow& f) {
    f.StopAcquisition(false);
    AveragingOff();
    SelfCalibration.Pending = 1;
    DetectInstrumentAndCalibrate();
    if (DeviceLink.Failed) noHardwareDialog->ShowModal();
}
}  // namespace

void MainWindow::OnCalibrateAndExitClick(ui::Object*) {
    if (DeviceLink.Demo) {
        Close();
        return;
    }
    StopAndCalibrate(*this);
    Close();
}

void MainWindow::OnCalibrateClick(ui::Object*) {
    if (DeviceLink.Demo) return;
    StopAndCalibrate(*this);
}

void MainWindow::OnRestoreDefaultsAndExitClick(ui::Object*) {
    ProgramLife.RestoreDefaultsRequested = 1;
    Close();
}

void MainWindow::OnExitClick(ui::Object*) { Close(); }

void MainWindow::FormHotKey(ui::Object*, int id) {
    if (id == kBigScreenHotKeyId) BigScreenHotKey();
}
