// Construction of the recorder window: mode buttons along the top, the
// picture with its live overlay, page buttons and zoom bar, the status line
// with Run and Single, the "Volts/Div." and "Time/Div." boxes beside the
// picture and the generator panel's boxes along the bottom.
#include "recorder/recorder_form.h"

#include "common/scope_settings.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "generator/gen_panel_copy.h"
#include "recorder/recorder_windows.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"

RecorderWindow* recorderWindow = nullptr;
const bool kRecorderWindowKept = module_state::Keep(recorderWindow);

namespace {

using panel::Place;
using panel::PlaceButton;

// Group numbers passed to PlaceButton. Buttons sharing one (the four mode buttons) are pressed one
// at a time. Run, Single and each channel's On and Off buttons have a group of their own, so with
// AllowAllUp they act as separate toggles.
constexpr int kGroupModes = 12;
constexpr int kGroupRun = 11;
constexpr int kGroupSingle = 10;
constexpr int kGroupCh1On = 31;
constexpr int kGroupCh2On = 32;
constexpr int kGroupCh1Off = 33;
constexpr int kGroupCh2Off = 34;

}  // namespace

RecorderWindow::RecorderWindow(ui::Component* owner) : ui::Form(owner, "recorderWindow") {
    SetCaption("Transient Recorder");
    // The window is 1013 wide. The widest content is the Volts/Div. and Time/Div. boxes, which end
    // at x 1001 (696 + 305), leaving an 8-pixel margin to match the left one.
    SetBounds(40, 30, 1013, 680);
    // The build steps fill the button members. The handler table in BuildVoltsControls reads
    // members that its own loop set earlier. OpenDataFile indexes the time and volts buttons, so
    // they must all exist once construction ends.
    BuildMenus();
    BuildPanel();
    BuildVoltsControls();
    BuildTimeDivControls();

    // Starts disabled, and nothing here sets its interval or turns it on.
    closeTimer = Make<ui::Timer>("closeTimer");
    closeTimer->SetEnabled(false);
    closeTimer->OnTimer = ui::Bind(this, &RecorderWindow::OnCloseTimer);
    // Disabled, with a one-second interval once something turns it on.
    overlayRepairTimer = Make<ui::Timer>("overlayRepairTimer");
    overlayRepairTimer->SetEnabled(false);
    overlayRepairTimer->SetInterval(1000);
    overlayRepairTimer->OnTimer = ui::Bind(this, &RecorderWindow::OnOverlayRepairTimer);
    // A FastTimer with a 10 ms interval and a resolution of 1, driving OnSampleTimer.
    sampleTimer = Make<FastTimer>("sampleTimer");
    sampleTimer->SetInterval(10);
    sampleTimer->SetResolution(1);
    sampleTimer->OnTimer = ui::Bind(this, &RecorderWindow::OnSampleTimer);

    // The picture dialog offers PNG first, proposes the name "Image1" and asks before replacing an
    // existing file. The data and autosave dialogs get no filter here.
    savePictureDialog = Make<ui::SaveDialog>("savePictureDialog");
    savePictureDialog->SetFilter("PNG (*.PNG)|*.png|Bitmap file (*.bmp)|*.bmp");
    savePictureDialog->SetFileName("Image1");
    savePictureDialog->SetOverwritePrompt(true);
    saveDataDialog = Make<ui::SaveDialog>("saveDataDialog");
    autoSaveDialog = Make<ui::SaveDialog>("autoSaveDialog");
    openPictureDialog = Make<ui::OpenDialog>("openPictureDialog");
    openPictureDialog->SetFilter("PNG (*.PNG)|*.png|Bitmap (*.BMP)|*.bmp");

    OnCreate = ui::Bind(this, &RecorderWindow::FormCreate);
    // Lambdas forward to the member handlers for these events, which take extra reference
    // arguments.
    OnCloseQuery = [this](ui::Object* s, bool& can) { FormCloseQuery(s, can); };
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
    // Whether the recorder is up decides which channel switches are in force
    // and whether the bridge takes scope commands: scopeSettings tells them.
    SetChangeWatcher([this](ui::Change what) {
        // Only a visibility change is passed on; every other change notification is ignored.
        if (what == ui::Change::Visible)
            scopeSettings.Change([this](scope_settings::Values& v) { v.recorderShown = Visible(); });
    });
    // The watcher reports only later changes, so the state at construction is written once here.
    scopeSettings.Change([this](scope_settings::Values& v) { v.recorderShown = Visible(); });
}

RecorderWindow::~RecorderWindow() {
    // The watcher is removed first, so the final update cannot call back into a window being
    // destroyed. Then recorderShown is cleared whatever the last visibility was.
    SetChangeWatcher(nullptr);
    scopeSettings.Change([](scope_settings::Values& v) { v.recorderShown = false; });
}

void RecorderWindow::BuildMenus() {
    mainMenu = Make<ui::MainMenu>("mainMenu");
    auto* m = mainMenu;
    // A nullptr parent makes a top-level menu; a single "&" in a caption marks the shortcut
    // letter.
    fileMenu = m->Add("fileMenu", "&File", nullptr, ui::Bind(this, &RecorderWindow::OnFileMenuClick));
    openImageMenuItem = m->Add("openImageMenuItem", "&Open Image...", fileMenu, ui::Bind(this, &RecorderWindow::OnOpenImageClick));
    openDataMenuItem = m->Add("openDataMenuItem", "Open Da&ta...", fileMenu, ui::Bind(this, &RecorderWindow::OnOpenDataClick));
    saveImageMenuItem = m->Add("saveImageMenuItem", "&Save Image...", fileMenu, ui::Bind(this, &RecorderWindow::OnSaveImageClick));
    saveDataMenuItem = m->Add("saveDataMenuItem", "Save &Data...", fileMenu, ui::Bind(this, &RecorderWindow::OnSaveDataClick));
    autoSaveMenuItem = m->Add("autoSaveMenuItem", "&AutoSave Data...", fileMenu, ui::Bind(this, &RecorderWindow::OnAutoSaveClick));
    saveSettingsMenuItem =
        m->Add("saveSettingsMenuItem", "Save Settings...", fileMenu, ui::Bind(this, &RecorderWindow::OnSaveSettingsClick));
    recallSettingsMenuItem =
        m->Add("recallSettingsMenuItem", "Recall Settings...", fileMenu, ui::Bind(this, &RecorderWindow::OnRecallSettingsClick));
    printMenuItem = m->Add("printMenuItem", "&Print...", fileMenu, ui::Bind(this, &RecorderWindow::OnPrintClick));
    printSetupMenuItem = m->Add("printSetupMenuItem", "P&rint Setup...", fileMenu, ui::Bind(this, &RecorderWindow::OnPrintSetupClick));
    exitMenuItem = m->Add("exitMenuItem", "E&xit", fileMenu, ui::Bind(this, &RecorderWindow::OnExitClick));
    exitToLauncherMenuItem = m->Add("exitToLauncherMenuItem", "Exit to Menu", fileMenu, ui::Bind(this, &RecorderWindow::OnExitToLauncherClick));

    editMenu = m->Add("editMenu", "&Edit", nullptr, ui::Bind(this, &RecorderWindow::OnEditMenuClick));
    copyMenuItem = m->Add("copyMenuItem", "&Copy", editMenu, ui::Bind(this, &RecorderWindow::OnCopyClick));
    pasteMenuItem = m->Add("pasteMenuItem", "&Paste", editMenu, ui::Bind(this, &RecorderWindow::OnPasteClick));

    optionsMenu = m->Add("optionsMenu", "&Options");
    colorsMenuItem = m->Add("colorsMenuItem", "&Colors...", optionsMenu, ui::Bind(this, &RecorderWindow::OnColorsClick));

    viewMenu = m->Add("viewMenu", "&View");
    // "&&" puts one literal ampersand in the caption instead of marking a shortcut.
    markersDvTMenuItem = m->Add("markersDvTMenuItem", "&Markers  dV && t", viewMenu, ui::Bind(this, &RecorderWindow::OnMarkersDvTClick));
    markersDvDtMenuItem =
        m->Add("markersDvDtMenuItem", "M&arkers  dV && dt", viewMenu, ui::Bind(this, &RecorderWindow::OnMarkersDvDtClick));
    brightGridMenuItem = m->Add("brightGridMenuItem", "Bright &Grid", viewMenu, ui::Bind(this, &RecorderWindow::OnBrightGridClick));
    sampleRateMenuItem = m->Add("sampleRateMenuItem", "Sample &Rate", viewMenu, ui::Bind(this, &RecorderWindow::OnSampleRateClick));

    helpMenu = m->Add("helpMenu", "&Help");
    recorderHelpMenuItem = m->Add("recorderHelpMenuItem", "Transient Recorder Help", helpMenu, ui::Bind(this, &RecorderWindow::OnRecorderHelpClick));
    // No handler is given here; this item and the Wave Editor item are the two passed to
    // WireRecorderGeneratorMenus.
    generatorHelpMenuItem = m->Add("generatorHelpMenuItem", "Function Generator Help", helpMenu);
    aboutMenuItem = m->Add("aboutMenuItem", "&About...", helpMenu, ui::Bind(this, &RecorderWindow::OnAboutClick));

    // The generator's menus follow a disabled item that labels them.
    GeneratorLabel = m->Add("GeneratorLabel", "          Function Generator:");
    GeneratorLabel->SetEnabled(false);
    toolsMenu = m->Add("toolsMenu", "&Tools");
    waveEditorMenuItem = m->Add("waveEditorMenuItem", "Wave Editor", toolsMenu);
    // Bode Plotter gets no handler in this file.
    bodePlotterMenuItem = m->Add("bodePlotterMenuItem", "Bode Plotter", toolsMenu);
    waveSequenceMenuItem = m->Add("waveSequenceMenuItem", "Wave Sequence", toolsMenu);
    // Wave Sequence is built but hidden.
    waveSequenceMenuItem->SetVisible(false);
    WireRecorderGeneratorMenus(waveEditorMenuItem, generatorHelpMenuItem);
    generatorOptionsMenu = m->Add("generatorOptionsMenu", "O&ptions");
    // The generator's Options menu is hidden, but Fine Tune is still added under it.
    generatorOptionsMenu->SetVisible(false);
    fineTuneMenuItem = m->Add("fineTuneMenuItem", "Fine Tune...", generatorOptionsMenu);
    // The menu is attached only after every item exists.
    SetMenu(mainMenu);
}

void RecorderWindow::BuildPanel() {
    // The four mode buttons sit 134 pixels apart in one row and share kGroupModes. Transient
    // Recorder is pressed to show the current mode.
    oscilloscopeButton = PlaceButton(*this, "oscilloscopeButton", this, 8, 4, 130, 24, "Oscilloscope", kGroupModes);
    spectrumAnalyzerButton = PlaceButton(*this, "spectrumAnalyzerButton", this, 142, 4, 130, 24, "Spectrum Analyzer", kGroupModes);
    transientRecorderButton = PlaceButton(*this, "transientRecorderButton", this, 276, 4, 130, 24, "Transient Recorder", kGroupModes);
    circuitAnalyzerButton = PlaceButton(*this, "circuitAnalyzerButton", this, 410, 4, 130, 24, "Circuit Analyzer", kGroupModes);
    transientRecorderButton->SetDown(true);
    oscilloscopeButton->OnClick = ui::Bind(this, &RecorderWindow::OnOscilloscopeClick);
    spectrumAnalyzerButton->OnClick = ui::Bind(this, &RecorderWindow::OnSpectrumAnalyzerClick);
    transientRecorderButton->OnClick = ui::Bind(this, &RecorderWindow::OnTransientRecorderClick);
    circuitAnalyzerButton->OnClick = ui::Bind(this, &RecorderWindow::OnCircuitAnalyzerClick);

    picturePanel = Place<ui::Panel>(*this, "picturePanel", this, 8, 32, 680, 332);
    picturePanel->SetBevelOuter(ui::BevelCut::Lowered);
    // The image and the overlay paint box share one rectangle (4,4, 672x299), so the overlay lies
    // exactly over the record. It stays hidden until shown, and it paints through FormPaint.
    recordImage = Place<ui::Image>(*this, "recordImage", picturePanel, 4, 4, 672, 299);
    liveOverlayBox = Place<ui::PaintBox>(*this, "liveOverlayBox", picturePanel, 4, 4, 672, 299);
    liveOverlayBox->SetVisible(false);
    liveOverlayBox->OnPaint = ui::Bind(this, &RecorderWindow::FormPaint);
    recordImage->OnMouseDown = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        OnRecordImageMouseDown(s, b, sh, x, y);
    };
    recordImage->OnMouseMove = [this](ui::Object* s, ui::ShiftState sh, int x, int y) { OnRecordImageMouseMove(s, sh, x, y); };
    recordImage->OnMouseUp = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        OnRecordImageMouseUp(s, b, sh, x, y);
    };
    // Group 0 puts the page buttons in no group. "<<" sits at x 4 and ">>" at x 640 under the
    // picture, with the position bar filling the 592 pixels between them.
    previousPageButton = PlaceButton(*this, "previousPageButton", picturePanel, 4, 306, 36, 22, "<<", 0);
    nextPageButton = PlaceButton(*this, "nextPageButton", picturePanel, 640, 306, 36, 22, ">>", 0);
    previousPageButton->OnClick = ui::Bind(this, &RecorderWindow::OnPreviousPageClick);
    nextPageButton->OnClick = ui::Bind(this, &RecorderWindow::OnNextPageClick);
    horizontalPositionBar = Place<ui::ScrollBar>(*this, "horizontalPositionBar", picturePanel, 44, 308, 592, 17);
    // Range 0 to 2000, moving 10 per arrow click and 100 per page click.
    horizontalPositionBar->SetRange(0, 2000);
    horizontalPositionBar->SetSmallChange(10);
    horizontalPositionBar->SetLargeChange(100);
    horizontalPositionBar->OnChange = ui::Bind(this, &RecorderWindow::OnHorizontalPositionChange);
    // Hidden at creation.
    checkingHardwarePanel = Place<ui::Panel>(*this, "checkingHardwarePanel", this, 240, 150, 220, 40, "Checking the hardware ...");
    checkingHardwarePanel->SetVisible(false);

    // Placed just under the picture panel: 32 + 332 + 4 gives y 368.
    statusPanel = Place<ui::Panel>(*this, "statusPanel", this, 8, 368, 680, 32);
    statusLabel = Place<ui::Label>(*this, "statusLabel", statusPanel, 8, 8, 250, 16, "      Ready");
    runButton = PlaceButton(*this, "runButton", statusPanel, 508, 3, 80, 26, "Run", kGroupRun);
    // With AllowAllUp, Run can be released again.
    runButton->SetAllowAllUp(true);
    runButton->OnClick = ui::Bind(this, &RecorderWindow::OnRunClick);
    singleButton = PlaceButton(*this, "singleButton", statusPanel, 594, 3, 80, 26, "Single", kGroupSingle);
    singleButton->SetAllowAllUp(true);
    singleButton->OnClick = ui::Bind(this, &RecorderWindow::OnSingleClick);

    // The generator's two boxes sit side by side along the bottom, the Output box starting 8
    // pixels after the Frequency box ends.
    generatorFrequencyBox = Place<ui::GroupBox>(*this, "generatorFrequencyBox", this, 8, 440, 595, 152, "Frequency");
    generatorOutputBox = Place<ui::GroupBox>(*this, "generatorOutputBox", this, 611, 440, 390, 152, "Output");
    // The generator's panel copy: its boxes under the display and the
    // Time/Div. box, its waveform buttons in a row above them.
    BuildRecorderGenPanel(*this, GenPanelPlace{generatorFrequencyBox, generatorOutputBox, this, 8, 408, true});
}

void RecorderWindow::BuildVoltsControls() {
    voltsDivGroupBox = Place<ui::GroupBox>(*this, "voltsDivGroupBox", this, 696, 32, 305, 250, "Volts/Div.");
    struct Column {
        int ch, x, voltsGroup, couplingGroup, onGroup, offGroup;
    };
    // One pass per channel: CH1 at x 8 and CH2 at x 156 in the box, each with its own volts,
    // coupling, On and Off groups.
    for (const Column c : {Column{1, 8, panel::kGroupVoltsCh1, panel::kGroupCouplingCh1, kGroupCh1On, kGroupCh1Off},
                           Column{2, 156, panel::kGroupVoltsCh2, panel::kGroupCouplingCh2, kGroupCh2On,
                                  kGroupCh2Off}}) {
        const bool one = c.ch == 1;
        ui::Label* label = Place<ui::Label>(*this, one ? "ch1Label" : "ch2Label", voltsDivGroupBox, c.x, 20, 32, 16,
                                            one ? "CH1" : "CH2");
        ui::Font f = label->GetFont();
        f.bold = true;
        // The label is bold and takes the channel's recorder colour from UserColors.
        f.color = one ? UserColors.Recorder.Ch1 : UserColors.Recorder.Ch2;
        label->SetFont(f);
        ui::SpeedButton* on = PlaceButton(*this, one ? "ch1OnButton" : "ch2OnButton", voltsDivGroupBox, c.x + 40, 17, 40, 20, "On",
                                          c.onGroup);
        on->SetAllowAllUp(true);
        on->SetDown(true);
        // Off is placed exactly over On and hidden. On starts pressed, and each has its own group
        // with AllowAllUp.
        ui::SpeedButton* off = PlaceButton(*this, one ? "ch1OffButton" : "ch2OffButton", voltsDivGroupBox, c.x + 40,
                                           17, 40, 20, "OFF", c.offGroup);
        off->SetAllowAllUp(true);
        off->SetVisible(false);
        static constexpr const char* kNames[2][6] = {
            {"ch1Volts3VButton", "ch1Volts1VButton", "ch1Volts300mVButton", "ch1Volts100mVButton", "ch1Volts30mVButton",
             "ch1Volts10mVButton"},
            {"ch2Volts3VButton", "ch2Volts1VButton", "ch2Volts300mVButton", "ch2Volts100mVButton", "ch2Volts30mVButton",
             "ch2Volts10mVButton"}};
        ui::SpeedButton* volts[6];
        for (int r = 0; r < 6; ++r)
            volts[r] = PlaceButton(*this, kNames[c.ch - 1][r], voltsDivGroupBox, c.x + (r % 2) * 48, 44 + (r / 2) * 26,
                                   46, 24, kVoltsPerDiv[std::size_t(r)].captionX1, c.voltsGroup);
        // volts[1], the 1 V button, is the default range.
        volts[1]->SetDown(true);
        ui::SpeedButton* ac = PlaceButton(*this, one ? "ch1AcButton" : "ch2AcButton", voltsDivGroupBox, c.x, 128,
                                          30, 22, "AC", c.couplingGroup);
        ui::SpeedButton* dc = PlaceButton(*this, one ? "ch1DcButton" : "ch2DcButton", voltsDivGroupBox, c.x + 32,
                                          128, 30, 22, "DC", c.couplingGroup);
        ui::SpeedButton* gnd = PlaceButton(*this, one ? "ch1GndButton" : "ch2GndButton", voltsDivGroupBox,
                                           c.x + 64, 128, 32, 22, "GND", c.couplingGroup);
        // DC is the default coupling among AC, DC and GND, which share one group.
        dc->SetDown(true);
        // A vertical slider to the right of the buttons, running from kPositionMin to
        // kPositionMax. It starts at 0, with a page size of 10 and a tick every 16.
        ui::TrackBar* slider =
            Place<ui::TrackBar>(*this, one ? "ch1PositionSlider" : "ch2PositionSlider", voltsDivGroupBox, c.x + 100, 16, 40, 226);
        slider->SetOrientation(ui::Orientation::Vertical);
        slider->SetRange(kPositionMin, kPositionMax);
        slider->SetPosition(0);
        slider->SetPageSize(10);
        slider->SetFrequency(16);
        if (one) {
            // Comma expressions: each line assigns several members in one statement.
            ch1Label = label, ch1OnButton = on, ch1OffButton = off, ch1PositionSlider = slider;
            ch1Volts3VButton = volts[0], ch1Volts1VButton = volts[1], ch1Volts300mVButton = volts[2];
            ch1Volts100mVButton = volts[3], ch1Volts30mVButton = volts[4], ch1Volts10mVButton = volts[5];
            ch1AcButton = ac, ch1DcButton = dc, ch1GndButton = gnd;
        } else {
            ch2Label = label, ch2OnButton = on, ch2OffButton = off, ch2PositionSlider = slider;
            ch2Volts3VButton = volts[0], ch2Volts1VButton = volts[1], ch2Volts300mVButton = volts[2];
            ch2Volts100mVButton = volts[3], ch2Volts30mVButton = volts[4], ch2Volts10mVButton = volts[5];
            ch2AcButton = ac, ch2DcButton = dc, ch2GndButton = gnd;
        }
    }
    using H = void (RecorderWindow::*)(ui::Object*);
    // Built after the loop because it reads the members the loop just set. Each button's OnClick
    // is bound to its member handler.
    const std::pair<ui::SpeedButton*, H> handlers[] = {
        {ch1Volts3VButton, &RecorderWindow::OnCh1Volts3VClick},
        {ch1Volts1VButton, &RecorderWindow::OnCh1Volts1VClick},
        {ch1Volts300mVButton, &RecorderWindow::OnCh1Volts300mVClick},
        {ch1Volts100mVButton, &RecorderWindow::OnCh1Volts100mVClick},
        {ch1Volts30mVButton, &RecorderWindow::OnCh1Volts30mVClick},
        {ch1Volts10mVButton, &RecorderWindow::OnCh1Volts10mVClick},
        {ch2Volts3VButton, &RecorderWindow::OnCh2Volts3VClick},
        {ch2Volts1VButton, &RecorderWindow::OnCh2Volts1VClick},
        {ch2Volts300mVButton, &RecorderWindow::OnCh2Volts300mVClick},
        {ch2Volts100mVButton, &RecorderWindow::OnCh2Volts100mVClick},
        {ch2Volts30mVButton, &RecorderWindow::OnCh2Volts30mVClick},
        {ch2Volts10mVButton, &RecorderWindow::OnCh2Volts10mVClick},
        {ch1AcButton, &RecorderWindow::OnCh1AcClick},
        {ch1DcButton, &RecorderWindow::OnCh1DcClick},
        {ch1GndButton, &RecorderWindow::OnCh1GndClick},
        {ch2AcButton, &RecorderWindow::OnCh2AcClick},
        {ch2DcButton, &RecorderWindow::OnCh2DcClick},
        {ch2GndButton, &RecorderWindow::OnCh2GndClick},
        {ch1OnButton, &RecorderWindow::OnCh1OnClick},
        {ch2OnButton, &RecorderWindow::OnCh2OnClick},
        {ch1OffButton, &RecorderWindow::OnCh1OffClick},
        {ch2OffButton, &RecorderWindow::OnCh2OffClick},
    };
    for (const auto& [button, handler] : handlers) button->OnClick = ui::Bind(this, handler);
    // The sliders are wired separately, since they use OnChange rather than OnClick.
    ch1PositionSlider->OnChange = ui::Bind(this, &RecorderWindow::OnCh1PositionChange);
    ch2PositionSlider->OnChange = ui::Bind(this, &RecorderWindow::OnCh2PositionChange);
}

void RecorderWindow::BuildTimeDivControls() {
    timeDivGroupBox = Place<ui::GroupBox>(*this, "timeDivGroupBox", this, 696, 288, 305, 138, "Time/Div.");
    using H = void (RecorderWindow::*)(ui::Object*);
    struct Spec {
        // A pointer to member lets the loop store each new button in its named field.
        ui::SpeedButton* RecorderWindow::*member;
        const char* name;
        const char* caption;
        H handler;
    };
    // Ordered from 2000s down to 20ms. OpenDataFile builds its time array in this same order and
    // picks the button at h.time - 1, so the two orders must match.
    static const Spec kButtons[] = {
        {&RecorderWindow::timeDiv2000sButton, "timeDiv2000sButton", "2000s", &RecorderWindow::OnTimeDiv2000sClick},
        {&RecorderWindow::timeDiv1000sButton, "timeDiv1000sButton", "1000s", &RecorderWindow::OnTimeDiv1000sClick},
        {&RecorderWindow::timeDiv500sButton, "timeDiv500sButton", "500s", &RecorderWindow::OnTimeDiv500sClick},
        {&RecorderWindow::timeDiv200sButton, "timeDiv200sButton", "200s", &RecorderWindow::OnTimeDiv200sClick},
        {&RecorderWindow::timeDiv100sButton, "timeDiv100sButton", "100s", &RecorderWindow::OnTimeDiv100sClick},
        {&RecorderWindow::timeDiv50sButton, "timeDiv50sButton", "50s", &RecorderWindow::OnTimeDiv50sClick},
        {&RecorderWindow::timeDiv20sButton, "timeDiv20sButton", "20s", &RecorderWindow::OnTimeDiv20sClick},
        {&RecorderWindow::timeDiv10sButton, "timeDiv10sButton", "10s", &RecorderWindow::OnTimeDiv10sClick},
        {&RecorderWindow::timeDiv5sButton, "timeDiv5sButton", "5s", &RecorderWindow::OnTimeDiv5sClick},
        {&RecorderWindow::timeDiv2sButton, "timeDiv2sButton", "2s", &RecorderWindow::OnTimeDiv2sClick},
        {&RecorderWindow::timeDiv1sButton, "timeDiv1sButton", "1s", &RecorderWindow::OnTimeDiv1sClick},
        {&RecorderWindow::timeDiv500msButton, "timeDiv500msButton", "0.5s", &RecorderWindow::OnTimeDiv500msClick},
        {&RecorderWindow::timeDiv200msButton, "timeDiv200msButton", "0.2s", &RecorderWindow::OnTimeDiv200msClick},
        {&RecorderWindow::timeDiv100msButton, "timeDiv100msButton", "0.1s", &RecorderWindow::OnTimeDiv100msClick},
        {&RecorderWindow::timeDiv50msButton, "timeDiv50msButton", "50ms", &RecorderWindow::OnTimeDiv50msClick},
        {&RecorderWindow::timeDiv20msButton, "timeDiv20msButton", "20ms", &RecorderWindow::OnTimeDiv20msClick},
    };
    int i = 0;
    for (const Spec& s : kButtons) {
        // Four buttons per row: i % 4 picks the column (72 pixels apart) and i / 4 the row (28
        // apart). For example, i = 13 (0.1s) gives x 80 and y 102. All sixteen share
        // panel::kGroupTimeDiv.
        ui::SpeedButton* b = PlaceButton(*this, s.name, timeDivGroupBox, 8 + (i % 4) * 72, 18 + (i / 4) * 28, 68, 24,
                                         s.caption, panel::kGroupTimeDiv);
        b->OnClick = ui::Bind(this, s.handler);
        this->*s.member = b;
        ++i;
    }
    // 1s is the default time base.
    timeDiv1sButton->SetDown(true);
}
