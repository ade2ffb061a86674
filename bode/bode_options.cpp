// The Bode plotter's Options and View menu handlers that open dialogs or
// reach the main window, the "V Range" radios that follow the main
// window's CH1 range, and the wiring helps.
#include <algorithm>
#include <string>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_entry.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "platform/ui/dialogs.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/help_links.h"
#include "scope/panel/panel_handler_tables.h"

namespace {

// Ticks or unticks a menu item as a click toggles it; the new state.
bool Toggle(ui::MenuItem* item) {
    item->SetChecked(!item->Checked());
    return item->Checked();
}

constexpr const char* kAverageInfo =
    "You may now use the averaging option of the oscilloscope.\r"
    "Averaging reduces noise and increases the dynamic range of the Bode Plotter.\r"
    "Please do following:\r"
    "1. Connect CH2 of the oscilloscope to the input of the device under test.\r"
    "2. Select the Volt/div setting of CH2 to get maximum swing of the trace on the screen.\r"
    "Avoid clipping if you are using the options \"Phase Plot\" or \"Normalize Output by Input\".\r"
    "3. Put triggering on.\r"
    "4. Select trigger source CH2.\r"
    "5. Select proper number of averages using the Options/Average menu option of the oscilloscope.\r"
    "6. Select proper wait time using Options/Wait Time menu option of the Bode Plotter.\r"
    "The wait time must be long enough to allow the waveform stabilize on the oscilloscope screen after "
    "every frequency step.";

// Shows a wiring help modally; its "Do not show this again" clears `show`.
void ShowWiringHelp(TBodeWiringHelp* help, byte& show) {
    if (!help) return;
    help->CheckBox1->SetChecked(false);
    help->ShowModal();
    show = !help->CheckBox1->Checked();
}

}  // namespace

// ---- Options menu ----

void TBode_plot::AutomaticVoltageScale1Click(ui::Object*) {
    BodeAutoScale = Toggle(AutomaticVoltageScale1);
    if (!BodeAutoScale || !Form1) return;
    // The scale is set from the scope's CH1 trace: oscilloscope view, free
    // running, CH1 on.
    if (!Form1->SpeedButton22->Down()) {
        Form1->SpeedButton22->SetDown(true);
        Form1->SpeedButton22Click(Form1->SpeedButton22);
    }
    Form1->SpeedButton8->SetDown(true);
    Form1->SpeedButton8Click(Form1->SpeedButton8);
    Form1->SpeedButtonCh1->SetDown(false);
    Form1->SpeedButtonCh1Click(Form1->SpeedButtonCh1);
    Form1->Show();
    Timer1->SetEnabled(true);
    if (OKBottomDlg_1) OKBottomDlg_1->Show();
}

void TBode_plot::NormalizeOutputbyInput1Click(ui::Object*) { BodeNormalize = Toggle(NormalizeOutputbyInput1); }

void TBode_plot::DontClearTraces1Click(ui::Object*) {
    BodeMultiTrace = Toggle(DontClearTraces1);
    SpeedButton4->SetVisible(BodeMultiTrace);
    SpeedButton5->SetVisible(BodeMultiTrace);
    draw();
}

void TBode_plot::AllowAveraging1Click(ui::Object*) {
    BodeAllowAveraging = Toggle(AllowAveraging1);
    if (BodeAllowAveraging)
        ui::MessageBox(kAverageInfo, "Average Info:", ui::MsgDlgType::Information, ui::MsgDlgButtons{ui::mbOK});
}

void TBode_plot::FrequencyStep1Click(ui::Object*) {
    if (!OKRightDlg_2) return;
    FillFrequencyStepList();
    OKRightDlg_2->Show();
}

void TBode_plot::WaitTime1Click(ui::Object*) {
    if (!OKRightDlg_1) return;
    if (const int item = BodeWaitItemOf(BodeWaitSeconds); item >= 0) OKRightDlg_1->ComboBox1->SetItemIndex(item);
    OKRightDlg_1->Show();
}

void TBode_plot::Colors1Click(ui::Object*) {
    if (BodeSweepRunning || !BtnBottomDlg_2) return;
    BtnBottomDlg_2->ShowModal();
    if (BtnBottomDlg_2->Accepted) {
        BodeColors.VMarkerXor = BodeXorPen(BodeColors.VMarker, BodeColors.Background);
        BodeColors.FMarkerXor = BodeXorPen(BodeColors.FMarker, BodeColors.Background);
    }
    if (BtnBottomDlg_2->DefaultsRequested) BodeColors = BodeColorsT{};
    if (BodeMultiTrace && BodeTraceIndex > 0 && BodeTraceIndex <= kBodeTraceColorCount)
        BodeTraceColors[size_t(BodeTraceIndex - 1)] = BodeColors.Trace;
    draw();
}

void TBode_plot::ColorsofTraces1Click(ui::Object*) {
    if (BodeSweepRunning || !BtnBottomDlg_21) return;
    auto& working = BtnBottomDlg_21->Working;
    std::copy_n(BodeTraceColors.begin(), working.size(), working.begin());
    BtnBottomDlg_21->ShowModal();
    if (!BtnBottomDlg_21->Accepted) return;
    std::copy(working.begin(), working.end(), BodeTraceColors.begin());
    draw();
}

void TBode_plot::Help1Click(ui::Object*) { OpenHelpFile("Fenrix.chm", 109); }

// ---- View menu ----

void TBode_plot::AudioRange30kHz1Click(ui::Object*) {
    BodeAudioRange = Toggle(AudioRange30kHz1);
    RadioButton7->SetCaption(BodeAudioRange ? "30kHz" : "100kHz");
    // Selecting the button runs its handler; an already selected one is run
    // here, so the span is rescaled exactly once.
    if (RadioButton7->Checked())
        RadioButton7Click(RadioButton7);
    else
        RadioButton7->SetChecked(true);
    for (ui::RadioButton* start : {RadioButton9, RadioButton10, RadioButton11, RadioButton12})
        if (start->Checked()) start->Click();
}

// ---- "V Range" ----

void TBode_plot::FormPaint(ui::Object*) {
    for (ui::RadioButton* r : VoltageRadios()) r->SetChecked(false);
    const int row = VoltsPerDivRowOf(ScopeState.Ch1VoltsPerDiv);
    if (row >= 0) VoltageRadios()[size_t(row)]->SetChecked(true);
}

void TBode_plot::VoltageRadioPressed(int row) {
    if (Form1) (Form1->*panel::VoltsHandlersOf(1)[size_t(row)])(Form1);
}

void TBode_plot::RadioButton13MouseDown(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    VoltageRadioPressed(0);
}
void TBode_plot::RadioButton14MouseDown(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    VoltageRadioPressed(1);
}
void TBode_plot::RadioButton15MouseDown(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    VoltageRadioPressed(2);
}
void TBode_plot::RadioButton16MouseDown(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    VoltageRadioPressed(3);
}
void TBode_plot::RadioButton17MouseDown(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    VoltageRadioPressed(4);
}
void TBode_plot::RadioButton18MouseDown(ui::Object*, ui::MouseButton, ui::ShiftState, int, int) {
    VoltageRadioPressed(5);
}

void BodeRelabelVoltageButtons(bool x10) {
    if (!Bode_plot) return;
    const auto radios = Bode_plot->VoltageRadios();
    for (size_t r = 0; r < radios.size(); ++r)
        radios[r]->SetCaption(x10 ? kVoltsPerDiv[r].captionX10 : kVoltsPerDiv[r].captionX1);
}

void BodeCheckVoltageButton(int row) {
    if (!Bode_plot || row < 0 || row >= kVoltsPerDivRows) return;
    Bode_plot->VoltageRadios()[size_t(row)]->SetChecked(true);
}

// ---- wiring helps ----

void ShowPhasePlotHelp() { ShowWiringHelp(OKBottomDlg1, ShowPhaseHelp); }
void BodeShowPlotHelp() { ShowWiringHelp(OKBottomDlg, ShowBodeHelp); }
