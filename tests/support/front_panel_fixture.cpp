#include "tests/support/front_panel_fixture.h"

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/usb_link.h"

namespace test {

FrontPanelTest::FrontPanelTest() {
    program.Start();
    Form1->Timer3->SetEnabled(false);
    device = &program.bus().AddInstrument();
    scope = std::make_unique<EmulatedScope>(*device);
    DemoMode = 0;
    EXPECT_EQ(OpenDeviceH(), 0);
    CalibrationTable.offs_1 = kOffs1;
    CalibrationTable.offs_2 = kOffs2;
    CalibrationTable.v5_offs1 = kV5Offs1;
    CalibrationTable.v5_offs2 = kV5Offs2;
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
