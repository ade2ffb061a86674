/*
 * Builds the program with an emulated instrument opened directly, skipping the deferred start-up,
 * so recorder tests control every step. The constructor's order matters: state is reset, the
 * windows are created and the start-up timer is stopped, then the bus instrument, its scope side
 * and the signal are set up. Only after that is the device opened and the packet record cleared.
 */
#include "acquisition/acquisition_controller.h"
#include "tests/support/recorder_fixture.h"

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "device/usb_link.h"
#include "recorder/recorder_state.h"

namespace test {

RecorderTest::RecorderTest() {
    module_state::ResetAll();
    program.Start();
    // With the timer stopped, the deferred start-up never runs.
    mainWindow->startupTimer->SetEnabled(false);
    device = &program.bus().AddInstrument();
    scope = std::make_unique<EmulatedScope>(*device);
    scope->AdvanceClockOnTimeouts(program.backend());
    scope->SetRecorderSignal([](int n) { return std::pair{Ch1Code(n), Ch2Code(n)}; });
    DeviceLink.Demo = 0;
    Folders.Data = program.home().Path() + "/Documents";
    EXPECT_EQ(OpenDeviceH(), 0);
    // Clearing the record here means CommandsSent counts only packets sent after the setup, not
    // those from opening the device.
    scope->ClearRecord();
}

RecorderTest::~RecorderTest() { CloseLinkHandles(); }

void RecorderTest::Enter() { mainWindow->displayPanel.OpenRecorder(); }

void RecorderTest::RunUntilIdle(std::int64_t maxMs) {
    program.backend().RunUntil(program.app().app(), [] { return !Acquisition().RecorderHoldsInstrument(); }, maxMs);
}

// CH1 samples start at kRecorderCh1Base and CH2 samples start at slot 0.
int RecorderTest::Ch1Slot(int i) { return Recorder.Record.Samples[std::size_t(kRecorderCh1Base + i)]; }
int RecorderTest::Ch2Slot(int i) { return Recorder.Record.Samples[std::size_t(i)]; }

int RecorderTest::CommandsSent(std::uint8_t cmd) const {
    int n = 0;
    // Each one-byte packet equal to cmd adds 1, because a bool converts to 0 or 1.
    for (const auto& p : scope->OutPackets()) n += p.size() == 1 && p[0] == cmd;
    return n;
}

}  // namespace test
