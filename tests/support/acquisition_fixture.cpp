/*
 * Starts the whole program, then disables the start-up timer so the deferred start-up never runs.
 * It attaches an emulated instrument with a scope side, leaves demo mode and sets the data folder
 * by hand. It then opens the device directly, expecting 0, and clears the scope's record. The
 * helpers press Run or Single, read the status label and switch trigger mode.
 */
#include "tests/support/acquisition_fixture.h"

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/usb_link.h"

namespace test {

AcquisitionTest::AcquisitionTest() {
    program.Start();
    mainWindow->startupTimer->SetEnabled(false);
    device = &program.bus().AddInstrument();
    scope = std::make_unique<EmulatedScope>(*device);
    DeviceLink.Demo = 0;
    // The deferred start-up that sets the data folder does not run.
    Folders.Data = program.home().Path() + "/Documents";
    EXPECT_EQ(OpenDeviceH(), 0);
    scope->ClearRecord();
}

AcquisitionTest::~AcquisitionTest() = default;

void AcquisitionTest::ClickRun() { mainWindow->runButton->UserClick(); }
void AcquisitionTest::ClickSingle() { mainWindow->singleButton->UserClick(); }
std::string AcquisitionTest::Status() const { return mainWindow->statusLabel->Caption(); }
void AcquisitionTest::SetTrigger(bool on) { instrument.settings.TriggerMode = on ? 0x00 : 0x40; }

}  // namespace test
