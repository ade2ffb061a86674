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

#include "acquisition/acquisition_controller.h"
#include "platform/os/ini_file.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "scope/panel/display_panel.h"
#include "scope/panel/horizontal_panel.h"
#include "scope/panel/trigger_panel.h"
#include "scope/panel/vertical_panel.h"

class GeneratorPanel;

class MainWindow : public ui::Form {
public:
    explicit MainWindow(ui::Component* owner);
    ~MainWindow() override;

    // ---- menus ----
    ui::MainMenu* mainMenu;
    ui::MenuItem* fileMenu;
    ui::MenuItem* calibrateMenuItem;
    ui::MenuItem* calibrateAndExitMenuItem;
    ui::MenuItem* restoreDefaultsAndExitMenuItem;
    ui::MenuItem* exitMenuItem;
    ui::MenuItem* viewMenu;
    ui::MenuItem* brightGridMenuItem;
    ui::MenuItem* colorsMenuItem;  // Options "Colors..."
    ui::MenuItem* persistenceMenu;
    ui::MenuItem* infinitePersistenceMenuItem;
    ui::MenuItem* colorGradedPersistenceMenuItem;
    ui::MenuItem* variablePersistenceMenuItem;
    ui::MenuItem* optionsMenu;
    ui::MenuItem* hardwareSetupMenuItem;
    ui::MenuItem* saveRecallLastSettingsMenuItem;
    ui::MenuItem* clearOnRunSingleMenuItem;
    ui::MenuItem* helpMenu;
    ui::MenuItem* aboutMenuItem;

    // ---- scope image and status ----
    ui::Image* scopeImage;
    ui::Panel* autosetPanel;  // "AUTOSET - Please wait..."
    ui::Panel* statusPanel;  // status line
    ui::Label* statusLabel;  // acquisition status text
    ui::Panel* loadingPanel;  // "Loading, please wait..."
    // Shown while calibrating: calibratingLabel "Calibrating - Please wait..." and
    // the progress text calibrationProgressLabel.
    ui::Panel* calibratingPanel;
    ui::Label *calibratingLabel, *calibrationProgressLabel;
    ui::SpeedButton* runButton;
    ui::SpeedButton* singleButton;

    // ---- front panel: vertical, horizontal, trigger and generator groups
    // (layout scope/panel/front_panel_layout.cpp; each group is a panel class
    // with its own handlers) ----
    // Vertical section ("Vertical", the box both channels share): per
    // channel its label, six volts/div buttons (radio groups 1 and 2),
    // AC/DC/GND (groups 21, 22), x1/x10 (groups 751, 752), the position
    // slider (-128..127) and the OFF/On switches, with their handlers
    // (scope/panel/vertical_panel.h).
    ui::GroupBox* verticalGroupBox;
    VerticalPanel ch1Panel, ch2Panel;
    VerticalPanel& ChannelPanel(int ch) { return ch == 1 ? ch1Panel : ch2Panel; }
    // Time/div: the time/div buttons (radio group 4) and the S/L toggle,
    // with their handlers (scope/panel/horizontal_panel.h).
    HorizontalPanel horizontalPanel;
    // Horizontal position under the image and its preset "Find".
    ui::ScrollBar* horizontalPositionBar;
    ui::SpeedButton* findButton;
    // Trigger: source (group 5), edge (6), On/Off (7), level slider (0..255),
    // with their handlers (scope/panel/trigger_panel.h).
    TriggerPanel triggerPanel;
    // The display box under the image: "Persist", "History", the math
    // result, the instrument and view buttons, with their handlers
    // (scope/panel/display_panel.h).
    DisplayPanel displayPanel;
    // The generator panel "Function Generator" with its controls and
    // handlers (generator/generator_panel.h), made with the window.
    std::unique_ptr<GeneratorPanel> generatorPanel;

    // Handlers of the horizontal position bar (scope/panel/horizontal_controls.cpp).
    void OnHorizontalPositionChange(ui::Object* Sender);
    void OnFindClick(ui::Object* Sender);   // "Find"
    // ---- end of front panel ----

    // ---- timers ----
    ui::Timer* closeRetryTimer;  // retry of a refused close, 100 ms
    ui::Timer* triggerWaitTimer;  // trigger-wait seconds
    ui::Timer* startupTimer;  // deferred start-up, 200 ms
    ui::Timer* demoPaceTimer;
    ui::Timer* stopWaitTimer;  // stop handshake, 1000 ms one-shot
    ui::Timer* runEngineTimer;  // Run engine, 10 ms
    ui::Timer* singleEngineTimer;  // Single engine, 10 ms

    // ---- settings files (settings/settings_files.cpp, settings_recall.cpp) ----
    ui::MenuItem *saveSettingsMenuItem, *recallSettingsMenuItem;
    ui::SaveDialog* saveSettingsDialog;  // "Save Oscilloscope Settings..."
    ui::OpenDialog* recallSettingsDialog;  // "Recall Oscilloscope Settings..." and the command line's file
    void OnSaveSettingsClick(ui::Object* Sender);
    void OnRecallSettingsClick(ui::Object* Sender);
    void OnSaveRecallLastSettingsClick(ui::Object* Sender);

    // ---- start-up and close path ----
    void FormCreate(ui::Object* Sender);
    void OnStartupTimer(ui::Object* Sender);
    void FormCloseQuery(ui::Object* Sender, bool& CanClose);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);
    void OnCloseRetryTimer(ui::Object* Sender);
    void OnStopWaitTimer(ui::Object* Sender);
    void OnHardwareSetupClick(ui::Object* Sender);
    void OnCalibrateAndExitClick(ui::Object* Sender);
    void OnCalibrateClick(ui::Object* Sender);
    void OnRestoreDefaultsAndExitClick(ui::Object* Sender);
    void OnExitClick(ui::Object* Sender);
    void FormHotKey(ui::Object* Sender, int id);
    // The shell's special folder by its folder id (5 documents, 28 local
    // application data).
    void GetSpecialFolderPath(int folderId, std::string& path);

    // The instrument settings ini, open from FormCreate to FormClose.
    os::IniFile* Ini() { return ini_.get(); }
    // Program arguments (the first names a settings file to recall).
    static std::vector<std::string> CommandLine;

    // ---- handlers of features built elsewhere ----
    void OnRunClick(ui::Object* Sender);
    void OnSingleClick(ui::Object* Sender);
    void OnRunEngineTimer(ui::Object* Sender);
    void OnSingleEngineTimer(ui::Object* Sender);

    // Stop handshake: request the stop first, then wait until the
    // one-shot stopWaitTimer says the engines had time to go idle.
    void WaitStopHandshake();

    // ---- acquisition engines and stop handshake (acquisition/*_engine.cpp,
    // blocking_capture.cpp, stop_handshake.cpp) ----
    void OnTriggerWaitTimer(ui::Object* Sender);  // trigger-wait seconds
    void OnDemoPaceTimer(ui::Object* Sender);  // demo pacing
    // Blocking single capture for `kind` (calibration, Autoset, file
    // replay, a Bode sweep): true when a record was taken and processed;
    // false when a stop request ended it, the device is gone, the program
    // is closing or no record came within CaptureWaitLimitMs.
    bool CaptureSingleRecord(CaptureKind kind);
    // Raw capture for the recorder: true when a whole frame is in
    // RecordBuffers.DeviceFrame (not decoded); false as for CaptureSingleRecord.
    bool CaptureRawFrame();
    // The stop handshake before modal work: a stop requested, Run and
    // Single released (their handlers run when `runHandlers`), both engine
    // timers off, then the one-second wait.
    void StopAcquisition(bool runHandlers);
    // Calls out of the engines, defined with their features.
    // SendChannelSettings, the common tail of the front panel's handlers,
    // relabels channel 1 or 2 with its range text (none for 0) and sends
    // the settings packet.
    void SendChannelSettings(const std::string& text, int channel);
    void SaveShareData();

    // ---- spectrum analyser and spectrum view (scope/spectrum_*.cpp) ----
    ui::MenuItem* fftWindowMenu;  // Options "FFT Window"
    ui::MenuItem* rectangleWindowMenuItem;
    ui::MenuItem* bartlettWindowMenuItem;
    ui::MenuItem* hammingWindowMenuItem;
    ui::MenuItem* hanningWindowMenuItem;
    ui::MenuItem* blackmanWindowMenuItem;
    ui::MenuItem* flatTopWindowMenuItem;
    ui::GroupBox* Freq_Range;        // "Freq. Range", shown in place of "Time/div"
    ui::SpeedButton *freqRange120HzButton, *freqRange300HzButton, *freqRange600HzButton, *freqRange1200HzButton, *freqRange3kHzButton,
        *freqRange6kHzButton, *freqRange12kHzButton, *freqRange30kHzButton, *freqRange60kHzButton, *freqRange120kHzButton, *freqRange300kHzButton,
        *freqRange600kHzButton, *freqRange1200kHzButton, *freqRange3MHzButton, *freqRange6MHzButton, *freqRange12MHzButton, *freqRange25MHzButton;
    ui::SpeedButton *linearAxisButton, *logAxisButton;
    ui::SpeedButton *spectrumZoomX1Button, *spectrumZoomX2Button, *spectrumZoomX4Button, *spectrumZoomX8Button;
    void BuildSpectrumControls();
    void PrepareFftPlan();
    void ApplyFftWindow();
    void FFT();
    // Frequency-peak estimate of channel 1 (CH1) or another value (CH2):
    // the interpolated index of the strongest bin, empty when none stands out.
    void PrepareUnwindowedInput(int channel);
    std::optional<double> FindPeakFrequencyBin(int channel);
    void LinToLog();
    void LogToLin();
    void OnRectangleWindowClick(ui::Object* Sender);
    void OnBartlettWindowClick(ui::Object* Sender);
    void OnHammingWindowClick(ui::Object* Sender);
    void OnHanningWindowClick(ui::Object* Sender);
    void OnBlackmanWindowClick(ui::Object* Sender);
    void OnFlatTopWindowClick(ui::Object* Sender);
    void OnLogAxisClick(ui::Object* Sender);
    void OnLinearAxisClick(ui::Object* Sender);
    void OnSpectrumZoomX1Click(ui::Object* Sender);
    void OnSpectrumZoomX2Click(ui::Object* Sender);
    void OnSpectrumZoomX4Click(ui::Object* Sender);
    void OnSpectrumZoomX8Click(ui::Object* Sender);

    // ---- cursors and markers (scope/cursor_*.cpp) ----
    // View items: "Markers (DSO) " and the three spectrum marker modes,
    // which exclude each other.
    ui::MenuItem *dsoMarkersMenuItem, *fftLevelMarkersMenuItem, *fftLevelDifferenceMarkersMenuItem, *fftSpectralDensityMarkersMenuItem;
    void BuildCursorMenu();
    void OnDsoMarkersClick(ui::Object* Sender);
    void OnFftLevelMarkersClick(ui::Object* Sender);
    void OnFftLevelDifferenceMarkersClick(ui::Object* Sender);
    void OnFftSpectralDensityMarkersClick(ui::Object* Sender);
    // Dragging a cursor or marker over scopeImage, and the right click that
    // places the Add Text note.
    void OnScopeImageMouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void OnScopeImageMouseMove(ui::Object* Sender, ui::ShiftState Shift, int X, int Y);
    void OnScopeImageMouseUp(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);

    // ---- control library: one-slot access to "FenrixData" (bridge/share_data.cpp)
    // and the generator request poller (bridge/generator_poller*.cpp) ----
    std::int32_t GetShareDataSlot(int slot);
    void SetShareDataSlot(int slot, std::int32_t value);
    ui::Timer* generatorPollTimer;  // generator request poll, 50 ms, from the window's creation
    void OnGeneratorPollTimer(ui::Object* Sender);

    // ---- Autoset (scope/autoset.cpp) ----
    // One button under each channel's probe buttons.
    ui::SpeedButton *ch1AutosetButton, *ch2AutosetButton;
    void OnCh1AutosetClick(ui::Object* Sender);
    void OnCh2AutosetClick(ui::Object* Sender);

    // ---- averaging, noise reject and view options (scope/view_options*.cpp) ----
    // Options: "Average..." (Off, 2 .. 128, radio by code), "Trigger
    // Options" > "Noise Reject", "FFT Options" (three exclusive items).
    ui::MenuItem *averageMenu, *averageOffMenuItem, *average2MenuItem, *average4MenuItem, *average8MenuItem, *average16MenuItem, *average32MenuItem, *average64MenuItem, *average128MenuItem;
    ui::MenuItem *triggerOptionsMenu, *noiseRejectMenuItem;
    ui::MenuItem *fftOptionsMenu, *fftMaximumMenuItem, *fftRmsAverageMenuItem, *fftVectorAverageMenuItem;
    // View: the readouts, "Dot Join" and "Waveform Parameters...".
    ui::MenuItem *rmsValueMenuItem, *dbmValueMenuItem, *sampleRateMenuItem, *dotJoinMenuItem, *waveformParametersMenuItem;
    void BuildViewOptionsMenus();
    void OnAverageOffClick(ui::Object* Sender);
    void OnAverage2Click(ui::Object* Sender);
    void OnAverage4Click(ui::Object* Sender);
    void OnAverage8Click(ui::Object* Sender);
    void OnAverage16Click(ui::Object* Sender);
    void OnAverage32Click(ui::Object* Sender);
    void OnAverage64Click(ui::Object* Sender);
    void OnAverage128Click(ui::Object* Sender);
    void OnNoiseRejectClick(ui::Object* Sender);
    void OnFftMaximumClick(ui::Object* Sender);
    void OnFftRmsAverageClick(ui::Object* Sender);
    void OnFftVectorAverageClick(ui::Object* Sender);
    void OnRmsValueClick(ui::Object* Sender);
    void OnDbmValueClick(ui::Object* Sender);
    void OnSampleRateClick(ui::Object* Sender);
    void OnDotJoinClick(ui::Object* Sender);
    void OnWaveformParametersClick(ui::Object* Sender);
    void OnViewMenuClick(ui::Object* Sender);
    void OnOptionsMenuClick(ui::Object* Sender);

    // ---- waveform measurements (scope/measure_*.cpp) ----
    void MeasureWaveformParameters();
    void MeasureCh2Parameters();
    void DrawRmsReadout();
    // Phase of CH2 against CH1 in degrees; empty when not measurable.
    std::optional<double> calculate_phase();
    void DrawFftSpanText();

    // ---- instrument switching, help, skins and shortcuts
    // (scope/instrument_switch.cpp, help_links.cpp, skins.cpp,
    // big_screen_keys.cpp, panel_tools.cpp) ----
    ui::SpeedButton* bigScreenButton;  // "Big Screen" (toggle)
    ui::SpeedButton* probeTestButton;  // "Probe Test"
    ui::SpeedButton* levelGrabberButton; // "10110010", the digital level grabber (toggle)
    ui::MenuItem* exitToLauncherMenuItem;        // File "Exit to Menu" (not visible)
    ui::MenuItem* skinsMenu;             // Options "Skins..."
    ui::MenuItem *darkGraySkinMenuItem, *darkBrownSkinMenuItem, *deepBlueSkinMenuItem, *lightGraySkinMenuItem, *grayWhiteSkinMenuItem, *grayBlueSkinMenuItem, *neutralSkinMenuItem, *noSkinMenuItem;
    ui::MenuItem* oscilloscopeHelpMenuItem;              // "Oscilloscope Help"
    ui::MenuItem* openUpdatesPageMenuItem;
    ui::MenuItem* openSupportForumMenuItem;
    ui::Timer* bigScreenReshowTimer;                // re-shows the Big Screen, 100 ms (enabled by the recorder)
    void BuildSwitchControls();
    // Stops Run, then Single, each with the stop handshake, before another
    // instrument takes over.
    void StopBeforeSwitch();
    void OnOscilloscopeHelpClick(ui::Object* Sender);
    void OnDriverHelpClick(ui::Object* Sender);
    void OnAboutClick(ui::Object* Sender);
    void OnOpenUpdatesPageClick(ui::Object* Sender);
    void OnOpenSupportForumClick(ui::Object* Sender);
    void OnExitToLauncherClick(ui::Object* Sender);
    void OnDarkGraySkinClick(ui::Object* Sender);
    void OnDarkBrownSkinClick(ui::Object* Sender);
    void OnDeepBlueSkinClick(ui::Object* Sender);
    void OnLightGraySkinClick(ui::Object* Sender);
    void OnGrayWhiteSkinClick(ui::Object* Sender);
    void OnGrayBlueSkinClick(ui::Object* Sender);
    void OnNeutralSkinClick(ui::Object* Sender);
    void OnNoSkinClick(ui::Object* Sender);
    void OnBigScreenClick(ui::Object* Sender);
    void OnBigScreenReshowTimer(ui::Object* Sender);
    // Keys of the Big Screen window (it previews them and passes them on).
    void OnBigScreenKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void OnProbeTestClick(ui::Object* Sender);
    void OnLevelGrabberClick(ui::Object* Sender);
    void OnClearOnRunSingleClick(ui::Object* Sender);

    // ---- persistence (scope/persistence_*.cpp), history bar
    // (scope/history_*.cpp) and the Math menu (scope/math_*.cpp) ----
    ui::MenuItem* persistenceOptionsMenuItem;
    void OnInfinitePersistenceClick(ui::Object* Sender);
    void OnColorGradedPersistenceClick(ui::Object* Sender);
    void OnVariablePersistenceClick(ui::Object* Sender);
    void OnPersistenceOptionsClick(ui::Object* Sender);
    // The picture's file, clipboard and print commands
    // (scope/picture_commands.cpp).
    ui::MenuItem *openImageMenuItem, *saveImageMenuItem, *printMenuItem, *printSetupMenuItem;
    ui::MenuItem *editMenu, *copyMenuItem, *pasteMenuItem;
    ui::SaveDialog* savePictureDialog;
    ui::OpenDialog* openPictureDialog;
    void BuildPictureDialogs();
    void OnSaveImageClick(ui::Object* Sender);
    void OnOpenImageClick(ui::Object* Sender);
    void OnCopyClick(ui::Object* Sender);
    void OnPasteClick(ui::Object* Sender);
    void OnEditMenuClick(ui::Object* Sender);
    void OnPrintClick(ui::Object* Sender);
    void OnPrintSetupClick(ui::Object* Sender);
    // Data files of the File menu (scope/dso_data_files.cpp,
    // scope/fft_export_files.cpp): DSO records, the spectrum table and the
    // waveform export. OnFileMenuClick enables what fits the view.
    ui::MenuItem *openDsoDataMenuItem, *saveDsoDataMenuItem, *saveFftDataMenuItem, *exportCh1WaveformMenuItem, *exportCh2WaveformMenuItem;
    ui::SaveDialog* saveDataFileDialog;  // DSO and FFT data files
    ui::SaveDialog* exportWaveformDialog;  // waveform export
    ui::Memo* spectrumTableMemo;              // hidden: the spectrum table
    void BuildDataFileMenu();
    void OnFileMenuClick(ui::Object* Sender);
    void OnOpenDsoDataClick(ui::Object* Sender);
    void OnSaveDsoDataClick(ui::Object* Sender);
    void OnSaveFftDataClick(ui::Object* Sender);
    // Builds the spectrum table in spectrumTableMemo (only in the spectrum view).
    void BuildSpectrumTable(ui::Object* Sender);
    void OnExportCh1WaveformClick(ui::Object* Sender);
    void OnExportCh2WaveformClick(ui::Object* Sender);
    // Colours of the display and the grid (scope/colors.cpp).
    void OnColorsClick(ui::Object* Sender);
    void OnBrightGridClick(ui::Object* Sender);
    // History bar (a track bar 0..1000 under the picture) and its pop-up
    // menu; the display box's "History" panel shows it.
    ui::TrackBar* historyBar;
    ui::PopupMenu* historyPopupMenu;
    ui::MenuItem *clearHistoryMenuItem, *saveHistoryMenuItem, *openHistoryMenuItem, *hideHistoryBarMenuItem, *showHistoryHintMenuItem;
    ui::SaveDialog* SaveDialogHistory;
    ui::OpenDialog* OpenDialogHistory;
    void BuildHistoryControls();
    void OnHistoryBarChange(ui::Object* Sender);
    void OnClearHistoryClick(ui::Object* Sender);
    void OnSaveHistoryClick(ui::Object* Sender);
    void OnOpenHistoryClick(ui::Object* Sender);
    void OnHideHistoryBarClick(ui::Object* Sender);
    void OnShowHistoryHintClick(ui::Object* Sender);
    // The Math menu; its result button "Ch1 + Ch2" (hidden until a function
    // is chosen) is the display box's.
    ui::MenuItem *mathMenu, *ch1PlusCh2MenuItem, *ch1MinusCh2MenuItem, *ch1TimesCh2MenuItem, *ch1DivCh2MenuItem, *xyPlotMenuItem, *invertCh2MenuItem;
    void BuildMathMenu();
    void OnCh1PlusCh2Click(ui::Object* Sender);
    void OnCh1MinusCh2Click(ui::Object* Sender);
    void OnCh1TimesCh2Click(ui::Object* Sender);
    void OnCh1DivCh2Click(ui::Object* Sender);
    void OnXyPlotClick(ui::Object* Sender);
    void OnInvertCh2Click(ui::Object* Sender);

private:
    void BuildMenus();
    void BuildPanel();
    void ReadIniAtCreate();
    void WriteIniAtClose();
    void ShowDemoModeMessage(const std::string& text, int dx);

    // Steps of the deferred start-up (OnStartupTimer), in the order it runs them.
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

extern MainWindow* mainWindow;

// Id of the main window's Alt+B hot key (the Big Screen).
constexpr int kBigScreenHotKeyId = 99;

// The sixteen keys of the Calibration section, from instrument.calibration.
void WriteCalibrationKeys(os::IniFile& ini);

// Message boxes of the main window sit 200 px below its top-left corner and
// `dx` px to the right of it.
int MainWindowMessage(const std::string& text, ui::MsgDlgType type, ui::MsgDlgButtons buttons, int dx);
// The `dx` of the scope's file, picture and help messages.
constexpr int kScopeMessageDx = 163;
