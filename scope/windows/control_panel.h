// The Big Screen control panel: a second copy of the main window's front
// panel and main menu that accompanies the Big Screen window. It is created
// hidden and nothing shows it; the main window's handlers keep its
// same-named controls in step with their own (button states, slider
// positions, menu marks, captions, the status label and its panel's
// colour), and its bounds are kept in the instrument settings ini. Its own
// handlers forward to the main window's (control_panel_forwarders.cpp).
#pragma once
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "scope/panel/spectrum_state.h"

class TForm11 : public ui::Form {
public:
    explicit TForm11(ui::Component* owner);

    // ---- menu: the marker items of the View menu ----
    ui::MainMenu* MainMenu1;
    ui::MenuItem *View1, *BrightGrid1, *Markers1, *MarkersFFT1, *MarkersFFTdBf1, *MarkersFFTSpectralDensity1;
    // ---- persistence items and the Persist button ----
    ui::MenuItem *Persistence1, *NormalPersistence1, *PersistencewithIntensityGrading1, *VariablePersistence1;
    ui::SpeedButton* SpeedButton23;
    // ---- the Math menu and its result button ----
    ui::MenuItem *Math1, *CH1CH21, *CH1CH22, *Multi, *Divi, *XYplot1, *InvertCH21;
    ui::SpeedButton* SpeedButton21;

    // ---- status line, Run and Single ----
    ui::Panel* Panel2;
    ui::Label* Label3;
    ui::SpeedButton *SpeedButtonRun, *SpeedButtonSingle;

    // ---- vertical ----
    ui::GroupBox* GroupBox1;
    ui::Label *LabelCh1, *LabelCh2;
    ui::SpeedButton *SpeedButtonCh1, *SpeedButtonCh2, *CH1on, *CH2on;  // "OFF", "On"
    ui::SpeedButton *SpeedButton28, *SpeedButton15v1, *SpeedButton5v1, *SpeedButton1p5v1, *SpeedButton05v1,
        *SpeedButton015v1;
    ui::SpeedButton *SpeedButton29, *SpeedButton15v2, *SpeedButton5v2, *SpeedButton1p5v2, *SpeedButton05v2,
        *SpeedButton015v2;
    ui::SpeedButton *SpeedButton_ac1, *SpeedButton_dc1, *SpeedButton_gnd1;
    ui::SpeedButton *SpeedButton__ac2, *SpeedButton_dc2, *SpeedButton_gnd2;
    ui::SpeedButton *x11, *x101, *x12, *x102;
    ui::TrackBar *TrackBar1, *TrackBar2;
    ui::SpeedButton *Autoset1, *Autoset2;

    // ---- horizontal ----
    ui::GroupBox* Time_div;
    ui::SpeedButton *SpeedButton500ms, *SpeedButton200ms, *SpeedButton50us, *SpeedButton01s, *SpeedButton50ms,
        *SpeedButton20ms, *SpeedButton10ms, *SpeedButton5ms, *SpeedButton2ms, *SpeedButton1ms, *SpeedButton05ms,
        *SpeedButton02ms, *SpeedButton01ms, *SpeedButton20us, *SpeedButton10us, *SpeedButton5us, *SpeedButton2us,
        *SpeedButton1us, *SpeedButton05us, *SpeedButton02us, *SpeedButton01us;
    ui::SpeedButton* SpeedButton005us;  // "S/L"
    ui::SpeedButton* Digi;              // digital level grabber
    ui::GroupBox* Freq_Range;
    ui::SpeedButton *SpeedButton120Hz, *SpeedButton300Hz, *SpeedButton01, *SpeedButton1, *SpeedButton2,
        *SpeedButton9, *SpeedButton10, *SpeedButton11, *SpeedButton12, *SpeedButton13, *SpeedButton14,
        *SpeedButton15, *SpeedButton16, *SpeedButton18, *SpeedButton17, *SpeedButton19, *SpeedButton20;

    // ---- trigger ----
    ui::GroupBox* Trigger;
    ui::SpeedButton *SpeedButton3, *SpeedButton4, *SpeedButton_ext, *SpeedButton5, *SpeedButton6, *SpeedButton7,
        *SpeedButton8;
    ui::TrackBar* TrackBar3;

    // ---- views, instruments and the way back ----
    ui::SpeedButton *SpeedButton22, *fft1;  // "Oscilloscope", "Spectrum Analyzer"
    ui::SpeedButton *SpeedButtonLin, *SpeedButtonLog;
    ui::SpeedButton *SpeedButtonZoom1, *SpeedButtonZoom2, *SpeedButtonZoom4, *SpeedButtonZoom8;
    ui::SpeedButton *SpeedButton25, *SpeedButton26, *SpeedButton27;  // generator, Bode, recorder
    ui::SpeedButton* NormalScreen;                                    // "Normal Screen"

    // Its own handlers: the forwarders to the main window's handlers and
    // the items that act on the Big Screen itself.
    void NormalScreenClick(ui::Object* Sender);
    void SpeedButton26Click(ui::Object* Sender);
    void SpeedButton27Click(ui::Object* Sender);
    void ExittoMenu1Click(ui::Object* Sender);
    void Calibrate1Click(ui::Object* Sender);
    void Copy1Click(ui::Object* Sender);
    void Paste1Click(ui::Object* Sender);
    void OpenImage1Click(ui::Object* Sender);
    void SaveImage1Click(ui::Object* Sender);
    void Exit1Click(ui::Object* Sender);
    void PersistenceOptions1Click(ui::Object* Sender);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);

private:
    // The main window's menu items and controls this panel has no copy of
    // yet, each with its forwarder.
    void CopyMainMenu();
    void BuildViewButtons();
    void ConnectForwarders();
};
extern TForm11* Form11;

// The spectrum view's states shown on the panel (control_panel_twins.cpp).
void MirrorFftWindowToControlPanel(FftWindowKind kind);
// Puts the panel's "Spectrum Analyzer" (true) or "Oscilloscope" button down.
void MirrorSpectrumViewToControlPanel(bool spectrum);
// Mirrors the Down state of a "Freq. Range" button (Lin, Log, x1 .. x8).
void MirrorSpectrumButtonToControlPanel(const std::string& name, bool down);
