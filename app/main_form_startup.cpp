// Main-window creation and the deferred start-up that runs on the third
// tick of startupTimer, once every window exists.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "acquisition/acquisition_controller.h"
#include "acquisition/calibration.h"
#include "acquisition/calibration_windows.h"
#include "acquisition/demo.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "app/startup_dialogs.h"
#include "app/startup_progress.h"
#include "device/usb_link.h"
#include "generator/generator_windows.h"
#include "platform/os/folders.h"
#include "recorder/recorder_windows.h"
#include "scope/display/display.h"
#include "scope/panel/panel_startup.h"
#include "scope/panel/history.h"
#include "scope/panel/persistence.h"
#include "scope/windows/scope_windows.h"
#include "settings/settings_files.h"
#include "settings/settings_write_report.h"

namespace {
constexpr int kFolderDocuments = 5;
constexpr int kFolderLocalAppData = 28;

const char* const kDemoMessageStartup =
    "Software runs now in Demo Mode.\rClick 'Run' to start the demo.\r\rChoose Options|Hardware "
    "Setup menu to enter normal mode.";
const char* const kNoSettingsFolder =
    "No folder for the settings was found: HOME is not set and the user database names no home "
    "folder for this user.\rSettings will not be saved.";
const char* const kCalibrateNow =
    "The oscilloscope will now be calibrated.\rPlease make sure that the oscilloscope inputs CH1 "
    "and CH2\rare disconnected from external circuits.";

void BuildDemoTables() {
    PrepareDemoMode();
    BuildDemoDisplayTables();
}

bool TwoEqual(int a, int b, int c) { return a == b || a == c || b == c; }
}  // namespace

void MainWindow::GetSpecialFolderPath(int folderId, std::string& path) {
    switch (folderId) {
        case kFolderDocuments: path = os::DocumentsFolder(); break;
        case kFolderLocalAppData: path = os::LocalAppDataFolder(); break;
        default: path.clear(); break;
    }
}

void MainWindow::FormCreate(ui::Object*) {
    WorkBlocks.Allocate();
    // Alt+B brings up the Big Screen from anywhere.
    if (!ui::App().GetBackend().RegisterHotKey(*this, kBigScreenHotKeyId, ui::modAlt, 66))
        ui::ShowMessage("Unable to assign \"ALT+B\" as hotkey.");
    // Instrument state at its start values; the timers that belong to a
    // running acquisition stay off.
    ResetScopeStartValues();
    Acquisition().MarkIdle();
    instrument.SetTriggerLevelPosition(byte(triggerPanel.levelSlider->Position()));
    RecordBuffers.AveragingRing.assign(size_t(kSampleStoreSize) * 128, 0);
    closeRetryTimer->SetEnabled(false);
    triggerWaitTimer->SetEnabled(false);
    demoPaceTimer->SetEnabled(false);
    statusLabel->SetCaption("Trigger off");
    ComputeGraticuleOrigin();
    // The settings folder is created when missing.
    std::string appData;
    GetSpecialFolderPath(kFolderLocalAppData, appData);
    Folders.Settings = appData.empty() ? std::string() : os::JoinPath(appData, "Tarnwick/Orvex");
    if (Folders.Settings.empty()) {
        // Never a shared folder in its place: the settings are not kept.
        iniWriteReported_ = true;
        ui::MessageDlg(kNoSettingsFolder, ui::MsgDlgType::Error, ui::mbOK);
    } else {
        os::ForceDirectories(Folders.Settings);
    }
    Folders.Program = os::ProgramFolder();
    // The instrument settings ini stays open until the window closes.
    ini_ = std::make_unique<os::IniFile>(SettingsFile("Orvex.ini"));
    if (ini_->ReadFailed() && !Folders.Settings.empty()) {
        // Told once: the writes that follow fail for the same reason.
        iniWriteReported_ = true;
        ReportSettingsNotRead(*ini_);
    }
    ReadIniAtCreate();
    ShowHistoryHintState();
    DeriveDisplayColours(brightGridMenuItem->Checked());
    // Position points with two equal DAC values cannot be used: back to the
    // default points, and the failed calibration is reported at start-up.
    const CalibrationTableT& c = instrument.calibration;
    if (TwoEqual(c.Ch1AdcMid, c.Ch1AdcLow, c.Ch1AdcHigh) || TwoEqual(c.Ch2AdcMid, c.Ch2AdcLow, c.Ch2AdcHigh)) {
        CalibrationTableT reset = c;
        SetDefaultPositionPoints(reset);
        instrument.SetCalibration(reset);
        SelfCalibration.PointsReset = 1;
    }
    // The running marker is on disk while the program runs; finding it set
    // at the next start means another session is active or this one died.
    ProgramLife.RunningMarkerAtStart = ini_->ReadBool("Status", "Running", false);
    ScopeOptions.OneGsNoteNever = ScopeOptions.OneGsNoteOff;
    ProgramLife.RunningMarker = 1;
    if (!ini_->WriteBool("Status", "Running", true) && !iniWriteReported_)
        ui::ShowMessage("Cannot write the settings file " + ini_->FileName() + ":\r" + ini_->LastError());
    // Offsets sent to the device: calibration plus the position terms.
    instrument.UpdateEffectiveOffset(1);
    instrument.UpdateEffectiveOffset(2);
    BuildInterpolationKernels();
    RecordBuffers.Samples.fill(0);
    BuildFftTables();
    // The rest of the start-up needs every window: it runs on startupTimer's
    // third tick.
    RecordPipeline.LiveDataFlags = 0;
    startupTimer->SetEnabled(true);
}

void MainWindow::OnStartupTimer(ui::Object*) {
    ++RecordPipeline.LiveDataFlags;
    if (RecordPipeline.LiveDataFlags < 3) return;
    startupTimer->SetEnabled(false);
    if (RecordPipeline.LiveDataFlags > 3) return;
    // Steps 1 to 18; false when they ended early because the window is to
    // close.
    const auto steps = [this] {
        LocateStartupFolders();
        DoGrid(MainPicture);
        SelectHammingWindow();
        MirrorStartupStateToControlPanel();
        RestoreProbeFactors();
        RestoreBigScreenAndPersistence();
        DrawTimeDivText(MainPicture);
        if (ScopeOptions.SampleRateReadoutOn) DrawSampleRateText(MainPicture);
        DrawRangeTexts(MainPicture);
        RestoreNoteWindowSizes();
        if (SelfCalibration.PointsReset)
            MainWindowMessage("Previous calibration failed.\rSelect File|Calibrate && Exit and restart the program.",
                              ui::MsgDlgType::Warning, ui::mbOK, 200);
        AlignNoteWindowsWithMainWindow();
        HandStartupStateToOtherWindows();
        if (!ConnectDeviceOrStartDemo()) return false;
        if (SelfCalibration.Pending && !DeviceLink.Demo) RunFirstCalibration();
        CentreTracesOnGround();
        RecallStartupSettings();
        // Fresh display; the generator waits for its own window's start.
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(MainPicture);
        if (generatorWindow) generatorWindow->Disable();
        os::SetCurrentDirectory(Folders.Program);
        GeneratorHardware.Code = DeviceLink.Demo ? 0 : 10;
        GeneratorHardware.Active = 1;
        ShowFirmwareVersion();
        return true;
    };
    bool finished;
    {
        // Cleared however the steps end.
        struct Running {
            ~Running() { ProgramLife.StartupRunning = false; }
        } running;
        ProgramLife.StartupRunning = true;
        finished = steps();
    }
    if (finished) RecordPipeline.LiveDataFlags = 0;
    // A close asked for while the start-up ran (from a window, a signal or
    // the control library) is carried out now that it has set its state.
    if (ProgramLife.CloseWhenStartupDone) {
        ProgramLife.CloseWhenStartupDone = false;
        Close();
    }
}

bool startup::Pending() { return ProgramLife.StartupRunning || (mainWindow && mainWindow->startupTimer->Enabled()); }

void MainWindow::LocateStartupFolders() {
    Folders.Program = os::ProgramFolder();
    GetSpecialFolderPath(kFolderDocuments, Folders.Data);
    Folders.CandidateData = Folders.Data.empty() ? std::string() : os::JoinPath(Folders.Data, "My Orvex");
}

void MainWindow::RestoreProbeFactors() {
    os::IniFile& ini = *ini_;
    // A probe is x1 or x10; any other factor reads as the current one.
    const auto factor = [&ini](const char* key, double current) {
        const int def = int(std::nearbyint(current));
        const int f = ini.ReadInteger("ScopeMainForm", key, def);
        return f == 1 || f == 10 ? f : def;
    };
    instrument.SetProbeFactor(1, factor("Probe_CH1", instrument.probeScale.Ch1Factor));
    instrument.SetProbeFactor(2, factor("Probe_CH2", instrument.probeScale.Ch2Factor));
    if (instrument.probeScale.Ch1Factor == 10 || instrument.probeScale.Ch2Factor == 10) ScopeOptions.X10WarningOff = 1;
    if (instrument.probeScale.Ch1Factor == 10) ch1Panel.PressProbe(scope_settings::Probe::X10);
    if (instrument.probeScale.Ch2Factor == 10) ch2Panel.PressProbe(scope_settings::Probe::X10);
}

void MainWindow::RestoreBigScreenAndPersistence() {
    os::IniFile& ini = *ini_;
    if (bigScreenWindow) {
        bigScreenWindow->RestoreBounds(ini.ReadInteger("Big_Screen", "Left", bigScreenWindow->Left()),
                          ini.ReadInteger("Big_Screen", "Top", bigScreenWindow->Top()),
                          ini.ReadInteger("Big_Screen", "Width", bigScreenWindow->Width()),
                          ini.ReadInteger("Big_Screen", "Height", bigScreenWindow->Height()));
    }
    if (persistenceOptionsDialog) {
        persistenceOptionsDialog->acquisitionsEdit->SetText(
            ini.ReadString("Persistence", "Number_of_Acquisitions", persistenceOptionsDialog->acquisitionsEdit->Text()));
        persistenceOptionsDialog->lowColorEdit->SetText(ini.ReadString("Persistence", "LowColor", persistenceOptionsDialog->lowColorEdit->Text()));
        persistenceOptionsDialog->highColorEdit->SetText(ini.ReadString("Persistence", "HighColor", persistenceOptionsDialog->highColorEdit->Text()));
    }
    // The durations are the masks of the dialog's radio buttons.
    const auto oneOf = [&ini](const char* key, int def, std::initializer_list<int> masks) {
        const int v = ini.ReadInteger("Persistence", key, def);
        return std::find(masks.begin(), masks.end(), v) != masks.end() ? v : def;
    };
    PersistenceSettings.VariableDuration = oneOf("Duration", 15, {7, 15, 31});
    PersistenceSettings.GradedDuration = oneOf("Duration2", 31, {0, 31, 63, 127, 255});
    SelectPersistenceRadioButtons();
    // Both colour limits are restored before they are applied, so neither
    // is clamped against the other's start value.
    ApplyRestoredPersistenceFields();
    ApplySkin(ScopeOptions.SelectedSkin);
    RunTickedPersistenceItem();
    if (bigScreenPanel) {
        bigScreenPanel->RestoreBounds(ini.ReadInteger("Big_Screen_ctrl", "Left", bigScreenPanel->Left()),
                          ini.ReadInteger("Big_Screen_ctrl", "Top", bigScreenPanel->Top()),
                          ini.ReadInteger("Big_Screen_ctrl", "Width", bigScreenPanel->Width()),
                          ini.ReadInteger("Big_Screen_ctrl", "Height", bigScreenPanel->Height()));
    }
    // The Big Screen opens again when it was open at the last close.
    if (ini.ReadBool("Big_Screen", "Visible", bigScreenWindow && bigScreenWindow->Visible()) && ScopeOptions.HideScope == 0) OpenBigScreen();
}

void MainWindow::RestoreNoteWindowSizes() {
    os::IniFile& ini = *ini_;
    if (noteWindow)
        noteWindow->RestoreBounds(noteWindow->Left(), noteWindow->Top(), ini.ReadInteger("EditForm", "Width", noteWindow->Width()),
                          ini.ReadInteger("EditForm", "Height", noteWindow->Height()));
    if (recorderNoteWindow)
        recorderNoteWindow->RestoreBounds(recorderNoteWindow->Left(), recorderNoteWindow->Top(),
                             ini.ReadInteger("EditForm_rec", "Width", recorderNoteWindow->Width()),
                             ini.ReadInteger("EditForm_rec", "Height", recorderNoteWindow->Height()));
    if (measurementsWindow)
        measurementsWindow->RestoreBounds(ini.ReadInteger("Wave_Parameters", "Left", measurementsWindow->Left()),
                           ini.ReadInteger("Wave_Parameters", "Top", measurementsWindow->Top()),
                           ini.ReadInteger("Wave_Parameters", "Width", measurementsWindow->Width()),
                           ini.ReadInteger("Wave_Parameters", "Height", measurementsWindow->Height()));
}

void MainWindow::AlignNoteWindowsWithMainWindow() {
    for (ui::Form* note : {static_cast<ui::Form*>(noteWindow), static_cast<ui::Form*>(recorderNoteWindow)})
        if (note) note->SetBounds(Left() + Width() - note->Width(), Top(), note->Width(), note->Height());
}

void MainWindow::HandStartupStateToOtherWindows() {
    UserColors.Recorder = UserColors.Scope;
    if (recorderWindow) {
        recorderWindow->ClearRequest = true;
        recorderWindow->ClearScreenIfRequested();
    }
    // The Hardware Setup dialog shows the mode the program starts in.
    if (DeviceLink.Demo)
        hardwareSetupDialog->demoModeRadioButton->SetChecked(true);
    else
        hardwareSetupDialog->orvexRadioButton->SetChecked(true);
    // The data folder is created once calibration is due; it is used
    // whenever it exists.
    if (SelfCalibration.Pending && !Folders.CandidateData.empty()) os::ForceDirectories(Folders.CandidateData);
    if (!Folders.CandidateData.empty() && os::DirectoryExists(Folders.CandidateData))
        Folders.Data = Folders.CandidateData;
}

bool MainWindow::ConnectDeviceOrStartDemo() {
    if (DeviceLink.Demo) {
        BuildDemoTables();
        MainWindowMessage(kDemoMessageStartup, ui::MsgDlgType::Information, ui::mbOK, 163);
        return true;
    }
    if (ProgramLife.RunningMarkerAtStart) {
        const int answer = MainWindowMessage(
            "Other Orvex software may be active.\rSimultaneous use will cause problems.\rIf previous "
            "session was abnormally terminated click \"No\".\rDisconnect and reconnect the USB cable "
            "and restart the program.\rRun anyway?",
            ui::MsgDlgType::Information, ui::mbYes | ui::mbNo, 200);
        if (answer != ui::mrYes) {
            ProgramLife.CloseWhenStartupDone = true;
            return false;
        }
    }
    DetectInstrument();
    if (DeviceLink.Failed) {
        // No instrument answered: the user is told and the program goes on
        // in demo mode.
        noHardwareDialog->ShowModal();
        MainWindowMessage(kDemoMessageStartup, ui::MsgDlgType::Information, ui::mbOK, 163);
        DeviceLink.Demo = 1;
        BuildDemoTables();
    }
    return true;
}

void MainWindow::RunFirstCalibration() {
    MainWindowMessage(kCalibrateNow, ui::MsgDlgType::Information, ui::mbOK, 155);
    // A calibration that could not finish stays due.
    const bool calibrated = calibrationDialog->calibrate();
    ch1Panel.ApplyPosition();
    ch2Panel.ApplyPosition();
    RecorderSwitch.ResyncNeeded = 1;
    if (calibrated) SelfCalibration.Pending = 0;
    ch1Panel.PressVoltsDiv("1V");
    ch2Panel.PressVoltsDiv("1V");
    horizontalPanel.PressTimeDiv("1ms");
}

void MainWindow::CentreTracesOnGround() {
    // Up to five position steps per channel towards the measured ground
    // level at the screen's middle line (code 128).
    const auto centre = [](VerticalPanel& p, const int& groundLevel) {
        for (int i = 0; i < 5; ++i) {
            if (groundLevel < 128)
                p.SetPosition(p.positionSlider->Position() + 1);
            else if (groundLevel > 128)
                p.SetPosition(p.positionSlider->Position() - 1);
        }
    };
    centre(ch1Panel, instrument.groundLevel.Ch1Computed);
    centre(ch2Panel, instrument.groundLevel.Ch2Computed);
}

void MainWindow::RecallStartupSettings() {
    // A settings file named on the command line, else the last settings.
    if (!CommandLine.empty()) {
        recallSettingsDialog->SetFileName(CommandLine.front());
        RecallChosenSettingsFile();
    } else if (ProgramLife.LastSettings.SaveRecallOn) {
        RecallSettings();
    }
    ProgramLife.LastSettings.Recalled = 1;
}

void MainWindow::ShowFirmwareVersion() {
    std::uint8_t query = 0x0F;
    std::uint32_t count = 0;
    MPUSBWrite(UsbHandles.Write, &query, 1, count, 10);
    std::uint8_t reply[64] = {};
    count = 0;
    MPUSBRead(UsbHandles.Read, reply, 64, count, 200);
    // Only a reply that came is shown: a read that transferred nothing
    // leaves the label as it was.
    if (DeviceLink.Open && aboutDialog && count >= 4)
        aboutDialog->firmwareVersionLabel->SetCaption("Firmware version " + std::string(reinterpret_cast<char*>(reply), 4));
}
