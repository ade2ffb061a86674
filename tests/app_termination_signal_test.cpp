// The program asked to end by a signal (logout, kill, Ctrl+C) closes as
// File > Exit does: acquisition stopped, the device told, the interface
// released, the settings written with the running marker cleared.
#include <gtest/gtest.h>

#include <csignal>

#include "acquisition/acquisition_controller.h"
#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "app/startup_dialogs.h"
#include "device/usb_link.h"
#include "platform/os/ini_file.h"
#include "platform/os/termination_signals.h"
#include "tests/support/acquisition_fixture.h"

using test::Bytes;

namespace {

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

// Real signals are raised in the process: each case runs in a test process of
// its own, so a handler that is missing ends only that case's process.
class TerminationSignalOwnProcess : public test::AcquisitionTest,
                          public ::testing::WithParamInterface<SignalCase> {
protected:
    TerminationSignalOwnProcess() { EXPECT_TRUE(os::InstallTerminationSignals()); }
    ~TerminationSignalOwnProcess() override { os::RemoveTerminationSignals(); }

    bool RunningMarkerCleared() {
        const os::IniFile ini(program.home().OrvexIni());
        return ini.ValueExists("Status", "Running") && !ini.ReadBool("Status", "Running", true);
    }

    // The device was told the program ends, and nothing came after it.
    void ExpectDeviceOffLast() {
        const auto out = device->OutTransfers();
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back().bytes, Bytes{0x14});
        EXPECT_EQ(DeviceLink.Open, 0);
        EXPECT_EQ(device->OpenHandles(), 0) << "the interface is released";
    }
};

TEST_P(TerminationSignalOwnProcess, DuringRunClosesTheProgramProperly) {
    scope->SetPollsUntilReady(3);
    ClickRun();
    RunFor(200);
    ASSERT_GE(scope->FramesDelivered(), 1);
    ASSERT_FALSE(RunningMarkerCleared()) << "the marker is set while the program runs";

    std::raise(GetParam().signal);  // returns: the handler only notes it
    EXPECT_FALSE(ui::App().Terminated()) << "nothing closes inside the handler";
    RunFor(500);

    EXPECT_TRUE(ui::App().Terminated());
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_TRUE(Acquisition().Idle());
    ExpectDeviceOffLast();
    EXPECT_TRUE(RunningMarkerCleared());
    EXPECT_TRUE(program.backend().messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalOwnProcess,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Int", SIGINT},
                                           SignalCase{"Hup", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

class TerminationWhileModalOwnProcess : public TerminationSignalOwnProcess {};

TEST_F(TerminationWhileModalOwnProcess, AnOpenDialogEndsAsCancelledThenTheProgramCloses) {
    // The signal comes while Hardware Setup's dialog waits for the user.
    const byte demoBefore = DeviceLink.Demo;
    program.backend().QueueModal("hardwareSetupDialog", [](ui::Form&) { std::raise(SIGTERM); });
    mainWindow->hardwareSetupMenuItem->Click();
    // The dialog ended without a choice; the boxes after it were answered
    // without being shown ("Oscilloscope is not calibrated." among them).
    EXPECT_EQ(DeviceLink.Demo, demoBefore);
    EXPECT_TRUE(program.backend().messages.empty());
    EXPECT_FALSE(ui::App().Terminated()) << "Hardware Setup finishes first";
    RunFor(300);
    EXPECT_TRUE(ui::App().Terminated());
    ExpectDeviceOffLast();
    EXPECT_TRUE(RunningMarkerCleared());
}

TEST_F(TerminationWhileModalOwnProcess, QuietAnswersAreTheLeastCommittingButton) {
    std::raise(SIGTERM);
    EXPECT_EQ(ui::MessageDlg("?", ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo | ui::mbCancel),
              ui::mrCancel);
    EXPECT_EQ(ui::MessageDlg("?", ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo), ui::mrNo);
    EXPECT_EQ(ui::MessageDlg("!", ui::MsgDlgType::Information, ui::mbOK), ui::mrOk);
    ui::OpenDialog dlg(nullptr, "OpenDialog1");
    EXPECT_FALSE(dlg.Execute());
    EXPECT_TRUE(program.backend().messages.empty());
    EXPECT_TRUE(program.backend().fileDialogs.empty());
}

}  // namespace
