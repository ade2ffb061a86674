// The whole program on the headless backend with an emulated instrument
// open and its scope side answering the recorder's newest-sample query
// from a signal the test chooses: for tests of the transient recorder.
// The deferred start-up does not run; the device is opened directly.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "recorder/recorder_windows.h"
#include "tests/support/emulated_scope.h"
#include "tests/support/program_fixture.h"

namespace test {

class RecorderTest : public ::testing::Test {
protected:
    RecorderTest();
    ~RecorderTest() override;

    void RunFor(std::int64_t ms) { program.app().RunFor(ms); }
    // The main window's "Transient Recorder" button.
    void Enter();
    // Runs until the recorder is idle again (at most `maxMs`).
    void RunUntilIdle(std::int64_t maxMs);
    RecorderWindow& rec() { return *recorderWindow; }
    // The codes the instrument gives for sample query n: CH1 n mod 200,
    // CH2 250 - n mod 200.
    static std::uint8_t Ch1Code(int n) { return std::uint8_t(n % 200); }
    static std::uint8_t Ch2Code(int n) { return std::uint8_t(250 - n % 200); }
    // Stored slot values (255 minus the code).
    static int Ch1Slot(int i);
    static int Ch2Slot(int i);
    // How many times the one-byte command `cmd` was sent since the last
    // ClearRecord.
    int CommandsSent(std::uint8_t cmd) const;

    ProgramFixture program;
    EmulatedInstrument* device = nullptr;
    std::unique_ptr<EmulatedScope> scope;
};

}  // namespace test
