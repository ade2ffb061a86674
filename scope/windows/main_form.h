// The main window: the oscilloscope's front panel and scope image, the
// owner of the instrument state, and the program's start-up and close path.
// Controls and handlers of the other features are added in their own
// sections below; each feature's handlers are defined in its own folder.
#pragma once
#include <cstdint>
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
    ui::MenuItem* Colors1;  // Options "Colors..."
    ui::MenuItem* Persistence1;
    ui::MenuItem* NormalPersistence1;
    ui::MenuItem* PersistencewithIntensityGrading1;
    ui::MenuItem* VariablePersistence1;
    ui::MenuItem* Options1;
    ui::MenuItem* Hardware1;
    ui::MenuItem* SaveRecallLastSettings1;
    ui::MenuItem* ClearDisplayonRunSingle1;
    ui::MenuItem* Help1;
    ui::MenuItem* About2;

    // ---- scope image and status ----
    ui::Image* Image1;
    ui::Panel* Panel1;  // "AUTOSET - Please wait..."
    ui::Panel* Panel2;  // status line
    ui::Label* Label3;  // acquisition status text
    ui::Panel* Panel4;  // "Loading, please wait..."
    // Shown while calibrating: Label6 "Calibrating - Please wait..." and
    // the progress text Label7.
    ui::Panel* Panel5;
    ui::Label *Label6, *Label7;
    ui::SpeedButton* SpeedButtonRun;
    ui::SpeedButton* SpeedButtonSingle;

    // ---- front panel: vertical, horizontal and trigger controls
    // (layout scope/front_panel_layout.cpp; handlers scope/vertical_controls.cpp,
    // scope/horizontal_controls.cpp, scope/trigger_controls.cpp) ----
    // Vertical section: per channel six volts/div buttons (radio groups 1
    // and 2), AC/DC/GND (groups 21, 22), x1/x10 (groups 751, 752) and the
    // position slider (-128..127).
    ui::GroupBox* GroupBox1;
    ui::Label *LabelCh1, *LabelCh2;
    ui::SpeedButton *SpeedButton28, *SpeedButton15v1, *SpeedButton5v1, *SpeedButton1p5v1, *SpeedButton05v1,
        *SpeedButton015v1;
    ui::SpeedButton *SpeedButton29, *SpeedButton15v2, *SpeedButton5v2, *SpeedButton1p5v2, *SpeedButton05v2,
        *SpeedButton015v2;
    ui::SpeedButton *SpeedButton_ac1, *SpeedButton_dc1, *SpeedButton_gnd1;
    ui::SpeedButton *SpeedButton__ac2, *SpeedButton_dc2, *SpeedButton_gnd2;
    ui::SpeedButton *x11, *x101, *x12, *x102;
    ui::TrackBar* TrackBar1;  // CH1 position
    ui::TrackBar* TrackBar2;  // CH2 position
    // Time/div buttons (radio group 4; captions differ from the names) and
    // the S/L interpolation toggle. GroupBoxTime is the same box.
    ui::GroupBox* Time_div;
    ui::GroupBox* GroupBoxTime;
    ui::SpeedButton *SpeedButton500ms, *SpeedButton200ms, *SpeedButton50us, *SpeedButton01s, *SpeedButton50ms,
        *SpeedButton20ms, *SpeedButton10ms, *SpeedButton5ms, *SpeedButton2ms, *SpeedButton1ms, *SpeedButton05ms,
        *SpeedButton02ms, *SpeedButton01ms, *SpeedButton20us, *SpeedButton10us, *SpeedButton5us, *SpeedButton2us,
        *SpeedButton1us, *SpeedButton05us, *SpeedButton02us, *SpeedButton01us;
    ui::SpeedButton* SpeedButton005us;  // "S/L"
    // Horizontal position under the image and its preset "Find".
    ui::ScrollBar* ScrollBar2;
    ui::SpeedButton* SpeedButton24;
    // Trigger: source (group 5), edge (6), On/Off (7), level slider (0..255).
    ui::GroupBox* Trigger;
    ui::SpeedButton *SpeedButton3, *SpeedButton4, *SpeedButton_ext;  // Ch1, Ch2, Ext (hidden)
    ui::SpeedButton *SpeedButton5, *SpeedButton6;                    // Up, Dn
    ui::SpeedButton *SpeedButton7, *SpeedButton8;                    // On, Off
    ui::TrackBar* TrackBar3;                                         // trigger level
    // Boxes of later features: display functions and view, generator panel.
    ui::GroupBox* GroupBoxDisplay;
    ui::GroupBox* GroupBoxGenerator;

    // Handlers; their common tail asetus (declared with the engines' calls)
    // relabels channel 1 or 2 with its range text, or none for 0, and
    // sends the settings packet.
    void SpeedButton28Click(ui::Object* Sender);
    void SpeedButton15v1Click(ui::Object* Sender);
    void SpeedButton5v1Click(ui::Object* Sender);
    void SpeedButton1p5v1Click(ui::Object* Sender);
    void SpeedButton05v1Click(ui::Object* Sender);
    void SpeedButton015v1Click(ui::Object* Sender);
    void SpeedButton29Click(ui::Object* Sender);
    void SpeedButton15v2Click(ui::Object* Sender);
    void SpeedButton5v2Click(ui::Object* Sender);
    void SpeedButton1p5v2Click(ui::Object* Sender);
    void SpeedButton05v2Click(ui::Object* Sender);
    void SpeedButton015v2Click(ui::Object* Sender);
    void SpeedButton_ac1Click(ui::Object* Sender);
    void SpeedButton_dc1Click(ui::Object* Sender);
    void SpeedButton_gnd1Click(ui::Object* Sender);
    void SpeedButton__ac2Click(ui::Object* Sender);
    void SpeedButton_dc2Click(ui::Object* Sender);
    void SpeedButton_gnd2Click(ui::Object* Sender);
    void x11Click(ui::Object* Sender);
    void x101Click(ui::Object* Sender);
    void x12Click(ui::Object* Sender);
    void x102Click(ui::Object* Sender);
    void TrackBar1Change(ui::Object* Sender);
    void TrackBar2Change(ui::Object* Sender);
    // Time/div handlers (names as wired, not as captioned).
    void SpeedButton500msClick(ui::Object* Sender);
    void SpeedButton200msClick(ui::Object* Sender);
    void SpeedButton50usClick(ui::Object* Sender);
    void SpeedButton01sClick(ui::Object* Sender);
    void peedButton50msClick(ui::Object* Sender);
    void SpeedButton20msClick(ui::Object* Sender);
    void SpeedButton10msClick(ui::Object* Sender);
    void SpeedButton5msClick(ui::Object* Sender);
    void SpeedButton2msClick(ui::Object* Sender);
    void SpeedButton1msClick(ui::Object* Sender);
    void SpeedButton05msClick(ui::Object* Sender);
    void SpeedButton02msClick(ui::Object* Sender);
    void SpeedButton01msClick(ui::Object* Sender);
    void SpeedButton20usClick(ui::Object* Sender);
    void SpeedButton55Click(ui::Object* Sender);
    void SpeedButton10usClick(ui::Object* Sender);
    void SpeedButton5usClick(ui::Object* Sender);
    void SpeedButton2usClick(ui::Object* Sender);
    void SpeedButton1usClick(ui::Object* Sender);
    void SpeedButton05usClick(ui::Object* Sender);
    void SpeedButton02usClick(ui::Object* Sender);
    void SpeedButton01usClick(ui::Object* Sender);
    // Enables Autoset and the level grabber; every time/div handler runs it first.
    void msKoraoff();
    // Redraws the time/div and sample-rate texts and rescales the
    // horizontal view for a new timebase.
    void AsetaAika(int stretch, const std::string& label);
    void ScrollBar2Change(ui::Object* Sender);
    void SpeedButton24Click(ui::Object* Sender);   // "Find"
    void SpeedButton005usClick(ui::Object* Sender);  // "S/L"
    void SpeedButton3Click(ui::Object* Sender);
    void SpeedButton4Click(ui::Object* Sender);
    void SpeedButton_extClick(ui::Object* Sender);
    void SpeedButton5Click(ui::Object* Sender);
    void SpeedButton6Click(ui::Object* Sender);
    void SpeedButton7Click(ui::Object* Sender);
    void SpeedButton8Click(ui::Object* Sender);
    void TrackBar3Change(ui::Object* Sender);
    // ---- end of front panel ----

    // ---- timers ----
    ui::Timer* Timer1;  // retry of a refused close, 100 ms
    ui::Timer* Timer2;  // trigger-wait seconds
    ui::Timer* Timer3;  // deferred start-up, 200 ms
    ui::Timer* Timer4;
    ui::Timer* Timer6;  // stop handshake, 1000 ms one-shot
    ui::Timer* Fasttimer1;  // Run engine, 10 ms
    ui::Timer* Fasttimer2;  // Single engine, 10 ms

    // ---- settings files (settings/settings_files.cpp, settings_recall.cpp) ----
    ui::MenuItem *SaveSettings1, *RecallSettings1;
    ui::SaveDialog* SaveDialog3;  // "Save Oscilloscope Settings..."
    ui::OpenDialog* OpenDialog2;  // "Recall Oscilloscope Settings..." and the command line's file
    void SaveSettings1Click(ui::Object* Sender);
    void RecallSettings1Click(ui::Object* Sender);
    void SaveRecallLastSettings1Click(ui::Object* Sender);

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

    // ---- cursors and markers (scope/cursor_*.cpp) ----
    // View items: "Markers (DSO) " and the three spectrum marker modes,
    // which exclude each other.
    ui::MenuItem *Markers1, *MarkersFFT1, *MarkersFFTdBf1, *MarkersFFTSpectralDensity1;
    void BuildCursorMenu();
    void Markers1Click(ui::Object* Sender);
    void MarkersFFT1Click(ui::Object* Sender);
    void MarkersFFTdBf1Click(ui::Object* Sender);
    void MarkersFFTSpectralDensity1Click(ui::Object* Sender);
    // Dragging a cursor or marker over Image1, and the right click that
    // places the Add Text note.
    void Image1MouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void Image1MouseMove(ui::Object* Sender, ui::ShiftState Shift, int X, int Y);
    void Image1MouseUp(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void dso_down(int X, int Y);
    void dso_up();
    void fft_down(int X, int Y);
    void fft_up();

    // ---- channel switches (scope/channel_switches.cpp) ----
    // "OFF" (down = channel off) and "On" (down = channel shown) of each
    // channel, kept opposite.
    ui::SpeedButton *SpeedButtonCh1, *SpeedButtonCh2, *CH1on, *CH2on;
    void SpeedButtonCh1Click(ui::Object* Sender);
    void SpeedButtonCh2Click(ui::Object* Sender);
    void CH1onClick(ui::Object* Sender);
    void CH2onClick(ui::Object* Sender);

    // ---- control library: one-slot access to "FenrixData" (bridge/share_data.cpp)
    // and the generator request poller (bridge/generator_poller*.cpp) ----
    std::int32_t GetShareData1(int slot);
    void SetShareData1(int slot, std::int32_t value);
    ui::Timer* Timer5;  // generator request poll, 50 ms, from the window's creation
    void Timer5Timer(ui::Object* Sender);

    // ---- Autoset (scope/autoset.cpp) ----
    // One button under each channel's probe buttons.
    ui::SpeedButton *Autoset1, *Autoset2;
    void Autoset1Click(ui::Object* Sender);
    void Autoset2Click(ui::Object* Sender);

    // ---- averaging, noise reject and view options (scope/view_options*.cpp) ----
    // Options: "Average..." (Off, 2 .. 128, radio by code), "Trigger
    // Options" > "Noise Reject", "FFT Options" (three exclusive items).
    ui::MenuItem *Average2, *Off1, *N21, *N41, *N81, *N161, *N321, *N641, *N1281;
    ui::MenuItem *TriggerOptions1, *HFReject1;
    ui::MenuItem *FFTOptions1, *Maximum1, *Average1, *VectorAverage1;
    // View: the readouts, "Dot Join" and "Waveform Parameters...".
    ui::MenuItem *RMScalculation1, *dBmValue1, *SampleRate1, *DotJoin1, *MoreData1;
    void BuildViewOptionsMenus();
    void Off1Click(ui::Object* Sender);
    void N21Click(ui::Object* Sender);
    void N41Click(ui::Object* Sender);
    void N81Click(ui::Object* Sender);
    void N161Click(ui::Object* Sender);
    void N321Click(ui::Object* Sender);
    void N641Click(ui::Object* Sender);
    void N1281Click(ui::Object* Sender);
    void HFReject1Click(ui::Object* Sender);
    void Maximum1Click(ui::Object* Sender);
    void Average1Click(ui::Object* Sender);
    void VectorAverage1Click(ui::Object* Sender);
    void RMSCalculation1Click(ui::Object* Sender);
    void dBmValue1Click(ui::Object* Sender);
    void SampleRate1Click(ui::Object* Sender);
    void DotJoin1Click(ui::Object* Sender);
    void MoreData1Click(ui::Object* Sender);
    void View1Click(ui::Object* Sender);
    void Options1Click(ui::Object* Sender);

    // ---- waveform measurements (scope/measure_*.cpp) ----
    void measure();
    void measure2();
    void rms_out();
    // Phase of CH2 against CH1 in degrees; empty when not measurable.
    std::optional<double> calculate_phase();
    void f_alue();

    // ---- instrument switching, help, skins and shortcuts
    // (scope/instrument_switch.cpp, help_links.cpp, skins.cpp,
    // big_screen_keys.cpp, panel_tools.cpp) ----
    ui::SpeedButton* SpeedButton25;   // "Function Generator"
    ui::SpeedButton* SpeedButton26;   // "Circuit Analyzer"
    ui::SpeedButton* SpeedButton27;   // "Transient Recorder"
    ui::SpeedButton* GrSpeedButton1;  // "Big Screen" (toggle)
    ui::SpeedButton* GrSpeedButton2;  // "Probe Test"
    ui::SpeedButton* GrSpeedButton15; // "10110010", the digital level grabber (toggle)
    ui::MenuItem* ExittoMenu1;        // File "Exit to Menu" (not visible)
    ui::MenuItem* Skins1;             // Options "Skins..."
    ui::MenuItem *Skin11, *Skin21, *Skin31, *Skin41, *Skin51, *Skin61, *Skin71, *Skin81;
    ui::MenuItem* Help2;              // "Oscilloscope Help"
    ui::MenuItem* OpenUpdatesPage1;
    ui::MenuItem* OpenSupportForum1;
    ui::Timer* Timer7;                // re-shows the Big Screen, 100 ms (enabled by the recorder)
    void BuildSwitchControls();
    // Stops Run, then Single, each with the stop handshake, before another
    // instrument takes over.
    void StopBeforeSwitch();
    void SpeedButton25Click(ui::Object* Sender);
    void SpeedButton26Click(ui::Object* Sender);
    void SpeedButton27Click(ui::Object* Sender);
    void Help2Click(ui::Object* Sender);
    void InstallingNT4driver1Click(ui::Object* Sender);
    void About2Click(ui::Object* Sender);
    void OpenUpdatesPage1Click(ui::Object* Sender);
    void OpenSupportForum1Click(ui::Object* Sender);
    void ExittoMenu1Click(ui::Object* Sender);
    void Skin11Click(ui::Object* Sender);
    void Skin21Click(ui::Object* Sender);
    void Skin31Click(ui::Object* Sender);
    void Skin41Click(ui::Object* Sender);
    void Skin51Click(ui::Object* Sender);
    void Skin61Click(ui::Object* Sender);
    void Skin71Click(ui::Object* Sender);
    void Skin81Click(ui::Object* Sender);
    void GrSpeedButton1Click(ui::Object* Sender);
    void Timer7Timer(ui::Object* Sender);
    // Keys of the Big Screen window (it previews them and passes them on).
    void Form10KeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void GrSpeedButton2Click(ui::Object* Sender);
    void GrSpeedButton15Click(ui::Object* Sender);
    void ClearDisplayonRunSingleClick1Click(ui::Object* Sender);

    // ---- persistence (scope/persistence_*.cpp), history bar
    // (scope/history_*.cpp) and the Math menu (scope/math_*.cpp) ----
    ui::SpeedButton* SpeedButton23;  // "Persist" (toggle)
    ui::MenuItem* PersistenceOptions1;
    void BuildDisplayFunctionControls();
    void SpeedButton23Click(ui::Object* Sender);
    void NormalPersistence1Click(ui::Object* Sender);
    void PersistencewithIntensityGrading1Click(ui::Object* Sender);
    void VariablePersistence1Click(ui::Object* Sender);
    void PersistenceOptions1Click(ui::Object* Sender);
    // The picture's file, clipboard and print commands
    // (scope/picture_commands.cpp).
    ui::MenuItem *OpenImage1, *SaveImage1, *Print1, *PrintSetup1;
    ui::MenuItem *Edit2, *Copy1, *Paste1;
    ui::SaveDialog* SaveDialog1;
    ui::OpenDialog* OpenPictureDialog1;
    void BuildPictureDialogs();
    void SaveClick(ui::Object* Sender);
    void OpenClick(ui::Object* Sender);
    void Copy1Click(ui::Object* Sender);
    void Paste1Click(ui::Object* Sender);
    void Edit2Click(ui::Object* Sender);
    void Print1Click(ui::Object* Sender);
    void PrintSetup1Click(ui::Object* Sender);
    // Data files of the File menu (scope/dso_data_files.cpp,
    // scope/fft_export_files.cpp): DSO records, the spectrum table and the
    // waveform export. File1Click enables what fits the view.
    ui::MenuItem *OpenData1, *SaveDSOData1, *SaveDataAs1, *ExportWaveformCH11, *ExportWaveformofCh21;
    ui::SaveDialog* SaveDialog2;  // DSO and FFT data files
    ui::SaveDialog* SaveDialog5;  // waveform export
    ui::Memo* Memo1;              // hidden: the spectrum table
    void BuildDataFileMenu();
    void File1Click(ui::Object* Sender);
    void OpenData1Click(ui::Object* Sender);
    void SaveDSOData1Click(ui::Object* Sender);
    void SaveDataAs1Click(ui::Object* Sender);
    // Builds the spectrum table in Memo1 (only in the spectrum view).
    void BitBtn1Click(ui::Object* Sender);
    void ExportWaveformCH11Click(ui::Object* Sender);
    void ExportWaveformofCh21Click(ui::Object* Sender);
    // Colours of the display and the grid (scope/colors.cpp).
    void Colors1Click(ui::Object* Sender);
    void BrightGrid1Click(ui::Object* Sender);
    // History bar (a track bar 0..1000 under the picture), its "History"
    // panel that shows it, and its pop-up menu.
    ui::TrackBar* ScrollBar1;
    ui::Panel* History;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem *ClearHistory1, *SaveHistory2, *OpenHistory2, *HideHistoryBar1, *ShowHint1;
    ui::SaveDialog* SaveDialogHistory;
    ui::OpenDialog* OpenDialogHistory;
    void BuildHistoryControls();
    void ScrollBar1Change(ui::Object* Sender);
    void ClearHistory1Click(ui::Object* Sender);
    void SaveHistory1Click(ui::Object* Sender);
    void OpenHistory1Click(ui::Object* Sender);
    void HideHistoryBar1Click(ui::Object* Sender);
    void ShowHint1Click(ui::Object* Sender);
    void HistoryClick(ui::Object* Sender);
    // The Math menu and its result button "Ch1 + Ch2" (hidden until a
    // function is chosen).
    ui::MenuItem *Math1, *CH1CH21, *CH1CH22, *Multi, *Divi, *XYplot1, *InvertCH21;
    ui::SpeedButton* SpeedButton21;
    void BuildMathMenu();
    void CH1CH21Click(ui::Object* Sender);
    void CH1CH22Click(ui::Object* Sender);
    void MultiClick(ui::Object* Sender);
    void DiviClick(ui::Object* Sender);
    void xyplot1Click(ui::Object* Sender);
    void InvertCH21Click(ui::Object* Sender);
    void SpeedButton21Click(ui::Object* Sender);

private:
    void BuildMenus();
    void BuildPanel();
    void ReadIniAtCreate();
    void WriteIniAtClose();
    void ShowDemoModeMessage(const std::string& text, int dx);

    // Steps of the deferred start-up (Timer3Timer), in the order it runs them.
    void LocateStartupFolders();
    void RestoreProbeFactors();
    void RestoreBigScreenAndPersistence();
    void RestoreNoteWindowSizes();
    void AlignNoteWindowsWithMainWindow();
    // Recorder colours, the Hardware Setup dialog's mode, the data folder.
    void HandStartupStateToOtherWindows();
    // False when the user declined to run beside other software (the window
    // is closing then).
    bool ConnectDeviceOrStartDemo();
    void RunFirstCalibration();
    void CentreTracesOnGround();
    void RecallStartupSettings();
    void ShowFirmwareVersion();

    std::unique_ptr<os::IniFile> ini_;
    bool iniWriteReported_ = false;
};

extern TForm1* Form1;

// Id of the main window's Alt+B hot key (the Big Screen).
constexpr int kBigScreenHotKeyId = 99;

// The sixteen keys of the Calibration section, from CalibrationTable.
void WriteCalibrationKeys(os::IniFile& ini);

// Message boxes of the main window sit 200 px below its top-left corner and
// `dx` px to the right of it.
int MainWindowMessage(const std::string& text, ui::MsgDlgType type, ui::MsgDlgButtons buttons, int dx);
// The `dx` of the scope's file, picture and help messages.
constexpr int kScopeMessageDx = 163;
