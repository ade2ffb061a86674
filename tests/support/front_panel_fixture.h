// The main window on the headless backend with an emulated instrument open
// and its scope side keeping every settings packet: for tests of the front
// panel's handlers. The deferred start-up does not run; the calibration
// terms are set to values that show in the offset DAC bytes.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/emulated_scope.h"
#include "tests/support/program_fixture.h"

namespace test {

class FrontPanelTest : public ::testing::Test {
protected:
    FrontPanelTest();
    ~FrontPanelTest() override;

    // The settings block of the last packet the instrument got.
    EmulatedScope::Settings Last() const;
    // Settings packets received since the last Forget().
    int Packets() const;
    void Forget();

    // Calibration used: offs 100 / 110, 1 V/div correction 7 / -5.
    static constexpr int kCh1OffsetAt3V = 100;
    static constexpr int kCh2OffsetAt3V = 110;
    static constexpr int kCh1OffsetAt1V = 7;
    static constexpr int kCh2OffsetAt1V = -5;

    ProgramFixture program;
    EmulatedInstrument* device = nullptr;
    std::unique_ptr<EmulatedScope> scope;
};

}  // namespace test
