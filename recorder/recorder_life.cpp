// The recorder window's life cycle: its state at creation, the way back to
// the oscilloscope, closing (which ends the program unless the scope takes
// over again) and the File and Options items it shares with the main window.
#include <algorithm>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "platform/ui/application.h"
#include "recorder/recorder_form.h"
#include "scope/panel/recorder_links.h"
#include "recorder/recorder_windows.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/panel_handler_tables.h"
#include "scope/windows/scope_windows.h"

void TForm1_rec::FormCreate(ui::Object*) {
    RecorderTraceShift = {};
    RecorderLastSlider = {TrackBar1->Position(), TrackBar2->Position()};
    SpeedButton1->SetEnabled(false);
    SpeedButton2->SetEnabled(false);
    RecorderFileRow = 2000;
    RecorderLoadingPage = RecorderKeepStep = RecorderLiveOverlay = RecorderSingle = RecorderAutoSave = 0;
    RecorderMarkersOn = RecorderMarkerDrag = RecorderSampleRateOn = 0;
    RecorderWriteIndex = 0;
    RecorderView.RecordLength = kRecorderSweep;
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
    Label3->SetCaption("      Ready");

    const int w = Image1->Width(), h = Image1->Height();
    RecorderView.GridLeft = w / 2 - 320;
    RecorderView.GridTop = h / 2 - 129;
    RecorderView.TextRow = h - 20;
    RecorderView.GridBottom = h - RecorderView.GridTop - 2;
    RecorderView.GridRight = w - RecorderView.GridLeft;
    const int L = RecorderView.GridLeft, T = RecorderView.GridTop;
    RecorderMarker = {L + 16, L + 624, T + 16, T + 240};
    RecorderText.VoltReadout = "0.0V";

    RecorderIntervalCode = RecordedIntervalCode = 500;
    FastTimer1->SetInterval(10);
    RecorderView.BaseStep = RecorderView.DisplayStep = 6.25;

    RecorderCh1On = RecorderCh2On = 1;
    RecorderIdle = 1;
    SetChannelLabelColours(RecorderColors.Ch1, RecorderColors.Ch2);
    RecorderScroll = 0;

    ScopeState.TimebaseCode = 0;
    ScopeState.Ch1VoltsPerDiv = ScopeState.Ch2VoltsPerDiv = 27;

    RecorderText.TimeDiv = "1s";
    RecorderText.Ch1Range = RecorderText.Ch2Range = "5V";
    paintbox_0();
    RecorderZeroBase = {CalibrationTable.offs_1 + OffsetDacTerms.Ch1Position,
                        CalibrationTable.offs_2 + OffsetDacTerms.Ch2Position};
    RecorderSamples.fill(kRecorderEmpty);
    DoGrid();
    ShowPicture();
}

void TForm1_rec::SetChannelLabelColours(ui::Color ch1, ui::Color ch2) {
    for (auto [label, colour] : {std::pair{LabelCh1, ch1}, std::pair{LabelCh2, ch2}}) {
        ui::Font f = label->GetFont();
        f.color = colour;
        label->SetFont(f);
    }
}

void TForm1_rec::RunDownVoltsHandler(int channel) {
    using H = void (TForm1_rec::*)(ui::Object*);
    const std::array<std::pair<ui::SpeedButton*, H>, 6> ch1{{{SpeedButton9, &TForm1_rec::SpeedButton9Click},
                                                             {SpeedButton15v1, &TForm1_rec::SpeedButton15v1Click},
                                                             {SpeedButton5v1, &TForm1_rec::SpeedButton5v1Click},
                                                             {SpeedButton1p5v1, &TForm1_rec::SpeedButton1p5v1Click},
                                                             {SpeedButton05v1, &TForm1_rec::SpeedButton05v1Click},
                                                             {SpeedButton015v1, &TForm1_rec::SpeedButton015v1Click}}};
    const std::array<std::pair<ui::SpeedButton*, H>, 6> ch2{{{SpeedButton10, &TForm1_rec::SpeedButton10Click},
                                                             {SpeedButton15v2, &TForm1_rec::SpeedButton15v2Click},
                                                             {SpeedButton5v2, &TForm1_rec::SpeedButton5v2Click},
                                                             {SpeedButton1p5v2, &TForm1_rec::SpeedButton1p5v2Click},
                                                             {SpeedButton05v2, &TForm1_rec::SpeedButton05v2Click},
                                                             {SpeedButton015v2, &TForm1_rec::SpeedButton015v2Click}}};
    for (const auto& [button, handler] : channel == 1 ? ch1 : ch2)
        if (button->Down()) (this->*handler)(button);
}

// ---- back to the oscilloscope ----

namespace {

// The main window's input (and, for the scope view, time/div) buttons that
// are down run their handlers, so the scope's own settings reach the device.
void RestoreScopeSettings(TForm1& f, bool timeDiv) {
    for (int ch : {1, 2}) {
        const auto m = panel::ChannelOf<TForm1>(ch);
        const auto handlers = panel::VoltsHandlersOf(ch);
        for (int r = 0; r < kVoltsPerDivRows; ++r) {
            ui::SpeedButton* b = f.*m.volts[std::size_t(r)];
            if (b->Down()) (f.*handlers[std::size_t(r)])(b);
        }
    }
    using H = void (TForm1::*)(ui::Object*);
    const std::pair<ui::SpeedButton*, H> coupling[] = {
        {f.SpeedButton_ac1, &TForm1::SpeedButton_ac1Click},   {f.SpeedButton__ac2, &TForm1::SpeedButton__ac2Click},
        {f.SpeedButton_dc1, &TForm1::SpeedButton_dc1Click},   {f.SpeedButton_dc2, &TForm1::SpeedButton_dc2Click},
        {f.SpeedButton_gnd1, &TForm1::SpeedButton_gnd1Click}, {f.SpeedButton_gnd2, &TForm1::SpeedButton_gnd2Click}};
    for (const auto& [b, h] : coupling)
        if (b->Down()) (f.*h)(b);
    if (!timeDiv) return;
    const auto members = panel::TimebaseMembersOf<TForm1>();
    for (const panel::TimeDivButtonSpec& s : panel::kTimeDivButtons) {
        ui::SpeedButton* b = f.*members[std::size_t(s.row)].scope;
        if (b->Down()) (f.*panel::kTimebaseHandlers[std::size_t(s.row)])(b);
    }
}

// Leaves for the main window's scope view or, with `spectrum`, its
// spectrum view.
void LeaveForScope(TForm1_rec& r, bool spectrum) {
    if (!Form1) return;
    TForm1& f = *Form1;
    if (WaveformParametersItemChecked() && Form_99) Form_99->Show();
    RestoreScopeSettings(f, !spectrum);
    ScopeState.TimebaseCode = SavedTimebaseCode;
    ScopeState.TriggerMode = SavedTriggerMode;
    ui::SpeedButton* mode = spectrum ? f.fft1 : f.SpeedButton22;
    if (!mode->Down()) {
        mode->SetDown(true);
        if (spectrum)
            f.fft1Click(mode);
        else
            f.SpeedButton22Click(mode);
    }
    ReturningFromRecorder = 1;
    if (form_9rec) form_9rec->Hide();
    r.Close();
    if (BigScreenShown) ReshowBigScreen();
    SetKora();
}

}  // namespace

void TForm1_rec::SpeedButton5Click(ui::Object*) { LeaveForScope(*this, false); }

void TForm1_rec::SpeedButton7Click(ui::Object*) { LeaveForScope(*this, true); }

void TForm1_rec::SpeedButton3Click(ui::Object*) {
    SpeedButton6->SetDown(true);
    PressCircuitAnalyzer();
}

void TForm1_rec::SpeedButton6Click(ui::Object*) { SpeedButton6->SetDown(true); }

// ---- closing ----

void TForm1_rec::FormCloseQuery(ui::Object*, bool& CanClose) {
    if (RecorderIdle == 0) {
        lopetus();
        while (FastTimer1->Enabled()) ui::App().HandleMessage();
    }
    CanClose = RecorderIdle == 1;
}

void TForm1_rec::FormClose(ui::Object*, ui::CloseAction& Action) {
    // The window is only hidden: it lives until the program ends, so a
    // close of the main window that is refused or cancelled leaves a
    // working program behind.
    Action = ui::CloseAction::Hide;
    if (!Form1) return;
    Form1->Show();
    Form1->SetBounds(Left(), Top(), Form1->Width(), Height());
    if (ReturningFromRecorder != 1) Form1->Close();
}

void TForm1_rec::Timer1Timer(ui::Object*) {
    Timer1->SetEnabled(false);
    Close();
}

void TForm1_rec::FormPaint(ui::Object*) { Timer2->SetEnabled(true); }

void TForm1_rec::ExitClick(ui::Object*) { Close(); }

void TForm1_rec::ExittoMenu1Click(ui::Object*) {
    // Whether the launcher started is not reported; the window closes anyway.
    StartFamilyLauncher();
    Close();
}

void TForm1_rec::File1Click(ui::Object*) { N1->SetEnabled(RecorderWriteIndex > 1); }

void TForm1_rec::SaveSettings1Click(ui::Object*) { SaveSettingsFileDialog(); }

void TForm1_rec::RecallSettings1Click(ui::Object*) { RecallSettingsFileDialog(); }

void TForm1_rec::Colors1Click(ui::Object*) { ScopeColorsDialog(); }
