// The instrument buttons' places on the main window, "Probe Test", the
// digital level grabber "10110010" and "Clear Display on Run/Single Click".
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "generator/gen_panel_entry.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/timebase_handlers.h"
#include "scope/panel/level_grabber.h"
#include "scope/panel/shortcut_targets.h"
#include "scope/display/trace_render.h"

namespace {

constexpr int kGroupBigScreen = 30;
constexpr int kGroupGrabber = 31;
constexpr ui::Color kGrabberTextColour = 0x0000FF;

}  // namespace

void TForm1::BuildSwitchControls() {
    using panel::PlaceButton;
    // The other instruments, in the display box beside the view buttons.
    SpeedButton27 = PlaceButton(*this, "SpeedButton27", GroupBoxDisplay, 376, 14, 140, 22, "Transient Recorder", 0);
    SpeedButton26 = PlaceButton(*this, "SpeedButton26", GroupBoxDisplay, 376, 38, 140, 22, "Circuit Analyzer", 0);
    SpeedButton25 = PlaceButton(*this, "SpeedButton25", GroupBoxDisplay, 376, 62, 140, 22, "Function Generator", 0);
    SpeedButton27->OnClick = ui::Bind(this, &TForm1::SpeedButton27Click);
    SpeedButton26->OnClick = ui::Bind(this, &TForm1::SpeedButton26Click);
    SpeedButton25->OnClick = ui::Bind(this, &TForm1::SpeedButton25Click);
    // "Big Screen" and "Probe Test" on the status line, left of Run.
    GrSpeedButton1 = PlaceButton(*this, "GrSpeedButton1", Panel2, 296, 2, 96, 26, "Big Screen", kGroupBigScreen);
    GrSpeedButton1->SetAllowAllUp(true);
    GrSpeedButton1->OnClick = ui::Bind(this, &TForm1::GrSpeedButton1Click);
    GrSpeedButton2 = PlaceButton(*this, "GrSpeedButton2", Panel2, 398, 2, 96, 26, "Probe Test", 0);
    GrSpeedButton2->OnClick = ui::Bind(this, &TForm1::GrSpeedButton2Click);
    // The grabber beside S/L in the time/div box.
    GrSpeedButton15 = PlaceButton(*this, "GrSpeedButton15", Time_div, 208, 90, 96, 22, "10110010", kGroupGrabber);
    GrSpeedButton15->SetAllowAllUp(true);
    GrSpeedButton15->SetHint("Digital level grabber for code import");
    GrSpeedButton15->SetShowHint(true);
    GrSpeedButton15->OnClick = ui::Bind(this, &TForm1::GrSpeedButton15Click);

    Timer7 = Make<ui::Timer>("Timer7");
    Timer7->SetEnabled(false);
    Timer7->SetInterval(100);
    Timer7->OnTimer = ui::Bind(this, &TForm1::Timer7Timer);
}

void TForm1::GrSpeedButton2Click(ui::Object*) {
    // 1..3. A 1 kHz square of 8 Vpp from the generator.
    PressMainGenRange5k();
    if (Form1_fgen) Form1_fgen->set_fg(1000, 0, 8);
    PressMainGenSquare();
    GenSweepPhase = 1;
    PressMainGenRange5k();
    // 0.1 ms/div, 0.3 V/div on both channels, trigger off.
    SpeedButton02msClick(SpeedButton02ms);
    SpeedButton5v1Click(SpeedButton5v1);
    SpeedButton5v2Click(SpeedButton5v2);
    SpeedButton8Click(SpeedButton8);
    // Run starts.
    SpeedButtonRun->SetDown(true);
    SpeedButtonRunClick(SpeedButtonRun);
    // The user is told where to connect the probe.
    MainWindowMessage("Connect your X10 probe to the generator output for calibration.",
                      ui::MsgDlgType::Information, ui::mbOK, 163);
}

void TForm1::GrSpeedButton15Click(ui::Object*) {
    if (GrSpeedButton15->Down()) {
        poisto();
        DigitalGrabberOn = 1;
        LinearInterpolation = 1;
        // The timebase goes to the device again, now with the grabber bit.
        RunDownTimeDivHandler();
        piirrot();
        SpeedButton005us->SetDown(true);
        if (Form11) Form11->SpeedButton005us->SetDown(true);
        TulostaTeksti(DemoMode ? "Not supported in Demo Mode" : "Digital function is active",
                      GraticuleOrigin.X + 265, kTopTextRow, kGrabberTextColour);
        if (AveragingOn) {
            AveragingOn = 0;
            AveragingPrimed = 0;
            AveragingColumn = 0;
            AveragingDepth = 4;
            CheckAverageMenuOff();
        }
        return;
    }
    DigitalGrabberOn = 0;
    ScopeClearRequest = 1;
    putsataanko();
    RunDownTimeDivHandler();
    piirrot();
}

void TForm1::ClearDisplayonRunSingleClick1Click(ui::Object*) {
    ClearDisplayonRunSingle1->SetChecked(!ClearDisplayonRunSingle1->Checked());
    ClearOnRunSingle = ClearDisplayonRunSingle1->Checked() ? 1 : 0;
}

// Every time/div handler enables the grabber outside the spectrum view.
void EnableLevelGrabberButtons() {
    if (Form1) Form1->GrSpeedButton15->SetEnabled(true);
    if (Form11) Form11->Digi->SetEnabled(true);
}

// Spectrum entry and the data-file reader end the grabber as a click would.
void EndDigitalGrabber() {
    if (!Form1) return;
    Form1->GrSpeedButton15->SetDown(false);
    Form1->GrSpeedButton15Click(Form1->GrSpeedButton15);
}
