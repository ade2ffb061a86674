// Publishing each new record to "ShareDSOData" and the main window's
// one-slot access to "FenrixData".
#include "scope/windows/main_form.h"
#include "acquisition/sample_buffers.h"
#include "common/scope_state.h"
#include "bridge/program_blocks.h"
#include "bridge/shared_record.h"

void PublishSampleStore() {
    shm::RecordHeader h;
    // Each full scale goes through kFullScaleMv by volts/div code, e.g. code 27 is index 1 and
    // gives 8000 mV; an unknown code publishes 0.
    h.ch1FullScale = shm::FullScaleOfCode(instrument.settings.Ch1VoltsPerDiv);
    h.ch2FullScale = shm::FullScaleOfCode(instrument.settings.Ch2VoltsPerDiv);
    // SampleRateOfCode gives 50000000 for code 0 and 0 for any code outside kTimebaseCodes.
    h.rate = shm::SampleRateOfCode(instrument.settings.TimebaseCode);
    // Ground levels are published inverted: a level of 200 goes out as 55.
    h.ch2Ground = 255 - instrument.groundLevel.Ch2;
    h.ch1Ground = 255 - instrument.groundLevel.Ch1;
    shm::PublishRecord(BridgeLink.Blocks.ShareDso, h, RecordBuffers.Samples.data());
}

void MainWindow::SaveShareData() { PublishSampleStore(); }

// An index outside the block reads 0, and Set then writes nothing.
std::int32_t MainWindow::GetShareDataSlot(int slot) { return BridgeLink.Blocks.Fenrix.Get(slot); }

void MainWindow::SetShareDataSlot(int slot, std::int32_t value) { BridgeLink.Blocks.Fenrix.Set(slot, value); }
