// The Run engine against the emulated instrument, on the virtual clock.
#include <gtest/gtest.h>

#include "acquisition/acquisition_controller.h"
#include "acquisition/engines.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/usb_link.h"
#include "scope/display/display.h"
#include "scope/display/persistence_state.h"
#include "tests/support/acquisition_fixture.h"
#include "tests/support/case_names.h"

using test::Bytes;
using test::Dir;

namespace {

class RunEngine : public test::AcquisitionTest {};

// IN transfers after the n-th OUT packet equal to `cmd`.
std::vector<test::UsbTransfer> InAfter(const test::EmulatedInstrument& dev, std::uint8_t cmd, int n) {
    std::vector<test::UsbTransfer> out;
    int seen = 0;
    bool on = false;
    for (const auto& t : dev.Transfers()) {
        if (t.dir == Dir::Out) {
            if (on) break;
            if (t.bytes == Bytes{cmd} && ++seen == n) on = true;
            continue;
        }
        if (on) out.push_back(t);
    }
    return out;
}

TEST_F(RunEngine, ArmsReadsOneRecordPerCaptureAndArmsAgain) {
    scope->SetPollsUntilReady(2);
    ClickRun();
    EXPECT_TRUE(mainWindow->runEngineTimer->Enabled());
    EXPECT_EQ(EngineProgress.RunTickState, 0);
    RunFor(95);
    // First tick: arm. Each capture: two polls without an answer, "D", the
    // readout, the record, and the next arm at once.
    const std::string trace = scope->AcquisitionTrace();
    ASSERT_GE(trace.size(), std::string("09 0B 0A 09 0B 0A 09 0B").size());
    EXPECT_EQ(trace.substr(0, 23), "09 0B 0A 09 0B 0A 09 0B");
    EXPECT_GE(scope->FramesDelivered(), 2);
    EXPECT_EQ(Status(), "Running");
    EXPECT_FALSE(Acquisition().Idle());
    EXPECT_EQ(Acquisition().State(), AcquisitionState::Run);
    EXPECT_FALSE(Acquisition().MustStop(AcquisitionState::Run));
    EXPECT_NE(RecordPipeline.LiveDataFlags & kLiveRecordOnScreen, 0);

    // The readout: eight blocks of 1024 with the 200 ms time-out, each
    // delivered whole, straight after 0x0A.
    const auto in = InAfter(*device, 0x0A, 1);
    ASSERT_EQ(in.size(), 8u);
    for (const auto& t : in) {
        EXPECT_EQ(t.requested, 1024);
        EXPECT_EQ(t.bytes.size(), 1024u);
        EXPECT_EQ(t.timeoutMs, 200u);
    }
    // The polls before it read one packet with the 200 ms time-out.
    const auto polls = InAfter(*device, 0x0B, 1);
    ASSERT_EQ(polls.size(), 3u);
    EXPECT_EQ(polls[2].bytes, Bytes{0x44});
    EXPECT_EQ(polls[0].timeoutMs, 200u);

    // Released: stopped at once, nothing more sent.
    ClickRun();
    EXPECT_EQ(Status(), "Stopped");
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_EQ(Acquisition().State(), AcquisitionState::Idle);
    EXPECT_TRUE(Acquisition().StopRequested());
    EXPECT_EQ(Acquisition().LastStopReason(), StopReason::RunReleased);
    EXPECT_EQ(EngineProgress.RunTickState, kTickStopped);
    EXPECT_FALSE(mainWindow->runEngineTimer->Enabled());
    EXPECT_TRUE(mainWindow->singleButton->Enabled());
    const std::size_t sent = device->Transfers().size();
    RunFor(500);
    EXPECT_EQ(device->Transfers().size(), sent);
}

TEST_F(RunEngine, OneReadoutPerRecordOverManyRecords) {
    scope->SetPollsUntilReady(0);
    ClickRun();
    RunFor(1000);
    ClickRun();
    const int records = scope->FramesDelivered();
    EXPECT_GT(records, 20);
    // Every readout came from its own arm: arms = records + the one left armed.
    EXPECT_EQ(scope->Arms(), records + 1);
    int readouts = 0;
    for (const auto& p : scope->OutPackets()) readouts += p == Bytes{0x0A};
    EXPECT_EQ(readouts, records);
}

TEST_F(RunEngine, SingleIsDisabledAndReleasedWhileRunning) {
    ClickRun();
    EXPECT_FALSE(mainWindow->singleButton->Enabled());
    mainWindow->singleButton->SetDown(true);  // as left by another window
    RunFor(10);
    EXPECT_FALSE(mainWindow->singleButton->Down());
    EXPECT_TRUE(Acquisition().MustStop(AcquisitionState::Single));
    ClickRun();
    EXPECT_TRUE(mainWindow->singleButton->Enabled());
}

TEST_F(RunEngine, TriggerOnShowsWaitingAfterThreeSecondsWithoutRecord) {
    SetTrigger(true);
    scope->SetPollsUntilReady(-1);
    ClickRun();
    RunFor(20);
    EXPECT_EQ(Status(), "Running");
    EXPECT_TRUE(mainWindow->triggerWaitTimer->Enabled());
    RunFor(2980);  // 3.0 s after the press: two Timer2 seconds counted so far
    EXPECT_EQ(Status(), "Running");
    RunFor(100);
    EXPECT_EQ(Status(), "Waiting for trigger");
    EXPECT_FALSE(mainWindow->triggerWaitTimer->Enabled());
    EXPECT_EQ(scope->FramesDelivered(), 0);

    // The record that finally comes shows "Running" again, once.
    scope->SetPollsUntilReady(0);
    RunFor(30);
    EXPECT_GE(scope->FramesDelivered(), 1);
    EXPECT_EQ(Status(), "Running");
    EXPECT_EQ(EngineProgress.RunningTextShown, 1);
}

TEST_F(RunEngine, TriggerOffNeverShowsWaiting) {
    SetTrigger(false);
    scope->SetPollsUntilReady(-1);
    ClickRun();
    for (int s = 0; s < 10; ++s) {
        RunFor(1000);
        EXPECT_EQ(Status(), "Running") << s;
    }
    EXPECT_FALSE(mainWindow->triggerWaitTimer->Enabled());
}

TEST_F(RunEngine, SlowPollsStillShowWaitingAfterThreeSeconds) {
    // Every poll without an answer takes its whole 200 ms time-out.
    SetTrigger(true);
    scope->SetPollsUntilReady(-1);
    scope->AdvanceClockOnTimeouts(program.backend());
    const std::int64_t start = Now();
    ClickRun();
    while (Status() != "Waiting for trigger" && Now() - start < 10000) RunFor(10);
    EXPECT_GE(Now() - start, 3000);
    EXPECT_LE(Now() - start, 3500);
    // One status read per tick.
    EXPECT_LE(scope->StatusPolls(), (Now() - start) / 200 + 1);
}

TEST_F(RunEngine, PersistCountdownReleasesRunWhileTheLastRecordIsProcessed) {
    PersistenceMode.Down = 1;
    PersistenceSettings.NumberOfAcquisitions = 3;
    PersistenceSettings.AcquisitionsLeft = 3;
    scope->SetPollsUntilReady(1);
    const int throttle = RecordPipeline.MeasureThrottle;
    ClickRun();
    RunFor(1000);
    EXPECT_EQ(scope->FramesDelivered(), 3);
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_EQ(Status(), "Stopped");
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_EQ(PersistenceSettings.AcquisitionsLeft, 0u);
    // The third record went through the whole sequence: measured-count and
    // its re-arm after the third readout.
    EXPECT_EQ(RecordPipeline.MeasureThrottle, 3);
    EXPECT_NE(throttle, RecordPipeline.MeasureThrottle);
    EXPECT_EQ(scope->AcquisitionTrace(), "09 0B 0A 09 0B 0A 09 0B 0A 09 0B");
}

TEST_F(RunEngine, PersistCountdownOfOneRecordEndsShowingStopped) {
    // The last record is the first of the start: its "Running" must not
    // cover the "Stopped" of the release that came just before it.
    PersistenceMode.Down = 1;
    PersistenceSettings.NumberOfAcquisitions = 1;
    PersistenceSettings.AcquisitionsLeft = 1;
    scope->SetPollsUntilReady(1);
    ClickRun();
    RunFor(500);
    EXPECT_EQ(scope->FramesDelivered(), 1);
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_EQ(Status(), "Stopped");
    EXPECT_EQ(bigScreenPanel->statusLabel->Caption(), "Stopped");
    EXPECT_TRUE(RecordPipeline.TraceDataValid);
}

TEST_F(RunEngine, PersistWithoutALimitKeepsRunning) {
    PersistenceMode.Down = 1;
    PersistenceSettings.NumberOfAcquisitions = 0;
    PersistenceSettings.AcquisitionsLeft = 0;
    scope->SetPollsUntilReady(0);
    ClickRun();
    RunFor(500);
    EXPECT_TRUE(mainWindow->runButton->Down());
    EXPECT_GT(scope->FramesDelivered(), 5);
}

TEST_F(RunEngine, MeasuresEverySixthRecordAtFastTimebases) {
    scope->SetPollsUntilReady(0);
    instrument.settings.TimeDivValue = 100000;
    RecordPipeline.MeasureThrottle = 10;
    ClickRun();
    // The first record is measured (throttle above 5), then cleared and
    // counted; every sixth record after that is measured again.
    while (scope->FramesDelivered() < 1) RunFor(10);
    EXPECT_EQ(RecordPipeline.MeasureThrottle, 1);
    while (scope->FramesDelivered() < 6) RunFor(10);
    EXPECT_EQ(RecordPipeline.MeasureThrottle, 6);
    while (scope->FramesDelivered() < 7) RunFor(10);
    EXPECT_EQ(RecordPipeline.MeasureThrottle, 1);
    ClickRun();

    instrument.settings.TimeDivValue = 2000000;  // 20 ms/div: every record
    ClickRun();
    const int before = scope->FramesDelivered();
    while (scope->FramesDelivered() < before + 3) RunFor(10);
    EXPECT_EQ(RecordPipeline.MeasureThrottle, 1);
}

TEST_F(RunEngine, CaptureTextsFollowTheTimeDiv) {
    scope->SetPollsUntilReady(0);
    ScopeScreen.Texts.TimeDiv = "1ms";
    ScopeScreen.Texts.Ch1Range = "1V";
    ScopeScreen.Texts.Ch2Range = "10mV";
    instrument.settings.TimeDivValue = 100000;
    ClickRun();
    RunFor(30);
    EXPECT_EQ(ScopeScreen.Texts.CaptureTimeDiv, "1ms");
    EXPECT_EQ(ScopeScreen.Texts.CaptureCh1Range, "1V");
    EXPECT_EQ(ScopeScreen.Texts.CaptureCh2Range, "10mV");
    EXPECT_EQ(RecordPipeline.OnScreen.TimeDiv, 100000);
    EXPECT_EQ(RecordPipeline.OnScreen.Savable, 1);
    instrument.settings.TimeDivValue = 500;
    RunFor(30);
    EXPECT_EQ(ScopeScreen.Texts.CaptureTimeDiv, "5us");
    instrument.settings.TimeDivValue = 1;
    RunFor(30);
    EXPECT_EQ(ScopeScreen.Texts.CaptureTimeDiv, "0.5us");
}

TEST_F(RunEngine, ReleaseDuringATickDropsTheRecordAndTouchesNoLink) {
    // The release comes while the first tick arms the instrument (as a
    // handler run from inside the tick would), with a capture that would be
    // ready at the first poll.
    scope->SetPollsUntilReady(0);
    int idleInside = 9;
    bool released = false;
    scope->SetPacketObserver([&](const Bytes& p) {
        if (p == Bytes{0x0B} && !released) {
            released = true;
            ClickRun();
            idleInside = Acquisition().Idle();
        }
    });
    ClickRun();
    RunFor(10);
    EXPECT_TRUE(released);
    EXPECT_EQ(idleInside, 0);  // the tick was still on the stack
    EXPECT_TRUE(Acquisition().Idle());
    EXPECT_EQ(Status(), "Stopped");
    EXPECT_EQ(scope->AcquisitionTrace(), "09 0B");
    EXPECT_EQ(scope->StatusPolls(), 0);
    EXPECT_EQ(scope->FramesStarted(), 0);
    RunFor(200);
    EXPECT_EQ(scope->AcquisitionTrace(), "09 0B");
}

// A stop raised while the tick polls: by the Run release's handler, or by a
// bare stop request (the stop handshake raises it before it releases Run).
struct PollStopCase {
    const char* name;
    bool release;
};
void PrintTo(const PollStopCase& c, std::ostream* os) { *os << c.name; }

class RunPollStop : public RunEngine, public ::testing::WithParamInterface<PollStopCase> {};

TEST_P(RunPollStop, AStopRaisedWhileTheTickPollsDropsTheRecordItBrought) {
    // The stop comes as the readout starts: the frame is read whole, then
    // dropped unprocessed, and nothing is armed after it.
    scope->SetPollsUntilReady(0);
    const int throttle = RecordPipeline.MeasureThrottle;
    bool stopped = false;
    scope->SetPacketObserver([&](const Bytes& p) {
        if (p != Bytes{0x0A} || stopped) return;
        stopped = true;
        if (GetParam().release)
            ClickRun();
        else
            Acquisition().RequestStop(StopReason::ModalWork);
    });
    ClickRun();
    RunFor(10);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(scope->FramesDelivered(), 1);
    EXPECT_EQ(RecordPipeline.MeasureThrottle, throttle) << "the record was processed";
    EXPECT_EQ(RecordPipeline.LiveDataFlags & kLiveRecordOnScreen, 0);
    EXPECT_TRUE(Acquisition().Idle() || !GetParam().release);
    RunFor(200);
    EXPECT_EQ(scope->AcquisitionTrace(), "09 0B 0A");
    EXPECT_FALSE(mainWindow->runEngineTimer->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Stops, RunPollStop,
                         ::testing::Values(PollStopCase{"RunReleased", true}, PollStopCase{"StopRequested", false}),
                         test::ByName{});

TEST_F(RunEngine, WorkPostedDuringATickRunsAfterTheTick) {
    // The tick processes no messages: what the arm posts (a click, a key)
    // waits until the tick that took the record has returned.
    scope->SetPollsUntilReady(0);
    int framesWhenRun = -1;
    bool posted = false;
    scope->SetPacketObserver([&](const Bytes& p) {
        if (p != Bytes{0x0B} || posted) return;
        posted = true;
        ui::App().Post([&] { framesWhenRun = scope->FramesDelivered(); });
    });
    ClickRun();
    RunFor(10);
    ASSERT_TRUE(posted);
    EXPECT_EQ(framesWhenRun, 1);
}

TEST_F(RunEngine, CloseDuringATickWaitsForTheTickBeforeFreeingTheLink) {
    // The close comes while the first tick arms the instrument (as from a
    // handler run inside the tick); when the tick goes on, the link must
    // still be there.
    scope->SetPollsUntilReady(0);
    bool terminatedInside = true;
    byte openInside = 0;
    bool closed = false;
    scope->SetPacketObserver([&](const Bytes& p) {
        if (p == Bytes{0x0B} && !closed) {
            closed = true;
            mainWindow->Close();
            terminatedInside = ui::App().Terminated();
            openInside = DeviceLink.Open;
        }
    });
    ClickRun();
    RunFor(10);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(terminatedInside);  // refused while the tick was on the stack
    EXPECT_EQ(openInside, 1);
    EXPECT_TRUE(Acquisition().Idle());  // set once the tick returned
    EXPECT_FALSE(ui::App().Terminated());
    RunFor(300);  // the refused close is retried and goes through
    EXPECT_TRUE(ui::App().Terminated());
    EXPECT_EQ(DeviceLink.Open, 0);
    // Nothing was read after the close began; the closing command was the
    // last thing sent.
    EXPECT_EQ(scope->FramesStarted(), 0);
    ASSERT_FALSE(device->OutTransfers().empty());
    EXPECT_EQ(device->OutTransfers().back().bytes, Bytes{0x14});
}

TEST_F(RunEngine, StatusReadThatTimesOutIsNotTakenForAnOldD) {
    // Every byte of the frame is "D"; after it the device never answers.
    scope->SetFrameSource([this](int) {
        scope->SetPollsUntilReady(-1);
        return Bytes(8192, 0x44);
    });
    scope->SetPollsUntilReady(0);
    ClickRun();
    RunFor(500);
    EXPECT_EQ(scope->FramesDelivered(), 1);
    EXPECT_EQ(scope->AcquisitionTrace(), "09 0B 0A 09 0B");
    EXPECT_GT(scope->StatusPolls(), 20);
    EXPECT_EQ(RecordBuffers.DeviceFrame[0], 0);  // the last poll brought nothing
}

TEST_F(RunEngine, PartialReadoutIsDroppedAndTheCaptureArmedAgain) {
    scope->SetFrameSource([this](int n) {
        scope->SetBlocksDelivered(n == 0 ? 5 : 8);
        return test::EmulatedScope::DefaultFrame(n);
    });
    scope->SetPollsUntilReady(0);
    const int throttle = RecordPipeline.MeasureThrottle;
    ClickRun();
    RunFor(10);  // first tick: arm, "D", readout of five blocks only
    EXPECT_EQ(scope->FramesStarted(), 1);
    EXPECT_EQ(scope->FramesDelivered(), 0);
    EXPECT_EQ(RecordPipeline.MeasureThrottle, throttle);  // no record processed
    EXPECT_EQ(RecordPipeline.LiveDataFlags & kLiveRecordOnScreen, 0);
    EXPECT_EQ(scope->AcquisitionTrace(), "09 0B 0A 09 0B");
    RunFor(10);  // the fresh capture comes whole
    EXPECT_EQ(scope->FramesDelivered(), 1);
    EXPECT_NE(RecordPipeline.LiveDataFlags & kLiveRecordOnScreen, 0);
}

TEST_F(RunEngine, DemoModeRunsWithoutSendingAnything) {
    DeviceLink.Demo = 1;
    ClickRun();
    RunFor(300);
    EXPECT_EQ(Status(), "Running");
    EXPECT_FALSE(Acquisition().Idle());
    EXPECT_TRUE(device->Transfers().empty());
    ClickRun();
    EXPECT_TRUE(Acquisition().Idle());
}

TEST_F(RunEngine, LoadedFileCaptionIsResetAtStart) {
    mainWindow->SetCaption("Orvex - wave1.dso");
    ClickRun();
    RunFor(10);
    EXPECT_EQ(mainWindow->Caption(), "Orvex");
    ClickRun();
    mainWindow->SetCaption("Spectrum Analyzer - wave1.fft");
    ClickRun();
    RunFor(10);
    EXPECT_EQ(mainWindow->Caption(), "Spectrum analyzer");
    ClickRun();
    mainWindow->SetCaption("Spectrum Analyzer");
    ClickRun();
    RunFor(10);
    EXPECT_EQ(mainWindow->Caption(), "Spectrum Analyzer");  // no file shown: left as it is
}

}  // namespace
