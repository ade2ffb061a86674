/*
 * Tests of the program's start-up and of the hardware setup menu, each run on a fresh
 * ProgramFixture home. A test may first write an Orvex.ini to choose the road. It then calls
 * Start, which creates the forms, and RunStartup, which runs the timed start-up. It checks the
 * shared globals, the headless backend's message and modal records, and the ini written at close.
 * Each answer and modal script must be queued on the backend before the call that shows its
 * dialog, and AllAnswersUsed confirms that every queued answer was taken.
 */
#include <gtest/gtest.h>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "app/startup_dialogs.h"
#include "platform/os/folders.h"
#include "platform/os/ini_file.h"
#include "tests/support/emulated_instrument.h"
#include "tests/support/program_fixture.h"

using test::ProgramFixture;

namespace {
// Gathers the texts of every message the backend has recorded, in the order shown, so a test can
// count them or compare them as one list.
std::vector<std::string> Texts(const ui::headless::HeadlessBackend& be) {
    std::vector<std::string> t;
    for (const auto& m : be.messages) t.push_back(m.text);
    return t;
}
}  // namespace

// With no settings folder and no instrument on the bus, creating the form marks a first run, and
// the start-up takes the no-hardware road into demo mode.
TEST(Startup, FirstRunWithoutInstrumentGoesToDemoMode) {
    ProgramFixture p;
    ASSERT_FALSE(os::DirectoryExists(p.home().SettingsFolder()));
    p.Start();
    EXPECT_EQ(mainWindow->Caption(), "Orvex");
    EXPECT_EQ(ui::App().Title(), "Oscilloscope");
    EXPECT_EQ(mainWindow->scopeImage->Width(), 672);
    EXPECT_EQ(mainWindow->scopeImage->Height(), 299);
    // FormCreate: folder and marker on disk at once.
    ASSERT_TRUE(os::FileExists(p.home().OrvexIni()));
    // The Running marker is written as 1 as soon as the form exists; a clean close sets it back to
    // 0, as checked after mainWindow->Close below.
    EXPECT_EQ(os::IniFile(p.home().OrvexIni()).ReadInteger("Status", "Running", -1), 1);
    EXPECT_EQ(SelfCalibration.Pending, 1);  // first run: calibration due
    EXPECT_EQ(DeviceLink.Demo, 0);

    p.ExpectNoHardwareRoad();
    p.RunStartup();
    // Only noHardwareDialog is shown as a modal; the demo notice is a message, not a modal, so it
    // is counted separately.
    EXPECT_EQ(p.backend().modalShown, (std::vector<std::string>{"noHardwareDialog"}));
    ASSERT_EQ(Texts(p.backend()).size(), 1u);
    EXPECT_EQ(p.backend().messages[0].text,
              "Software runs now in Demo Mode.\rClick 'Run' to start the demo.\r\rChoose "
              "Options|Hardware Setup menu to enter normal mode.");
    // 163 px right of and 200 px below the main window's corner.
    EXPECT_EQ(p.backend().messages[0].x, mainWindow->Left() + 163);
    EXPECT_EQ(p.backend().messages[0].y, mainWindow->Top() + 200);
    // Demo and Failed both end as 1, because detection ran and found nothing.
    EXPECT_EQ(DeviceLink.Demo, 1);
    EXPECT_EQ(DeviceLink.Failed, 1);
    // Calibration is due, so the data folder was created; in demo mode it stays pending.
    EXPECT_TRUE(os::DirectoryExists(p.home().Path() + "/Documents/My Orvex"));
    EXPECT_EQ(Folders.Data, p.home().Path() + "/Documents/My Orvex");
    EXPECT_EQ(SelfCalibration.Pending, 1);
    EXPECT_EQ(GeneratorHardware.Code, 0);

    mainWindow->Close();
    EXPECT_TRUE(ui::App().Terminated());
    // After the close the ini keeps demo mode and HWdialog=1, so the next start skips detection.
    os::IniFile ini(p.home().OrvexIni());
    EXPECT_EQ(ini.ReadInteger("Status", "Running", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Hardware", "DemoMode", -1), 1);
    EXPECT_EQ(ini.ReadInteger("Menu", "HWdialog", -1), 1);
}

// A Running=1 left in the ini is read as another copy possibly active. Answering No to the Yes/No
// question ends the program before any detection, so no modal opens, Demo stays 0 and the marker
// is still reset to 0.
TEST(Startup, StaleMarkerAnsweredNoEndsProgramWithoutDetection) {
    test::ProgramFixture p;
    test::WriteFile(p.home().OrvexIni(), "[Status]\r\nRunning=1\r\n[Menu]\r\nHWdialog=0\r\n");
    p.Start();
    EXPECT_EQ(ProgramLife.RunningMarkerAtStart, 1);
    p.backend().QueueAnswer(ui::mrNo, "Other Orvex software may be active.");
    p.RunStartup();
    ASSERT_EQ(p.backend().messages.size(), 1u);
    EXPECT_EQ(p.backend().messages[0].buttons, unsigned(ui::mbYes | ui::mbNo));
    EXPECT_TRUE(ui::App().Terminated());
    EXPECT_TRUE(p.backend().modalShown.empty());  // no detection, no dialog
    EXPECT_EQ(DeviceLink.Demo, 0);
    EXPECT_EQ(os::IniFile(p.home().OrvexIni()).ReadInteger("Status", "Running", -1), 0);
}

// Answering Yes carries on into detection, which finds no instrument and ends in demo mode with
// the program still running.
TEST(Startup, StaleMarkerAnsweredYesDetects) {
    test::ProgramFixture p;
    test::WriteFile(p.home().OrvexIni(), "[Status]\r\nRunning=1\r\n");
    p.Start();
    p.backend().QueueAnswer(ui::mrYes, "Run anyway?");
    p.ExpectNoHardwareRoad();
    p.RunStartup();
    EXPECT_FALSE(ui::App().Terminated());
    EXPECT_EQ(DeviceLink.Demo, 1);
}

// DemoMode=1 from the ini skips detection, so no modal opens, and the hardware dialog's radio
// buttons mirror that choice.
TEST(Startup, DemoModeFromIniSkipsDetection) {
    test::ProgramFixture p;
    p.StartInDemoMode();
    EXPECT_TRUE(p.backend().modalShown.empty());
    EXPECT_TRUE(hardwareSetupDialog->demoModeRadioButton->Checked());
    EXPECT_FALSE(hardwareSetupDialog->orvexRadioButton->Checked());
}

// Ch1_ad0 and Ch1_ad1 are both 100, so they are equal. Ch1 goes back to mid 128, low 62 and high
// 192, and Ch2, given only ad0, gets mid 128 and positions 32 and 224. The start-up then shows a
// warning at Left+200, before the demo notice.
TEST(Startup, EqualPositionPointsAreResetAndReported) {
    test::ProgramFixture p;
    test::WriteFile(p.home().OrvexIni(),
                    "[Calibration]\r\nCh1_ad0=100\r\nCh1_ad1=100\r\nCh1_ad2=150\r\nCh2_ad0=1\r\n"
                    "[Hardware]\r\nDemoMode=1\r\n");
    p.Start();
    EXPECT_EQ(SelfCalibration.PointsReset, 1);
    EXPECT_EQ(instrument.calibration.Ch1AdcMid, 128);
    EXPECT_EQ(instrument.calibration.Ch1AdcLow, 62);
    EXPECT_EQ(instrument.calibration.Ch1AdcHigh, 192);
    EXPECT_EQ(instrument.calibration.Ch2AdcMid, 128);
    EXPECT_EQ(instrument.calibration.Ch2PositionLow, 32);
    EXPECT_EQ(instrument.calibration.Ch2PositionHigh, 224);
    p.backend().QueueAnswer(ui::mrOk, "Previous calibration failed.");
    p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
    p.RunStartup();
    EXPECT_EQ(p.backend().messages[0].type, ui::MsgDlgType::Warning);
    EXPECT_EQ(p.backend().messages[0].x, mainWindow->Left() + 200);
}

// The hot key is registered while the form is created, so the failure message appears during Start
// itself, and its answer must be queued before Start.
TEST(Startup, HotKeyThatCannotBeRegisteredIsReported) {
    test::ProgramFixture p;
    p.backend().hotKeyFails = true;
    p.backend().QueueAnswer(ui::mrOk, "Unable to assign \"ALT+B\" as hotkey.");
    p.Start();
    EXPECT_EQ(p.backend().messages.size(), 1u);
}

// Hot key id 99 is held from Start until Close releases it.
TEST(Startup, HotKeyRegisteredAndReleasedAtClose) {
    test::ProgramFixture p;
    p.Start();
    EXPECT_EQ(p.backend().hotKeys.count(99), 1u);
    p.ExpectNoHardwareRoad();
    p.RunStartup();
    mainWindow->Close();
    EXPECT_EQ(p.backend().hotKeys.count(99), 0u);
}

// DemoMode=1 with HWdialog=0 makes the start-up show only the demo notice. Choosing the instrument
// from the menu with none connected then opens both dialogs and ends in demo mode again.
TEST(HardwareSetup, ChoosingTheDeviceWithNoneConnectedEndsInDemoModeWithBothDialogs) {
    test::ProgramFixture p;
    test::WriteFile(p.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n[Menu]\r\nHWdialog=0\r\n");
    p.Start();
    p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
    p.RunStartup();
    ASSERT_EQ(DeviceLink.Demo, 1);
    // The user picks the instrument in the hardware dialog.
    p.backend().QueueModal("hardwareSetupDialog", [](ui::Form&) {
        hardwareSetupDialog->orvexRadioButton->UserClick();
        hardwareSetupDialog->okButton->UserClick();
    });
    p.backend().QueueModal("noHardwareDialog", [](ui::Form&) { noHardwareDialog->OKBtn->UserClick(); });
    p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.\rClick 'Run' to start the demo.");
    mainWindow->hardwareSetupMenuItem->Click();
    EXPECT_EQ(p.backend().modalShown, (std::vector<std::string>{"hardwareSetupDialog", "noHardwareDialog"}));
    EXPECT_EQ(p.backend().messages.back().x, mainWindow->Left() + 238);
    EXPECT_EQ(DeviceLink.Demo, 1);
    EXPECT_EQ(DeviceLink.Failed, 1);
    EXPECT_EQ(GeneratorHardware.Code, 0);
    EXPECT_TRUE(p.backend().AllAnswersUsed());
}

// The instrument is found, but it was never calibrated: it is configured and
// set to 1 V/div and 1 ms/div, and the user is told how to calibrate it.
TEST(HardwareSetup, ChoosingTheDeviceFoundButNotCalibratedWarnsHowToCalibrate) {
    test::ProgramFixture p;
    test::EmulatedInstrument& dev = p.bus().AddInstrument();
    p.WriteFpgaFile();
    p.StartInDemoMode();
    ASSERT_EQ(SelfCalibration.Pending, 1);
    ASSERT_EQ(DeviceLink.Open, 0);
    // Releasing the 1 ms/div button first lets the final check prove that the setup pressed it
    // itself.
    mainWindow->horizontalPanel.timeDiv1msButton->SetDown(false);
    p.backend().QueueModal("hardwareSetupDialog", [](ui::Form&) {
        hardwareSetupDialog->orvexRadioButton->UserClick();
        hardwareSetupDialog->okButton->UserClick();
    });
    const std::size_t before = p.backend().messages.size();
    p.backend().QueueAnswer(ui::mrOk, "Oscilloscope is not calibrated.");
    // The instrument is found: the FPGA file is uploaded once and the generator code becomes 10.
    // Calibration stays pending, so the warning is shown at Left+125.
    mainWindow->hardwareSetupMenuItem->Click();

    ASSERT_EQ(p.backend().messages.size(), before + 1);
    const ui::MessageRequest& m = p.backend().messages.back();
    EXPECT_EQ(m.text, "Oscilloscope is not calibrated.\rSelect File|Calibrate && Exit and restart the program.");
    EXPECT_EQ(m.type, ui::MsgDlgType::Warning);
    EXPECT_EQ(m.x, mainWindow->Left() + 125);
    EXPECT_EQ(m.y, mainWindow->Top() + 200);
    EXPECT_TRUE(p.backend().modalShown == std::vector<std::string>{"hardwareSetupDialog"});
    EXPECT_EQ(DeviceLink.Demo, 0);
    EXPECT_EQ(DeviceLink.Open, 1);
    EXPECT_EQ(dev.FpgaUploads(), 1);
    EXPECT_EQ(SelfCalibration.Pending, 1);
    EXPECT_EQ(GeneratorHardware.Code, 10);
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv1msButton->Down());
}

TEST(HardwareSetup, ChoosingDemoModeStopsTheAcquisitionAtOnce) {
    test::ProgramFixture p;
    p.Start();
    p.ExpectNoHardwareRoad();
    p.RunStartup();
    // Demo is forced to 0 and the controller replaced, so any stop seen inside the dialog comes
    // from the radio button click alone.
    DeviceLink.Demo = 0;
    Acquisition() = AcquisitionController{};  // no stop raised so far
    p.backend().QueueModal("hardwareSetupDialog", [](ui::Form&) {
        hardwareSetupDialog->demoModeRadioButton->UserClick();
        EXPECT_EQ(DeviceLink.Demo, 1);  // set at once by the radio button
        EXPECT_TRUE(Acquisition().StopRequested());
        EXPECT_EQ(Acquisition().LastStopReason(), StopReason::ModeChosen);
        hardwareSetupDialog->okButton->UserClick();
    });
    p.backend().QueueAnswer(ui::mrOk, "Software runs now in demo mode.\rClick 'Run' to start the demo.");
    mainWindow->hardwareSetupMenuItem->Click();
    // This lowercase "demo mode" notice is placed at Left+240; the recorder must then
    // resynchronise.
    EXPECT_EQ(p.backend().messages.back().x, mainWindow->Left() + 240);
    EXPECT_EQ(RecorderSwitch.ResyncNeeded, 1);
}

// Enter and Escape close both dialogs of the hardware road, whatever has the
// focus in them.
class StartupDialogKeys : public ::testing::TestWithParam<int> {};

// Run once with Return and once with Escape. The key reaches the hardware dialog with the radio
// button focused and then the notice with nothing focused; either way both close and demo mode
// results.
TEST_P(StartupDialogKeys, CloseTheHardwareChoiceAndTheNoHardwareNotice) {
    const int key = GetParam();
    test::ProgramFixture p;
    test::WriteFile(p.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n[Menu]\r\nHWdialog=0\r\n");
    p.Start();
    p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
    p.RunStartup();
    p.backend().QueueModal("hardwareSetupDialog", [key](ui::Form& f) {
        hardwareSetupDialog->orvexRadioButton->UserClick();
        f.UserKeyDown(key, 0, hardwareSetupDialog->orvexRadioButton);
    });
    p.backend().QueueModal("noHardwareDialog", [key](ui::Form& f) { f.UserKeyDown(key, 0, nullptr); });
    p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.\rClick 'Run' to start the demo.");
    mainWindow->hardwareSetupMenuItem->Click();
    EXPECT_EQ(p.backend().modalShown, (std::vector<std::string>{"hardwareSetupDialog", "noHardwareDialog"}));
    EXPECT_FALSE(hardwareSetupDialog->Visible());
    EXPECT_FALSE(noHardwareDialog->Visible());
    EXPECT_EQ(DeviceLink.Demo, 1);
    EXPECT_TRUE(p.backend().AllAnswersUsed());

    // The notice again, its OK button focused.
    p.backend().QueueModal("noHardwareDialog", [key](ui::Form& f) {
        f.UserKeyDown(key, 0, noHardwareDialog->OKBtn);
    });
    EXPECT_EQ(noHardwareDialog->ShowModal(), ui::mrOk);
}

// Gives the two instances the readable names Enter and Escape instead of key codes.
INSTANTIATE_TEST_SUITE_P(Keys, StartupDialogKeys, ::testing::Values(ui::vk::Return, ui::vk::Escape),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return i.param == ui::vk::Return ? "Enter" : "Escape";
                         });
