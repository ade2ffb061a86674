// The acquisition controller on its own: which acquisition holds the
// instrument, what a stop request ends, and when an end waits for the ticks
// on the stack.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "acquisition/acquisition_controller.h"
#include "tests/support/case_names.h"

namespace acquisition_controller_test {

using Step = std::function<void(AcquisitionController&)>;
using S = AcquisitionState;

// Each Step is one named action applied to a fresh controller, and a case lists its Steps in the
// order they run, so the same action can be repeated or interleaved with ticks.
Step BeginRun = [](AcquisitionController& a) { a.Begin(S::Run); };
Step BeginSingle = [](AcquisitionController& a) { a.Begin(S::Single); };
// Only a Capture begin passes a CaptureKind, and Kind() then reports it; cases that begin Run or
// Single expect kNone.
Step BeginAutoset = [](AcquisitionController& a) { a.Begin(S::Capture, CaptureKind::Autoset); };
Step BeginBodeRecord = [](AcquisitionController& a) { a.Begin(S::Capture, CaptureKind::Bode); };
// Enter and Leave bracket a tick and may nest: in IdleWaitsForTheOutermostTick two Enters and one
// Leave still leave the state Stopping, and only the second Leave turns it Idle.
Step Enter = [](AcquisitionController& a) { a.EnterTick(); };
Step Leave = [](AcquisitionController& a) { a.LeaveTick(); };
// Outside a tick MarkIdle makes the controller Idle at once; inside one it leaves the state
// Stopping until the outermost Leave, unless a later Begin in that tick drops the mark.
Step MarkIdle = [](AcquisitionController& a) { a.MarkIdle(); };
// Stop is a function rather than a lambda variable because each call returns a Step that captures
// its reason by value.
Step Stop(StopReason r) {
    return [r](AcquisitionController& a) { a.RequestStop(r); };
}
// A sweep holds the instrument as Capture with kind Bode while Idle stays true; EndSweep returns
// the state to Idle with kind None.
Step BeginSweep = [](AcquisitionController& a) { a.BeginSweep(); };
Step EndSweep = [](AcquisitionController& a) { a.EndSweep(); };
// Recording likewise holds Capture with kind Recorder and Idle true, and EndRecording returns to
// Idle.
Step BeginRecording = [](AcquisitionController& a) { a.BeginRecording(); };
Step EndRecording = [](AcquisitionController& a) { a.EndRecording(); };

// Cases fill Expected by aggregate initialization in field order, so moving or adding a field
// shifts the meaning of every table row.
struct Expected {
    AcquisitionState state;
    CaptureKind kind;
    // The value of Idle(), which a Capture can report as true between records.
    bool idle;
    // The value of StopRequested(): the acquisition's stop, kept separate from the sweep's stop.
    bool stopRequested;
    // MustStop of Run, Single and a blocking capture.
    bool runEnds;
    bool singleEnds;
    bool captureEnds;
    // The value of SweepStopRequested(): in the tables it is raised by SweepStopped and Closing
    // and survives EndSweep until the next BeginSweep.
    bool sweepStop;
};

struct TransitionCase {
    const char* name;
    std::vector<Step> steps;
    Expected want;
};
// The parameter prints as its name, not as the contents of its Step vector.
void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

class ControllerTransitions : public ::testing::TestWithParam<TransitionCase> {};

// A new controller for each case, so no state carries over between cases.
TEST_P(ControllerTransitions, StateStopsAndIdleFollowTheSteps) {
    const TransitionCase& c = GetParam();
    AcquisitionController a;
    // Steps run strictly in listed order, since the same Steps in another order give other
    // results, as RunTakesOverFromSingle and SingleTakesOverFromRun show.
    for (const Step& step : c.steps) step(a);
    const Expected& w = c.want;
    EXPECT_EQ(a.State(), w.state);
    EXPECT_EQ(a.Kind(), w.kind);
    EXPECT_EQ(a.Idle(), w.idle);
    EXPECT_EQ(a.StopRequested(), w.stopRequested);
    // MustStop is asked for each of the three states: for example, after BeginRun it is false for
    // Run and true for Single and Capture, while at start only Run reports true.
    EXPECT_EQ(a.MustStop(S::Run), w.runEnds);
    EXPECT_EQ(a.MustStop(S::Single), w.singleEnds);
    EXPECT_EQ(a.MustStop(S::Capture), w.captureEnds);
    EXPECT_EQ(a.SweepStopRequested(), w.sweepStop);
}

// Shorthand for the kind every non-Capture expectation carries.
constexpr auto kNone = CaptureKind::None;

// Each row is a name, its Steps and the eight expected values in Expected's field order; the
// trailing test::ByName{} is the name generator argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerTransitions,
    ::testing::Values(
        // Nothing began: only Run would have to start first.
        TransitionCase{"AtStart", {}, {S::Idle, kNone, true, false, true, false, false, false}},
        TransitionCase{"RunBegun", {BeginRun}, {S::Run, kNone, false, false, false, true, true, false}},
        TransitionCase{"SingleBegun", {BeginSingle}, {S::Single, kNone, false, false, true, false, false, false}},
        TransitionCase{"CaptureBegunNamesItsKind",
                       {BeginAutoset},
                       {S::Capture, CaptureKind::Autoset, false, false, true, false, false, false}},
        // Newest first: Run ends a waiting Single; Single ends Run.
        TransitionCase{"RunTakesOverFromSingle",
                       {BeginSingle, BeginRun},
                       {S::Run, kNone, false, false, false, true, true, false}},
        TransitionCase{"SingleTakesOverFromRun",
                       {BeginRun, Stop(StopReason::SingleTakesOver), BeginSingle},
                       {S::Single, kNone, false, false, true, false, false, false}},
        // Single and a blocking capture share the one-record path.
        TransitionCase{"CaptureLeavesSingleGoing",
                       {BeginSingle, BeginAutoset},
                       {S::Capture, CaptureKind::Autoset, false, false, true, false, false, false}},
        // Released outside a tick: idle at once, the stop stays raised.
        TransitionCase{"RunReleasedBetweenTicks",
                       {BeginRun, MarkIdle, Stop(StopReason::RunReleased)},
                       {S::Idle, kNone, true, true, true, true, true, false}},
        // Released from inside a tick: stopping until the tick returns.
        TransitionCase{"RunReleasedInsideATick",
                       {Enter, BeginRun, MarkIdle, Stop(StopReason::RunReleased)},
                       {S::Stopping, kNone, false, true, true, true, true, false}},
        TransitionCase{"RunReleasedInsideATickThatReturned",
                       {Enter, BeginRun, MarkIdle, Stop(StopReason::RunReleased), Leave},
                       {S::Idle, kNone, true, true, true, true, true, false}},
        // A stop while busy, before the engine looked: stopping.
        TransitionCase{"StopRequestedWhileSingleWaits",
                       {BeginSingle, Stop(StopReason::DeviceLost)},
                       {S::Stopping, kNone, false, true, true, true, true, false}},
        // Nested ticks: only the outermost one's return ends the wait.
        TransitionCase{"IdleWaitsForTheOutermostTick",
                       {Enter, Enter, BeginSingle, MarkIdle, Leave},
                       {S::Stopping, kNone, false, false, true, false, false, false}},
        TransitionCase{"IdleAfterTheOutermostTick",
                       {Enter, Enter, BeginSingle, MarkIdle, Leave, Leave},
                       {S::Idle, kNone, true, false, true, false, false, false}},
        // An acquisition begun inside the tick drops the waiting idle mark.
        TransitionCase{"BeginDropsAWaitingIdleMark",
                       {Enter, BeginSingle, MarkIdle, BeginRun, Leave},
                       {S::Run, kNone, false, false, false, true, true, false}},
        // The next acquisition clears the stop raised for the last one.
        TransitionCase{"BeginClearsAnEarlierStop",
                       {BeginRun, MarkIdle, Stop(StopReason::RunReleased), BeginRun},
                       {S::Run, kNone, false, false, false, true, true, false}},
        // The recorder and a sweep hold the instrument between records,
        // with the scope's engines idle.
        TransitionCase{"Recording",
                       {BeginRecording},
                       {S::Capture, CaptureKind::Recorder, true, false, true, false, false, false}},
        TransitionCase{"RecordingEnded", {BeginRecording, EndRecording}, {S::Idle, kNone, true, false, true, false, false, false}},
        TransitionCase{"SweepBetweenRecords",
                       {BeginSweep},
                       {S::Capture, CaptureKind::Bode, true, false, true, false, false, false}},
        TransitionCase{"SweepTakingARecord",
                       {BeginSweep, BeginBodeRecord},
                       {S::Capture, CaptureKind::Bode, false, false, true, false, false, false}},
        // The sweep's stop outlasts its records and ends only the sweep.
        TransitionCase{"SweepStopOutlastsTheNextRecord",
                       {BeginSweep, BeginBodeRecord, MarkIdle, Stop(StopReason::SweepStopped), BeginBodeRecord},
                       {S::Capture, CaptureKind::Bode, false, false, true, false, false, true}},
        TransitionCase{"SweepStopStaysAfterTheSweep",
                       {BeginSweep, Stop(StopReason::SweepStopped), EndSweep},
                       {S::Idle, kNone, true, false, true, false, false, true}},
        TransitionCase{"NextSweepClearsItsStop",
                       {BeginSweep, Stop(StopReason::SweepStopped), EndSweep, BeginSweep},
                       {S::Capture, CaptureKind::Bode, true, false, true, false, false, false}}),
    test::ByName{});

// Which stops each reason raises: the acquisition's, the sweep's or both.
struct ReasonCase {
    // Printed by PrintTo in place of the whole case.
    const char* name;
    StopReason reason;
    // Drives three checks at once: StopRequested, MustStop(Capture) and whether the state becomes
    // Stopping.
    bool endsAcquisition;
    bool endsSweep;
};
// The parameter prints as its name only.
void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }

class ControllerStopReasons : public ::testing::TestWithParam<ReasonCase> {};

// Every reason is raised in the same setting, a sweep that is taking a Bode record, so both the
// acquisition's stop and the sweep's stop can be seen.
TEST_P(ControllerStopReasons, EachReasonEndsWhatItNames) {
    const ReasonCase& c = GetParam();
    AcquisitionController a;
    a.BeginSweep();
    a.Begin(S::Capture, CaptureKind::Bode);
    a.RequestStop(c.reason);
    // The reason is recorded whether or not it ends the acquisition.
    EXPECT_EQ(a.LastStopReason(), c.reason);
    EXPECT_EQ(a.StopRequested(), c.endsAcquisition);
    EXPECT_EQ(a.MustStop(S::Capture), c.endsAcquisition);
    EXPECT_EQ(a.SweepStopRequested(), c.endsSweep);
    // For example, SweepStopped leaves endsAcquisition false, so the record goes on in Capture;
    // Closing ends it, and the state becomes Stopping.
    EXPECT_EQ(a.State(), c.endsAcquisition ? S::Stopping : S::Capture);
    // No MarkIdle follows the request, so the record under way keeps Idle false even when the
    // state turns Stopping.
    EXPECT_FALSE(a.Idle()) << "a request alone never ends the record under way";
}

// Of the thirteen reasons, twelve end the acquisition; Closing also ends the sweep, and
// SweepStopped ends only the sweep.
INSTANTIATE_TEST_SUITE_P(Reasons, ControllerStopReasons,
                         ::testing::Values(ReasonCase{"RunReleased", StopReason::RunReleased, true, false},
                                           ReasonCase{"SingleReleased", StopReason::SingleReleased, true, false},
                                           ReasonCase{"SingleTakesOver", StopReason::SingleTakesOver, true, false},
                                           ReasonCase{"ModalWork", StopReason::ModalWork, true, false},
                                           ReasonCase{"Calibration", StopReason::Calibration, true, false},
                                           ReasonCase{"DeviceLost", StopReason::DeviceLost, true, false},
                                           ReasonCase{"HardwareSetup", StopReason::HardwareSetup, true, false},
                                           ReasonCase{"ModeChosen", StopReason::ModeChosen, true, false},
                                           ReasonCase{"PictureFile", StopReason::PictureFile, true, false},
                                           ReasonCase{"RecorderStarts", StopReason::RecorderStarts, true, false},
                                           ReasonCase{"Shutdown", StopReason::Shutdown, true, false},
                                           ReasonCase{"Closing", StopReason::Closing, true, true},
                                           ReasonCase{"SweepStopped", StopReason::SweepStopped, false, true}),
                         test::ByName{});

}  // namespace acquisition_controller_test
