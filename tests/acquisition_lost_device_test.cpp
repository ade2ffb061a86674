// The instrument unplugged while Run or Single acquires: the loss is found
// by a read as well as by a write, reported once, the acquisition stops and
// nothing more goes to the bus until Hardware Setup finds the device again.
#include <gtest/gtest.h>

#include "acquisition/acquisition_controller.h"
#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "app/startup_dialogs.h"
#include "device/fpga_upload.h"
#include "device/usb_link.h"
#include "scope/windows/control_panel.h"
#include "tests/support/acquisition_fixture.h"
#include "tests/support/device_fixture.h"

using test::Bytes;

namespace {

// The only message text any case expects; it is queued as the answer to the one message the loss
// should show.
const char* kDisconnected = "Orvex disconnected.";

// Engine picks the button that starts the acquisition, Moment when the instrument goes, and Path
// which USB access route the link uses.
enum class Engine { Run, Single };
enum class Moment { WhilePolling, DuringReadout, AtTheArm };
enum class Path { PipeApi, InterfaceApi };

// One test row; name is both the printed value and the generated case name.
struct LossCase {
    const char* name;
    Engine engine;
    Moment moment;
    Path path;
};

// Failure output shows the case label instead of the struct's raw bytes.
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class LostDevice : public test::AcquisitionTest, public ::testing::WithParamInterface<LossCase> {
protected:
    // PipeApi keeps the fixture's link; InterfaceApi closes it, hides the pipe API on the emulated
    // device and reopens, so the open must succeed and pick the interface route. ClearRecord then
    // empties the record, so later checks do not see the reopen's traffic.
    void OpenOn(Path path) {
        if (path == Path::PipeApi) return;  // the fixture opened the first path
        CloseLinkHandles();
        device->identity().pipeApi = false;
        LoadWinUsbDll();
        ASSERT_EQ(OpenDeviceW(), 0);
        ASSERT_EQ(DeviceLink.UsingInterfaceApi, 1);
        scope->ClearRecord();
    }

    // Unplugs the instrument at the chosen moment of the capture.
    void UnplugAt(Moment moment) {
        // In every moment SetPollsUntilReady(-1) or 2 keeps the engine busy long enough for the
        // unplug to land inside the acquisition.
        switch (moment) {
            case Moment::WhilePolling:
                // The capture never becomes ready; the device goes while the
                // engine polls its status.
                scope->SetPollsUntilReady(-1);
                // The hook runs on each timed-out transfer; on the one seen at the fifth status
                // poll the device goes, so a later poll transfer meets it gone.
                device->SetTimeoutHook([this](unsigned) {
                    if (scope->StatusPolls() == 5) device->Unplug();
                });
                break;
            case Moment::DuringReadout:
                // Gone right after the readout command was taken: the frame
                // blocks are the first transfers to fail.
                scope->SetPollsUntilReady(2);
                // Watches each OUT packet and unplugs on the first 0x0A, before any frame block is
                // read.
                scope->SetPacketObserver([this](const Bytes& b) {
                    if (b == Bytes{0x0A}) device->Unplug();
                });
                break;
            case Moment::AtTheArm:
                scope->SetPollsUntilReady(-1);
                // Unplugged before Start, so the first transfer of the first tick is the one that
                // fails.
                device->Unplug();
                break;
        }
    }

    void Start(Engine engine) {
        if (engine == Engine::Run)
            ClickRun();
        else
            ClickSingle();
    }

    // Button and EngineTimer return the chosen engine's own controls, so one test body checks both
    // engines.
    ui::SpeedButton* Button(Engine engine) const {
        return engine == Engine::Run ? mainWindow->runButton : mainWindow->singleButton;
    }
    ui::Timer* EngineTimer(Engine engine) const {
        return engine == Engine::Run ? mainWindow->runEngineTimer : mainWindow->singleEngineTimer;
    }
};

TEST_P(LostDevice, IsReportedOnceTheEngineStopsAndNothingMoreIsTried) {
    const LossCase c = GetParam();
    OpenOn(c.path);
    SetTrigger(true);
    UnplugAt(c.moment);
    // Queued before Start because the message comes up from inside the acquisition.
    program.backend().QueueAnswer(ui::mrOk, kDisconnected);
    std::string statusDuringMessage;
    // Records the status at the moment the message is shown, to prove the stop was written before
    // the message.
    program.backend().onMessage = [&](const ui::MessageRequest&) {
        statusDuringMessage = Status();
    };
    Start(c.engine);
    program.app().RunFor(1000);

    // ASSERT, not EXPECT, so messages[0] below is only read when it exists.
    ASSERT_EQ(program.backend().messages.size(), 1u);
    EXPECT_EQ(program.backend().messages[0].text, kDisconnected);
    EXPECT_EQ(statusDuringMessage, "Stopped") << "the stop shows while the message is up";
    EXPECT_EQ(Status(), "Stopped");
    EXPECT_EQ(bigScreenPanel->statusLabel->Caption(), "Stopped");
    EXPECT_EQ(DeviceLink.Open, 0);
    EXPECT_FALSE(Button(c.engine)->Down());
    EXPECT_FALSE(EngineTimer(c.engine)->Enabled());
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_EQ(device->OpenHandles(), 0) << "the link's handles are closed";
    // The transfer that found the device gone is the only one tried on it.
    EXPECT_EQ(device->AttemptsWhileUnplugged(), 1);
    EXPECT_EQ(scope->FramesDelivered(), 0);

    // A settings change afterwards sends nothing and reports nothing again.
    mainWindow->ch1Panel.PressVoltsDiv("1V");
    program.app().RunFor(1000);
    EXPECT_EQ(device->AttemptsWhileUnplugged(), 1);
    EXPECT_EQ(program.backend().messages.size(), 1u);
    EXPECT_TRUE(program.backend().AllAnswersUsed());
    // The program can close: nothing holds the acquisition busy.
    mainWindow->Close();
    EXPECT_TRUE(ui::App().Terminated());
}

// Eight cases: every moment on both engines over the pipe route, plus one Run and one Single case
// over the interface route.
INSTANTIATE_TEST_SUITE_P(
    Cases, LostDevice,
    ::testing::Values(LossCase{"RunWhilePolling", Engine::Run, Moment::WhilePolling, Path::PipeApi},
                      LossCase{"RunDuringReadout", Engine::Run, Moment::DuringReadout, Path::PipeApi},
                      LossCase{"RunAtTheArm", Engine::Run, Moment::AtTheArm, Path::PipeApi},
                      LossCase{"SingleWhilePolling", Engine::Single, Moment::WhilePolling, Path::PipeApi},
                      LossCase{"SingleDuringReadout", Engine::Single, Moment::DuringReadout, Path::PipeApi},
                      LossCase{"SingleAtTheArm", Engine::Single, Moment::AtTheArm, Path::PipeApi},
                      LossCase{"RunWhilePollingSecondPath", Engine::Run, Moment::WhilePolling,
                               Path::InterfaceApi},
                      LossCase{"SingleDuringReadoutSecondPath", Engine::Single, Moment::DuringReadout,
                               Path::InterfaceApi}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

class LostDeviceRecovery : public test::AcquisitionTest {};

// With the trigger on and no capture ever ready, 500 ms of empty polls pass; none closes the link
// or shows a message. The last ClickRun releases Run.
TEST_F(LostDeviceRecovery, ATimedOutReadIsNotALoss) {
    // Polls that bring nothing (no trigger) leave the link open.
    scope->SetPollsUntilReady(-1);
    SetTrigger(true);
    ClickRun();
    RunFor(500);
    EXPECT_GT(scope->StatusPolls(), 10);
    EXPECT_EQ(DeviceLink.Open, 1);
    EXPECT_TRUE(mainWindow->runButton->Down());
    EXPECT_TRUE(program.backend().messages.empty());
    ClickRun();
}

TEST_F(LostDeviceRecovery, BlockingCaptureEndsAndShowsTheStop) {
    scope->SetPollsUntilReady(-1);
    device->SetTimeoutHook([this](unsigned) {
        if (scope->StatusPolls() == 3) device->Unplug();
    });
    program.backend().QueueAnswer(ui::mrOk, kDisconnected);
    // The blocking capture returns false on the loss and still leaves the engines idle with one
    // message.
    EXPECT_FALSE(mainWindow->CaptureSingleRecord(CaptureKind::Autoset));
    EXPECT_EQ(Status(), "Stopped");
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_EQ(device->AttemptsWhileUnplugged(), 1);
    EXPECT_EQ(program.backend().messages.size(), 1u);
}

TEST_F(LostDeviceRecovery, ReplugAndHardwareSetupReconnectAndRunAcquiresAgain) {
    program.WriteFpgaFile();
    // The device goes at the second poll; the hook is cleared afterwards so it cannot unplug the
    // replugged device.
    scope->SetPollsUntilReady(-1);
    device->SetTimeoutHook([this](unsigned) {
        if (scope->StatusPolls() == 2) device->Unplug();
    });
    program.backend().QueueAnswer(ui::mrOk, kDisconnected);
    ClickRun();
    RunFor(200);
    ASSERT_EQ(DeviceLink.Open, 0);
    device->SetTimeoutHook(nullptr);

    device->Plug();
    scope->SetPollsUntilReady(1);
    scope->ClearRecord();
    SelfCalibration.Pending = 0;
    // Scripts the modal Hardware Setup dialog: pick the instrument, then OK, as a user would.
    program.backend().QueueModal("hardwareSetupDialog", [](ui::Form&) {
        hardwareSetupDialog->orvexRadioButton->UserClick();
        hardwareSetupDialog->okButton->UserClick();
    });
    mainWindow->hardwareSetupMenuItem->Click();
    ASSERT_EQ(DeviceLink.Open, 1);
    EXPECT_EQ(DeviceLink.Failed, 0);
    EXPECT_EQ(DeviceLink.Demo, 0);
    // WriteFpgaFile at the start supplies the file this single upload needs.
    EXPECT_EQ(device->FpgaUploads(), 1) << "configured at the replug";

    ClickRun();
    RunFor(100);
    EXPECT_GE(scope->FramesDelivered(), 1);
    EXPECT_EQ(Status(), "Running");
    ClickRun();
    // The reconnect and the new Run add no second message.
    EXPECT_EQ(program.backend().messages.size(), 1u);
    EXPECT_TRUE(program.backend().AllAnswersUsed());
}

}  // namespace
