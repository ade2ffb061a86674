/*
 * Drives the program's Wave Sequence window against an emulated instrument: Start must run first,
 * and afterwards the window's state and the instrument's recorded transfers can be read back.
 */
#include "tests/support/wave_sequence_fixture.h"

#include <gtest/gtest.h>

#include "common/scope_state.h"
#include "device/fpga_upload.h"
#include "platform/os/folders.h"
#include "tests/support/device_fixture.h"

namespace test {

// `p` is declared before `dev`, so the program fixture exists when the instrument reference is
// bound.
WaveSequenceFixture::WaveSequenceFixture() : dev(p.AddCalibratedInstrument()) {}

void WaveSequenceFixture::Start() {
    ASSERT_NO_FATAL_FAILURE(p.StartWithInstrument());
    ASSERT_NE(waveSequenceWindow, nullptr);
    // Dropping start-up traffic means packet reads show only what the test caused.
    dev.ClearRecord();
}

void WaveSequenceFixture::RunFirstStep() {
    waveSequenceWindow->runButton->UserClick();
    RunFor(50);
}

std::vector<std::string> WaveSequenceFixture::StepTexts() const {
    const WaveSequenceWindow& s = *waveSequenceWindow;
    return {s.functionLabel->Caption(), s.frequencyLabel->Caption(), s.amplitudeLabel->Caption(), s.offsetLabel->Caption(),
            s.timeLabel->Caption()};
}

std::string WaveSequenceFixture::WriteUserLibrary(const std::string& name, const std::string& text) {
    // The file lands in the `lib` subfolder of the data folder, e.g. `<Data>/lib/<name>`.
    const std::string path = os::JoinPath(os::JoinPath(Folders.Data, "lib"), name);
    WriteFile(path, text);
    return path;
}

}  // namespace test
