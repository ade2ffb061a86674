// The recorder's demo source: two 300-point waveforms (a triangle on CH1,
// three harmonics on CH2) built once, scaled by the volts/div and position
// of each channel into the tables ReadDemoSample reads.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "acquisition/demo.h"
#include "common/scope_state.h"
#include "recorder/recorder_form.h"

void RecorderWindow::BuildDemoWaveforms() {
    instrument.SetTimebaseCode(32);
    ch1Volts1VButton->SetDown(true);
    OnCh1Volts1VClick(ch1Volts1VButton);
    ch2Volts1VButton->SetDown(true);
    OnCh2Volts1VClick(ch2Volts1VButton);
    timeDiv1sButton->SetDown(true);
    OnTimeDiv1sClick(timeDiv1sButton);
    Recorder.Run.ClearRequest = 1;
    ClearScreenIfRequested();
    int level = 0;
    for (int i = 0; i < kRecorderDemoPoints; ++i) {
        const double theta = 2.0 * std::numbers::pi * i / kRecorderDemoPoints;
        // The triangle falls while the fundamental is not negative (the point
        // at theta = pi included) and rises while it is.
        level += 3000.0 * std::sin(theta) >= 0 ? -50 : 50;
        Recorder.Demo.Tables[std::size_t(kRecorderDemoCh1Source + i)] = std::int16_t(level);
        const double wave = 3000.0 * std::sin(theta) + 1500.0 * std::sin(2 * theta + std::numbers::pi / 2) +
                            1000.0 * std::sin(3 * theta + std::numbers::pi);
        Recorder.Demo.Tables[std::size_t(kRecorderDemoCh2Source + i)] = std::int16_t(std::nearbyint(wave));
    }
}

void RecorderWindow::ScaleDemoTables() {
    DrawScreenText("DEMO", Recorder.Screen.View.GridLeft + 240, 3, UserColors.Recorder.BrightGrid);
    const int o1 = 2 * ch1PositionSlider->Position() + 128;
    const int o2 = 2 * ch2PositionSlider->Position() + 128;
    const int d1 = DemoDivisorFor(instrument.settings.Ch1VoltsPerDiv, 100);
    const int d2 = DemoDivisorFor(instrument.settings.Ch2VoltsPerDiv, 100);
    for (int i = 0; i < kRecorderDemoPoints; ++i) {
        const int ch1 = Recorder.Demo.Tables[std::size_t(kRecorderDemoCh1Source + i)] / d1 + o1;
        const int ch2 = Recorder.Demo.Tables[std::size_t(kRecorderDemoCh2Source + i)] / d2 + o2;
        Recorder.Demo.Tables[std::size_t(kRecorderDemoCh1 + i)] = std::int16_t(std::clamp(ch1, 0, 255));
        Recorder.Demo.Tables[std::size_t(kRecorderDemoCh2 + i)] = std::int16_t(std::clamp(ch2, 0, 255));
    }
    ShowPicture();
}
