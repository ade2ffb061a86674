// The Big Screen control panel: a second copy of the main window's front
// panel and main menu that accompanies the Big Screen window. It is created
// hidden and nothing shows it; the main window's handlers keep its
// same-named controls in step with their own (button states, slider
// positions, menu marks, captions, the status label and its panel's
// colour), and its bounds are kept in the instrument settings ini. Its own
// handlers forward to the main window's (control_panel_forwarders.cpp).
#pragma once
#include <string>

#include "common/scope_settings.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "scope/panel/spectrum_state.h"

class BigScreenPanel : public ui::Form {
public:
    explicit BigScreenPanel(ui::Component* owner);
    ~BigScreenPanel() override;

    // ---- menu: the marker items of the View menu ----
    ui::MainMenu* mainMenu;
    ui::MenuItem *viewMenu, *brightGridMenuItem, *dsoMarkersMenuItem, *fftLevelMarkersMenuItem, *fftLevelDifferenceMarkersMenuItem, *fftSpectralDensityMarkersMenuItem;
    // ---- persistence items and the Persist button ----
    ui::MenuItem *persistenceMenu, *infinitePersistenceMenuItem, *colorGradedPersistenceMenuItem, *variablePersistenceMenuItem;
    ui::SpeedButton* persistButton;
    // ---- the Math menu and its result button ----
    ui::MenuItem *mathMenu, *ch1PlusCh2MenuItem, *ch1MinusCh2MenuItem, *ch1TimesCh2MenuItem, *ch1DivCh2MenuItem, *xyPlotMenuItem, *invertCh2MenuItem;
    ui::SpeedButton* mathResultButton;

    // ---- status line, Run and Single ----
    ui::Panel* statusPanel;
    ui::Label* statusLabel;
    ui::SpeedButton *runButton, *singleButton;

    // ---- vertical ----
    ui::GroupBox* verticalGroupBox;
    ui::Label *LabelCh1, *LabelCh2;
    ui::SpeedButton *ch1OffButton, *ch2OffButton, *ch1OnButton, *ch2OnButton;  // "OFF", "On"
    ui::SpeedButton *ch1Volts3VButton, *ch1Volts1VButton, *ch1Volts300mVButton, *ch1Volts100mVButton, *ch1Volts30mVButton,
        *ch1Volts10mVButton;
    ui::SpeedButton *ch2Volts3VButton, *ch2Volts1VButton, *ch2Volts300mVButton, *ch2Volts100mVButton, *ch2Volts30mVButton,
        *ch2Volts10mVButton;
    ui::SpeedButton *ch1AcButton, *ch1DcButton, *ch1GndButton;
    ui::SpeedButton *ch2AcButton, *ch2DcButton, *ch2GndButton;
    ui::SpeedButton *ch1ProbeX1Button, *ch1ProbeX10Button, *ch2ProbeX1Button, *ch2ProbeX10Button;
    ui::TrackBar *ch1PositionSlider, *ch2PositionSlider;
    ui::SpeedButton *ch1AutosetButton, *ch2AutosetButton;

    // ---- horizontal ----
    ui::GroupBox* Time_div;
    ui::SpeedButton *timeDiv500msButton, *timeDiv200msButton, *timeDiv100msButton, *timeDiv50msButton, *timeDiv20msButton,
        *timeDiv10msButton, *timeDiv5msButton, *timeDiv2msButton, *timeDiv1msButton, *timeDiv500usButton, *timeDiv200usButton,
        *timeDiv100usButton, *timeDiv50usButton, *timeDiv20usButton, *timeDiv10usButton, *timeDiv5usButton, *timeDiv2usButton,
        *timeDiv1usButton, *timeDiv500nsButton, *timeDiv200nsButton, *timeDiv100nsButton;
    ui::SpeedButton* interpolationButton;  // "S/L"
    ui::SpeedButton* Digi;              // digital level grabber
    ui::GroupBox* Freq_Range;
    ui::SpeedButton *freqRange120HzButton, *freqRange300HzButton, *freqRange600HzButton, *freqRange1200HzButton, *freqRange3kHzButton,
        *freqRange6kHzButton, *freqRange12kHzButton, *freqRange30kHzButton, *freqRange60kHzButton, *freqRange120kHzButton, *freqRange300kHzButton,
        *freqRange600kHzButton, *freqRange1200kHzButton, *freqRange3MHzButton, *freqRange6MHzButton, *freqRange12MHzButton, *freqRange25MHzButton;

    // ---- trigger ----
    ui::GroupBox* Trigger;
    ui::SpeedButton *triggerCh1Button, *triggerCh2Button, *triggerExtButton, *triggerEdgeUpButton, *triggerEdgeDownButton, *triggerOnButton,
        *triggerOffButton;
    ui::TrackBar* triggerLevelSlider;

    // ---- views, instruments and the way back ----
    ui::SpeedButton *oscilloscopeViewButton, *spectrumViewButton;  // "Oscilloscope", "Spectrum Analyzer"
    ui::SpeedButton *linearAxisButton, *logAxisButton;
    ui::SpeedButton *spectrumZoomX1Button, *spectrumZoomX2Button, *spectrumZoomX4Button, *spectrumZoomX8Button;
    ui::SpeedButton *functionGeneratorButton, *circuitAnalyzerButton, *transientRecorderButton;  // generator, Bode, recorder
    ui::SpeedButton* NormalScreen;                                    // "Normal Screen"

    // Its own handlers: the forwarders to the main window's handlers and
    // the items that act on the Big Screen itself.
    void NormalScreenClick(ui::Object* Sender);
    void OnCircuitAnalyzerClick(ui::Object* Sender);
    void OnTransientRecorderClick(ui::Object* Sender);
    void OnExitToLauncherClick(ui::Object* Sender);
    void OnCalibrateClick(ui::Object* Sender);
    void OnCopyClick(ui::Object* Sender);
    void OnPasteClick(ui::Object* Sender);
    void OnOpenImageClick(ui::Object* Sender);
    void OnSaveImageClick(ui::Object* Sender);
    void OnExitClick(ui::Object* Sender);
    void OnPersistenceOptionsClick(ui::Object* Sender);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);

private:
    // The main window's menu items and controls this panel has no copy of
    // yet, each with its forwarder.
    void CopyMainMenu();
    void BuildViewButtons();
    void ConnectForwarders();
    // Shows the scope's settings it follows (S/L, Bright Grid).
    void FollowScopeSettings(const scope_settings::Values& v);
    int settingsObserver_ = 0;
};
extern BigScreenPanel* bigScreenPanel;

// The spectrum view's states shown on the panel (control_panel_twins.cpp).
void MirrorFftWindowToControlPanel(FftWindowKind kind);
// Puts the panel's "Spectrum Analyzer" (true) or "Oscilloscope" button down.
void MirrorSpectrumViewToControlPanel(bool spectrum);
// Mirrors the Down state of a "Freq. Range" button (Lin, Log, x1 .. x8).
void MirrorSpectrumButtonToControlPanel(const std::string& name, bool down);
