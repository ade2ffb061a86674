// What the main window's "Transient Recorder" button does to the recorder
// window before it shows it.
#include "recorder/recorder_entry.h"

#include "recorder/recorder_windows.h"

void RecorderTrackBar1Change() {
    if (Form1_rec) Form1_rec->TrackBar1Change(Form1_rec->TrackBar1);
}

void RecorderTrackBar2Change() {
    if (Form1_rec) Form1_rec->TrackBar2Change(Form1_rec->TrackBar2);
}

void RecorderRunDownVoltsHandler(int channel) {
    if (Form1_rec) Form1_rec->RunDownVoltsHandler(channel);
}

void RecorderRunDownCouplingHandler(RecorderCoupling coupling, int channel) {
    if (!Form1_rec) return;
    TForm1_rec& r = *Form1_rec;
    using H = void (TForm1_rec::*)(ui::Object*);
    struct Pick {
        ui::SpeedButton* button;
        H handler;
    };
    const bool one = channel == 1;
    Pick p{};
    switch (coupling) {
        case RecorderCoupling::AC:
            p = one ? Pick{r.SpeedButton_ac1, &TForm1_rec::SpeedButton_ac1Click}
                    : Pick{r.SpeedButton__ac2, &TForm1_rec::SpeedButton__ac2Click};
            break;
        case RecorderCoupling::DC:
            p = one ? Pick{r.SpeedButton_dc1, &TForm1_rec::SpeedButton_dc1Click}
                    : Pick{r.SpeedButton_dc2, &TForm1_rec::SpeedButton_dc2Click};
            break;
        case RecorderCoupling::GND:
            p = one ? Pick{r.SpeedButton_gnd1, &TForm1_rec::SpeedButton_gnd1Click}
                    : Pick{r.SpeedButton_gnd2, &TForm1_rec::SpeedButton_gnd2Click};
            break;
    }
    if (p.button->Down()) (r.*p.handler)(p.button);
}

void RecorderSetChannelLabelColours(ui::Color ch1, ui::Color ch2) {
    if (Form1_rec) Form1_rec->SetChannelLabelColours(ch1, ch2);
}

void RecorderSetBrightGridChecked(bool checked) {
    if (Form1_rec) Form1_rec->BrightGrid1->SetChecked(checked);
}

void RecorderBrightGrid1Click() {
    if (Form1_rec) Form1_rec->BrightGrid1Click(Form1_rec->BrightGrid1);
}

void RecorderSetModeButtonDown() {
    if (Form1_rec) Form1_rec->SpeedButton6->SetDown(true);
}

void RecorderBuildDemoTables() {
    if (Form1_rec) Form1_rec->tee_demo_taulut();
}

void RecorderStartDemoSource() {
    if (Form1_rec) Form1_rec->tee_demo();
}

void RecorderColors2Click() {
    if (Form1_rec) Form1_rec->Colors2Click(Form1_rec->Colors1);
}
