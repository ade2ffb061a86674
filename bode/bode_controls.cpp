// The Bode plotter window: its controls and menus, the creation defaults,
// the scale, range, start and step options, and the Frequency Step list.
#include <string>

#include "acquisition/acquisition_controller.h"
#include "common/scope_state.h"
#include "bode/bode_entry.h"
#include "bode/bode_scale.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "common/module_state.h"

// Both stay null until their windows are built. The free functions at the end of this file test
// bodeWindow, and BodeFrequencyStepIndex tests the dialog, before touching them.
BodeWindow* bodeWindow = nullptr;
BodeFrequencyStepDialog* bodeFrequencyStepDialog = nullptr;
const bool kBodeWindowsKept = module_state::Keep(bodeWindow, bodeFrequencyStepDialog);

namespace {

// The plot image's size in pixels. The panel around it is 4 pixels larger each way, so the image
// sits at 2,2 inside a 2-pixel bevel border.
constexpr int kPictureWidth = 530;
constexpr int kPictureHeight = 300;
// Left edge of the option column right of the plot.
constexpr int kOptionsLeft = 552;

// Parents and positions a freshly made control and returns the same pointer, so a call can be
// assigned straight to a member. An empty caption leaves the control's caption untouched.
template <class T>
T* Place(T* c, ui::Control* parent, int x, int y, int w, int h, const std::string& caption = {}) {
    c->SetParent(parent);
    c->SetBounds(x, y, w, h);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
}

}  // namespace

// Builds every control and menu, then attaches the form's own create, close-query and show
// handlers last. FormCreate later sizes the margin strips from plotImage, so the image and strips
// must exist before it runs.
BodeWindow::BodeWindow(ui::Component* owner) : ui::Form(owner, "bodeWindow") {
    SetCaption("Bode Plotter");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBounds(299, 110, 740, 449);

    // The panel is 534 by 304 (530 + 4, 300 + 4) at 8,8, so it ends at x 542, short of the option
    // column at x 552.
    plotPanel = Place(Make<ui::Panel>("plotPanel"), this, 8, 8, kPictureWidth + 4, kPictureHeight + 4);
    plotPanel->SetBevelOuter(ui::BevelCut::Lowered);
    plotImage = Place(Make<ui::Image>("plotImage"), plotPanel, 2, 2, kPictureWidth, kPictureHeight);
    plotImage->OnMouseDown = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        OnPlotImageMouseDown(s, b, sh, x, y);
    };
    plotImage->OnMouseMove = [this](ui::Object* s, ui::ShiftState sh, int x, int y) { OnPlotImageMouseMove(s, sh, x, y); };
    plotImage->OnMouseUp = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        OnPlotImageMouseUp(s, b, sh, x, y);
    };
    // The strips are placed over the margins by FormCreate.
    bottomMarginStrip = Place(Make<ui::Image>("bottomMarginStrip"), plotPanel, 0, 0, 1, 1);
    topMarginStrip = Place(Make<ui::Image>("topMarginStrip"), plotPanel, 0, 0, 1, 1);
    rightMarginStrip = Place(Make<ui::Image>("rightMarginStrip"), plotPanel, 0, 0, 1, 1);
    leftMarginStrip = Place(Make<ui::Image>("leftMarginStrip"), plotPanel, 0, 0, 1, 1);
    // The four strips start as hidden 1-by-1 images and get real bounds in FormCreate.
    for (ui::Image* strip : {bottomMarginStrip, topMarginStrip, rightMarginStrip, leftMarginStrip}) strip->SetVisible(false);

    BuildOptionControls();
    BuildVoltageRadios();
    BuildSweepControls();
    BuildMenus();
    BuildFileDialogs();

    OnCreate = ui::Bind(this, &BodeWindow::FormCreate);
    OnCloseQuery = [this](ui::Object* s, bool& can) { FormCloseQuery(s, can); };
    OnShow = ui::Bind(this, &BodeWindow::FormPaint);
}

// Lays six radios in a 3-by-2 grid: column i % 3 gives x = 8 + 55 * column and row i / 3 gives y =
// 16 + 20 * row, so i = 4 (30mV) lands at 63,36. The captions, radios and handlers arrays are
// parallel and must stay in the same order. Names run from RadioButton13 to RadioButton18, after
// the twelve that RadioGroup makes, and no radio is checked here.
void BodeWindow::BuildVoltageRadios() {
    voltRangeGroupBox = Place(Make<ui::GroupBox>("voltRangeGroupBox"), this, kOptionsLeft, 338, 176, 58, "V Range");
    const char* captions[] = {"3V", "1V", "0.3V", "0.1V", "30mV", "10mV"};
    ui::RadioButton** radios[] = {&voltRange3VRadio, &voltRange1VRadio, &voltRange300mVRadio,
                                  &voltRange100mVRadio, &voltRange30mVRadio, &voltRange10mVRadio};
    using H = void (BodeWindow::*)(ui::Object*, ui::MouseButton, ui::ShiftState, int, int);
    const H handlers[] = {&BodeWindow::OnVoltRange3VMouseDown, &BodeWindow::OnVoltRange1VMouseDown,
                          &BodeWindow::OnVoltRange300mVMouseDown, &BodeWindow::OnVoltRange100mVMouseDown,
                          &BodeWindow::OnVoltRange30mVMouseDown, &BodeWindow::OnVoltRange10mVMouseDown};
    for (int i = 0; i < 6; ++i) {
        ui::RadioButton* r = Place(Make<ui::RadioButton>("RadioButton" + std::to_string(13 + i)), voltRangeGroupBox,
                                   8 + (i % 3) * 55, 16 + (i / 3) * 20, 55, 18, captions[i]);
        const H h = handlers[i];
        r->OnMouseDown = [this, h](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
            (this->*h)(s, b, sh, x, y);
        };
        *radios[i] = r;
    }
}

// Returns the radios in 3V-to-10mV order, the same order BuildVoltageRadios used for captions and
// handlers.
std::array<ui::RadioButton*, 6> BodeWindow::VoltageRadios() const {
    return {voltRange3VRadio, voltRange1VRadio, voltRange300mVRadio, voltRange100mVRadio, voltRange30mVRadio, voltRange10mVRadio};
}

void BodeWindow::BuildFileDialogs() {
    // The hidden saveDataMemo sits at the same 8,350 spot as dataMemo.
    saveDataMemo = Place(Make<ui::Memo>("saveDataMemo"), this, 8, 350, 100, 20);
    saveDataMemo->SetVisible(false);
    savePictureDialog = Make<ui::SaveDialog>("savePictureDialog");
    savePictureDialog->SetFilter("PNG (*.PNG)|*.png|Bitmap file (*.bmp)|*.bmp");
    savePictureDialog->SetFilterIndex(1);
    savePictureDialog->SetDefaultExt("png");
    savePictureDialog->SetFileName("Image1");
    savePictureDialog->SetOverwritePrompt(true);
    saveDataDialog = Make<ui::SaveDialog>("saveDataDialog");
    saveDataDialog->SetFilter("Text file (*.txt)|*.txt|All files (*.*)|*.*");
    saveDataDialog->SetDefaultExt("txt");
    saveDataDialog->SetOverwritePrompt(true);
    openDataDialog = Make<ui::OpenDialog>("openDataDialog");
    openDataDialog->SetFilter("Text file (*.txt)|*.txt|All files (*.*)|*.*");
    openDataDialog->SetDefaultExt("txt");
    openPictureDialog = Make<ui::OpenDialog>("openPictureDialog");
    openPictureDialog->SetFilter("PNG (*.PNG)|*.png|Bitmap (*.BMP)|*.bmp");
    openPictureDialog->SetFilterIndex(1);
    openPictureDialog->SetDefaultExt("png");
}

// Makes a 176-wide group of four radios in a 2-by-2 grid: odd i goes right (x 88, width 80), even
// i goes left (x 8, width 76), i 0 and 1 sit at y 16 and i 2 and 3 at y 36. Radios are named
// RadioButton<first + i>, and selected, which must be 0 to 3, is checked before any click handler
// is bound.
ui::GroupBox* BodeWindow::RadioGroup(const std::string& name, const char* caption, int y, int height, int first,
                                     const std::array<ui::RadioButton**, 4>& slots,
                                     const std::array<const char*, 4>& captions, int selected) {
    ui::GroupBox* box = Place(Make<ui::GroupBox>(name), this, kOptionsLeft, y, 176, height, caption);
    for (int i = 0; i < 4; ++i)
        *slots[i] = Place(Make<ui::RadioButton>("RadioButton" + std::to_string(first + i)), box, i % 2 ? 88 : 8,
                          i < 2 ? 16 : 36, i % 2 ? 80 : 76, 18, captions[i]);
    (*slots[selected])->SetChecked(true);
    return box;
}

// The three groups use first numbers 1, 5 and 9, which names RadioButton1 to RadioButton12 without
// clashes. The checked defaults Volts, 10kHz and 10Hz match what FormCreate sets: VerticalScale 0,
// RangeTenths 100000 and SpanRatio 1000, since 10 kHz over 1000 is 10 Hz.
void BodeWindow::BuildOptionControls() {
    const int x = kOptionsLeft;
    verticalScaleGroupBox = RadioGroup("verticalScaleGroupBox", "Vertical Scale", 4, 60, 1,
                           {&scaleVoltsRadio, &scale10dBRadio, &scale5dBRadio, &scale1dBRadio},
                           {"Volts", "10dB/div", "5dB/div", "1dB/div"}, 0);
    frequencyRangeGroupBox = RadioGroup("frequencyRangeGroupBox", "Frequency Range", 66, 60, 5,
                           {&frequencyRange1kHzRadio, &frequencyRange10kHzRadio, &frequencyRange100kHzRadio, &frequencyRange1MHzRadio},
                           {"1kHz", "10kHz", "100kHz", "1MHz"}, 1);
    // The start group is 82 tall instead of 60 to fit the Start from DC box at y 58.
    frequencyStartGroupBox = RadioGroup("frequencyStartGroupBox", "Frequency Start", 128, 82, 9,
                           {&start4DecadesRadio, &start3DecadesRadio, &start2DecadesRadio, &start1DecadeRadio},
                           {"1Hz", "10Hz", "100Hz", "1kHz"}, 1);
    startFromDcCheckBox = Place(Make<ui::CheckBox>("startFromDcCheckBox"), frequencyStartGroupBox, 8, 58, 160, 18, "Start from DC");
    // Disabled because the log frequency scale starts ticked; OnLogFrequencyScaleClick enables it
    // only on a linear scale.
    startFromDcCheckBox->SetEnabled(false);

    logFrequencyScaleCheckBox = Place(Make<ui::CheckBox>("logFrequencyScaleCheckBox"), this, x + 6, 214, 170, 18, "Log. Freq. Scale");
    logFrequencyScaleCheckBox->SetChecked(true);
    logFrequencyStepsCheckBox = Place(Make<ui::CheckBox>("logFrequencyStepsCheckBox"), this, x + 6, 234, 170, 18, "Log. Freq. Steps");
    logFrequencyStepsCheckBox->SetChecked(true);
    octaveStepsCheckBox = Place(Make<ui::CheckBox>("octaveStepsCheckBox"), this, x + 6, 254, 170, 18, "1/3 Octave Freq. Steps");
    // Disabled because log steps start ticked, and the two step boxes exclude each other (see
    // OnLogFrequencyStepsClick).
    octaveStepsCheckBox->SetEnabled(false);

    // Handlers after the design-time states, so setting those ran none.
    using H = void (BodeWindow::*)(ui::Object*);
    const std::pair<ui::Control*, H> handlers[] = {
        {scaleVoltsRadio, &BodeWindow::OnScaleVoltsClick},   {scale10dBRadio, &BodeWindow::OnScale10dBClick},
        {scale5dBRadio, &BodeWindow::OnScale5dBClick},   {scale1dBRadio, &BodeWindow::OnScale1dBClick},
        {frequencyRange1kHzRadio, &BodeWindow::OnFrequencyRange1kHzClick},   {frequencyRange10kHzRadio, &BodeWindow::OnFrequencyRange10kHzClick},
        {frequencyRange100kHzRadio, &BodeWindow::OnFrequencyRange100kHzClick},   {frequencyRange1MHzRadio, &BodeWindow::OnFrequencyRange1MHzClick},
        {start4DecadesRadio, &BodeWindow::OnStart4DecadesClick},   {start3DecadesRadio, &BodeWindow::OnStart3DecadesClick},
        {start2DecadesRadio, &BodeWindow::OnStart2DecadesClick}, {start1DecadeRadio, &BodeWindow::OnStart1DecadeClick},
        {logFrequencyStepsCheckBox, &BodeWindow::OnLogFrequencyStepsClick},         {logFrequencyScaleCheckBox, &BodeWindow::OnLogFrequencyScaleClick},
        {startFromDcCheckBox, &BodeWindow::OnStartFromDcClick},         {octaveStepsCheckBox, &BodeWindow::OnOctaveStepsClick},
    };
    // Binds OnClick for the twelve option radios and the four check boxes; the voltage radios use
    // OnMouseDown instead.
    for (const auto& [control, handler] : handlers) control->OnClick = ui::Bind(this, handler);
}

void BodeWindow::BuildSweepControls() {
    const int x = kOptionsLeft;
    startButton = Place(Make<ui::SpeedButton>("startButton"), this, x, 280, 56, 25, "Start");
    pauseButton = Place(Make<ui::SpeedButton>("pauseButton"), this, x + 60, 280, 56, 25, "Pause");
    stopButton = Place(Make<ui::SpeedButton>("stopButton"), this, x + 120, 280, 56, 25, "Stop");
    // Start and Stop share group index 1 and Stop begins pressed, while Pause has its own group 2
    // and may be left all up.
    startButton->SetGroupIndex(1);
    stopButton->SetGroupIndex(1);
    stopButton->SetDown(true);
    pauseButton->SetGroupIndex(2);
    pauseButton->SetAllowAllUp(true);
    startButton->OnClick = ui::Bind(this, &BodeWindow::OnStartClick);
    stopButton->OnClick = ui::Bind(this, &BodeWindow::OnStopClick);
    pauseButton->OnClick = ui::Bind(this, &BodeWindow::OnPauseClick);
    clearAllButton = Place(Make<ui::SpeedButton>("clearAllButton"), this, x, 310, 86, 25, "Clear All");
    clearLastButton = Place(Make<ui::SpeedButton>("clearLastButton"), this, x + 90, 310, 86, 25, "Clear Last");
    // The Clear buttons start hidden, but their handlers are bound regardless.
    clearAllButton->SetVisible(false);
    clearLastButton->SetVisible(false);
    clearAllButton->OnClick = ui::Bind(this, &BodeWindow::OnClearAllClick);
    clearLastButton->OnClick = ui::Bind(this, &BodeWindow::OnClearLastClick);

    sweepStatusLabel = Place(Make<ui::Label>("sweepStatusLabel"), this, 10, 316, 190, 16);
    warningLabel = Place(Make<ui::Label>("warningLabel"), this, 200, 316, 340, 16);
    hzColumnLabel = Place(Make<ui::Label>("hzColumnLabel"), this, 30, 334, 60, 14, "Hz");
    vrmsColumnLabel = Place(Make<ui::Label>("vrmsColumnLabel"), this, 100, 334, 60, 14, " Vrms");
    dbvColumnLabel = Place(Make<ui::Label>("dbvColumnLabel"), this, 170, 334, 60, 14, "dBV");
    phaseColumnLabel = Place(Make<ui::Label>("phaseColumnLabel"), this, 240, 334, 60, 14, "deg");
    dataMemo = Place(Make<ui::Memo>("dataMemo"), this, 8, 350, 534, 46);
    // Every change the memo reports sets tracesStale_, marking the traces as out of date against
    // its text.
    dataMemo->OnChange = [this](ui::Object*) { tracesStale_ = true; };

    autoScaleNoticeTimer = Make<ui::Timer>("autoScaleNoticeTimer");
    settleTimer = Make<ui::Timer>("settleTimer");
    unusedTimer = Make<ui::Timer>("unusedTimer");
    // All three timers start disabled. The notice and unused timers switch themselves off on their
    // first tick, so each enabling yields at most one tick from them.
    for (ui::Timer* t : {autoScaleNoticeTimer, settleTimer, unusedTimer}) t->SetEnabled(false);
    autoScaleNoticeTimer->OnTimer = ui::Bind(this, &BodeWindow::OnAutoScaleNoticeTimer);
    settleTimer->OnTimer = ui::Bind(this, &BodeWindow::OnSettleTimer);
    unusedTimer->OnTimer = ui::Bind(this, &BodeWindow::OnUnusedTimer);
}

void BodeWindow::BuildMenus() {
    mainMenu = Make<ui::MainMenu>("mainMenu");
    auto* m = mainMenu;
    // bind wraps a member handler for this window. Edit and Help are added with a null parent,
    // like File, Options and View, but each carries its own click handler.
    auto bind = [this](void (BodeWindow::*fn)(ui::Object*)) { return ui::Bind(this, fn); };
    fileMenu = m->Add("fileMenu", "&File");
    openImageMenuItem = m->Add("openImageMenuItem", "&Open Image...", fileMenu, bind(&BodeWindow::OnOpenImageClick));
    openDataMenuItem = m->Add("openDataMenuItem", "Open &Data...", fileMenu, bind(&BodeWindow::OnOpenDataClick));
    saveImageMenuItem = m->Add("saveImageMenuItem", "&Save Image...", fileMenu, bind(&BodeWindow::OnSaveImageClick));
    saveDataMenuItem = m->Add("saveDataMenuItem", "Save &Data...", fileMenu, bind(&BodeWindow::OnSaveDataClick));
    exitMenuItem = m->Add("exitMenuItem", "E&xit", fileMenu, bind(&BodeWindow::OnExitClick));
    editMenu = m->Add("editMenu", "&Edit", nullptr, bind(&BodeWindow::OnEditMenuClick));
    copyImageMenuItem = m->Add("copyImageMenuItem", "&Copy Image", editMenu, bind(&BodeWindow::OnCopyImageClick));
    copyImageMenuItem->SetShortCut(ui::ShortCutOf('C', ui::scCtrl));
    pasteImageMenuItem = m->Add("pasteImageMenuItem", "&Paste Image", editMenu, bind(&BodeWindow::OnPasteImageClick));
    pasteImageMenuItem->SetShortCut(ui::ShortCutOf('V', ui::scCtrl));
    copyDataMenuItem = m->Add("copyDataMenuItem", "Copy &Data", editMenu, bind(&BodeWindow::OnCopyDataClick));
    optionsMenu = m->Add("optionsMenu", "&Options");
    automaticVoltageScaleMenuItem = m->Add("automaticVoltageScaleMenuItem", "&Automatic Voltage Scale", optionsMenu,
                                    bind(&BodeWindow::OnAutomaticVoltageScaleClick));
    normalizeOutputByInputMenuItem = m->Add("normalizeOutputByInputMenuItem", "&Normalize Output by Input", optionsMenu,
                                     bind(&BodeWindow::OnNormalizeOutputByInputClick));
    multipleTracesMenuItem =
        m->Add("multipleTracesMenuItem", "&Show Multiple Traces", optionsMenu, bind(&BodeWindow::OnMultipleTracesClick));
    allowAveragingMenuItem = m->Add("allowAveragingMenuItem", "Allow Averaging", optionsMenu, bind(&BodeWindow::OnAllowAveragingClick));
    frequencyStepMenuItem =
        m->Add("frequencyStepMenuItem", "&Frequency Step Size...", optionsMenu, bind(&BodeWindow::OnFrequencyStepClick));
    waitTimeMenuItem = m->Add("waitTimeMenuItem", "&Wait Time...", optionsMenu, bind(&BodeWindow::OnWaitTimeClick));
    colorsMenuItem = m->Add("colorsMenuItem", "&Colors...", optionsMenu, bind(&BodeWindow::OnColorsClick));
    traceColorsMenuItem = m->Add("traceColorsMenuItem", "Colors of &Multiple Traces...", optionsMenu,
                             bind(&BodeWindow::OnTraceColorsClick));
    viewMenu = m->Add("viewMenu", "View");
    markersFVMenuItem = m->Add("markersFVMenuItem", "&Markers  f && V", viewMenu, bind(&BodeWindow::OnMarkersFVClick));
    markersFdVMenuItem = m->Add("markersFdVMenuItem", "M&arkers  f && dV", viewMenu, bind(&BodeWindow::OnMarkersFdVClick));
    phasePlotMenuItem = m->Add("phasePlotMenuItem", "&Phase Plot", viewMenu, bind(&BodeWindow::OnPhasePlotClick));
    markersFPhaseMenuItem = m->Add("markersFPhaseMenuItem", "Ma&rkers  f && ph", viewMenu, bind(&BodeWindow::OnMarkersFPhaseClick));
    // Stays disabled until the phase plot is ticked; OnPhasePlotClick and BodeShowPhasePlotState
    // enable it from Bode.Settings.PhasePlot.
    markersFPhaseMenuItem->SetEnabled(false);
    audioRange30kHzMenuItem =
        m->Add("audioRange30kHzMenuItem", "Audio Range 30kHz", viewMenu, bind(&BodeWindow::OnAudioRange30kHzClick));
    helpMenu = m->Add("helpMenu", "&Help", nullptr, bind(&BodeWindow::OnHelpClick));
    SetMenu(mainMenu);
}

// ---- life cycle ----

void BodeWindow::FormCreate(ui::Object*) {
    // Resets the Bode settings, plot and sweep fields to their start values. It also ends any
    // sweep and clears the sweep stop through the acquisition controller.
    Bode.Plot.DataFileName.clear();
    Bode.Settings.Normalize = 0;
    Bode.Plot.TraceIndex = 0;
    Bode.Settings.VerticalScale = 0;
    Bode.Settings.WaitSeconds = 0;
    Bode.Plot.PhaseMarkers = 0;
    Bode.Settings.AutoScale = 0;
    Bode.Sweep.AutoScaleActive = 0;
    Bode.Settings.MultiTrace = 0;
    Acquisition().EndSweep();
    Bode.Sweep.Paused = 0;
    Bode.Plot.MarkersShown = 0;
    Acquisition().ClearSweepStop();
    Bode.Sweep.WaitElapsed = 1;
    UserColors.Bode = BodeColorsT{};
    Bode.Settings.StepFraction = 1.0;
    Bode.Settings.OctaveStepRatio = 1.258925412;
    Bode.Plot.LevelReadout.clear();
    Bode.Plot.FrequencyReadout.clear();
    sweepStatusLabel->SetCaption("");
    warningLabel->SetCaption("");

    // Margins and their strips.
    const int w = plotImage->Width();
    const int h = plotImage->Height();
    // The margin is a twentieth of the image height: 300 / 20 = 15 pixels. The strips use panel
    // coordinates, so the top strip covers y 2 to 17 and the bottom one starts at 2 + 300 - 15 =
    // 287. The side strips fill the 270 pixels between them, with the right one at x 2 + 515 =
    // 517.
    const int m = h / 20;
    Bode.Settings.Margin = m;
    const int x0 = plotImage->Left();
    const int y0 = plotImage->Top();
    topMarginStrip->SetBounds(x0, y0, w, m);
    bottomMarginStrip->SetBounds(x0, y0 + h - m, w, m);
    rightMarginStrip->SetBounds(x0 + w - m, y0 + m, m, h - 2 * m);
    leftMarginStrip->SetBounds(x0, y0 + m, m, h - 2 * m);

    // Markers and their limits.
    Bode.Plot.Markers.Left = m;
    Bode.Plot.Markers.Top = m;
    Bode.Plot.Markers.Right = w - m;
    Bode.Plot.Markers.Bottom = h - m;
    Bode.Plot.Markers.FrequencyX = m + 13;
    Bode.Plot.Markers.Level1Y = m + 13;
    Bode.Plot.Markers.Level2Y = h - m - 13;

    dataMemo->Clear();
    // These match what BuildOptionControls ticks and checks: log steps and log scale on, octave
    // steps and DC start off, and the 10 kHz range with a span of 1000.
    Bode.Settings.LogSteps = 1;
    Bode.Settings.LogScale = 1;
    Bode.Settings.OctaveSteps = 0;
    Bode.Settings.StartFromDc = 0;
    Bode.Settings.SpanRatio = 1000;
    Bode.Settings.VerticalDivisions = 10;
    // RangeTenths counts tenths of a hertz in every range handler: 1 kHz is 10000, 10 kHz is
    // 100000, 1 MHz is 10000000, and the 30 kHz audio range is 300000.
    Bode.Settings.RangeTenths = 100000;
    DrawEmptyPlot();
    DrawScaleLegends();
}

void BodeWindow::FormCloseQuery(ui::Object*, bool& CanClose) {
    // A running sweep ends at its next check; the window hides.
    BodePressStop();
    CanClose = true;
}

void BodeWindow::OnExitClick(ui::Object*) { Close(); }
void BodeWindow::OnAutoScaleNoticeTimer(ui::Object*) { autoScaleNoticeTimer->SetEnabled(false); }
void BodeWindow::OnUnusedTimer(ui::Object*) { unusedTimer->SetEnabled(false); }

// ---- vertical scale ----

void BodeWindow::OnScaleVoltsClick(ui::Object*) {
    // VerticalScale 0 selects volts, while the dB handlers below store the dB per division (10, 5
    // or 1). Each handler redraws at once.
    Bode.Settings.VerticalScale = 0;
    draw();
}
void BodeWindow::OnScale10dBClick(ui::Object*) {
    Bode.Settings.VerticalScale = 10;
    draw();
}
void BodeWindow::OnScale5dBClick(ui::Object*) {
    Bode.Settings.VerticalScale = 5;
    draw();
}
void BodeWindow::OnScale1dBClick(ui::Object*) {
    Bode.Settings.VerticalScale = 1;
    draw();
}

// ---- frequency range ----

void BodeWindow::LeaveAudioScaling() {
    // Audio-scaled spans are the multiples of 3 that SetSpan and the 100kHz handler make (3000,
    // 300, 30, 3). These go back to powers of ten, e.g. 300 / 3 * 10 = 1000. Powers of ten leave a
    // remainder of 1 when divided by 3, so they stay unchanged.
    if (Bode.Settings.SpanRatio % 3 == 0) Bode.Settings.SpanRatio = Bode.Settings.SpanRatio / 3 * 10;
}

// A null first caption hides the lowest-start radio; the other three captions are set
// unconditionally and must not be null. Only captions change and SpanRatio keeps its value, so
// span 1000 reads 10Hz on the 10 kHz range and 1kHz on the 1 MHz range.
void BodeWindow::SetStartCaptions(const char* start4Decades, const char* start3Decades, const char* start2Decades, const char* start1Decade) {
    start4DecadesRadio->SetVisible(start4Decades != nullptr);
    if (start4Decades) start4DecadesRadio->SetCaption(start4Decades);
    start3DecadesRadio->SetCaption(start3Decades);
    start2DecadesRadio->SetCaption(start2Decades);
    start1DecadeRadio->SetCaption(start1Decade);
}

void BodeWindow::OnFrequencyRange1kHzClick(ui::Object*) {
    Bode.Settings.RangeTenths = 10000;
    LeaveAudioScaling();
    // The lowest start (0.1 Hz) does not exist on this range.
    SetStartCaptions(nullptr, "1Hz", "10Hz", "100Hz");
    // A hidden checked radio would leave no visible selection, so the check moves to the 1Hz
    // radio, whose span 1000 gives 1 kHz / 1000 = 1 Hz.
    if (start4DecadesRadio->Checked()) start3DecadesRadio->SetChecked(true);
    draw();
}

void BodeWindow::OnFrequencyRange10kHzClick(ui::Object*) {
    Bode.Settings.RangeTenths = 100000;
    LeaveAudioScaling();
    SetStartCaptions("1Hz", "10Hz", "100Hz", "1kHz");
    draw();
}

void BodeWindow::OnFrequencyRange100kHzClick(ui::Object*) {
    // With AudioRange set, the top range is 30 kHz and spans divisible by 10 are cut to 3/10. Span
    // 1000 becomes 300, so the start stays at 30000 / 300 = 100 Hz. LeaveAudioScaling turns these
    // spans back.
    if (Bode.Settings.AudioRange) {
        Bode.Settings.RangeTenths = 300000;
        if (Bode.Settings.SpanRatio % 10 == 0) Bode.Settings.SpanRatio = Bode.Settings.SpanRatio * 3 / 10;
    } else {
        Bode.Settings.RangeTenths = 1000000;
    }
    SetStartCaptions("10Hz", "100Hz", "1kHz", "10kHz");
    draw();
}

void BodeWindow::OnFrequencyRange1MHzClick(ui::Object*) {
    Bode.Settings.RangeTenths = 10000000;
    LeaveAudioScaling();
    SetStartCaptions("100Hz", "1kHz", "10kHz", "100kHz");
    draw();
}

// ---- frequency start ----

void BodeWindow::SetSpan(int span, int audioSpan) {
    // The audio span is used only while AudioRange is set and the 100kHz radio is checked. Then
    // the 100Hz start gives 30 kHz / 300 = 100 Hz, the same start as 100 kHz / 1000.
    Bode.Settings.SpanRatio = Bode.Settings.AudioRange && frequencyRange100kHzRadio->Checked() ? audioSpan : span;
    draw();
}
void BodeWindow::OnStart4DecadesClick(ui::Object*) { SetSpan(10000, 3000); }
void BodeWindow::OnStart3DecadesClick(ui::Object*) { SetSpan(1000, 300); }
void BodeWindow::OnStart2DecadesClick(ui::Object*) { SetSpan(100, 30); }
void BodeWindow::OnStart1DecadeClick(ui::Object*) { SetSpan(10, 3); }

// ---- scale and step boxes ----

void BodeWindow::OnLogFrequencyScaleClick(ui::Object*) {
    // Start from DC is offered only on a linear frequency scale.
    Bode.Settings.LogScale = logFrequencyScaleCheckBox->Checked();
    startFromDcCheckBox->SetEnabled(!logFrequencyScaleCheckBox->Checked());
    draw();
}

void BodeWindow::OnStartFromDcClick(ui::Object*) {
    Bode.Settings.StartFromDc = startFromDcCheckBox->Checked();
    draw();
}

void BodeWindow::OnLogFrequencyStepsClick(ui::Object*) {
    // Log steps and 1/3-octave steps exclude each other: ticking one unticks and disables the
    // other, and unticking it enables the other again. OctaveSteps is cleared either way.
    Bode.Settings.LogSteps = logFrequencyStepsCheckBox->Checked();
    Bode.Settings.OctaveSteps = 0;
    const bool octaveFree = !logFrequencyStepsCheckBox->Checked();
    octaveStepsCheckBox->SetChecked(false);
    octaveStepsCheckBox->SetEnabled(octaveFree);
}

void BodeWindow::OnOctaveStepsClick(ui::Object*) {
    Bode.Settings.LogSteps = 0;
    Bode.Settings.OctaveSteps = octaveStepsCheckBox->Checked();
    const bool logFree = !octaveStepsCheckBox->Checked();
    logFrequencyStepsCheckBox->SetChecked(false);
    logFrequencyStepsCheckBox->SetEnabled(logFree);
    // Only the octave box refills the Frequency Step list, switching it between step fractions and
    // octave ratios. This needs bodeFrequencyStepDialog to exist.
    FillFrequencyStepList();
}

void BodeWindow::OnPhasePlotClick(ui::Object*) {
    // The menu item toggles its own tick and Bode.Settings.PhasePlot follows it. Help shows only
    // when the plot turns on with ShowPhaseHelp set.
    phasePlotMenuItem->SetChecked(!phasePlotMenuItem->Checked());
    Bode.Settings.PhasePlot = phasePlotMenuItem->Checked();
    if (Bode.Settings.PhasePlot && ScopeOptions.ShowPhaseHelp) ShowPhasePlotHelp();
    markersFPhaseMenuItem->SetEnabled(Bode.Settings.PhasePlot);
    // Turning the phase plot off while phase markers are shown runs the f & ph marker handler
    // directly, after its menu item has been disabled.
    if (!Bode.Settings.PhasePlot && Bode.Plot.PhaseMarkers) OnMarkersFPhaseClick(markersFPhaseMenuItem);
    draw();
}

// ---- the Frequency Step list ----

void BodeWindow::FillFrequencyStepList() {
    // Needs bodeFrequencyStepDialog. The octave list's item comes from OctaveItemOf and the step
    // list's from StepItemOf; when either finds no item, the index stays as SetItems left it.
    ui::ComboBox* list = bodeFrequencyStepDialog->itemComboBox;
    std::optional<int> item;
    // The octave list shows its five steps, not the empty items after them.
    if (Bode.Settings.OctaveSteps) {
        list->SetItems({bode::kOctaveCaptions.begin(), bode::kOctaveCaptions.end()});
        list->SetDropDownCount(5);
        item = bode::OctaveItemOf(Bode.Settings.OctaveStepRatio);
    } else {
        list->SetItems({bode::kStepCaptions.begin(), bode::kStepCaptions.end()});
        list->SetDropDownCount(bode::kStepItems);
        item = bode::StepItemOf(Bode.Settings.StepFraction);
    }
    if (item) list->SetItemIndex(*item);
}

BodeFrequencyStepDialog::BodeFrequencyStepDialog(ui::Component* owner)
    : BodeListDialog(owner, {"bodeFrequencyStepDialog", "Frequency Step", "Frequency step:", 120, 140, 80},
                      {bode::kStepCaptions.begin(), bode::kStepCaptions.end()}) {
    // The dialog opens with the step-fraction list; FillFrequencyStepList swaps in the octave list
    // when octave steps are chosen.
    itemComboBox->SetDropDownCount(bode::kStepItems);
}

void BodeFrequencyStepDialog::OnItemChange(ui::Object*) {
    const int item = itemComboBox->ItemIndex();
    // Both lists are checked against kStepItems. An octave item past the five real steps takes the
    // 1/48 caption through the clamp below.
    if (item < 0 || item >= bode::kStepItems) return;
    if (Bode.Settings.OctaveSteps) {
        Bode.Settings.OctaveStepRatio = bode::kOctaveRatios[size_t(item)];
        static constexpr const char* kBoxCaptions[] = {"1/3 Octave Freq. Steps", "1/6 Octave Freq. Steps",
                                                       "1/12 Octave Freq. Steps", "1/24 Octave Freq. Steps",
                                                       "1/48 Octave Freq. Steps"};
        // Needs bodeWindow. It keeps the tick box's caption in step with the chosen octave
        // fraction, e.g. item 2 gives 1/12.
        bodeWindow->octaveStepsCheckBox->SetCaption(kBoxCaptions[item < 4 ? item : 4]);
    } else {
        Bode.Settings.StepFraction = bode::kStepFractions[size_t(item)];
    }
}

// ---- what the generator window's creation and its ini use ----

int BodeFrequencyStepIndex() { return bodeFrequencyStepDialog ? bodeFrequencyStepDialog->itemComboBox->ItemIndex() : 0; }
// False while no Bode window exists.
bool BodeOctaveStepsTicked() { return bodeWindow && bodeWindow->octaveStepsCheckBox->Checked(); }

void BodeSelectOctaveSteps(const std::string& caption) {
    if (!bodeWindow) return;
    bodeWindow->octaveStepsCheckBox->SetCaption(caption);
    bodeWindow->logFrequencyStepsCheckBox->SetChecked(false);
    // The caption is set and log steps are unticked first. An octave box that is already ticked
    // gets its click handler run directly, so the settings and the list follow; otherwise the box
    // is only ticked here.
    if (bodeWindow->octaveStepsCheckBox->Checked())
        bodeWindow->OnOctaveStepsClick(bodeWindow->octaveStepsCheckBox);
    else
        bodeWindow->octaveStepsCheckBox->SetChecked(true);
}

// Mirrors Bode.Settings.PhasePlot onto the menu without going through OnPhasePlotClick, so no
// help, marker change or redraw happens.
void BodeShowPhasePlotState() {
    if (!bodeWindow) return;
    bodeWindow->phasePlotMenuItem->SetChecked(Bode.Settings.PhasePlot);
    bodeWindow->markersFPhaseMenuItem->SetEnabled(Bode.Settings.PhasePlot);
}

void BodeDrawEmptyPlot() {
    // Redraws the empty grid and scale legends; nothing happens before the window exists.
    if (!bodeWindow) return;
    bodeWindow->DrawEmptyPlot();
    bodeWindow->DrawScaleLegends();
}
