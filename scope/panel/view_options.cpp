// The option items of the main window's Options and View menus: waveform
// averaging, noise reject, the spectrum's accumulation options, the RMS,
// dBm and sample-rate readouts, dot join and the Waveform Parameters
// window. Each item's mark is copied to its twin on the Big Screen control
// panel; the processing itself is done by the frame decoder, the spectrum
// code and the readouts.
#include "scope/panel/view_options.h"

#include <array>

#include "acquisition/frame_decode.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/windows/measure_window.h"
#include "scope/windows/menu_twins.h"
#include "scope/display/notes.h"
#include "scope/panel/panel_startup.h"
#include "scope/panel/shortcut_targets.h"
#include "scope/panel/math_menu.h"
#include "scope/panel/spectrum_state.h"

namespace {

// The trigger's free-run mode byte.
constexpr byte kTriggerOff = 0x40;

constexpr const char* kVectorAverageNote =
    "Vector Averaging mode:\r\r- Triggering must ne set ON.\r\r- Vector Averaging eliminates random and "
    "uncorrelated noise from synchronous signals.\r- The signal of interest must be both periodic and phase "
    "synchronous with the trigger.";

// One row of the Average menu: the item, its caption and what it sets.
struct AverageRow {
    ui::MenuItem* TForm1::*item;
    const char* name;
    const char* caption;
    int depth;
    bool on;
};
constexpr std::array<AverageRow, 8> kAverageRows{{
    {&TForm1::Off1, "Off1", "Off", 4, false},
    {&TForm1::N21, "N21", "2", 2, true},
    {&TForm1::N41, "N41", "4", 4, true},
    {&TForm1::N81, "N81", "8", 8, true},
    {&TForm1::N161, "N161", "16", 16, true},
    {&TForm1::N321, "N321", "32", 32, true},
    {&TForm1::N641, "N641", "64", 64, true},
    {&TForm1::N1281, "N1281", "128", 128, true},
}};

// Checks the Average item of row `row` and unchecks the others, on both windows.
void CheckAverageRow(std::size_t row) {
    if (!Form1) return;
    for (std::size_t r = 0; r < kAverageRows.size(); ++r) SetMenuItemChecked(Form1->*kAverageRows[r].item, r == row);
}

void AverageChosen(std::size_t row) {
    const AverageRow& r = kAverageRows[row];
    AveragingDepth = r.depth;
    AveragingOn = r.on ? 1 : 0;
    AveragingPrimed = r.on ? 1 : 0;
    AveragingColumn = 0;
    // The ring starts empty even when the next column happens to be 0.
    RestartAveraging();
    CheckAverageRow(row);
}

// The three spectrum options exclude each other; any choice restarts the
// accumulation with the next record.
void FftOptionChosen(TForm1& f, ui::MenuItem* chosen) {
    SetMenuItemChecked(chosen, !chosen->Checked());
    for (ui::MenuItem* item : {f.Maximum1, f.Average1, f.VectorAverage1})
        if (item != chosen) SetMenuItemChecked(item, false);
    FftMaximum = f.Maximum1->Checked() ? 1 : 0;
    FftRmsAverage = f.Average1->Checked() ? 1 : 0;
    FftVectorAverage = f.VectorAverage1->Checked() ? 1 : 0;
    SettingsChanged = 1;
}

bool Toggle(ui::MenuItem* item) {
    SetMenuItemChecked(item, !item->Checked());
    return item->Checked();
}

// A readout switched off is erased at once; switched on it appears with
// the next readout.
void ReadoutToggled(ui::MenuItem* item, byte& flag, const std::string& text, int x) {
    putsataanko();
    flag = Toggle(item) ? 1 : 0;
    if (!flag) TulostaTeksti(text, GraticuleOrigin.X + x, TextRowY, ScopeColors.Background);
}

}  // namespace

// ---- building ----

void TForm1::BuildViewOptionsMenus() {
    ui::MainMenu* m = MainMenu1;
    auto add = [&](const char* name, const char* caption, ui::MenuItem* parent, void (TForm1::*h)(ui::Object*)) {
        return m->Add(name, caption, parent, ui::Bind(this, h));
    };
    Average2 = m->Add("Average2", "Average...", Options1);
    for (const AverageRow& r : kAverageRows) {
        static constexpr std::array<void (TForm1::*)(ui::Object*), 8> kHandlers{
            &TForm1::Off1Click,  &TForm1::N21Click,  &TForm1::N41Click,  &TForm1::N81Click,
            &TForm1::N161Click, &TForm1::N321Click, &TForm1::N641Click, &TForm1::N1281Click};
        this->*r.item = add(r.name, r.caption, Average2, kHandlers[std::size_t(&r - kAverageRows.data())]);
    }
    Off1->SetChecked(true);
    TriggerOptions1 = m->Add("TriggerOptions1", "Trigger Options", Options1);
    HFReject1 = add("HFReject1", "Noise Reject", TriggerOptions1, &TForm1::HFReject1Click);
    FFTOptions1 = m->Add("FFTOptions1", "FFT Options", Options1);
    Maximum1 = add("Maximum1", "&Maximum", FFTOptions1, &TForm1::Maximum1Click);
    Average1 = add("Average1", "RMS &Average", FFTOptions1, &TForm1::Average1Click);
    VectorAverage1 = add("VectorAverage1", "Vector Average", FFTOptions1, &TForm1::VectorAverage1Click);

    RMScalculation1 = add("RMScalculation1", "RMS Value", View1, &TForm1::RMSCalculation1Click);
    dBmValue1 = add("dBmValue1", "dBm Value", View1, &TForm1::dBmValue1Click);
    SampleRate1 = add("SampleRate1", "Sample Rate", View1, &TForm1::SampleRate1Click);
    DotJoin1 = add("DotJoin1", "Dot Join", View1, &TForm1::DotJoin1Click);
    MoreData1 = add("MoreData1", "Waveform Parameters...", View1, &TForm1::MoreData1Click);
    View1->OnClick = ui::Bind(this, &TForm1::View1Click);
    Options1->OnClick = ui::Bind(this, &TForm1::Options1Click);
    CheckReadoutItems(*m);
}

void BuildControlPanelViewOptions(TForm11& panel) {
    ui::MainMenu* m = panel.MainMenu1;
    ui::MenuItem* options = m->Find("Options1");
    if (!options) options = m->Add("Options1", "&Options");
    ui::MenuItem* average = m->Add("Average2", "Average...", options);
    for (const AverageRow& r : kAverageRows) m->Add(r.name, r.caption, average);
    m->Find("Off1")->SetChecked(true);
    m->Add("HFReject1", "Noise Reject", m->Add("TriggerOptions1", "Trigger Options", options));
    ui::MenuItem* fft = m->Add("FFTOptions1", "FFT Options", options);
    m->Add("Maximum1", "&Maximum", fft);
    m->Add("Average1", "RMS &Average", fft);
    m->Add("VectorAverage1", "Vector Average", fft);
    for (auto [name, caption] : {std::pair{"RMScalculation1", "RMS Value"}, std::pair{"dBmValue1", "dBm Value"},
                                 std::pair{"SampleRate1", "Sample Rate"}, std::pair{"DotJoin1", "Dot Join"},
                                 std::pair{"MoreData1", "Waveform Parameters..."}})
        m->Add(name, caption, panel.View1);
    CheckReadoutItems(*m);
}

void CheckReadoutItems(const ui::Menu& menu) {
    for (auto [name, flag] : {std::pair{"RMScalculation1", RmsReadoutOn}, std::pair{"dBmValue1", DbmReadoutOn},
                              std::pair{"SampleRate1", SampleRateReadoutOn}, std::pair{"DotJoin1", DotJoin}})
        if (ui::MenuItem* item = menu.Find(name)) item->SetChecked(flag != 0);
}

// ---- averaging ----

void TForm1::Off1Click(ui::Object*) { AverageChosen(0); }
void TForm1::N21Click(ui::Object*) { AverageChosen(1); }
void TForm1::N41Click(ui::Object*) { AverageChosen(2); }
void TForm1::N81Click(ui::Object*) { AverageChosen(3); }
void TForm1::N161Click(ui::Object*) { AverageChosen(4); }
void TForm1::N321Click(ui::Object*) { AverageChosen(5); }
void TForm1::N641Click(ui::Object*) { AverageChosen(6); }
void TForm1::N1281Click(ui::Object*) { AverageChosen(7); }

void AveragingOff() {
    if (Form1) Form1->Off1Click(Form1->Off1);
}

void CheckAverageMenuOff() { CheckAverageRow(0); }

void SetAverageMenuEnabled(bool enabled) {
    if (Form1 && Form1->Average2) SetMenuItemEnabled(Form1->Average2, enabled);
}

// ---- noise reject and spectrum options ----

void TForm1::HFReject1Click(ui::Object*) {
    NoiseRejectCount = 0;
    NoiseRejectOn = Toggle(HFReject1) ? 1 : 0;
}

void TForm1::Maximum1Click(ui::Object*) { FftOptionChosen(*this, Maximum1); }
void TForm1::Average1Click(ui::Object*) { FftOptionChosen(*this, Average1); }

void TForm1::VectorAverage1Click(ui::Object*) {
    FftOptionChosen(*this, VectorAverage1);
    if (FftVectorAverage && ScopeState.TriggerMode == kTriggerOff)
        ui::MessageDlgPos(kVectorAverageNote, ui::MsgDlgType::Information, ui::mbOK, Left() + 111, Top() + 160);
}

// ---- readouts ----

void TForm1::RMSCalculation1Click(ui::Object*) { ReadoutToggled(RMScalculation1, RmsReadoutOn, ScreenText.Rms, kRmsX); }
void TForm1::dBmValue1Click(ui::Object*) { ReadoutToggled(dBmValue1, DbmReadoutOn, ScreenText.Dbm, kDbmX); }

void TForm1::SampleRate1Click(ui::Object*) {
    SampleRateReadoutOn = Toggle(SampleRate1) ? 1 : 0;
    const int x = GraticuleOrigin.X + kSampleRateX;
    if (SampleRateReadoutOn) {
        TulostaTeksti(ScreenText.PendingSampleRate, x, kTopTextRow, ScopeColors.TimeMarker);
        // Kept in the slot so that switching off erases exactly what was drawn.
        StoreScreenText(ScreenText.SampleRate, ScreenText.PendingSampleRate);
    } else {
        TulostaTeksti(ScreenText.SampleRate, x, kTopTextRow, ScopeColors.Background);
    }
}

void TForm1::DotJoin1Click(ui::Object*) {
    poisto();
    DotJoin = Toggle(DotJoin1) ? 1 : 0;
    piirrot();
}

void SetOtherScopeOnlyItemsEnabled(bool scopeView) {
    if (Form1 && Form1->RMScalculation1) {
        SetMenuItemEnabled(Form1->RMScalculation1, scopeView);
        SetMenuItemEnabled(Form1->dBmValue1, scopeView);
    }
    SetMathScopeOnlyItemsEnabled(scopeView);
}

// ---- Waveform Parameters window ----

void TForm1::MoreData1Click(ui::Object*) {
    if (Form_99->Visible())
        Form_99->Hide();
    else
        Form_99->Show();
    SetNoteParametersButtonEnabled(Form_99->Visible());
}

void ClickWaveformParametersItem() {
    if (Form1) Form1->MoreData1Click(Form1->MoreData1);
}

void SetWaveformParametersItemChecked(bool checked) {
    if (Form1 && Form1->MoreData1) SetMenuItemChecked(Form1->MoreData1, checked);
}

// ---- menus opening ----

void TForm1::View1Click(ui::Object*) {
    SetMenuItemEnabled(SampleRate1, FftMode == 0);
    SetMenuItemChecked(MoreData1, Form_99 && Form_99->Visible());
}

void TForm1::Options1Click(ui::Object*) {
    SetMenuItemEnabled(FFTWindow1, FftMode == 1);
    SetMenuItemEnabled(FFTOptions1, FftMode == 1);
}
