// The Single engine, the blocking captures and the stop handshake against
// the emulated instrument, on the virtual clock.
#include <gtest/gtest.h>

#include "acquisition/acquisition_controller.h"
#include "acquisition/engines.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/usb_link.h"
#include "scope/windows/control_panel.h"
#include "scope/display/trace_render.h"
#include "tests/support/acquisition_fixture.h"
#include "tests/support/case_names.h"

using test::Bytes;
using test::Dir;

namespace {

class SingleEngine : public test::AcquisitionTest {};

struct TriggerCase {
    bool trigger;
    const char* waiting;
    const char* done;
};

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << (c.trigger ? "TriggerOn" : "TriggerOff"); }

class SingleTexts : public test::AcquisitionTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(SingleTexts, OneRecordThenSingleComesUp) {
    const TriggerCase c = GetParam();
    SetTrigger(c.trigger);
    scope->SetPollsUntilReady(5);
    ClickSingle();
    EXPECT_FALSE(Acquisition().Idle());
    EXPECT_EQ(Acquisition().State(), AcquisitionState::Single);
    EXPECT_FALSE(Acquisition().MustStop(AcquisitionState::Single));
    EXPECT_TRUE(Acquisition().MustStop(AcquisitionState::Run));
    RunFor(10);
    EXPECT_EQ(Status(), c.waiting);
    EXPECT_TRUE(mainWindow->singleButton->Down());
    RunFor(100);
    EXPECT_EQ(Status(), c.done);
    EXPECT_FALSE(mainWindow->singleButton->Down());
    EXPECT_FALSE(mainWindow->singleEngineTimer->Enabled());
    EXPECT_EQ(EngineProgress.SingleTickState, kTickStopped);
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_NE(RecordPipeline.LiveDataFlags & kLiveRecordOnScreen, 0);
    EXPECT_EQ(RecordPipeline.TraceDataValid, 1);
    // One capture and no arm after it.
    EXPECT_EQ(scope->AcquisitionTrace(), "09 0B 0A");
    EXPECT_EQ(scope->FramesDelivered(), 1);
    EXPECT_EQ(scope->StatusPolls(), 6);
    // The Single engine does not flush between blocks; no read is left out.
    EXPECT_EQ(device->Flushes(), 0);
    RunFor(500);
    EXPECT_EQ(scope->AcquisitionTrace(), "09 0B 0A");
}

TEST_F(SingleEngine, StatusMirrorsToTheControlPanelAndFastTimebasesInterpolate) {
    scope->SetPollsUntilReady(0);
    mainWindow->horizontalPanel.timeDiv200nsButton->SetDown(true);
    ClickSingle();
    RunFor(20);
    EXPECT_EQ(bigScreenPanel->statusLabel->Caption(), "Ready");
    EXPECT_EQ(TraceBuilder.Interpolation, 1);
    mainWindow->horizontalPanel.timeDiv100nsButton->SetDown(true);
    ClickSingle();
    RunFor(20);
    EXPECT_EQ(TraceBuilder.Interpolation, 2);
    mainWindow->horizontalPanel.timeDiv1msButton->SetDown(true);
    ClickSingle();
    RunFor(20);
    EXPECT_EQ(TraceBuilder.Interpolation, 0);
    ClickRun();
    ClickRun();
    EXPECT_EQ(bigScreenPanel->statusLabel->Caption(), "Stopped");
}

INSTANTIATE_TEST_SUITE_P(Trigger, SingleTexts,
                         ::testing::Values(TriggerCase{true, "Waiting for trigger", "Trigged"},
                                           TriggerCase{false, "Acquiring data", "Ready"}),
                         test::ByPrintedCase());

TEST_F(SingleEngine, ReleasedBeforeARecordTheProgramCanClose) {
    scope->SetPollsUntilReady(-1);
    ClickSingle();
    RunFor(500);
    EXPECT_FALSE(Acquisition().Idle());
    ClickSingle();
    EXPECT_EQ(Status(), "Stopped");
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_EQ(EngineProgress.SingleTickState, kTickStopped);
    EXPECT_FALSE(mainWindow->singleEngineTimer->Enabled());
    EXPECT_EQ(scope->FramesStarted(), 0);
    mainWindow->Close();
    EXPECT_TRUE(ui::App().Terminated());
}

TEST_F(SingleEngine, CloseWhileSingleWaitsIsNotRefusedForEver) {
    // The close raises the stop requests without releasing Single itself.
    scope->SetPollsUntilReady(-1);
    ClickSingle();
    RunFor(200);
    mainWindow->Close();
    EXPECT_FALSE(ui::App().Terminated());  // the engine had not seen the request yet
    RunFor(20);
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_FALSE(mainWindow->singleButton->Down());
    EXPECT_FALSE(mainWindow->singleEngineTimer->Enabled());
    RunFor(200);
    EXPECT_TRUE(ui::App().Terminated());
}

TEST_F(SingleEngine, RunStartEndsAWaitingSingle) {
    scope->SetPollsUntilReady(-1);
    ClickSingle();
    RunFor(100);
    mainWindow->runButton->SetDown(true);  // pressed from another window
    mainWindow->OnRunClick(mainWindow->runButton);
    RunFor(50);
    EXPECT_FALSE(mainWindow->singleButton->Down());
    EXPECT_FALSE(mainWindow->singleEngineTimer->Enabled());
    EXPECT_FALSE(Acquisition().Idle());  // Run acquires now
    EXPECT_EQ(Status(), "Running");
    // The ended Single leaves the history bar to Run, which keeps it off
    // while it acquires.
    EXPECT_FALSE(mainWindow->historyBar->Enabled());
    ClickRun();
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_TRUE(mainWindow->historyBar->Enabled());
}

TEST_F(SingleEngine, SinglePressedFromOutsideWhileRunRunsTakesOneRecordAndStaysUsable) {
    // The external control presses Single while Run acquires (Single is
    // greyed for the user): Run stops, one record is taken, and afterwards
    // both buttons can be pressed again.
    scope->SetPollsUntilReady(0);
    ClickRun();
    RunFor(50);
    ASSERT_FALSE(mainWindow->singleButton->Enabled());
    mainWindow->singleButton->SetDown(true);
    mainWindow->OnSingleClick(mainWindow->singleButton);
    EXPECT_FALSE(mainWindow->runButton->Down());
    RunFor(100);
    EXPECT_FALSE(mainWindow->singleButton->Down());
    EXPECT_FALSE(mainWindow->runEngineTimer->Enabled());
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_TRUE(mainWindow->singleButton->Enabled());
    EXPECT_TRUE(bigScreenPanel->singleButton->Enabled());
    EXPECT_TRUE(mainWindow->runButton->Enabled());
}

// ---- the blocking single capture ----

TEST_F(SingleEngine, SingleClickTakesAndProcessesOneRecord) {
    scope->SetPollsUntilReady(3);
    mainWindow->runButton->SetDown(true);
    const int throttle = RecordPipeline.MeasureThrottle;
    EXPECT_TRUE(mainWindow->CaptureSingleRecord(CaptureKind::Autoset));
    EXPECT_EQ(scope->AcquisitionTrace(), "09 0B 0A");
    EXPECT_EQ(scope->FramesDelivered(), 1);
    EXPECT_EQ(Status(), "Ready");
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_TRUE(Acquisition().MustStop(AcquisitionState::Run));
    EXPECT_FALSE(Acquisition().MustStop(AcquisitionState::Capture));
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_EQ(RecordPipeline.MeasureThrottle, throttle);  // only Run counts records
    // Four-byte status reads; polls one per millisecond at most.
    EXPECT_EQ(scope->StatusPolls(), 4);
}

TEST_F(SingleEngine, SingleClickGivesUpAfterTheBoundedWait) {
    scope->SetPollsUntilReady(-1);
    instrument.settings.TimebaseCode = 82;  // 1 ms/div: a record takes 33 ms
    const std::int64_t limit = CaptureWaitLimitMs();
    EXPECT_EQ(limit, 65 + kCaptureWaitMarginMs);
    const std::int64_t start = Now();
    EXPECT_FALSE(mainWindow->CaptureSingleRecord(CaptureKind::Autoset));
    const std::int64_t waited = Now() - start;
    EXPECT_GE(waited, limit);
    EXPECT_LE(waited, limit + 5);
    // It slept between polls: no more polls than milliseconds waited.
    EXPECT_LE(scope->StatusPolls(), waited + 1);
    EXPECT_GT(scope->StatusPolls(), waited / 2);
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_EQ(scope->FramesStarted(), 0);
}

TEST_F(SingleEngine, SlowTimebasesWaitLonger) {
    instrument.settings.TimebaseCode = 5;  // 500 ms/div: 16.4 s per record
    EXPECT_EQ(CaptureWaitLimitMs(), 32768 + kCaptureWaitMarginMs);
    instrument.settings.TimebaseCode = 153;  // the recorder's own timing: the slowest rate
    EXPECT_EQ(CaptureWaitLimitMs(), 32768 + kCaptureWaitMarginMs);
}

TEST_F(SingleEngine, SingleClickReturnsAtOnceWhenTheDeviceIsGone) {
    device->Unplug();
    program.backend().QueueAnswer(ui::mrOk, "Orvex disconnected.");
    const std::int64_t start = Now();
    EXPECT_FALSE(mainWindow->CaptureSingleRecord(CaptureKind::Autoset));
    EXPECT_EQ(Now() - start, 0);
    EXPECT_EQ(DeviceLink.Open, 0);
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_EQ(device->AttemptsWhileUnplugged(), 1);  // the arm that found it gone
}

TEST_F(SingleEngine, SingleClickEndsWhenTheDeviceGoesWhileWaiting) {
    scope->SetPollsUntilReady(-1);
    device->SetTimeoutHook([](unsigned) {
        // The link is closed under the capture (Hardware Setup, a lost device).
        CloseLinkHandles();
    });
    EXPECT_FALSE(mainWindow->CaptureSingleRecord(CaptureKind::Autoset));
    EXPECT_EQ(scope->StatusPolls(), 1);
    EXPECT_TRUE(Acquisition().Idle());
}

TEST_F(SingleEngine, SingleClickEndsOnAStopRequestOrWhenTheProgramCloses) {
    for (int which = 0; which < 2; ++which) {
        scope->SetPollsUntilReady(-1);
        bool raised = false;
        device->SetTimeoutHook([&](unsigned) {
            if (raised || scope->StatusPolls() < 10) return;
            raised = true;
            if (which == 0)
                Acquisition().RequestStop(StopReason::ModalWork);
            else
                ProgramLife.ShutdownStarted = 1;
        });
        const std::int64_t start = Now();
        EXPECT_FALSE(mainWindow->CaptureSingleRecord(CaptureKind::Autoset)) << which;
        EXPECT_LT(Now() - start, 20) << which;
        EXPECT_EQ(scope->StatusPolls(), 10) << which;
        EXPECT_TRUE(Acquisition().Idle()) << which;
        ProgramLife.ShutdownStarted = 0;
        scope->ClearRecord();
    }
    device->SetTimeoutHook(nullptr);
}

TEST_F(SingleEngine, SingleClickRunsHandlersWhileItWaits) {
    // A button pressed while the capture waits is handled inside it.
    scope->SetPollsUntilReady(50);
    int ticks = 0;
    ui::Timer t(nullptr, "probe");
    t.SetInterval(10);
    t.OnTimer = [&](ui::Object*) { ++ticks; };
    EXPECT_TRUE(mainWindow->CaptureSingleRecord(CaptureKind::Autoset));
    EXPECT_GE(ticks, 4);
}

// ---- the recorder's raw capture ----

TEST_F(SingleEngine, RawCaptureReadsAFrameWithShortTimeouts) {
    Bytes frame(8192);
    for (int i = 0; i < 8192; ++i) frame[i] = std::uint8_t(i * 7 + 3);
    scope->SetFrameSource([&](int) { return frame; });
    scope->SetPollsUntilReady(2);
    EXPECT_TRUE(mainWindow->CaptureRawFrame());
    EXPECT_EQ(scope->AcquisitionTrace(), "09 0B 0A");
    // Not decoded: the buffer holds the frame as it came.
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), RecordBuffers.DeviceFrame.begin()));
    int blocks = 0;
    for (const auto& t : device->Transfers())
        if (t.dir == Dir::In && t.requested == 1024) {
            ++blocks;
            EXPECT_EQ(t.timeoutMs, 20u);
        }
    EXPECT_EQ(blocks, 8);
    EXPECT_TRUE(Acquisition().Idle());  // not an engine of the scope display
}

TEST_F(SingleEngine, RawCaptureEndsWithoutAnInstrument) {
    DeviceLink.Demo = 1;
    EXPECT_FALSE(mainWindow->CaptureRawFrame());
    EXPECT_TRUE(device->Transfers().empty());
    DeviceLink.Demo = 0;
    scope->SetPollsUntilReady(-1);
    const std::int64_t start = Now();
    EXPECT_FALSE(mainWindow->CaptureRawFrame());
    EXPECT_GE(Now() - start, CaptureWaitLimitMs());
    CloseLinkHandles();
    EXPECT_FALSE(mainWindow->CaptureRawFrame());
}

// ---- the stop handshake ----

TEST_F(SingleEngine, StopHandshakeQuietsRunForOneSecond) {
    scope->SetPollsUntilReady(0);
    ClickRun();
    RunFor(100);
    ASSERT_GT(scope->FramesDelivered(), 0);
    const std::size_t sent = device->Transfers().size();
    const std::int64_t start = Now();
    mainWindow->StopAcquisition(false);
    EXPECT_EQ(Now() - start, 1000);
    EXPECT_EQ(ProgramLife.StopWaitElapsed, 1);
    EXPECT_FALSE(mainWindow->stopWaitTimer->Enabled());
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_FALSE(mainWindow->runEngineTimer->Enabled());
    EXPECT_FALSE(mainWindow->singleEngineTimer->Enabled());
    EXPECT_TRUE(Acquisition().StopRequested());
    EXPECT_EQ(Acquisition().LastStopReason(), StopReason::ModalWork);
    EXPECT_TRUE(Acquisition().Idle());
    // Buttons only: the release handler did not run ("Stopped" not written).
    EXPECT_EQ(Status(), "Running");
    // Run is up and nothing acquires: Single can be pressed again, on the
    // control panel too.
    EXPECT_TRUE(mainWindow->singleButton->Enabled());
    EXPECT_TRUE(bigScreenPanel->singleButton->Enabled());
    // Nothing reached the instrument during the wait.
    EXPECT_EQ(device->Transfers().size(), sent);
}

TEST_F(SingleEngine, StopHandshakeWithHandlersStopsAWaitingSingle) {
    scope->SetPollsUntilReady(-1);
    ClickSingle();
    RunFor(50);
    const std::int64_t start = Now();
    mainWindow->StopAcquisition(true);
    EXPECT_EQ(Now() - start, 1000);
    EXPECT_EQ(Status(), "Stopped");
    EXPECT_FALSE(mainWindow->singleButton->Down());
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_EQ(EngineProgress.SingleTickState, kTickStopped);
}

TEST_F(SingleEngine, CalibrateDuringRunLeavesTheEnginesIdle) {
    // Calibrate quiets Run with the buttons only; afterwards nothing may
    // keep the program from closing.
    scope->SetPollsUntilReady(0);
    ClickRun();
    RunFor(50);
    ASSERT_FALSE(Acquisition().Idle());
    scope->SetGroundedInputs(test::EmulatedScope::LinearInputs({}, {}));
    program.backend().QueueAnswer(ui::mrOk, "The oscilloscope will now be calibrated.");
    program.backend().QueueAnswer(ui::mrOk, "Calibration completed successfully.");
    mainWindow->OnCalibrateClick(mainWindow);
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_FALSE(mainWindow->runEngineTimer->Enabled());
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_TRUE(mainWindow->singleButton->Enabled());
    mainWindow->Close();
    EXPECT_TRUE(ui::App().Terminated());
}

}  // namespace
