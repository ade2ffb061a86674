// The whole program on the headless backend with an emulated instrument
// open (scope and generator) and a device under test between the
// generator's output and the scope's inputs: for tests of the Bode sweep
// and plot. The deferred start-up does not run; the device is opened
// directly and the generator marked present.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/emulated_dut.h"
#include "tests/support/emulated_scope.h"
#include "tests/support/program_fixture.h"

namespace test {

class BodeTest : public ::testing::Test {
protected:
    BodeTest();
    ~BodeTest() override;

    // Presses Start as a user does; the sweep runs to its end.
    void Sweep();
    // The data text's lines, and one line's TAB-separated fields.
    const std::vector<std::string>& Lines() const;
    static std::vector<std::string> Fields(const std::string& line);
    // The frequency field of every point line (header lines left out).
    std::vector<std::string> Frequencies() const;
    // Runs `action` once, `ms` after now, from the message loop.
    void After(int ms, std::function<void()> action);
    std::int64_t Now() { return program.app().Now(); }
    // A pixel of the plot picture.
    ui::Color Pixel(int x, int y) const;

    ProgramFixture program;
    EmulatedInstrument* device = nullptr;
    std::unique_ptr<EmulatedScope> scope;
    std::unique_ptr<EmulatedDut> dut;

private:
    std::vector<std::unique_ptr<ui::Timer>> timers_;
};

}  // namespace test
