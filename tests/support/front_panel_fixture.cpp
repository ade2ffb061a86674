/*
 * Sets up each front-panel test with the program started, an instrument opened through the driver
 * and an emulated scope recording the settings packets.
 */
#include "tests/support/front_panel_fixture.h"

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/usb_link.h"

namespace test {

FrontPanelTest::FrontPanelTest() {
    program.Start();
    // Keeps the deferred start-up from sending its own packets.
    mainWindow->startupTimer->SetEnabled(false);
    device = &program.bus().AddInstrument();
    // The scope is attached before opening, so its handlers see the opening traffic.
    scope = std::make_unique<EmulatedScope>(*device);
    DeviceLink.Demo = 0;
    EXPECT_EQ(OpenDeviceH(), 0);
    instrument.calibration.Ch1OffsetAt3V = kCh1OffsetAt3V;
    instrument.calibration.Ch2OffsetAt3V = kCh2OffsetAt3V;
    instrument.calibration.Ch1OffsetAt1V = kCh1OffsetAt1V;
    instrument.calibration.Ch2OffsetAt1V = kCh2OffsetAt1V;
    // Drops what opening recorded, so tests see only their own packets.
    Forget();
}

FrontPanelTest::~FrontPanelTest() = default;

EmulatedScope::Settings FrontPanelTest::Last() const {
    const auto s = scope->CurrentSettings();
    EXPECT_TRUE(s.has_value()) << "no settings packet was sent";
    return s.value_or(EmulatedScope::Settings{});
}

int FrontPanelTest::Packets() const { return int(scope->AppliedSettings().size()); }

void FrontPanelTest::Forget() {
    scope->ClearRecord();
}

}  // namespace test
