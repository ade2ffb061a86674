// The main window: the oscilloscope's front panel and scope image, the
// owner of the instrument state, and the program's start-up and close path.
// Controls and handlers of the other features are added in their own
// sections below; each feature's handlers are defined in its own folder.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/ini_file.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

class TForm1 : public ui::Form {
public:
    explicit TForm1(ui::Component* owner);
    ~TForm1() override;

    // ---- menus ----
    ui::MainMenu* MainMenu1;
    ui::MenuItem* File1;
    ui::MenuItem* Calibrate1;
    ui::MenuItem* CalibrateExit1;
    ui::MenuItem* RestoreDefaultSettingsExit1;
    ui::MenuItem* Exit1;
    ui::MenuItem* View1;
    ui::MenuItem* BrightGrid1;
    ui::MenuItem* Persistence1;
    ui::MenuItem* NormalPersistence1;
    ui::MenuItem* PersistencewithIntensityGrading1;
    ui::MenuItem* VariablePersistence1;
    ui::MenuItem* Options1;
    ui::MenuItem* Hardware1;
    ui::MenuItem* SaveRecallLastSettings1;
    ui::MenuItem* ClearDisplayonRunSingle1;
    ui::MenuItem* Help1;
    ui::MenuItem* About1;

    // ---- scope image and status ----
    ui::Image* Image1;
    ui::Panel* Panel1;  // "Checking the hardware ..."
    ui::Panel* Panel2;  // status line
    ui::Label* Label3;  // acquisition status text
    ui::Panel* Panel4;  // "Loading, please wait..."
    ui::SpeedButton* SpeedButtonRun;
    ui::SpeedButton* SpeedButtonSingle;

    // ---- front panel ----
    ui::GroupBox* GroupBoxCh1;
    ui::GroupBox* GroupBoxCh2;
    ui::GroupBox* GroupBoxTime;
    ui::GroupBox* GroupBoxTrigger;
    ui::GroupBox* GroupBoxDisplay;
    ui::GroupBox* GroupBoxGenerator;
    ui::TrackBar* TrackBar1;  // CH1 position
    ui::TrackBar* TrackBar2;  // CH2 position
    ui::TrackBar* TrackBar3;  // trigger level
    ui::SpeedButton* SpeedButton15v1;  // CH1 1 V/div
    ui::SpeedButton* SpeedButton15v2;  // CH2 1 V/div
    ui::SpeedButton* SpeedButton2ms;   // 1 ms/div

    // ---- timers ----
    ui::Timer* Timer1;  // retry of a refused close, 100 ms
    ui::Timer* Timer2;  // trigger-wait seconds
    ui::Timer* Timer3;  // deferred start-up, 200 ms
    ui::Timer* Timer4;
    ui::Timer* Timer6;  // stop handshake, 1000 ms one-shot
    ui::Timer* Fasttimer1;  // Run engine, 10 ms
    ui::Timer* Fasttimer2;  // Single engine, 10 ms

    ui::OpenDialog* OpenDialogSettings;  // settings-file dialog

    // ---- start-up and close path ----
    void FormCreate(ui::Object* Sender);
    void Timer3Timer(ui::Object* Sender);
    void FormCloseQuery(ui::Object* Sender, bool& CanClose);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);
    void Timer1Timer(ui::Object* Sender);
    void Timer6Timer(ui::Object* Sender);
    void Hardware1Click(ui::Object* Sender);
    void CalibrateExit1Click(ui::Object* Sender);
    void Calibrate1Click(ui::Object* Sender);
    void RestoreDefaultSettingsExit1Click(ui::Object* Sender);
    void Exit1Click(ui::Object* Sender);
    void FormHotKey(ui::Object* Sender, int id);
    // The shell's special folder by its folder id (5 documents, 28 local
    // application data).
    void GetSpecialFolderPath(int folderId, std::string& path);

    // The instrument settings ini, open from FormCreate to FormClose.
    os::IniFile* Ini() { return ini_.get(); }
    // Program arguments (the first names a settings file to recall).
    static std::vector<std::string> CommandLine;

    // ---- handlers of features built elsewhere ----
    void SpeedButtonRunClick(ui::Object* Sender);
    void SpeedButtonSingleClick(ui::Object* Sender);
    void SpeedButton15v1Click(ui::Object* Sender);
    void SpeedButton15v2Click(ui::Object* Sender);
    void SpeedButton2msClick(ui::Object* Sender);
    void TrackBar1Change(ui::Object* Sender);
    void TrackBar2Change(ui::Object* Sender);
    void TrackBar3Change(ui::Object* Sender);
    void FastTimer1Timer(ui::Object* Sender);
    void FastTimer2Timer(ui::Object* Sender);

    // Stop handshake: raise the stop requests first, then wait until the
    // one-shot Timer6 says the engines had time to go idle.
    void WaitStopHandshake();

    // ---- acquisition engines and stop handshake (acquisition/*_engine.cpp,
    // blocking_capture.cpp, stop_handshake.cpp) ----
    void Timer2Timer(ui::Object* Sender);  // trigger-wait seconds
    void Timer4Timer(ui::Object* Sender);  // demo pacing
    // Blocking single capture: true when a record was taken and processed;
    // false when a stop request ended it, the device is gone, the program
    // is closing or no record came within CaptureWaitLimitMs.
    bool SingleClick();
    // Raw capture for the recorder: true when a whole frame is in
    // UsbFrameBuffer (not decoded); false as for SingleClick.
    bool SingleClick0();
    // The stop handshake before modal work: both stop requests, Run and
    // Single released (their handlers run when `runHandlers`), both engine
    // timers off, then the one-second wait.
    void StopAcquisition(bool runHandlers);
    // Calls out of the engines, defined with their features.
    void asetus(const std::string& text, int channel);
    void SaveShareData();

    // ---- spectrum analyser and spectrum view (scope/spectrum_*.cpp) ----
    ui::MenuItem* FFTWindow1;  // Options "FFT Window"
    ui::MenuItem* Rectangle1;
    ui::MenuItem* Bartlett1;
    ui::MenuItem* Hamming1;
    ui::MenuItem* Hanning1;
    ui::MenuItem* Blackman1;
    ui::MenuItem* FlatTop1;
    ui::SpeedButton* SpeedButton22;  // "Oscilloscope"
    ui::SpeedButton* fft1;           // "Spectrum Analyzer"
    ui::GroupBox* Freq_Range;        // "Freq. Range", shown in place of "Time/div"
    ui::SpeedButton *SpeedButton120Hz, *SpeedButton300Hz, *SpeedButton01, *SpeedButton1, *SpeedButton2,
        *SpeedButton9, *SpeedButton10, *SpeedButton11, *SpeedButton12, *SpeedButton13, *SpeedButton14,
        *SpeedButton15, *SpeedButton16, *SpeedButton18, *SpeedButton17, *SpeedButton19, *SpeedButton20;
    ui::SpeedButton *SpeedButtonLin, *SpeedButtonLog;
    ui::SpeedButton *SpeedButtonZoom1, *SpeedButtonZoom2, *SpeedButtonZoom4, *SpeedButtonZoom8;
    void BuildSpectrumControls();
    void Sin_Cosf();
    void window();
    void FFT();
    // Frequency-peak estimate of channel 1 (CH1) or another value (CH2):
    // the interpolated index of the strongest bin, empty when none stands out.
    void Window_freq(int channel);
    std::optional<double> FFT_freq(int channel);
    void LinToLog();
    void LogToLin();
    void Rectangle1Click(ui::Object* Sender);
    void Bartlett1Click(ui::Object* Sender);
    void Hamming1Click(ui::Object* Sender);
    void Hanning1Click(ui::Object* Sender);
    void Blackman1Click(ui::Object* Sender);
    void FlatTop1Click(ui::Object* Sender);
    void fft1Click(ui::Object* Sender);
    void SpeedButton22Click(ui::Object* Sender);
    void SpeedButtonLogClick(ui::Object* Sender);
    void SpeedButtonLinClick(ui::Object* Sender);
    void SpeedButtonZoom1Click(ui::Object* Sender);
    void SpeedButtonZoom2Click(ui::Object* Sender);
    void SpeedButtonZoom4Click(ui::Object* Sender);
    void SpeedButtonZoom8Click(ui::Object* Sender);

    // ---- waveform measurements (scope/measure_*.cpp) ----
    void measure();
    void measure2();
    void rms_out();
    // Phase of CH2 against CH1 in degrees; empty when not measurable.
    std::optional<double> calculate_phase();
    void f_alue();

private:
    void BuildMenus();
    void BuildPanel();
    void ReadIniAtCreate();
    void WriteIniAtClose();
    void ShowDemoModeMessage(const std::string& text, int dx);

    std::unique_ptr<os::IniFile> ini_;
    bool iniWriteReported_ = false;
};

extern TForm1* Form1;

// Message boxes of the main window sit 200 px below its top-left corner and
// `dx` px to the right of it.
int MainWindowMessage(const std::string& text, ui::MsgDlgType type, ui::MsgDlgButtons buttons, int dx);
