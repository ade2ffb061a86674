/*
 * Builds the whole program with an emulated instrument and a device under test, and lets tests
 * drive the Bode window and read its data text and plot. The constructor resets module state and
 * starts the program, then stops the start-up timer so deferred start-up never runs. It then adds
 * an instrument to the program's bus, opens it directly, marks the generator present and makes the
 * emulated device last, after the scope it feeds. Lines, Fields and Frequencies read the data
 * memo; After schedules one-shot actions on the message loop.
 */
#include "tests/support/bode_fixture.h"

#include "scope/windows/main_form.h"
#include "common/module_state.h"
#include "common/scope_state.h"
#include "bode/bode_windows.h"
#include "device/usb_link.h"
#include "generator/gen_state.h"
#include "platform/ui/timer.h"

namespace test {

BodeTest::BodeTest() {
    module_state::ResetAll();
    program.Start();
    mainWindow->startupTimer->SetEnabled(false);
    device = &program.bus().AddInstrument();
    scope = std::make_unique<EmulatedScope>(*device);
    DeviceLink.Demo = 0;
    EXPECT_EQ(OpenDeviceH(), 0);
    GeneratorHardware.Code = kGeneratorPresentCode;
    // The wiring help of the phase plot is tested on its own.
    ScopeOptions.ShowPhaseHelp = 0;
    dut = std::make_unique<EmulatedDut>(*scope, program.backend());
    scope->ClearRecord();
}

BodeTest::~BodeTest() = default;

void BodeTest::Sweep() { bodeWindow->startButton->UserClick(); }

const std::vector<std::string>& BodeTest::Lines() const { return bodeWindow->dataMemo->Lines(); }

// On the last field find gives npos, and substr clamps the wrapped length to the line's end. So
// "a\tb" gives "a" and "b", "a\t" gives "a" and "", and an empty line gives one empty field.
std::vector<std::string> BodeTest::Fields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

std::vector<std::string> BodeTest::Frequencies() const {
    std::vector<std::string> out;
    // A line is a header when it starts with "  Hz"; rfind at position 0 tests only that prefix.
    for (const std::string& l : Lines())
        if (l.rfind("  Hz", 0) != 0) out.push_back(Fields(l)[0]);
    return out;
}

// The timer disables itself before running the action, so the action runs once. timers_ owns it
// until the fixture ends, which keeps the raw pointer in the lambda valid.
void BodeTest::After(int ms, std::function<void()> action) {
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

ui::Color BodeTest::Pixel(int x, int y) const { return bodeWindow->plotImage->Picture().At(x, y); }

}  // namespace test
