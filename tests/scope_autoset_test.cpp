// Autoset against the emulated instrument with known signals on its inputs:
// the settings it ends with, the captures it takes, and how it ends when a
// capture brings no record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "device/scope_commands.h"
#include "device/usb_link.h"
#include "scope/panel/autoset.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/windows/scope_windows.h"
#include "acquisition/acquisition_controller.h"
#include "tests/support/emulated_dut.h"
#include "tests/support/emulated_inputs.h"
#include "tests/support/program_fixture.h"

namespace {

using test::EmulatedInputs;
using Signal = EmulatedInputs::Signal;

// Range bits of the input byte (coupling and ground bits left out).
constexpr std::uint8_t kRange3V = 0x08, kRange1V = 0x28, kRange03V = 0x04, kRange30mV = 0x02, kRange10mV = 0x22;

// Fixture that starts a fresh program for each test, with the startup timer off and the data
// folder under the test's home. Connect adds an emulated instrument whose input signals each test
// sets itself.
class Autoset : public ::testing::Test {
protected:
    Autoset() {
        module_state::ResetAll();
        program.Start();
        mainWindow->startupTimer->SetEnabled(false);
        Folders.Data = program.home().Path() + "/Documents";
    }

    // An instrument whose offsets are calibrated so that 0 V sits on the
    // centre line with the position sliders at 0.
    void Connect() {
        device = &program.bus().AddInstrument();
        scope = std::make_unique<test::EmulatedScope>(*device);
        inputs = std::make_unique<EmulatedInputs>(*scope, program.backend());
        // Demo mode off, so OpenDeviceH has to open the emulated instrument; 0 means it opened.
        DeviceLink.Demo = 0;
        ASSERT_EQ(OpenDeviceH(), 0);
        // With these offsets and zeroed timebase terms, 0 V lands on the centre line with the
        // sliders at 0. The signal cases check for that slider position.
        instrument.calibration.Ch1OffsetAt3V = instrument.calibration.Ch2OffsetAt3V = 120;
        instrument.calibration.Ch1OffsetAt1V = instrument.calibration.Ch2OffsetAt1V = 0;
        instrument.offsetTerms.Ch1TimebaseFast = instrument.offsetTerms.Ch2TimebaseFast = 0;
        scope->ClearRecord();
    }

    // value() throws if no settings packet has been sent yet, which fails the test.
    test::EmulatedScope::Settings Last() const { return scope->CurrentSettings().value(); }

    // Runs `action` once, `ms` after now, from the message loop.
    void After(int ms, std::function<void()> action) {
        // The timer is kept in timers_ so it lives until the fixture ends. It switches itself off
        // before acting, so the action runs once.
        auto t = std::make_unique<ui::Timer>();
        ui::Timer* timer = t.get();
        timer->SetInterval(ms);
        timer->OnTimer = [timer, action = std::move(action)](ui::Object*) {
            timer->SetEnabled(false);
            action();
        };
        timer->SetEnabled(true);
        timers_.push_back(std::move(t));
    }

    // What every ending leaves: the panels hidden, both windows usable.
    void ExpectEnded() const {
        EXPECT_FALSE(Acquisition().AutosetRunning());
        EXPECT_FALSE(mainWindow->autosetPanel->Visible());
        EXPECT_FALSE(bigScreenWindow->autosetPanel->Visible());
        EXPECT_TRUE(mainWindow->Enabled());
        EXPECT_TRUE(bigScreenPanel->Enabled());
    }

    test::ProgramFixture program;
    test::EmulatedInstrument* device = nullptr;
    std::unique_ptr<test::EmulatedScope> scope;
    std::unique_ptr<EmulatedInputs> inputs;

private:
    std::vector<std::unique_ptr<ui::Timer>> timers_;
};

// ---- signals and where Autoset ends ----

struct SignalCase {
    // rangeBits is the expected input byte once its coupling and ground bits are masked off,
    // timebaseRow indexes kTimebases, and triggered says whether the trigger ends up on.
    const char* name;
    int channel;
    Signal signal;
    std::uint8_t rangeBits;
    int timebaseRow;
    bool triggered;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class AutosetSignals : public Autoset, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(AutosetSignals, EndsAtTheRangeTimebaseAndTriggerTheSignalNeeds) {
    const SignalCase& c = GetParam();
    Connect();
    inputs->Set(c.channel, c.signal);
    (c.channel == 1 ? mainWindow->ch1AutosetButton : mainWindow->ch2AutosetButton)->UserClick();

    ExpectEnded();
    const auto s = Last();
    // Byte 0 of the settings is the CH1 input byte and byte 1 the CH2 one.
    const std::uint8_t input = s[c.channel == 1 ? 0 : 1];
    // Masking off 0x11 drops bits 0 and 4, leaving only the range bits; bit 0 must be clear for AC
    // coupling.
    EXPECT_EQ(input & ~0x11, c.rangeBits) << "volts/div";
    EXPECT_EQ(input & 0x01, 0) << "AC coupling";
    EXPECT_EQ(instrument.settings.TimeDivValue, kTimebases[std::size_t(c.timebaseRow)].timeDiv);
    EXPECT_EQ(s[5], *TimebaseByte(kTimebases[std::size_t(c.timebaseRow)].code));
    // Bit 1 of byte 6 turns the trigger on; bit 0 picks its source, 0 for CH1 and 1 for CH2.
    EXPECT_EQ((s[6] & 0x02) != 0, c.triggered) << "trigger on bit";
    EXPECT_EQ(mainWindow->triggerPanel.onButton->Down(), c.triggered);
    if (c.triggered) {
        EXPECT_EQ(s[6] & 0x01, c.channel == 1 ? 0 : 1) << "trigger source bit";
        EXPECT_TRUE((c.channel == 1 ? mainWindow->triggerPanel.ch1Button : mainWindow->triggerPanel.ch2Button)->Down());
        // The level sits half way between the signal's peaks, near the
        // centre line for a signal without offset.
        EXPECT_NEAR(mainWindow->triggerPanel.levelSlider->Position(), 127, 4);
    }
    EXPECT_EQ((c.channel == 1 ? mainWindow->ch1Panel.positionSlider : mainWindow->ch2Panel.positionSlider)->Position(), 0);
    EXPECT_TRUE(mainWindow->runButton->Down()) << "Run started";
    // Tick state 0 with the timer enabled means Run starts from its first tick.
    EXPECT_EQ(EngineProgress.RunTickState, 0);
    EXPECT_TRUE(mainWindow->runEngineTimer->Enabled());
}

// The clipped case keeps the 3 V range. A 1 Hz sine ends at the slowest step and 2 MHz at the
// fastest. No signal, and DC that AC coupling flattens, end at 10 mV and 100 ms with the trigger
// off.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AutosetSignals,
    ::testing::Values(
        SignalCase{"Sine1kHz2VppOnCh1", 1, EmulatedInputs::Sine(1000, 2), kRange03V, kTb05ms, true},
        SignalCase{"Square10kHz200mVppOnCh2", 2, EmulatedInputs::Square(10000, 0.2), kRange30mV, kTb50us, true},
        SignalCase{"Sine50Hz5VppOnCh1", 1, EmulatedInputs::Sine(50, 5), kRange1V, kTb10ms, true},
        SignalCase{"ClippedAt3VKeeps3V", 1, EmulatedInputs::Sine(1000, 40), kRange3V, kTb05ms, true},
        SignalCase{"SlowerThanTheSlowestStepEndsAt100ms", 1, EmulatedInputs::Sine(1, 2), kRange03V, kTb100ms,
                   true},
        SignalCase{"FasterThanTheFastestStepEndsAt2us", 2, EmulatedInputs::Square(2e6, 2), kRange03V, kTb2us, true},
        SignalCase{"NoSignal", 1, Signal{}, kRange10mV, kTb100ms, false},
        SignalCase{"DcFlattenedByAcCoupling", 2, EmulatedInputs::Dc(1.5), kRange10mV, kTb100ms, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Autoset, NoSignalTakesTheWholeRangeAndTimebaseSearch) {
    Connect();
    mainWindow->ch1AutosetButton->UserClick();
    // Ten range passes of two captures, the time base from 5 us to 100 ms
    // (fourteen captures), one for the trigger.
    EXPECT_EQ(inputs->FramesMade(), 2 * kAutosetRangePasses + 14 + 1);
}

TEST_F(Autoset, OffsetSignalTriggersHalfWayBetweenItsPeaks) {
    Connect();
    // AC coupling removes the offset: the level stays near the centre.
    inputs->Set(1, EmulatedInputs::Sine(1000, 2, 0.5));
    mainWindow->ch1AutosetButton->UserClick();
    EXPECT_NEAR(mainWindow->triggerPanel.levelSlider->Position(), 127, 4);
    // The trigger mode ends at 0x00, not the 0x40 it keeps when the search never reaches the
    // trigger step.
    EXPECT_EQ(instrument.settings.TriggerMode, 0x00);
}

TEST_F(Autoset, ReadoutsDrawnForTheSearchAreErasedWhenSwitchedOff) {
    Connect();
    // Both readout switches are off, so the search has to turn them on to measure and then restore
    // them.
    ScopeOptions.RmsReadoutOn = 0;
    ScopeOptions.DbmReadoutOn = 0;
    inputs->Set(1, EmulatedInputs::Sine(1000, 2));
    mainWindow->ch1AutosetButton->UserClick();
    EXPECT_FALSE(ScopeScreen.Texts.Rms.empty()) << "the readout was measured";
    EXPECT_EQ(ScopeOptions.RmsReadoutOn, 0) << "and the switch restored";
    const ui::Bitmap& img = mainWindow->scopeImage->Picture();
    int ch1Pixels = 0;
    // A 150 by 14 pixel strip on the text row, from 510 pixels right of the picture origin; no
    // CH1-coloured pixel may be left there.
    for (int y = MainPicture.TextRow; y < MainPicture.TextRow + 14; ++y)
        for (int x = MainPicture.Origin.X + 510; x < MainPicture.Origin.X + 660; ++x)
            if (img.At(x, y) == UserColors.Scope.Ch1) ++ch1Pixels;
    EXPECT_EQ(ch1Pixels, 0);
}

// ---- CH2 and the CH1 switch ----

TEST_F(Autoset, Ch2LeavesCh1ShownOrHiddenAsItWas) {
    Connect();
    inputs->Set(2, EmulatedInputs::Sine(1000, 2));
    for (bool ch1Off : {false, true}) {
        // Clicks only when CH1 is not yet in the wanted state, so each round begins with CH1 as
        // chosen.
        if (mainWindow->ch1Panel.offButton->Down() != ch1Off) mainWindow->ch1Panel.offButton->UserClick();
        mainWindow->ch2Panel.offButton->UserClick();  // CH2 off: Autoset shows it
        ASSERT_TRUE(mainWindow->ch2Panel.offButton->Down());
        mainWindow->ch2AutosetButton->UserClick();
        EXPECT_EQ(mainWindow->ch1Panel.offButton->Down(), ch1Off);
        EXPECT_EQ(instrument.scopeChannelsOn.Ch1, ch1Off ? 0 : 1);
        EXPECT_EQ(mainWindow->ch1Panel.onButton->Down(), !ch1Off);
        EXPECT_FALSE(mainWindow->ch2Panel.offButton->Down());
        EXPECT_EQ(instrument.scopeChannelsOn.Ch2, 1);
        EXPECT_EQ(Last()[1] & ~0x11, kRange03V) << ch1Off;
        // Autoset started Run; this click stops it so the next round starts from stopped.
        mainWindow->runButton->UserClick();  // stop Run for the next round
    }
}

// The controller says an Autoset runs while its searches capture (the decoder
// leaves averaging out and the external control finds the program busy by it).
TEST_F(Autoset, TheControllerSaysItRunsWhileItsSearchesCapture) {
    Connect();
    inputs->Set(1, EmulatedInputs::Sine(1000, 2));
    // Whether it ran at the first capture's arm.
    std::optional<bool> runningAtFirstArm;
    // Records the controller's state at the first arm packet (0x0B) only; later arms leave it as
    // it is.
    scope->SetPacketObserver([&](const test::Bytes& p) {
        if (p == test::Bytes{0x0B} && !runningAtFirstArm) runningAtFirstArm = Acquisition().AutosetRunning();
    });
    ASSERT_FALSE(Acquisition().AutosetRunning());
    mainWindow->ch1AutosetButton->UserClick();
    ASSERT_TRUE(runningAtFirstArm.has_value());
    EXPECT_TRUE(*runningAtFirstArm);
    ExpectEnded();
}

// ---- a capture that brings no record ends Autoset ----

TEST_F(Autoset, RunStartedFromTheBigScreenEndsItWithRunAsTheKeyLeftIt) {
    Connect();
    inputs->Set(1, EmulatedInputs::Sine(1000, 2));
    // R pressed while the second capture of the range search waits.
    int arms = 0;
    scope->SetPacketObserver([&](const test::Bytes& p) {
        // On the second arm, the R key is sent 1 ms later from the message loop, so it lands while
        // that capture waits and not inside the packet send.
        if (p != test::Bytes{0x0B} || ++arms != 2) return;
        After(1, [] {
            int key = 'R';
            bigScreenWindow->KeyDown(key, 0);
        });
    });
    mainWindow->ch1AutosetButton->UserClick();
    ExpectEnded();
    // At most two Autoset captures, then Run's own frame.
    EXPECT_LE(inputs->FramesMade(), 3) << "two captures of Autoset, then Run's own";
    EXPECT_TRUE(mainWindow->runButton->Down()) << "Run stays as the R key left it";
    EXPECT_EQ(instrument.settings.TriggerMode, 0x40) << "the search never reached the trigger";
}

TEST_F(Autoset, CloseRequestEndsItAndTheProgramCloses) {
    Connect();
    inputs->Set(1, EmulatedInputs::Sine(1000, 2));
    // The close comes 1150 ms into the search, from the message loop.
    After(1150, [] { mainWindow->Close(); });
    mainWindow->ch1AutosetButton->UserClick();
    ExpectEnded();
    EXPECT_FALSE(mainWindow->runButton->Down());
    // Gives the message loop 3 s to finish the close that the ended search left pending.
    program.app().RunFor(3000);
    EXPECT_TRUE(ui::App().Terminated());
}

struct LostCase {
    const char* name;
    bool unplug;
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }
class AutosetLostDevice : public Autoset, public ::testing::WithParamInterface<LostCase> {};

TEST_P(AutosetLostDevice, EndsWithoutStartingRun) {
    Connect();
    inputs->Set(1, EmulatedInputs::Sine(1000, 2));
    scope->AdvanceClockOnTimeouts(program.backend());
    if (GetParam().unplug) program.backend().QueueAnswer(ui::mrOk, "Orvex disconnected.");
    int arms = 0;
    scope->SetPacketObserver([&](const test::Bytes& p) {
        // The sixth arm either unplugs the instrument or makes its capture never ready, so only
        // five frames arrive.
        if (p != test::Bytes{0x0B} || ++arms != 6) return;
        if (GetParam().unplug)
            device->Unplug();
        else
            scope->SetPollsUntilReady(-1);  // the capture never becomes ready
    });
    const std::int64_t start = program.app().Now();
    mainWindow->ch1AutosetButton->UserClick();
    ExpectEnded();
    EXPECT_EQ(inputs->FramesMade(), 5);
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_FALSE(mainWindow->runEngineTimer->Enabled());
    // Measured on the virtual clock: the failing capture must end the search well inside 60 s.
    EXPECT_LT(program.app().Now() - start, 60000) << "no hang";
}

INSTANTIATE_TEST_SUITE_P(Faults, AutosetLostDevice,
                         ::testing::Values(LostCase{"Unplugged", true}, LostCase{"StopsAnswering", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- without an instrument ----

TEST_F(Autoset, DemoModeSearchesTheDemoSignalAndStartsRun) {
    DeviceLink.Demo = 1;
    mainWindow->ch1AutosetButton->UserClick();
    ExpectEnded();
    EXPECT_TRUE(mainWindow->runButton->Down());
    // The search leaves the time base off the 2 ms row.
    EXPECT_NE(instrument.settings.TimeDivValue, kTimebases[kTb2ms].timeDiv) << "the search moved the time base";
}

TEST_F(Autoset, WithoutInstrumentOrDemoModeNothingChanges) {
    DeviceLink.Demo = 0;
    // A copy taken before the clicks, so the settings can be compared after both of them.
    const ScopeStateT before = instrument.settings;
    mainWindow->ch1AutosetButton->UserClick();
    mainWindow->ch2AutosetButton->UserClick();
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, before.Ch1VoltsPerDiv);
    EXPECT_EQ(instrument.settings.TimeDivValue, before.TimeDivValue);
    EXPECT_EQ(instrument.settings.TriggerMode, before.TriggerMode);
    EXPECT_TRUE(mainWindow->Enabled());
    EXPECT_FALSE(mainWindow->autosetPanel->Visible());
    EXPECT_FALSE(mainWindow->runButton->Down());
}

// ---- the measured window ----

TEST(AutosetWindow, SpanAndRunsLookAtSamples4To4004Only) {
    // Samples 3 and 4005 lie outside the window, so 0 and 255 must not count. Min is 10 (samples
    // 1000 to 1299) and max is 200 (sample 4004). The runs match the longest stretch below 128,
    // 1000 to 1299 (300 samples), and at or above it, 1300 to 4004 (2705 samples).
    std::vector<std::int32_t> ch(4096, 128);
    ch[3] = 0;
    ch[4005] = 255;
    ch[4] = 100;
    ch[4004] = 200;
    for (int i = 1000; i < 1300; ++i) ch[std::size_t(i)] = 10;
    const RecordSpan s = SpanOf(ch.data());
    EXPECT_EQ(s.min, 10);
    EXPECT_EQ(s.max, 200);
    const CentreRuns r = RunsOf(ch.data());
    EXPECT_EQ(r.low, 300);
    EXPECT_EQ(r.high, 4004 - 1300 + 1);
}

}  // namespace
