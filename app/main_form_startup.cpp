// Main-window creation and the deferred start-up that runs on the third
// tick of Timer3, once every window exists.
#include <cmath>

#include "acquisition/calibration_windows.h"
#include "acquisition/demo.h"
#include "app/main_form.h"
#include "app/scope_state.h"
#include "app/startup_dialogs.h"
#include "device/usb_link.h"
#include "generator/generator_windows.h"
#include "platform/os/folders.h"
#include "recorder/recorder_windows.h"
#include "scope/display.h"
#include "scope/panel_startup.h"
#include "scope/scope_windows.h"
#include "settings/settings_files.h"

namespace {
constexpr int kHotKeyId = 99;
constexpr int kFolderDocuments = 5;
constexpr int kFolderLocalAppData = 28;

const char* const kDemoMessageStartup =
    "Software runs now in Demo Mode.\rClick 'Run' to start the demo.\r\rChoose Options|Hardware "
    "Setup menu to enter normal mode.";
const char* const kCalibrateNow =
    "The oscilloscope will now be calibrated.\rPlease make sure that the oscilloscope inputs CH1 "
    "and CH2\rare disconnected from external circuits.";

void BuildDemoTables() {
    tee_demo_taulut();
    tee_demo();
}

bool TwoEqual(int a, int b, int c) { return a == b || a == c || b == c; }
}  // namespace

void TForm1::GetSpecialFolderPath(int folderId, std::string& path) {
    switch (folderId) {
        case kFolderDocuments: path = os::DocumentsFolder(); break;
        case kFolderLocalAppData: path = os::LocalAppDataFolder(); break;
        default: path.clear(); break;
    }
}

void TForm1::FormCreate(ui::Object*) {
    // 1. Work blocks.
    WorkBlocks.Allocate();
    // 2. Alt+B brings up the Big Screen from anywhere.
    if (!ui::App().GetBackend().RegisterHotKey(*this, kHotKeyId, ui::modAlt, 66))
        ui::ShowMessage("Unable to assign \"ALT+B\" as hotkey.");
    // 3. Start values.
    ResetScopeStartValues();
    ScopeState.TriggerLevelPos = byte(TrackBar3->Position());
    AveragingRing.assign(size_t(kSampleStoreSize) * 128, 0);
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
    Timer4->SetEnabled(false);
    Label3->SetCaption("Trigger off");
    ComputeGraticuleOrigin();
    // 4. Folders.
    std::string appData;
    GetSpecialFolderPath(kFolderLocalAppData, appData);
    SettingsFolder = os::JoinPath(appData, "Tarnwick/Orvex");
    os::ForceDirectories(SettingsFolder);
    ProgramFolder = os::ProgramFolder();
    // 5. The instrument settings ini.
    ini_ = std::make_unique<os::IniFile>(os::JoinPath(SettingsFolder, "Orvex.ini"));
    ReadIniAtCreate();
    DeriveDisplayColours(BrightGrid1->Checked());
    // 6. Position points with two equal DAC values cannot be used.
    auto& c = CalibrationTable;
    if (TwoEqual(c.Ch1_ad0, c.Ch1_ad1, c.Ch1_ad2) || TwoEqual(c.Ch2_ad0, c.Ch2_ad1, c.Ch2_ad2)) {
        c.Ch1_pos0 = c.Ch2_pos0 = 128;
        c.Ch1_pos1 = c.Ch2_pos1 = 32;
        c.Ch1_pos2 = c.Ch2_pos2 = 224;
        c.Ch1_ad0 = c.Ch2_ad0 = 128;
        c.Ch1_ad1 = c.Ch2_ad1 = 62;
        c.Ch1_ad2 = c.Ch2_ad2 = 192;
        CalibrationPointsReset = 1;
    }
    // 7. The running marker is on disk while the program runs.
    RunningMarkerAtStart = ini_->ReadBool("Status", "Running", false);
    OneGsNoteNever = OneGsNoteOff;
    RunningMarker = 1;
    if (!ini_->WriteBool("Status", "Running", true))
        ui::ShowMessage("Cannot write the settings file " + ini_->FileName() + ":\r" + ini_->LastError());
    // 8. Offsets from the calibration and the position terms.
    EffectiveOffset1 = CalibrationTable.offs_1 + OffsetDacTerms.Ch1Position;
    EffectiveOffset2 = CalibrationTable.offs_2 + OffsetDacTerms.Ch2Position;
    // 9. Interpolation kernels, sample store, spectrum tables.
    BuildInterpolationKernels();
    SampleStore.fill(0);
    BuildFftTables();
    // 10. The deferred start-up runs on the third tick.
    LiveDataFlags = 0;
    Timer3->SetEnabled(true);
}

void TForm1::Timer3Timer(ui::Object*) {
    ++LiveDataFlags;
    if (LiveDataFlags < 3) return;
    if (LiveDataFlags > 3) {
        Timer3->SetEnabled(false);
        return;
    }
    os::IniFile& ini = *ini_;
    // 1. Folders.
    Timer3->SetEnabled(false);
    ProgramFolder = os::ProgramFolder();
    GetSpecialFolderPath(kFolderDocuments, DataFolder);
    CandidateDataFolder = os::JoinPath(DataFolder, "My Orvex");
    // 2. Grid, spectrum window, control panel mirror.
    DoGrid();
    SelectHammingWindow();
    MirrorStartupStateToControlPanel();
    // 3. Probes.
    ProbeScale.Ch1Factor =
        ini.ReadInteger("ScopeMainForm", "Probe_CH1", int(std::nearbyint(ProbeScale.Ch1Factor)));
    ProbeScale.Ch2Factor =
        ini.ReadInteger("ScopeMainForm", "Probe_CH2", int(std::nearbyint(ProbeScale.Ch2Factor)));
    if (ProbeScale.Ch1Factor == 10 || ProbeScale.Ch2Factor == 10) X10WarningOff = 1;
    if (ProbeScale.Ch1Factor == 10) PressX10ProbeButton(1);
    if (ProbeScale.Ch2Factor == 10) PressX10ProbeButton(2);
    // 4. Big Screen, persistence options, skin.
    if (Form10) {
        Form10->SetBounds(ini.ReadInteger("Big_Screen", "Left", Form10->Left()),
                          ini.ReadInteger("Big_Screen", "Top", Form10->Top()),
                          ini.ReadInteger("Big_Screen", "Width", Form10->Width()),
                          ini.ReadInteger("Big_Screen", "Height", Form10->Height()));
    }
    if (OKRightDlg) {
        OKRightDlg->Edit1->SetText(
            ini.ReadString("Persistence", "Number_of_Acquisitions", OKRightDlg->Edit1->Text()));
        OKRightDlg->Edit2->SetText(ini.ReadString("Persistence", "LowColor", OKRightDlg->Edit2->Text()));
    }
    PersistenceSettings.Duration = ini.ReadInteger("Persistence", "Duration", 15);
    PersistenceSettings.Duration2 = ini.ReadInteger("Persistence", "Duration2", 31);
    if (OKRightDlg) {
        OKRightDlg->OKBtnClick(OKRightDlg);
        OKRightDlg->Edit4->SetText(ini.ReadString("Persistence", "HighColor", OKRightDlg->Edit4->Text()));
    }
    ApplySkin(SelectedSkin);
    RunTickedPersistenceItem();
    // 5. Big Screen control panel; the Big Screen itself when it was open.
    if (Form11) {
        Form11->SetBounds(ini.ReadInteger("Big_Screen_ctrl", "Left", Form11->Left()),
                          ini.ReadInteger("Big_Screen_ctrl", "Top", Form11->Top()),
                          ini.ReadInteger("Big_Screen_ctrl", "Width", Form11->Width()),
                          ini.ReadInteger("Big_Screen_ctrl", "Height", Form11->Height()));
    }
    if (ini.ReadBool("Big_Screen", "Visible", Form10 && Form10->Visible()) && HideScope == 0) OpenBigScreen();
    // 6. Screen texts.
    DrawTimeDivText();
    if (SampleRateReadoutOn) DrawSampleRateText();
    DrawRangeTexts();
    // 7. Note windows and the Waveform Parameters window.
    if (Form_9)
        Form_9->SetBounds(Form_9->Left(), Form_9->Top(), ini.ReadInteger("EditForm", "Width", Form_9->Width()),
                          ini.ReadInteger("EditForm", "Height", Form_9->Height()));
    if (form_9rec)
        form_9rec->SetBounds(form_9rec->Left(), form_9rec->Top(),
                             ini.ReadInteger("EditForm_rec", "Width", form_9rec->Width()),
                             ini.ReadInteger("EditForm_rec", "Height", form_9rec->Height()));
    if (Form_99)
        Form_99->SetBounds(ini.ReadInteger("Wave_Parameters", "Left", Form_99->Left()),
                           ini.ReadInteger("Wave_Parameters", "Top", Form_99->Top()),
                           ini.ReadInteger("Wave_Parameters", "Width", Form_99->Width()),
                           ini.ReadInteger("Wave_Parameters", "Height", Form_99->Height()));
    // 8. A failed calibration is reported.
    if (CalibrationPointsReset)
        MainWindowMessage("Previous calibration failed.\rSelect File|Calibrate && Exit and restart the program.",
                          ui::MsgDlgType::Warning, ui::mbOK, 200);
    // 9. Note windows line up with the main window's top right.
    for (ui::Form* note : {static_cast<ui::Form*>(Form_9), static_cast<ui::Form*>(form_9rec)})
        if (note) note->SetBounds(Left() + Width() - note->Width(), Top(), note->Width(), note->Height());
    Timer3->SetEnabled(false);
    // 10. The recorder takes the colours.
    RecorderColors = ScopeColors;
    if (Form1_rec) {
        Form1_rec->ClearRequest = true;
        Form1_rec->putsataanko();
    }
    // 11. Hardware dialog shows the mode.
    if (DemoMode)
        BtnBottomDlg->RadioButton2->SetChecked(true);
    else
        BtnBottomDlg->RadioButton1->SetChecked(true);
    // 12. The data folder exists once calibration is due.
    if (CalibrationPending) os::ForceDirectories(CandidateDataFolder);
    if (os::DirectoryExists(CandidateDataFolder)) DataFolder = CandidateDataFolder;
    // 13. Device or demo.
    if (!DemoMode) {
        if (RunningMarkerAtStart) {
            const int answer = MainWindowMessage(
                "Other Orvex software may be active.\rSimultaneous use will cause problems.\rIf previous "
                "session was abnormally terminated click \"No\".\rDisconnect and reconnect the USB cable "
                "and restart the program.\rRun anyway?",
                ui::MsgDlgType::Information, ui::mbYes | ui::mbNo, 200);
            if (answer != ui::mrYes) {
                Close();
                return;
            }
        }
        test0();
        if (DeviceLinkFailed) {
            BtnBottomDlg1->ShowModal();
            MainWindowMessage(kDemoMessageStartup, ui::MsgDlgType::Information, ui::mbOK, 163);
            DemoMode = 1;
            BuildDemoTables();
        }
    } else {
        BuildDemoTables();
        MainWindowMessage(kDemoMessageStartup, ui::MsgDlgType::Information, ui::mbOK, 163);
    }
    // 14. First calibration.
    if (CalibrationPending && !DemoMode) {
        MainWindowMessage(kCalibrateNow, ui::MsgDlgType::Information, ui::mbOK, 155);
        Form8->calibrate();
        TrackBar1Change(TrackBar1);
        TrackBar2Change(TrackBar2);
        RecorderResyncNeeded = 1;
        CalibrationPending = 0;
        SpeedButton15v1Click(this);
        SpeedButton15v2Click(this);
        SpeedButton2ms->SetDown(true);
        SpeedButton2msClick(SpeedButton2ms);
    }
    // 15. Centre the traces.
    for (int i = 0; i < 5; ++i) {
        if (GroundLevel.Ch1Computed < 128)
            TrackBar1->SetPosition(TrackBar1->Position() + 1);
        else if (GroundLevel.Ch1Computed > 128)
            TrackBar1->SetPosition(TrackBar1->Position() - 1);
        else
            continue;
        TrackBar1Change(TrackBar1);
    }
    for (int i = 0; i < 5; ++i) {
        if (GroundLevel.Ch2Computed < 128)
            TrackBar2->SetPosition(TrackBar2->Position() + 1);
        else if (GroundLevel.Ch2Computed > 128)
            TrackBar2->SetPosition(TrackBar2->Position() - 1);
        else
            continue;
        TrackBar2Change(TrackBar2);
    }
    // 16. Settings named on the command line, else the last settings.
    if (!CommandLine.empty()) {
        OpenDialogSettings->SetFileName(CommandLine.front());
        RecallSettings2();
    } else if (SaveRecallLastSettingsOn) {
        RecallSettings();
    }
    LastSettingsRecalled = 1;
    // 17. Display, generator, current folder.
    ScopeClearRequest = 1;
    putsataanko();
    if (Form1_fgen) Form1_fgen->Disable();
    os::SetCurrentDirectory(ProgramFolder);
    GenHardwareCode = DemoMode ? 0 : 10;
    GeneratorActive = 1;
    // 18. Firmware version.
    std::uint8_t query = 0x0F;
    std::uint32_t count = 0;
    MPUSBWrite(UsbWriteHandle, &query, 1, count, 10);
    std::uint8_t reply[64] = {};
    count = 0;
    MPUSBRead(UsbReadHandle, reply, 64, count, 200);
    // Only a reply that came is shown: a read that transferred nothing
    // leaves the label as it was.
    if (DeviceOpen && AboutBox && count >= 4)
        AboutBox->Label2->SetCaption("Firmware version " + std::string(reinterpret_cast<char*>(reply), 4));
    // 19. Start-up done.
    LiveDataFlags = 0;
}
