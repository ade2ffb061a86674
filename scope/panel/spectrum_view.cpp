// The spectrum view of the main window: its controls ("Oscilloscope" /
// "Spectrum Analyzer", the "Freq. Range" panel with the range, axis and
// zoom buttons, the "FFT Window" menu), entering and leaving the view, and
// the axis and zoom buttons.
#include <algorithm>
#include <string>

#include "acquisition/acquisition_controller.h"
#include "acquisition/engines.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "scope/panel/autoset.h"
#include "scope/windows/control_panel.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/ground_markers.h"
#include "scope/panel/level_grabber.h"
#include "scope/display/persistence_state.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/spectrum.h"
#include "scope/panel/persistence.h"
#include "scope/panel/math_menu.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/horizontal_position_bar.h"
#include "scope/panel/spectrum_view.h"
#include "scope/panel/history.h"
#include "scope/panel/view_options.h"
#include "scope/display/view_state.h"

namespace {

// Group indices given to SetGroupIndex: the range buttons, the axis buttons and the zoom buttons
// each share one.
constexpr int kRangeGroup = 22;
constexpr int kAxisGroup = 24;
constexpr int kZoomGroup = 25;

// The frequency-range buttons, their captions and the row of kTimebases
// whose time/div handler each one shares with the "Time/div" panel.
struct RangeButton {
    // A member pointer lets one table both store each created button in its MainWindow field and
    // read its Down state later.
    ui::SpeedButton* MainWindow::*member;
    const char* name;
    const char* caption;
    int timebaseRow;
};
// 17 buttons, laid out six per row, so the rows hold 6, 6 and 5.
const RangeButton kRangeButtons[] = {
    {&MainWindow::freqRange120HzButton, "freqRange120HzButton", "120Hz", kTb500ms},
    {&MainWindow::freqRange300HzButton, "freqRange300HzButton", "300Hz", kTb200ms},
    {&MainWindow::freqRange600HzButton, "freqRange600HzButton", "600Hz", kTb100ms},
    {&MainWindow::freqRange1200HzButton, "freqRange1200HzButton", "1.2k", kTb50ms},
    {&MainWindow::freqRange3kHzButton, "freqRange3kHzButton", "3k", kTb20ms},
    {&MainWindow::freqRange6kHzButton, "freqRange6kHzButton", "6k", kTb10ms},
    {&MainWindow::freqRange12kHzButton, "freqRange12kHzButton", "12k", kTb5ms},
    {&MainWindow::freqRange30kHzButton, "freqRange30kHzButton", "30k", kTb2ms},
    {&MainWindow::freqRange60kHzButton, "freqRange60kHzButton", "60k", kTb1ms},
    {&MainWindow::freqRange120kHzButton, "freqRange120kHzButton", "120k", kTb05ms},
    {&MainWindow::freqRange300kHzButton, "freqRange300kHzButton", "300k", kTb02ms},
    {&MainWindow::freqRange600kHzButton, "freqRange600kHzButton", "0.6M", kTb01ms},
    {&MainWindow::freqRange1200kHzButton, "freqRange1200kHzButton", "1.2M", kTb50us},
    {&MainWindow::freqRange3MHzButton, "freqRange3MHzButton", "3M", kTb20us},
    {&MainWindow::freqRange6MHzButton, "freqRange6MHzButton", "6M", kTb6MHzSpan},
    {&MainWindow::freqRange12MHzButton, "freqRange12MHzButton", "12M", kTb10us},
    {&MainWindow::freqRange25MHzButton, "freqRange25MHzButton", "25M", kTb5us},
};

// Creates a named speed button on parent with the given bounds, caption and group.
ui::SpeedButton* Button(MainWindow& f, const char* name, ui::Control* parent, int l, int t, int w, int h,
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

// Keeps what follows the last '/' or '\', so "rec/a.dat" becomes "a.dat"; a path with neither
// separator is returned whole.
std::string FileNameOnly(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void DrawRangeText(int channel, bool on) {
    // CH1's range text sits 10 pixels from the origin and CH2's 70. Drawing with on false uses the
    // background colour and so erases it.
    const int x = MainPicture.Origin.X + (channel == 1 ? 10 : 70);
    const std::string& text = channel == 1 ? ScopeScreen.Texts.Ch1Range : ScopeScreen.Texts.Ch2Range;
    const ui::Color colour = on ? (channel == 1 ? UserColors.Scope.Ch1 : UserColors.Scope.Ch2) : UserColors.Scope.Background;
    DrawScreenText(MainPicture, text, x, kTopTextRow, colour);
}

// A channel's switch state: its label in its colour, or grey while it is
// off, and its ON/OFF buttons.
void ShowChannelSwitchState(int channel, bool on) {
    VerticalPanel& p = mainWindow->ChannelPanel(channel);
    p.ShowLabel(on);
    p.ShowOnOff(on);
}

// The control panel shows "Freq. Range" in place of "Time/div" in the spectrum view.
void ShowControlPanelFreqRange(bool spectrum) {
    // Without the control panel there is nothing to switch.
    if (!bigScreenPanel) return;
    bigScreenPanel->Time_div->SetVisible(!spectrum);
    bigScreenPanel->Freq_Range->SetVisible(spectrum);
}

// Each zoom button gets its linear step and its log step. The one matching the current axis
// becomes FftZoomStep.
void Zoom(ui::SpeedButton* b, const char* name, int linStep, int logStep) {
    MirrorSpectrumButtonToControlPanel(name, b->Down());
    // A click that released an already pressed button presses it again and changes nothing else,
    // so one zoom button always stays down.
    if (!b->Down()) {
        b->SetDown(true);
        return;
    }
    ClearScreenIfRequested(MainPicture);
    HideFftFrequencyMarker(MainPicture);
    EraseTraces(MainPicture);
    ScopeView.Horizontal.FftZoomStep = std::int16_t(SpectrumState.Options.LogAxis ? logStep : linStep);
    DrawTracesAndNotes(MainPicture);
    ShowFftFrequencyMarker(MainPicture);
}

}  // namespace

void MainWindow::BuildSpectrumControls() {
    fftWindowMenu = mainMenu->Add("fftWindowMenu", "FFT Window", optionsMenu);
    rectangleWindowMenuItem = mainMenu->Add("rectangleWindowMenuItem", "&Rectangle", fftWindowMenu, ui::Bind(this, &MainWindow::OnRectangleWindowClick));
    bartlettWindowMenuItem = mainMenu->Add("bartlettWindowMenuItem", "B&artlett", fftWindowMenu, ui::Bind(this, &MainWindow::OnBartlettWindowClick));
    hammingWindowMenuItem = mainMenu->Add("hammingWindowMenuItem", "Ha&mming", fftWindowMenu, ui::Bind(this, &MainWindow::OnHammingWindowClick));
    hanningWindowMenuItem = mainMenu->Add("hanningWindowMenuItem", "&Hanning", fftWindowMenu, ui::Bind(this, &MainWindow::OnHanningWindowClick));
    blackmanWindowMenuItem = mainMenu->Add("blackmanWindowMenuItem", "&Blackman", fftWindowMenu, ui::Bind(this, &MainWindow::OnBlackmanWindowClick));
    flatTopWindowMenuItem = mainMenu->Add("flatTopWindowMenuItem", "&Flat Top", fftWindowMenu, ui::Bind(this, &MainWindow::OnFlatTopWindowClick));
    // Matches the Hamming window set as the start value.
    hammingWindowMenuItem->SetChecked(true);

    // The two views, one button group, in the display box.
    displayPanel.BuildViewButtons();

    // "Freq. Range" takes the place of "Time/div" in the spectrum view.
    Freq_Range = Make<ui::GroupBox>("Freq_Range");
    Freq_Range->SetParent(this);
    const ui::GroupBox* timeDivBox = horizontalPanel.groupBox;
    // Freq_Range copies the Time/div box's bounds so it can take that box's place when shown.
    Freq_Range->SetBounds(timeDivBox->Left(), timeDivBox->Top(), timeDivBox->Width(), timeDivBox->Height());
    Freq_Range->SetCaption("Freq. Range");
    Freq_Range->SetVisible(false);
    int i = 0;
    for (const RangeButton& r : kRangeButtons) {
        // For example, button 13 ("3M") goes to column 1 of row 2, at left 58 and top 66.
        const int col = i % 6, row = i / 6;
        ui::SpeedButton* b =
            Button(*this, r.name, Freq_Range, 8 + 50 * col, 18 + 24 * row, 46, 22, r.caption, kRangeGroup);
        const int timebaseRow = r.timebaseRow;
        // timebaseRow is captured by value. A range button runs the same SelectTimebase as its
        // Time/div row.
        b->OnClick = [this, timebaseRow](ui::Object*) { horizontalPanel.SelectTimebase(timebaseRow); };
        this->*r.member = b;
        ++i;
    }
    // "25M" stays hidden, and "120k" starts pressed; RunDownFreqRangeHandler applies the first
    // pressed button.
    freqRange25MHzButton->SetVisible(false);  // "25M"
    freqRange120kHzButton->SetDown(true);      // "120k"

    // The axis and zoom buttons sit at top 100, below the third range row, which ends at 18 + 48 +
    // 22 = 88.
    linearAxisButton = Button(*this, "linearAxisButton", Freq_Range, 8, 100, 40, 24, "Lin", kAxisGroup);
    linearAxisButton->SetDown(true);
    linearAxisButton->OnClick = ui::Bind(this, &MainWindow::OnLinearAxisClick);
    logAxisButton = Button(*this, "logAxisButton", Freq_Range, 50, 100, 40, 24, "Log", kAxisGroup);
    logAxisButton->OnClick = ui::Bind(this, &MainWindow::OnLogAxisClick);
    spectrumZoomX1Button = Button(*this, "spectrumZoomX1Button", Freq_Range, 128, 100, 40, 24, "x1", kZoomGroup);
    spectrumZoomX1Button->OnClick = ui::Bind(this, &MainWindow::OnSpectrumZoomX1Click);
    spectrumZoomX2Button = Button(*this, "spectrumZoomX2Button", Freq_Range, 170, 100, 40, 24, "x2", kZoomGroup);
    // "x2" starts pressed, matching the start FftZoomStep of 8.
    spectrumZoomX2Button->SetDown(true);
    spectrumZoomX2Button->OnClick = ui::Bind(this, &MainWindow::OnSpectrumZoomX2Click);
    spectrumZoomX4Button = Button(*this, "spectrumZoomX4Button", Freq_Range, 212, 100, 40, 24, "x4", kZoomGroup);
    spectrumZoomX4Button->OnClick = ui::Bind(this, &MainWindow::OnSpectrumZoomX4Click);
    spectrumZoomX8Button = Button(*this, "spectrumZoomX8Button", Freq_Range, 254, 100, 40, 24, "x8", kZoomGroup);
    spectrumZoomX8Button->OnClick = ui::Bind(this, &MainWindow::OnSpectrumZoomX8Click);
}

void DisplayPanel::OnSpectrumViewClick(ui::Object*) {
    MainWindow& f = *window_;
    EndDigitalGrabber();
    SetAverageMenuEnabled(false);
    SetHistoryBarsEnabled(false);
    // Averaging and history are disarmed. Changed set to 1 keeps the first spectrum record from
    // being RMS-averaged or peak-held.
    RecordPipeline.Averaging.Primed = 0;
    RecordPipeline.History.Armed = 0;
    MirrorSpectrumViewToControlPanel(true);
    RecordPipeline.NoiseReject.Count = 0;
    ProgramLife.LastSettings.Changed = 1;
    // The view switch runs only when the scope view is shown; a repeated click does just the
    // general steps above and the persistence release.
    if (RecordPipeline.FftMode == 0) {
        spectrumViewButton->SetDown(true);  // raises "Oscilloscope"
        SetMathViewButtonEnabled(false);
        if (ScopeView.Math.NormalView == 0) ReturnToPlainChannelView();
        EraseTraces(MainPicture);
        ShowScopeImage(MainPicture);
        std::uint16_t* backup = spectrum::ScopeTraceBackup();
        // The low 16 bits of all 8192 samples are saved before FFT overwrites Samples with
        // spectrum codes; leaving the view puts them back.
        for (int i = 0; i < 2 * kFftPoints; ++i) backup[i] = std::uint16_t(RecordBuffers.Samples[size_t(i)]);
        DrawCursors(MainPicture);
        EraseStatusTexts(MainPicture);
        // FftMode must be 1 before UpdateGroundMarkers and FFT, since the spectrum view draws no
        // ground markers.
        RecordPipeline.FftMode = 1;
        UpdateGroundMarkers(MainPicture);  // the spectrum view has no ground markers
        f.FFT();
        if (SpectrumState.Options.LogAxis) {
            f.LinToLog();
            // The log axis draws 2560 entries, as OnLogAxisClick sets.
            ScopeView.Horizontal.SpectrumDrawCount = 2560;
        }
        // The scope view's slider and display start are saved, and the spectrum view's remembered
        // start is restored.
        SpectrumState.ViewMemory.ScopeScrollPos = HorizontalSliderPosition();
        SpectrumState.ViewMemory.ScopeDisplayStart = ScopeView.Horizontal.Start;
        ScopeView.Horizontal.Start = SpectrumState.ViewMemory.SpectrumDisplayStart;
        ShowFftFrequencyMarker(MainPicture);
        // Saved so OnOscilloscopeViewClick can restore both channel states.
        SpectrumState.ViewMemory.SavedCh1On = instrument.scopeChannelsOn.Ch1;
        SpectrumState.ViewMemory.SavedCh2On = instrument.scopeChannelsOn.Ch2;
        // The spectrum shows one channel. With CH1 on, CH2 is switched off; otherwise CH2 is
        // switched on. CH1 itself is untouched, so the half FFT used above stays the displayed
        // one.
        if (instrument.scopeChannelsOn.Ch1) {
            instrument.SetScopeChannelOn(2, 0);
            DrawFftLevelMarkers(MainPicture);
            ShowChannelSwitchState(2, false);
            DrawRangeText(2, false);
            DrawRangeText(1, true);
        } else {
            instrument.SetScopeChannelOn(2, 1);
            DrawFftLevelMarkers(MainPicture);
            DrawRangeText(1, false);
            DrawRangeText(2, true);
            ShowChannelSwitchState(2, true);
        }
        f.horizontalPanel.groupBox->SetVisible(false);
        f.Freq_Range->SetVisible(true);
        ShowControlPanelFreqRange(true);
        // Applies the timebase of the pressed range button, so the frequency range shown matches
        // the acquisition.
        RunDownFreqRangeHandler();
        DrawFrequencyMarkerReadout(MainPicture);
        DrawLevelMarkerReadout(MainPicture);
        const std::string& file = RecordPipeline.OnScreen.FileName;
        // The caption carries the file name without its folders when a file is on screen.
        f.SetCaption(file.empty() ? "Spectrum Analyzer" : "Spectrum Analyzer - " + FileNameOnly(file));
        if (bigScreenWindow) bigScreenWindow->SetCaption("Spectrum analyzer");
        if (bigScreenPanel) bigScreenPanel->SetCaption("Spectrum analyzer");
        // The slider range is 0..70 on the log axis and 0..127 on the linear one, the same maxima
        // the axis handlers set.
        SetHorizontalSliders(0, SpectrumState.Options.LogAxis ? 70 : 127, SpectrumState.ViewMemory.SpectrumScrollPos);
        SetScopeOnlyItemsEnabled(false);
        SetAutosetButtonsEnabled(false);
        SetLevelGrabberButtonsEnabled(false);
    }
    // Persistence is released whether or not the view changed.
    if (PersistenceMode.Down) ReleasePersist();
}

// Selects the timebase of the first pressed range button; with none pressed, nothing happens.
void RunDownFreqRangeHandler() {
    if (!mainWindow) return;
    for (const RangeButton& r : kRangeButtons)
        if ((mainWindow->*r.member)->Down()) {
            mainWindow->horizontalPanel.SelectTimebase(r.timebaseRow);
            return;
        }
}

void DisplayPanel::OnOscilloscopeViewClick(ui::Object*) {
    MainWindow& f = *window_;
    MirrorSpectrumViewToControlPanel(false);
    RecordPipeline.NoiseReject.Count = 0;
    // Only a switch from the spectrum view restores the scope state; otherwise just the menus are
    // re-enabled.
    if (RecordPipeline.FftMode == 1) {
        EraseTraces(MainPicture);
        ShowScopeImage(MainPicture);
        const std::uint16_t* backup = spectrum::ScopeTraceBackup();
        for (int i = 0; i < 2 * kFftPoints; ++i) {
            auto& e = RecordBuffers.Samples[size_t(i)];
            // Keeps each sample's upper 16 bits and puts back the saved low 16 bits: 0x00030100
            // with backup 0x0200 becomes 0x00030200.
            e = std::int32_t((std::uint32_t(e) & 0xFFFF0000u) | backup[i]);
        }
        HideFftFrequencyMarker(MainPicture);
        DrawFftLevelMarkers(MainPicture);
        EraseStatusTexts(MainPicture);
        RecordPipeline.FftMode = 0;
        // Saves the spectrum view's display start and restores the scope view's.
        SpectrumState.ViewMemory.SpectrumDisplayStart = ScopeView.Horizontal.Start;
        ScopeView.Horizontal.Start = SpectrumState.ViewMemory.ScopeDisplayStart;
        // Channel states saved on entering the spectrum view are restored here.
        instrument.SetScopeChannelsOn(SpectrumState.ViewMemory.SavedCh1On, SpectrumState.ViewMemory.SavedCh2On);
        UpdateGroundMarkers(MainPicture);
        DrawCursors(MainPicture);
        ScopeView.Horizontal.SpectrumDrawCount = 4096;
        DrawStatusTexts(MainPicture);
        // Each channel's range text and switch state are redrawn from its restored on state.
        for (int ch = 1; ch <= 2; ++ch) {
            const bool on = (ch == 1 ? instrument.scopeChannelsOn.Ch1 : instrument.scopeChannelsOn.Ch2) != 0;
            DrawRangeText(ch, on);
            ShowChannelSwitchState(ch, on);
        }
        f.Freq_Range->SetVisible(false);
        f.horizontalPanel.groupBox->SetVisible(true);
        ShowControlPanelFreqRange(false);
        // Reapplies the Time/div setting, since the range buttons changed the timebase in the
        // spectrum view.
        f.horizontalPanel.ReapplyTimeDiv();
        // Read before the slider is moved back to the scope view's position.
        SpectrumState.ViewMemory.SpectrumScrollPos = HorizontalSliderPosition();
        const std::string& file = RecordPipeline.OnScreen.FileName;
        f.SetCaption(file.empty() ? "Orvex" : "Orvex - " + FileNameOnly(file));
        if (bigScreenWindow) bigScreenWindow->SetCaption("Orvex");
        if (bigScreenPanel) bigScreenPanel->SetCaption("Orvex");
        SetHorizontalSliderPosition(SpectrumState.ViewMemory.ScopeScrollPos);
        oscilloscopeViewButton->SetDown(true);
        SetMathViewButtonEnabled(true);
        SetScopeOnlyItemsEnabled(true);
        // Autoset is enabled only when NormalView is 1.
        SetAutosetButtonsEnabled(ScopeView.Math.NormalView == 1);
        SetLevelGrabberButtonsEnabled(true);
    }
    SetAverageMenuEnabled(true);
    // History bars are enabled only while acquisition is idle.
    if (Acquisition().Idle()) SetHistoryBarsEnabled(true);
    if (PersistenceMode.Down) ReleasePersist();
}

void MainWindow::OnLogAxisClick(ui::Object*) {
    MirrorSpectrumButtonToControlPanel("logAxisButton", logAxisButton->Down());
    // Acts only when the button is pressed, the spectrum view is shown and the axis is linear. Any
    // other click leaves the button pressed and changes nothing else.
    if (!(logAxisButton->Down() && RecordPipeline.FftMode == 1 && SpectrumState.Options.LogAxis == 0)) {
        logAxisButton->SetDown(true);
        return;
    }
    ProgramLife.LastSettings.Changed = 1;
    ClearScreenIfRequested(MainPicture);
    SpectrumState.Options.LogAxis = 1;
    HideFftFrequencyMarker(MainPicture);
    EraseTraces(MainPicture);
    // The linear codes are converted before the zoom step is mapped, for example 8 → 5.
    LinToLog();
    ScopeView.Horizontal.FftZoomStep = std::int16_t(LinStepToLog(ScopeView.Horizontal.FftZoomStep));
    ScopeView.Horizontal.SpectrumDrawCount = 2560;
    DrawTracesAndNotes(MainPicture);
    // The frequency marker's bin is moved to the log axis before the marker is shown again.
    MarkerBinLinearToLog(MainPicture);
    ShowFftFrequencyMarker(MainPicture);
    SetHorizontalSliderMax(70);
}

void MainWindow::OnLinearAxisClick(ui::Object*) {
    MirrorSpectrumButtonToControlPanel("linearAxisButton", linearAxisButton->Down());
    // The mirror image of the log handler: it acts only on the log axis in the spectrum view.
    if (!(linearAxisButton->Down() && RecordPipeline.FftMode == 1 && SpectrumState.Options.LogAxis == 1)) {
        linearAxisButton->SetDown(true);
        return;
    }
    ProgramLife.LastSettings.Changed = 1;
    ClearScreenIfRequested(MainPicture);
    SpectrumState.Options.LogAxis = 0;
    HideFftFrequencyMarker(MainPicture);
    EraseTraces(MainPicture);
    // Restores the linear codes from the compact copies kept by the last LinToLog.
    LogToLin();
    ScopeView.Horizontal.FftZoomStep = std::int16_t(LogStepToLin(ScopeView.Horizontal.FftZoomStep));
    ScopeView.Horizontal.SpectrumDrawCount = 4096;
    DrawTracesAndNotes(MainPicture);
    MarkerBinLogToLinear(MainPicture);
    ShowFftFrequencyMarker(MainPicture);
    SetHorizontalSliderMax(127);
}

// Each button's (linear, log) steps, (16,10), (8,5), (4,3) and (2,2), are the pairs that
// LinStepToLog and LogStepToLin map between.
void MainWindow::OnSpectrumZoomX1Click(ui::Object*) { Zoom(spectrumZoomX1Button, "spectrumZoomX1Button", 16, 10); }
void MainWindow::OnSpectrumZoomX2Click(ui::Object*) { Zoom(spectrumZoomX2Button, "spectrumZoomX2Button", 8, 5); }
void MainWindow::OnSpectrumZoomX4Click(ui::Object*) { Zoom(spectrumZoomX4Button, "spectrumZoomX4Button", 4, 3); }
void MainWindow::OnSpectrumZoomX8Click(ui::Object*) { Zoom(spectrumZoomX8Button, "spectrumZoomX8Button", 2, 2); }
