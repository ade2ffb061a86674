// The spectrum view of the main window: its controls ("Oscilloscope" /
// "Spectrum Analyzer", the "Freq. Range" panel with the range, axis and
// zoom buttons, the "FFT Window" menu), entering and leaving the view, and
// the axis and zoom buttons.
#include <algorithm>
#include <string>

#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "scope/panel/autoset.h"
#include "scope/panel/channel_switches.h"
#include "scope/windows/control_panel.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/files/dso_files.h"
#include "scope/display/ground_markers.h"
#include "scope/panel/level_grabber.h"
#include "scope/display/persistence_state.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/spectrum.h"
#include "scope/panel/persistence.h"
#include "scope/panel/math_menu.h"
#include "scope/panel/timebase_handlers.h"
#include "scope/panel/spectrum_view.h"
#include "scope/panel/history.h"
#include "scope/panel/view_options.h"
#include "scope/display/view_state.h"

namespace {

constexpr int kViewGroup = 23;
constexpr int kRangeGroup = 22;
constexpr int kAxisGroup = 24;
constexpr int kZoomGroup = 25;

// The frequency-range buttons, their captions and the time/div handler
// each one shares with the "Time/div" panel.
struct RangeButton {
    ui::SpeedButton* TForm1::*member;
    const char* name;
    const char* caption;
    TimebaseHandler handler;
};
const RangeButton kRangeButtons[] = {
    {&TForm1::SpeedButton120Hz, "SpeedButton120Hz", "120Hz", TimebaseHandler::SpeedButton500ms},
    {&TForm1::SpeedButton300Hz, "SpeedButton300Hz", "300Hz", TimebaseHandler::SpeedButton200ms},
    {&TForm1::SpeedButton01, "SpeedButton01", "600Hz", TimebaseHandler::SpeedButton50us},
    {&TForm1::SpeedButton1, "SpeedButton1", "1.2k", TimebaseHandler::SpeedButton01s},
    {&TForm1::SpeedButton2, "SpeedButton2", "3k", TimebaseHandler::peedButton50ms},
    {&TForm1::SpeedButton9, "SpeedButton9", "6k", TimebaseHandler::SpeedButton20ms},
    {&TForm1::SpeedButton10, "SpeedButton10", "12k", TimebaseHandler::SpeedButton10ms},
    {&TForm1::SpeedButton11, "SpeedButton11", "30k", TimebaseHandler::SpeedButton5ms},
    {&TForm1::SpeedButton12, "SpeedButton12", "60k", TimebaseHandler::SpeedButton2ms},
    {&TForm1::SpeedButton13, "SpeedButton13", "120k", TimebaseHandler::SpeedButton1ms},
    {&TForm1::SpeedButton14, "SpeedButton14", "300k", TimebaseHandler::SpeedButton05ms},
    {&TForm1::SpeedButton15, "SpeedButton15", "0.6M", TimebaseHandler::SpeedButton02ms},
    {&TForm1::SpeedButton16, "SpeedButton16", "1.2M", TimebaseHandler::SpeedButton01ms},
    {&TForm1::SpeedButton18, "SpeedButton18", "3M", TimebaseHandler::SpeedButton20us},
    {&TForm1::SpeedButton17, "SpeedButton17", "6M", TimebaseHandler::SpeedButton55},
    {&TForm1::SpeedButton19, "SpeedButton19", "12M", TimebaseHandler::SpeedButton10us},
    {&TForm1::SpeedButton20, "SpeedButton20", "25M", TimebaseHandler::SpeedButton5us},
};

ui::SpeedButton* Button(TForm1& f, const char* name, ui::Control* parent, int l, int t, int w, int h,
                        const char* caption, int group) {
    auto* b = f.Make<ui::SpeedButton>(name);
    b->SetParent(parent);
    b->SetBounds(l, t, w, h);
    b->SetCaption(caption);
    b->SetGroupIndex(group);
    return b;
}

// Zoom steps on the linear axis and their log-axis counterparts.
int LinStepToLog(int step) {
    switch (step) {
        case 2: return 2;
        case 4: return 3;
        case 8: return 5;
        case 16: return 10;
    }
    return step;
}
int LogStepToLin(int step) {
    switch (step) {
        case 2: return 2;
        case 3: return 4;
        case 5: return 8;
        case 10: return 16;
    }
    return step;
}

std::string FileNameOnly(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void DrawRangeText(int channel, bool on) {
    const int x = GraticuleOrigin.X + (channel == 1 ? 10 : 70);
    const std::string& text = channel == 1 ? ScreenText.Ch1Range : ScreenText.Ch2Range;
    const ui::Color colour = on ? (channel == 1 ? ScopeColors.Ch1 : ScopeColors.Ch2) : ScopeColors.Background;
    TulostaTeksti(text, x, kTopTextRow, colour);
}

// A channel's switch state: its label in its colour, or grey while it is
// off, and its ON/OFF buttons.
void ShowChannelSwitchState(int channel, bool on) {
    ShowChannelLabel(channel, on);
    ShowChannelOnOffButtons(channel, on);
}

// The control panel shows "Freq. Range" in place of "Time/div" in the spectrum view.
void ShowControlPanelFreqRange(bool spectrum) {
    if (!Form11) return;
    Form11->Time_div->SetVisible(!spectrum);
    Form11->Freq_Range->SetVisible(spectrum);
}

void Zoom(ui::SpeedButton* b, const char* name, int linStep, int logStep) {
    MirrorSpectrumButtonToControlPanel(name, b->Down());
    if (!b->Down()) {
        b->SetDown(true);
        return;
    }
    putsataanko();
    fft_viiva_off();
    poisto();
    FftZoomStep = std::int16_t(FftLogAxis ? logStep : linStep);
    piirrot();
    fft_viiva_on();
}

}  // namespace

void TForm1::BuildSpectrumControls() {
    FFTWindow1 = MainMenu1->Add("FFTWindow1", "FFT Window", Options1);
    Rectangle1 = MainMenu1->Add("Rectangle1", "&Rectangle", FFTWindow1, ui::Bind(this, &TForm1::Rectangle1Click));
    Bartlett1 = MainMenu1->Add("Bartlett1", "B&artlett", FFTWindow1, ui::Bind(this, &TForm1::Bartlett1Click));
    Hamming1 = MainMenu1->Add("Hamming1", "Ha&mming", FFTWindow1, ui::Bind(this, &TForm1::Hamming1Click));
    Hanning1 = MainMenu1->Add("Hanning1", "&Hanning", FFTWindow1, ui::Bind(this, &TForm1::Hanning1Click));
    Blackman1 = MainMenu1->Add("Blackman1", "&Blackman", FFTWindow1, ui::Bind(this, &TForm1::Blackman1Click));
    FlatTop1 = MainMenu1->Add("FlatTop1", "&Flat Top", FFTWindow1, ui::Bind(this, &TForm1::FlatTop1Click));
    Hamming1->SetChecked(true);

    // The two views, one button group.
    SpeedButton22 = Button(*this, "SpeedButton22", GroupBoxDisplay, 524, 18, 140, 24, "Oscilloscope", kViewGroup);
    SpeedButton22->SetDown(true);
    SpeedButton22->OnClick = ui::Bind(this, &TForm1::SpeedButton22Click);
    fft1 = Button(*this, "fft1", GroupBoxDisplay, 524, 46, 140, 24, "Spectrum Analyzer", kViewGroup);
    fft1->OnClick = ui::Bind(this, &TForm1::fft1Click);

    // "Freq. Range" takes the place of "Time/div" in the spectrum view.
    Freq_Range = Make<ui::GroupBox>("Freq_Range");
    Freq_Range->SetParent(this);
    Freq_Range->SetBounds(GroupBoxTime->Left(), GroupBoxTime->Top(), GroupBoxTime->Width(),
                          GroupBoxTime->Height());
    Freq_Range->SetCaption("Freq. Range");
    Freq_Range->SetVisible(false);
    int i = 0;
    for (const RangeButton& r : kRangeButtons) {
        const int col = i % 6, row = i / 6;
        ui::SpeedButton* b =
            Button(*this, r.name, Freq_Range, 8 + 50 * col, 18 + 24 * row, 46, 22, r.caption, kRangeGroup);
        const TimebaseHandler h = r.handler;
        b->OnClick = [h](ui::Object* sender) { RunTimebaseHandler(h, sender); };
        this->*r.member = b;
        ++i;
    }
    SpeedButton20->SetVisible(false);  // "25M"
    SpeedButton13->SetDown(true);      // "120k"

    SpeedButtonLin = Button(*this, "SpeedButtonLin", Freq_Range, 8, 100, 40, 24, "Lin", kAxisGroup);
    SpeedButtonLin->SetDown(true);
    SpeedButtonLin->OnClick = ui::Bind(this, &TForm1::SpeedButtonLinClick);
    SpeedButtonLog = Button(*this, "SpeedButtonLog", Freq_Range, 50, 100, 40, 24, "Log", kAxisGroup);
    SpeedButtonLog->OnClick = ui::Bind(this, &TForm1::SpeedButtonLogClick);
    SpeedButtonZoom1 = Button(*this, "SpeedButtonZoom1", Freq_Range, 128, 100, 40, 24, "x1", kZoomGroup);
    SpeedButtonZoom1->OnClick = ui::Bind(this, &TForm1::SpeedButtonZoom1Click);
    SpeedButtonZoom2 = Button(*this, "SpeedButtonZoom2", Freq_Range, 170, 100, 40, 24, "x2", kZoomGroup);
    SpeedButtonZoom2->SetDown(true);
    SpeedButtonZoom2->OnClick = ui::Bind(this, &TForm1::SpeedButtonZoom2Click);
    SpeedButtonZoom4 = Button(*this, "SpeedButtonZoom4", Freq_Range, 212, 100, 40, 24, "x4", kZoomGroup);
    SpeedButtonZoom4->OnClick = ui::Bind(this, &TForm1::SpeedButtonZoom4Click);
    SpeedButtonZoom8 = Button(*this, "SpeedButtonZoom8", Freq_Range, 254, 100, 40, 24, "x8", kZoomGroup);
    SpeedButtonZoom8->OnClick = ui::Bind(this, &TForm1::SpeedButtonZoom8Click);
}

void TForm1::fft1Click(ui::Object*) {
    EndDigitalGrabber();
    SetAverageMenuEnabled(false);
    SetHistoryBarsEnabled(false);
    AveragingPrimed = 0;
    HistoryArmed = 0;
    MirrorSpectrumViewToControlPanel(true);
    NoiseRejectCount = 0;
    SettingsChanged = 1;
    if (FftMode == 0) {
        fft1->SetDown(true);  // raises "Oscilloscope"
        SetMathViewButtonEnabled(false);
        if (MathMode.NormalView == 0) ReturnToPlainChannelView();
        poisto();
        ShowScopeImage();
        std::uint16_t* backup = spectrum::ScopeTraceBackup();
        for (int i = 0; i < 2 * kFftPoints; ++i) backup[i] = std::uint16_t(SampleStore[size_t(i)]);
        kursorit();
        tekstit_pois();
        FftMode = 1;
        y_viivat();  // the spectrum view has no ground markers
        FFT();
        if (FftLogAxis) {
            LinToLog();
            SpectrumDrawCount = 2560;
        }
        ScopeScrollPos = HorizontalSliderPosition();
        ScopeDisplayStart = DisplayStart;
        DisplayStart = SpectrumDisplayStart;
        fft_viiva_on();
        FftSavedCh1On = ScopeCh1On;
        FftSavedCh2On = ScopeCh2On;
        if (ScopeCh1On) {
            ScopeCh2On = 0;
            fft_kursorit();
            ShowChannelSwitchState(2, false);
            DrawRangeText(2, false);
            DrawRangeText(1, true);
        } else {
            ScopeCh2On = 1;
            fft_kursorit();
            DrawRangeText(1, false);
            DrawRangeText(2, true);
            ShowChannelSwitchState(2, true);
        }
        GroupBoxTime->SetVisible(false);
        Freq_Range->SetVisible(true);
        ShowControlPanelFreqRange(true);
        RunDownFreqRangeHandler();
        kursoritaajuus();
        kursoridb();
        const std::string& file = LoadedDsoFileName;
        SetCaption(file.empty() ? "Spectrum Analyzer" : "Spectrum Analyzer - " + FileNameOnly(file));
        if (Form10) Form10->SetCaption("Spectrum analyzer");
        if (Form11) Form11->SetCaption("Spectrum analyzer");
        SetHorizontalSliders(0, FftLogAxis ? 70 : 127, SpectrumScrollPos);
        SetScopeOnlyItemsEnabled(false);
        SetAutosetButtonsEnabled(false);
    }
    if (PersistDown) ReleasePersist();
}

void RunDownFreqRangeHandler() {
    if (!Form1) return;
    for (const RangeButton& r : kRangeButtons)
        if ((Form1->*r.member)->Down()) {
            RunTimebaseHandler(r.handler, Form1->*r.member);
            return;
        }
}

void TForm1::SpeedButton22Click(ui::Object*) {
    MirrorSpectrumViewToControlPanel(false);
    NoiseRejectCount = 0;
    if (FftMode == 1) {
        poisto();
        ShowScopeImage();
        const std::uint16_t* backup = spectrum::ScopeTraceBackup();
        for (int i = 0; i < 2 * kFftPoints; ++i) {
            auto& e = SampleStore[size_t(i)];
            e = std::int32_t((std::uint32_t(e) & 0xFFFF0000u) | backup[i]);
        }
        fft_viiva_off();
        fft_kursorit();
        tekstit_pois();
        FftMode = 0;
        SpectrumDisplayStart = DisplayStart;
        DisplayStart = ScopeDisplayStart;
        ScopeCh1On = FftSavedCh1On;
        ScopeCh2On = FftSavedCh2On;
        y_viivat();
        kursorit();
        SpectrumDrawCount = 4096;
        tekstit();
        for (int ch = 1; ch <= 2; ++ch) {
            const bool on = (ch == 1 ? ScopeCh1On : ScopeCh2On) != 0;
            DrawRangeText(ch, on);
            ShowChannelSwitchState(ch, on);
        }
        Freq_Range->SetVisible(false);
        GroupBoxTime->SetVisible(true);
        ShowControlPanelFreqRange(false);
        RunDownTimeDivHandler();
        SpectrumScrollPos = HorizontalSliderPosition();
        const std::string& file = LoadedDsoFileName;
        SetCaption(file.empty() ? "Orvex" : "Orvex - " + FileNameOnly(file));
        if (Form10) Form10->SetCaption("Orvex");
        if (Form11) Form11->SetCaption("Orvex");
        SetHorizontalSliderPosition(ScopeScrollPos);
        SpeedButton22->SetDown(true);
        SetMathViewButtonEnabled(true);
        SetScopeOnlyItemsEnabled(true);
        SetAutosetButtonsEnabled(MathMode.NormalView == 1);
    }
    SetAverageMenuEnabled(true);
    if (AcquisitionIdle) SetHistoryBarsEnabled(true);
    if (PersistDown) ReleasePersist();
}

void TForm1::SpeedButtonLogClick(ui::Object*) {
    MirrorSpectrumButtonToControlPanel("SpeedButtonLog", SpeedButtonLog->Down());
    if (!(SpeedButtonLog->Down() && FftMode == 1 && FftLogAxis == 0)) {
        SpeedButtonLog->SetDown(true);
        return;
    }
    SettingsChanged = 1;
    putsataanko();
    FftLogAxis = 1;
    fft_viiva_off();
    poisto();
    LinToLog();
    FftZoomStep = std::int16_t(LinStepToLog(FftZoomStep));
    SpectrumDrawCount = 2560;
    piirrot();
    LinKursLog();
    fft_viiva_on();
    SetHorizontalSliderMax(70);
}

void TForm1::SpeedButtonLinClick(ui::Object*) {
    MirrorSpectrumButtonToControlPanel("SpeedButtonLin", SpeedButtonLin->Down());
    if (!(SpeedButtonLin->Down() && FftMode == 1 && FftLogAxis == 1)) {
        SpeedButtonLin->SetDown(true);
        return;
    }
    SettingsChanged = 1;
    putsataanko();
    FftLogAxis = 0;
    fft_viiva_off();
    poisto();
    LogToLin();
    FftZoomStep = std::int16_t(LogStepToLin(FftZoomStep));
    SpectrumDrawCount = 4096;
    piirrot();
    LogKursLin();
    fft_viiva_on();
    SetHorizontalSliderMax(127);
}

void TForm1::SpeedButtonZoom1Click(ui::Object*) { Zoom(SpeedButtonZoom1, "SpeedButtonZoom1", 16, 10); }
void TForm1::SpeedButtonZoom2Click(ui::Object*) { Zoom(SpeedButtonZoom2, "SpeedButtonZoom2", 8, 5); }
void TForm1::SpeedButtonZoom4Click(ui::Object*) { Zoom(SpeedButtonZoom4, "SpeedButtonZoom4", 4, 3); }
void TForm1::SpeedButtonZoom8Click(ui::Object*) { Zoom(SpeedButtonZoom8, "SpeedButtonZoom8", 2, 2); }
