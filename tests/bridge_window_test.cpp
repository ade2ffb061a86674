// The bridge window: the command table, commands carried out on the front
// panel through "QuorraData", the status slots, commands held while the
// instrument is busy, presence and the close request.
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "app/startup_progress.h"
#include "bridge/bridge_commands.h"
#include "bridge/bridge_window.h"
#include "bridge/shared_layout.h"
#include "recorder/recorder_windows.h"
#include "scope/panel/front_panel.h"
#include "acquisition/acquisition_controller.h"
#include "tests/support/external_control.h"
#include "tests/support/front_panel_fixture.h"

namespace {

using bridge::Action;
using bridge::Command;
using bridge::PlanCommand;
namespace q = shm::quorra;

TEST(BridgeCommandTable, CodesAndValuesBecomeActionsWithLimitedArguments) {
    struct Case {
        int code, value;
        Command expected;
    };
    const Case cases[] = {
        {1, 0, {Action::Ch1Volts, 0}},        {1, 5, {Action::Ch1Volts, 5}},
        {1, 6, {}},                           {1, -1, {}},
        {2, 3, {Action::Ch2Volts, 3}},        {2, 6, {}},
        {3, 0, {Action::Timebase, 0}},        {3, 16, {Action::Timebase, 16}},
        {3, 17, {}},                          {3, -1, {}},
        {4, 1, {Action::Run, 1}},             {4, 2, {Action::Run, 0}},
        {4, 0, {Action::Run, 0}},             {5, 1, {Action::Single, 1}},
        {5, -1, {Action::Single, 0}},         {6, 200, {Action::Ch1Position, 127}},
        {6, -200, {Action::Ch1Position, -128}}, {7, 200, {Action::Ch2Position, 127}},
        {7, -200, {Action::Ch2Position, -128}}, {7, 5, {Action::Ch2Position, 5}},
        {8, 0, {Action::TriggerOn, 0}},       {8, -7, {Action::TriggerOn, 1}},
        {9, 300, {Action::TriggerLevel, 254}}, {9, 255, {Action::TriggerLevel, 254}},
        {9, -5, {Action::TriggerLevel, 0}},   {9, 0, {Action::TriggerLevel, 0}},
        {9, 1, {Action::TriggerLevel, 1}},    {10, 7, {Action::TriggerSource, 1}},
        {10, -1, {Action::TriggerSource, 0}}, {11, 0, {Action::TriggerEdge, 0}},
        {11, 9, {Action::TriggerEdge, 1}},    {12, 5, {Action::Ch1Coupling, 2}},
        {12, -3, {Action::Ch1Coupling, 0}},   {13, 1, {Action::Ch2Coupling, 1}},
        {14, 1, {Action::ShowMainWindow, 1}}, {14, 2, {Action::ShowMainWindow, 0}},
        {0, 1, {}},                           {15, 1, {}},
        {-1, 1, {}},                          {INT32_MIN, INT32_MAX, {}},
        {6, INT32_MIN, {Action::Ch1Position, -128}}, {9, INT32_MAX, {Action::TriggerLevel, 254}},
    };
    for (const Case& c : cases) {
        const Command got = PlanCommand(c.code, c.value);
        EXPECT_EQ(got.action, c.expected.action) << c.code << "," << c.value;
        EXPECT_EQ(got.argument, c.expected.argument) << c.code << "," << c.value;
    }
}

class Bridge : public test::FrontPanelTest {
protected:
    // Leaves a command as the library does (value first, code last) and
    // lets the bridge take it.
    void Send(int code, int value) {
        peer.quorra.Set(q::kValue, value);
        peer.quorra.Set(q::kThird, 0);
        peer.quorra.Release(q::kCommand, code);
        peer.Ring();
        program.app().RunFor(30);
    }
    std::int32_t Slot(int i) { return peer.quorra.Get(i); }
    test::PeerBlocks peer;
};

TEST_F(Bridge, CommandsPressTheFrontPanel) {
    struct Case {
        const char* what;
        int code, value;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"CH1 30 mV", 1, 4, [] { return instrument.settings.Ch1VoltsPerDiv == 13 && mainWindow->ch1Panel.VoltsButton("30mV")->Down(); }},
        {"CH2 3 V", 2, 0, [] { return instrument.settings.Ch2VoltsPerDiv == 1 && mainWindow->ch2Panel.VoltsButton("3V")->Down(); }},
        {"20 ms/div", 3, 4, [] { return instrument.settings.TimebaseCode == 65 && mainWindow->horizontalPanel.timeDiv20msButton->Down(); }},
        {"2 us/div", 3, 16, [] { return mainWindow->horizontalPanel.timeDiv2usButton->Down(); }},
        {"CH1 position", 6, 200, [] { return mainWindow->ch1Panel.positionSlider->Position() == 127; }},
        {"CH2 position", 7, -200, [] { return mainWindow->ch2Panel.positionSlider->Position() == -128; }},
        {"trigger on", 8, 3, [] { return mainWindow->triggerPanel.onButton->Down() && !mainWindow->triggerPanel.offButton->Down(); }},
        {"trigger off", 8, 0, [] { return mainWindow->triggerPanel.offButton->Down(); }},
        {"trigger level", 9, 300, [] { return mainWindow->triggerPanel.levelSlider->Position() == 254; }},
        {"source CH2", 10, 7, [] { return mainWindow->triggerPanel.ch2Button->Down() && instrument.settings.TriggerSource == 0x00; }},
        {"source CH1", 10, -1, [] { return mainWindow->triggerPanel.ch1Button->Down() && instrument.settings.TriggerSource == 0x10; }},
        {"falling edge", 11, 0, [] { return mainWindow->triggerPanel.edgeDownButton->Down(); }},
        {"rising edge", 11, 1, [] { return mainWindow->triggerPanel.edgeUpButton->Down(); }},
        {"CH1 GND", 12, 9, [] { return mainWindow->ch1Panel.gndButton->Down(); }},
        {"CH2 AC", 13, 0, [] { return mainWindow->ch2Panel.acButton->Down() && instrument.settings.Ch2AcCoupled == 1; }},
        {"CH2 DC", 13, 1, [] { return mainWindow->ch2Panel.dcButton->Down() && instrument.settings.Ch2AcCoupled == 0; }},
    };
    for (const Case& c : cases) {
        Send(c.code, c.value);
        EXPECT_EQ(Slot(q::kCommand), 0) << c.what;
        EXPECT_TRUE(c.done()) << c.what;
    }
}

// Every index of the time/div and volts/div commands presses the button of
// its row and reads back as the same index in the status slots.
TEST_F(Bridge, EveryTimebaseAndVoltsIndexPressesItsButtonAndReadsBack) {
    const char* const timeDiv[17] = {"500ms", "200ms", "100ms", "50ms",  "20ms", "10ms", "5ms",  "2ms", "1ms",
                                     "0.5ms", "0.2ms", "0.1ms", "50us", "20us", "10us", "5us", "2us"};
    for (int i = 0; i < 17; ++i) {
        Send(3, i);
        program.app().RunFor(20);
        EXPECT_TRUE(mainWindow->horizontalPanel.TimeDivButton(timeDiv[i])->Down()) << timeDiv[i];
        EXPECT_EQ(Slot(q::kTimebase), i) << timeDiv[i];
    }
    const char* const voltsDiv[6] = {"3V", "1V", "0.3V", "0.1V", "30mV", "10mV"};
    for (int i = 0; i < 6; ++i) {
        Send(1, i);
        Send(2, 5 - i);
        program.app().RunFor(20);
        EXPECT_TRUE(mainWindow->ch1Panel.VoltsButton(voltsDiv[i])->Down()) << voltsDiv[i];
        EXPECT_TRUE(mainWindow->ch2Panel.VoltsButton(voltsDiv[5 - i])->Down()) << voltsDiv[5 - i];
        EXPECT_EQ(Slot(q::kCh1Volts), i);
        EXPECT_EQ(Slot(q::kCh2Volts), 5 - i);
    }
}

TEST_F(Bridge, RunAndSingleFollowTheValue) {
    DeviceLink.Demo = 1;
    Send(4, 1);
    EXPECT_TRUE(mainWindow->runButton->Down());
    EXPECT_TRUE(mainWindow->runEngineTimer->Enabled());
    Send(4, 2);  // only 1 means run
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_FALSE(mainWindow->runEngineTimer->Enabled());
}

TEST_F(Bridge, OtherCodesAndValuesOutsideTheTablesAreClearedAndChangeNothing) {
    const auto before = instrument.settings.Ch1VoltsPerDiv;
    for (const auto& [code, value] : {std::pair{15, 1}, {1, 6}, {3, 17}, {-4, 0}}) {
        peer.quorra.Set(q::kCh1Volts, 99);
        Forget();
        Send(code, value);
        EXPECT_EQ(Slot(q::kCommand), 0) << code;
        EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, before) << code;
        EXPECT_EQ(Packets(), 0) << code;
        EXPECT_NE(Slot(q::kCh1Volts), 99) << "status refreshed for code " << code;
    }
}

TEST_F(Bridge, ShowAndHideTheMainWindowWhileTheBridgeKeepsPolling) {
    Send(14, 0);
    EXPECT_FALSE(mainWindow->Visible());
    Send(9, 77);
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->Position(), 77);
    mainWindow->SetWindowState(ui::WindowState::Minimized);
    Send(14, 1);
    EXPECT_TRUE(mainWindow->Visible());
    EXPECT_EQ(mainWindow->GetWindowState(), ui::WindowState::Normal);
}

TEST_F(Bridge, StatusSlotsDescribeThePanelAndLagOneTickBehindACommand) {
    mainWindow->ch1Panel.PressVoltsDiv("0.1V");  // 0.1 V
    mainWindow->ch2Panel.PressVoltsDiv("30mV");   // 30 mV
    mainWindow->horizontalPanel.PressTimeDiv("2ms");
    mainWindow->ch1Panel.MovePosition(-40);
    mainWindow->ch2Panel.MovePosition(33);
    mainWindow->ch1Panel.PressCoupling(scope_settings::Coupling::Gnd);
    mainWindow->ch2Panel.PressCoupling(scope_settings::Coupling::Ac);
    mainWindow->triggerPanel.SetOn(true);
    mainWindow->triggerPanel.PressSource(scope_settings::TriggerSource::Ch2);
    mainWindow->triggerPanel.PressEdge(scope_settings::TriggerEdge::Falling);
    mainWindow->triggerPanel.MoveLevel(201);
    program.app().RunFor(20);
    const std::int32_t expected[11] = {3, 4, 7, -40, 33, 2, 0, 1, 1, 0, 201};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Slot(10 + i), expected[i]) << "slot " << 10 + i;

    // One poll: the status is read before the command is carried out.
    bridgeWindow->pollTimer->SetEnabled(false);
    peer.quorra.Set(q::kValue, 0);
    peer.quorra.Release(q::kCommand, 1);
    bridgeWindow->OnPollTimer(nullptr);
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, 1);
    EXPECT_EQ(Slot(q::kCh1Volts), 3);
    bridgeWindow->OnPollTimer(nullptr);
    EXPECT_EQ(Slot(q::kCh1Volts), 0);
    EXPECT_FALSE(bridgeWindow->pollTimer->Enabled()) << "nothing left to do: the poll leaves its timer off";
}

// Lets the listener's look (real time) find a command left without a ring
// and the event loop carry it out; true once the command slot is clear.
bool AwaitTakenWithoutARing(test::ProgramFixture& program, test::PeerBlocks& peer) {
    for (int i = 0; i < 200 && peer.quorra.Acquire(q::kCommand) != 0; ++i) {
        program.backend().AwaitDescriptors(20);
        program.app().app().ProcessPending();
    }
    return peer.quorra.Acquire(q::kCommand) == 0;
}

TEST_F(Bridge, SleepsUntilTheDoorbellRingsAndShowsACommandsEffectAtOnce) {
    program.app().RunFor(100);
    EXPECT_FALSE(bridgeWindow->pollTimer->Enabled()) << "no command: no poll";
    // The ring polls in the same turn of the event loop, and the status
    // shows the command's effect when the loop has done its work.
    peer.quorra.Set(q::kValue, 99);
    peer.quorra.Release(q::kCommand, 9);
    peer.Ring();
    program.app().app().ProcessPending();
    EXPECT_EQ(Slot(q::kCommand), 0);
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->Position(), 99);
    EXPECT_EQ(Slot(q::kTriggerLevel), 99);
    EXPECT_FALSE(bridgeWindow->pollTimer->Enabled());
    // A change made on the panel shows as well, without any poll.
    mainWindow->ch1Panel.PressVoltsDiv("30mV");  // CH1 30 mV
    program.app().app().ProcessPending();
    EXPECT_EQ(Slot(q::kCh1Volts), 4);
}

// A program that writes the block itself and rings no doorbell: its
// commands are taken all the same, an unknown code is cleared and changes
// nothing, and the status is refreshed.
TEST_F(Bridge, CommandsWrittenWithoutARingAreTakenToo) {
    program.app().RunFor(100);
    ASSERT_FALSE(bridgeWindow->pollTimer->Enabled());
    peer.quorra.Set(q::kValue, 42);
    peer.quorra.Release(q::kCommand, 9);
    ASSERT_TRUE(AwaitTakenWithoutARing(program, peer));
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->Position(), 42);

    mainWindow->ch2Panel.PressVoltsDiv("10mV");
    peer.quorra.Set(q::kTriggerLevel, -1);
    peer.quorra.Set(q::kCh2Volts, -1);
    peer.quorra.Set(q::kValue, 3);
    peer.quorra.Release(q::kCommand, 15);
    ASSERT_TRUE(AwaitTakenWithoutARing(program, peer));
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->Position(), 42);
    EXPECT_EQ(Slot(q::kTriggerLevel), 42);
    EXPECT_EQ(Slot(q::kCh2Volts), 5);
}

TEST_F(Bridge, BetweenPollsTheStatusFollowsThePanelAndTheDeviceCodes) {
    // The bridge sleeps (no command, no ring): every change below reaches
    // the block when the event loop has done its work, with no poll.
    program.app().RunFor(100);
    ASSERT_FALSE(bridgeWindow->pollTimer->Enabled());
    struct Case {
        const char* what;
        std::function<void()> change;
        int slot;
        std::int32_t expected;
    };
    const Case cases[] = {
        // Panel values only (the device codes stay as they were).
        {"CH2 position", [] { mainWindow->ch2Panel.MovePosition(-17); }, q::kCh2Position, -17},
        {"trigger level", [] { mainWindow->triggerPanel.levelSlider->SetPosition(143); }, q::kTriggerLevel, 143},
        {"CH1 coupling", [] { mainWindow->ch1Panel.gndButton->SetDown(true); }, q::kCh1Coupling, 2},
        // Device codes set without the panel changing, as the recorder and
        // calibration do.
        {"CH2 volts code", [] { instrument.settings.Ch2VoltsPerDiv = VoltsPerDivCode(shm::kVoltsCodes[5]); }, q::kCh2Volts, 5},
        {"timebase code", [] { instrument.settings.TimebaseCode = ::TimebaseCode(shm::kTimebaseCodes[3]); }, q::kTimebase, 3},
    };
    for (const Case& c : cases) {
        ASSERT_NE(Slot(c.slot), c.expected) << c.what;
        c.change();
        program.app().app().ProcessPending();
        EXPECT_EQ(Slot(c.slot), c.expected) << c.what;
    }
    EXPECT_FALSE(bridgeWindow->pollTimer->Enabled()) << "written without a poll";
}

TEST_F(Bridge, CommandsTakenDuringTheStartUpKeepThePollGoingUntilCarriedOut) {
    // Three commands taken while the start-up runs wait in the bridge.
    ProgramLife.StartupRunning = true;
    for (int level : {30, 31, 32}) Send(9, level);
    EXPECT_NE(mainWindow->triggerPanel.levelSlider->Position(), 32);
    EXPECT_TRUE(bridgeWindow->pollTimer->Enabled()) << "taken commands wait: the poll goes on";
    ProgramLife.StartupRunning = false;
    program.app().RunFor(100);
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->Position(), 32) << "carried out in the order taken";
    EXPECT_FALSE(bridgeWindow->pollTimer->Enabled());
}

TEST_F(Bridge, TimebaseSlotForFastSettingsAndSlotsWithoutAValueKeepTheirLast) {
    mainWindow->horizontalPanel.PressTimeDiv("1us");
    program.app().RunFor(20);
    EXPECT_EQ(Slot(q::kTimebase), 16);
    mainWindow->horizontalPanel.PressTimeDiv("1ms");
    program.app().RunFor(20);
    EXPECT_EQ(Slot(q::kTimebase), 8);
    mainWindow->triggerPanel.PressSource(scope_settings::TriggerSource::Ch2);
    program.app().RunFor(20);
    ASSERT_EQ(Slot(q::kTriggerSource), 1);
    // The recorder's own timebase code and the external trigger have no
    // index: their slots keep the last one.
    instrument.settings.TimebaseCode = 7;
    mainWindow->triggerPanel.PressSource(scope_settings::TriggerSource::Ext);
    ASSERT_FALSE(mainWindow->triggerPanel.ch1Button->Down() || mainWindow->triggerPanel.ch2Button->Down());
    program.app().RunFor(20);
    EXPECT_EQ(Slot(q::kTimebase), 8);
    EXPECT_EQ(Slot(q::kTriggerSource), 1);
}

TEST_F(Bridge, CommandsWaitWhileTheInstrumentIsBusyAndRunAfterwards) {
    struct Case {
        const char* what;
        std::function<void(bool)> busy;
    };
    const Case cases[] = {
        {"calibration", [](bool on) { SelfCalibration.Running = on; }},
        {"Autoset", [](bool on) { on ? Acquisition().BeginAutoset() : Acquisition().EndAutoset(); }},
        {"recorder", [](bool on) { recorderWindow->SetVisible(on); }},
    };
    int level = 10;
    for (const Case& c : cases) {
        c.busy(true);
        mainWindow->ch2Panel.MovePosition(level - 50);
        Send(9, ++level);
        EXPECT_EQ(Slot(q::kCommand), 9) << c.what << ": the command stays pending";
        EXPECT_NE(mainWindow->triggerPanel.levelSlider->Position(), level) << c.what;
        EXPECT_EQ(Slot(q::kCh2Position), level - 1 - 50) << c.what << ": status still refreshed";
        c.busy(false);
        program.app().RunFor(30);
        EXPECT_EQ(Slot(q::kCommand), 0) << c.what;
        EXPECT_EQ(mainWindow->triggerPanel.levelSlider->Position(), level) << c.what;
    }
}

TEST_F(Bridge, AFailingHandlerCostsItsCommandNotTheBridge) {
    device->Unplug();
    // The range change finds the instrument gone and reports it in a box
    // that no one answers here: the handler fails.
    Send(1, 2);
    EXPECT_EQ(Slot(q::kCommand), 0);
    Send(9, 42);
    EXPECT_EQ(mainWindow->triggerPanel.levelSlider->Position(), 42);
}

TEST_F(Bridge, PresenceHeartbeatAndCloseRequest) {
    program.app().RunFor(30);
    EXPECT_EQ(Slot(q::kProgramPid), getpid());
    // A ring is answered with a fresh heartbeat.
    const std::int32_t beat = Slot(q::kHeartbeat);
    usleep(20000);
    peer.Ring();
    program.app().RunFor(20);
    EXPECT_NE(Slot(q::kHeartbeat), beat);
    // A close request for another process is not ours.
    peer.quorra.Set(q::kCloseRequest, getpid() + 1);
    peer.Ring();
    program.app().RunFor(30);
    EXPECT_FALSE(program.app().app().Terminated());
    peer.quorra.Set(q::kCloseRequest, getpid());
    peer.Ring();
    program.app().RunFor(30);
    EXPECT_EQ(Slot(q::kCloseRequest), 0);
    EXPECT_TRUE(program.app().app().Terminated()) << "closed as File > Exit does";
}

// With the recorder in the main window's place, Stop_Orvex's close request
// ends the program as closing the recorder window does, instead of waiting
// for the recorder to be left.
TEST_F(Bridge, TheCloseRequestEndsTheProgramWhileTheRecorderIsShown) {
    recorderWindow->SetVisible(true);
    program.app().RunFor(30);
    peer.quorra.Set(q::kCloseRequest, getpid());
    peer.Ring();
    program.app().RunFor(50);
    EXPECT_EQ(Slot(q::kCloseRequest), 0);
    EXPECT_TRUE(program.app().app().Terminated());
}

}  // namespace
