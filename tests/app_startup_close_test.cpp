// A close asked for while the program starts, and commands and generator
// requests of other programs that come before the start-up has finished:
// the close ends the program cleanly at any moment of the start-up, and the
// requests take effect after the start-up has set its own state.
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "app/startup_progress.h"
#include "bridge/shared_layout.h"
#include "controllib/control_library.h"
#include "generator/gen_state.h"
#include "platform/os/ini_file.h"
#include "tests/support/emulated_scope.h"
#include "tests/support/external_control.h"
#include "tests/support/generator_decoder.h"
#include "tests/support/generator_panel_fixture.h"
#include "tests/support/program_fixture.h"

namespace {

namespace q = shm::quorra;

const char* const kDemoNotice = "Software runs now in Demo Mode.";

int RunningMarkerInIni(test::ProgramFixture& p) {
    return os::IniFile(p.home().OrvexIni()).ReadInteger("Status", "Running", -1);
}

// ---- a close before the start-up's third tick ----

class CloseBeforeStartupTick : public ::testing::TestWithParam<int> {};

TEST_P(CloseBeforeStartupTick, EndsTheProgramAndTheStartupNeverRuns) {
    const int ticks = GetParam();
    test::ProgramFixture p;
    test::WriteFile(p.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n");
    p.Start();
    p.RunStartupTicks(ticks);
    ASSERT_TRUE(startup::Pending());

    mainWindow->Close();  // as the window manager's close does
    EXPECT_TRUE(ui::App().Terminated());
    ASSERT_FALSE(mainWindow->startupTimer->Enabled()) << "the start-up would run on the freed work blocks";
    // Time goes on: no timer of the closed window runs (the start-up would
    // show its demo message, which no one answers here).
    p.app().RunFor(1000);
    EXPECT_TRUE(p.backend().messages.empty());
    EXPECT_EQ(ProgramLife.LastSettings.Recalled, 0);
    EXPECT_EQ(RunningMarkerInIni(p), 0);
}

INSTANTIATE_TEST_SUITE_P(Ticks, CloseBeforeStartupTick, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "After" + std::to_string(info.param) + "Ticks"; });

// ---- a close while the third tick runs ----

struct CloseDuringStartupCase {
    const char* name;
    // Asks for the close while the start-up's demo message is up.
    std::function<void(test::ProgramFixture&, test::PeerBlocks&)> ask;
};

void PrintTo(const CloseDuringStartupCase& c, std::ostream* os) { *os << c.name; }

class CloseDuringStartup : public ::testing::TestWithParam<CloseDuringStartupCase> {};

TEST_P(CloseDuringStartup, WaitsForTheStartupThenEndsTheProgram) {
    test::ProgramFixture p;
    test::PeerBlocks peer;
    test::WriteFile(p.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n");
    p.Start();
    p.backend().QueueAnswer(ui::mrOk, kDemoNotice);
    bool endedMeanwhile = true;
    p.backend().onMessage = [&](const ui::MessageRequest&) {
        GetParam().ask(p, peer);
        endedMeanwhile = ui::App().Terminated();
    };
    p.RunStartup();
    EXPECT_FALSE(endedMeanwhile) << "the start-up was cut off under its message";
    // The start-up finished before the window closed.
    EXPECT_EQ(ProgramLife.LastSettings.Recalled, 1);
    EXPECT_EQ(GeneratorHardware.Active, 1);
    EXPECT_TRUE(ui::App().Terminated());
    EXPECT_FALSE(mainWindow->generatorPollTimer->Enabled());
    EXPECT_EQ(RunningMarkerInIni(p), 0);
    EXPECT_TRUE(p.backend().AllAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CloseDuringStartup,
    ::testing::Values(
        CloseDuringStartupCase{"MainWindowClosed", [](test::ProgramFixture&, test::PeerBlocks&) { mainWindow->Close(); }},
        // The control library's close request, taken by the bridge while
        // the message is up (the window system runs the timers meanwhile).
        CloseDuringStartupCase{"LibraryCloseRequest",
                               [](test::ProgramFixture& p, test::PeerBlocks& peer) {
                                   peer.quorra.Set(q::kCloseRequest, std::int32_t(getpid()));
                                   peer.Ring();
                                   p.app().RunFor(50);
                                   EXPECT_EQ(peer.quorra.Get(q::kCloseRequest), 0) << "the request was taken";
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- requests of other programs that come before the start-up has finished ----

// A first start with the instrument: the start-up calibrates, which
// presses 1 V/div on both channels, and switches the generator off.
class RequestsBeforeStartup : public ::testing::Test {
protected:
    RequestsBeforeStartup() : dev(p.bus().AddInstrument()), scope(dev) {
        scope.SetGroundedInputs(test::EmulatedScope::LinearInputs({}, {}));
        p.WriteFpgaFile();
    }
    void RunCalibratingStartup() {
        p.Start();
        p.backend().QueueAnswer(ui::mrOk, "The oscilloscope will now be calibrated.");
        p.backend().QueueAnswer(ui::mrOk, "Calibration completed successfully.");
        p.RunStartup();
        ASSERT_EQ(DeviceLink.Open, 1);
        ASSERT_EQ(SelfCalibration.Pending, 0);
    }
    std::vector<double> SentFrequencies() const { return test::SentFrequencies(dev.OutTransfers()); }

    test::ProgramFixture p;
    test::EmulatedInstrument& dev;
    test::EmulatedScope scope;
    test::GeneratorPanelFixture panel;
};

TEST_F(RequestsBeforeStartup, WrittenBeforeTheProgramStartedTakeEffectAfterItsStartup) {
    {
        // A client sets CH1 to 0.3 V/div and asks for a 1 kHz sine before
        // the program runs, then goes away.
        orvex::ControlLibrary lib;
        lib.Command(1, 2);
        lib.SetGen(1, 1000.0f, 2.5f);
        ASSERT_NO_FATAL_FAILURE(RunCalibratingStartup());
    }
    p.app().RunFor(1200);
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, 11) << "0.3 V/div, not the calibration's 1 V/div";
    EXPECT_TRUE(mainWindow->ch1Panel.VoltsButton("0.3V")->Down());
    EXPECT_EQ(instrument.settings.Ch2VoltsPerDiv, 27);
    EXPECT_EQ(GeneratorState.Mode, genmode::Sine);
    EXPECT_EQ(GeneratorState.OutputOff, 0);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 1000);
    const std::vector<double> sent = SentFrequencies();
    ASSERT_FALSE(sent.empty()) << "the request never reached the instrument";
    EXPECT_NEAR(sent.back(), 1000, 0.01);
}

TEST_F(RequestsBeforeStartup, CommandsDuringTheStartupAreTakenAtOnceAndCarriedOutInOrderAfterIt) {
    test::PeerBlocks peer;
    p.Start();
    const int levelBefore = mainWindow->triggerPanel.levelSlider->Position();
    // Three commands while the start-up waits for its third tick, written
    // as the library writes them; each is taken by the next poll, so the
    // library's wait for it ends at once.
    const std::pair<int, int> commands[] = {{9, 61}, {6, -30}, {9, 99}};  // TrgLevel, YPosition1, TrgLevel
    for (const auto& [code, value] : commands) {
        peer.quorra.Set(q::kValue, value);
        peer.quorra.Set(q::kCommand, code);
        peer.Ring();
        p.app().RunFor(10);
        EXPECT_EQ(peer.quorra.Get(q::kCommand), 0) << "command " << code << " not taken";
    }
    ASSERT_TRUE(startup::Pending());
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->Position(), levelBefore) << "carried out before the start-up";
    p.backend().QueueAnswer(ui::mrOk, "The oscilloscope will now be calibrated.");
    p.backend().QueueAnswer(ui::mrOk, "Calibration completed successfully.");
    p.RunStartup();
    ASSERT_FALSE(startup::Pending());
    p.app().RunFor(50);
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->Position(), 99);
    EXPECT_EQ(mainWindow->ch1Panel.positionSlider->Position(), -30);
}

}  // namespace
