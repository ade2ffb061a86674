// The whole program on the headless backend with an emulated instrument
// open on the first driver path and its scope side answering: for tests of
// the acquisition engines. The deferred start-up does not run (no dialogs,
// no detection); the device is opened directly.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/emulated_scope.h"
#include "tests/support/program_fixture.h"

namespace test {

class AcquisitionTest : public ::testing::Test {
protected:
    AcquisitionTest();
    ~AcquisitionTest() override;

    void RunFor(std::int64_t ms) { program.app().RunFor(ms); }
    std::int64_t Now() { return program.app().Now(); }
    // A user's click on Run / Single.
    void ClickRun();
    void ClickSingle();
    // The status label of the main window.
    std::string Status() const;
    // Trigger on (mode 0x00) or free run (0x40).
    void SetTrigger(bool on);

    ProgramFixture program;
    EmulatedInstrument* device = nullptr;
    std::unique_ptr<EmulatedScope> scope;
};

}  // namespace test
