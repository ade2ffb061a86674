// What the main window's "Transient Recorder" button does to the recorder
// window before it shows it.
#include "recorder/recorder_entry.h"

#include "recorder/recorder_windows.h"

// Each forwarder here does nothing while recorderWindow is null, and passes the recorder's own
// control as sender, just as a move or click on that control would.
void RecorderCh1PositionChange() {
    if (recorderWindow) recorderWindow->OnCh1PositionChange(recorderWindow->ch1PositionSlider);
}

void RecorderCh2PositionChange() {
    if (recorderWindow) recorderWindow->OnCh2PositionChange(recorderWindow->ch2PositionSlider);
}

void RecorderRunDownVoltsHandler(int channel) {
    if (recorderWindow) recorderWindow->RunDownVoltsHandler(channel);
}

// Picks a button and its click handler as one pair from coupling and channel, then runs the
// handler only if that button is down; e.g. (DC, 2) gives ch2DcButton and OnCh2DcClick, and
// nothing runs if ch2DcButton is up.
void RecorderRunDownCouplingHandler(RecorderCoupling coupling, int channel) {
    if (!recorderWindow) return;
    RecorderWindow& r = *recorderWindow;
    using H = void (RecorderWindow::*)(ui::Object*);
    struct Pick {
        ui::SpeedButton* button;
        H handler;
    };
    // Any channel other than 1, including 0 or 3, selects the CH2 pair.
    const bool one = channel == 1;
    Pick p{};
    switch (coupling) {
        case RecorderCoupling::AC:
            p = one ? Pick{r.ch1AcButton, &RecorderWindow::OnCh1AcClick}
                    : Pick{r.ch2AcButton, &RecorderWindow::OnCh2AcClick};
            break;
        case RecorderCoupling::DC:
            p = one ? Pick{r.ch1DcButton, &RecorderWindow::OnCh1DcClick}
                    : Pick{r.ch2DcButton, &RecorderWindow::OnCh2DcClick};
            break;
        case RecorderCoupling::GND:
            p = one ? Pick{r.ch1GndButton, &RecorderWindow::OnCh1GndClick}
                    : Pick{r.ch2GndButton, &RecorderWindow::OnCh2GndClick};
            break;
    }
    // The member-function pointer is called on the recorder window, with the chosen button as
    // sender.
    if (p.button->Down()) (r.*p.handler)(p.button);
}

void RecorderSetChannelLabelColours(ui::Color ch1, ui::Color ch2) {
    if (recorderWindow) recorderWindow->SetChannelLabelColours(ch1, ch2);
}

void RecorderSetBrightGridChecked(bool checked) {
    if (recorderWindow) recorderWindow->brightGridMenuItem->SetChecked(checked);
}

void RecorderBrightGridClick() {
    if (recorderWindow) recorderWindow->OnBrightGridClick(recorderWindow->brightGridMenuItem);
}

void RecorderSetModeButtonDown() {
    if (recorderWindow) recorderWindow->transientRecorderButton->SetDown(true);
}

void RecorderBuildDemoTables() {
    if (recorderWindow) recorderWindow->BuildDemoWaveforms();
}

// Starting the demo source means scaling the demo tables; building them is
// RecorderBuildDemoTables' part.
void RecorderStartDemoSource() {
    if (recorderWindow) recorderWindow->ScaleDemoTables();
}

// OnColorsChanged gets colorsMenuItem as its sender.
void RecorderColorsChanged() {
    if (recorderWindow) recorderWindow->OnColorsChanged(recorderWindow->colorsMenuItem);
}
