// The whole program finding the emulated instrument at start-up, the
// calibration road of a detection and the link closing at program end.
#include <gtest/gtest.h>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/fpga_upload.h"
#include "device/usb_link.h"
#include "platform/os/folders.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/device_fixture.h"
#include "tests/support/emulated_scope.h"
#include "tests/support/program_fixture.h"

using test::Bytes;

namespace {

// Each calibration shows these two messages in this order, so every calibration needs both answers
// queued ahead of it, one per message.
const char* kCalibrateNotice = "The oscilloscope will now be calibrated.";
const char* kCalibrated = "Calibration completed successfully.";

// Builds the whole program around one emulated instrument, with a configuration file in place and
// a command hook that watches the upload.
class DeviceStartup : public ::testing::Test {
protected:
    DeviceStartup() : dev(p.bus().AddInstrument()), scope(dev) {
        scope.SetGroundedInputs(test::EmulatedScope::LinearInputs({}, {}));
        // The program ships no configuration file: the working copy in the
        // settings folder is the one read.
        p.WriteFpgaFile();
        dev.SetFirmwareVersion("3.14");
        // Whether the "Loading, please wait..." panels show while the
        // configuration goes to the device.
        dev.OnCommand([this](const Bytes& b) {
            // Byte 0x08 is the first command sent once the link opens. The check runs at the
            // moment it arrives, so the flag records whether both loading panels were showing
            // during the upload, not before or after it.
            if (b == Bytes{0x08}) panelsAtUpload = mainWindow->loadingPanel->Visible() && bigScreenWindow->loadingPanel->Visible();
            return false;
        });
    }

    // The declaration order is the construction order: dev is taken from p's bus, and scope wraps
    // dev, so p must come first.
    test::ProgramFixture p;
    test::EmulatedInstrument& dev;
    test::EmulatedScope scope;
    bool panelsAtUpload = false;
};

TEST_F(DeviceStartup, FirstStartFindsTheInstrumentCalibratesAndAsksForTheFirmware) {
    p.Start();
    // Start alone marks one calibration as pending; RunStartup is what carries it out.
    ASSERT_EQ(SelfCalibration.Pending, 1);
    p.backend().QueueAnswer(ui::mrOk, kCalibrateNotice);
    p.backend().QueueAnswer(ui::mrOk, kCalibrated);
    p.RunStartup();

    EXPECT_TRUE(p.backend().modalShown.empty()) << "no \"No hardware response!\" dialog";
    ASSERT_EQ(p.backend().messages.size(), 2u);
    // The first message box is placed 155 to the right of the main window's left edge.
    EXPECT_EQ(p.backend().messages[0].x, mainWindow->Left() + 155);
    EXPECT_EQ(DeviceLink.Demo, 0);
    EXPECT_EQ(DeviceLink.Open, 1);
    EXPECT_EQ(DeviceLink.Failed, 0);
    EXPECT_EQ(SelfCalibration.Pending, 0);
    EXPECT_EQ(RecorderSwitch.ResyncNeeded, 1);
    EXPECT_EQ(GeneratorHardware.Code, 10);

    // One upload, with the panels up while it ran and hidden once it finished.
    EXPECT_EQ(dev.FpgaUploads(), 1);
    EXPECT_TRUE(panelsAtUpload);
    EXPECT_FALSE(mainWindow->loadingPanel->Visible());
    EXPECT_FALSE(bigScreenWindow->loadingPanel->Visible());
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv1msButton->Down());
    EXPECT_EQ(dev.FirmwareQueries(), 1);
    // The version set on the emulated device in the constructor reaches the about dialog through
    // one firmware query.
    EXPECT_EQ(aboutDialog->firmwareVersionLabel->Caption(), "Firmware version 3.14");
}

TEST_F(DeviceStartup, CalibrateMenuCalibratesWithoutANewUploadAndCloseSendsTheClosingCommand) {
    p.Start();
    p.backend().QueueAnswer(ui::mrOk, kCalibrateNotice);
    p.backend().QueueAnswer(ui::mrOk, kCalibrated);
    p.RunStartup();
    ASSERT_EQ(DeviceLink.Open, 1);
    // Undoing what the first calibration set lets the menu calibration prove that it sets them
    // again.
    mainWindow->horizontalPanel.timeDiv1msButton->SetDown(false);
    RecorderSwitch.ResyncNeeded = 0;

    p.backend().QueueAnswer(ui::mrOk, kCalibrateNotice);
    p.backend().QueueAnswer(ui::mrOk, kCalibrated);
    mainWindow->OnCalibrateClick(mainWindow);
    // Two messages from the start-up calibration plus two from this one.
    EXPECT_EQ(p.backend().messages.size(), 4u);
    EXPECT_EQ(SelfCalibration.Pending, 0);
    EXPECT_EQ(RecorderSwitch.ResyncNeeded, 1);
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv1msButton->Down());
    // The menu calibration reuses the link the start-up opened, so the upload count stays at one.
    EXPECT_EQ(dev.FpgaUploads(), 1);

    // Closing the main window ends the link: 0x14 is the last byte sent, and every handle on the
    // device is released.
    mainWindow->Close();
    ASSERT_FALSE(dev.OutTransfers().empty());
    EXPECT_EQ(dev.OutTransfers().back().bytes, Bytes{0x14});
    EXPECT_EQ(DeviceLink.Open, 0);
    EXPECT_EQ(dev.OpenHandles(), 0);
}

TEST_F(DeviceStartup, InstrumentWithoutConfigurationFileTakesTheDemoRoad) {
    // Without the configuration file the program takes the demo road: the instrument is never
    // opened and no byte reaches it.
    os::DeleteFile(p.home().SettingsFolder() + "/orvex.bit");
    p.Start();
    p.ExpectNoHardwareRoad();
    p.RunStartup();
    EXPECT_EQ(DeviceLink.Demo, 1);
    EXPECT_EQ(DeviceLink.Open, 0);
    EXPECT_TRUE(dev.Transfers().empty());
    EXPECT_EQ(dev.OpenHandles(), 0);
    EXPECT_FALSE(mainWindow->loadingPanel->Visible());
}

}  // namespace
