// The transient recorder's window: it takes the main window's place while
// the recorder is in use. Layout and life cycle in recorder_form.cpp and
// recorder_life.cpp, the recording engine in recorder_engine.cpp, the
// controls in recorder_controls.cpp, the picture in recorder_display.cpp
// and recorder_markers.cpp.
#pragma once
#include <string>

#include "common/fast_timer.h"
#include "common/types.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "recorder/recorder_state.h"

class RecorderWindow : public ui::Form {
public:
    explicit RecorderWindow(ui::Component* owner);
    ~RecorderWindow() override;

    // ---- mode buttons ----
    ui::SpeedButton* oscilloscopeButton;  // "Oscilloscope"
    ui::SpeedButton* spectrumAnalyzerButton;  // "Spectrum Analyzer"
    ui::SpeedButton* transientRecorderButton;  // "Transient Recorder" (stays down)
    ui::SpeedButton* circuitAnalyzerButton;  // "Circuit Analyzer"

    // ---- picture ----
    ui::Panel* picturePanel;
    ui::Image* recordImage;        // the stored record, grid and texts
    ui::PaintBox* liveOverlayBox;  // the live trace while recording, over recordImage
    ui::SpeedButton* previousPageButton;  // "<<"
    ui::SpeedButton* nextPageButton;  // ">>"
    ui::ScrollBar* horizontalPositionBar;      // zoomed view's first sample, 0..2000
    ui::Panel* checkingHardwarePanel;              // "Checking the hardware ..." (hidden)
    ui::Panel* statusPanel;
    ui::Label* statusLabel;  // status
    ui::SpeedButton* runButton;
    ui::SpeedButton* singleButton;

    // ---- volts/div, coupling, position and channel switches ----
    ui::GroupBox* voltsDivGroupBox;  // "Volts/Div."
    ui::Label *ch1Label, *ch2Label;
    ui::SpeedButton *ch1Volts3VButton, *ch1Volts1VButton, *ch1Volts300mVButton, *ch1Volts100mVButton, *ch1Volts30mVButton,
        *ch1Volts10mVButton;
    ui::SpeedButton *ch2Volts3VButton, *ch2Volts1VButton, *ch2Volts300mVButton, *ch2Volts100mVButton, *ch2Volts30mVButton,
        *ch2Volts10mVButton;
    ui::SpeedButton *ch1AcButton, *ch1DcButton, *ch1GndButton;
    ui::SpeedButton *ch2AcButton, *ch2DcButton, *ch2GndButton;
    ui::TrackBar *ch1PositionSlider, *ch2PositionSlider;
    ui::SpeedButton *ch1OnButton, *ch2OnButton;                  // "On"
    ui::SpeedButton *ch1OffButton, *ch2OffButton;  // "OFF" (hidden)

    // ---- time/div (component names of the scope's buttons) ----
    ui::GroupBox* timeDivGroupBox;  // "Time/Div."
    ui::SpeedButton *timeDiv2000sButton, *timeDiv1000sButton, *timeDiv500sButton, *timeDiv200sButton, *timeDiv100sButton,
        *timeDiv50sButton, *timeDiv20sButton, *timeDiv10sButton, *timeDiv5sButton, *timeDiv2sButton, *timeDiv1sButton,
        *timeDiv500msButton, *timeDiv200msButton, *timeDiv100msButton, *timeDiv50msButton, *timeDiv20msButton;

    // ---- the generator panel's copy ----
    ui::GroupBox* generatorFrequencyBox;  // "Frequency"
    ui::GroupBox* generatorOutputBox;  // "Output"

    // ---- menus ----
    ui::MainMenu* mainMenu;
    ui::MenuItem *fileMenu, *openImageMenuItem, *openDataMenuItem, *saveImageMenuItem, *saveDataMenuItem, *autoSaveMenuItem, *saveSettingsMenuItem, *recallSettingsMenuItem, *printMenuItem,
        *printSetupMenuItem, *exitMenuItem, *exitToLauncherMenuItem;
    ui::MenuItem *editMenu, *copyMenuItem, *pasteMenuItem;
    ui::MenuItem *optionsMenu, *colorsMenuItem;
    ui::MenuItem *viewMenu, *markersDvTMenuItem, *markersDvDtMenuItem, *brightGridMenuItem, *sampleRateMenuItem;
    ui::MenuItem *helpMenu, *recorderHelpMenuItem, *aboutMenuItem, *generatorHelpMenuItem;
    ui::MenuItem *toolsMenu, *waveEditorMenuItem, *bodePlotterMenuItem, *waveSequenceMenuItem;
    ui::MenuItem *generatorOptionsMenu, *fineTuneMenuItem;
    ui::MenuItem* GeneratorLabel;  // "Function Generator:" (disabled, a label)

    // ---- timers and dialogs ----
    ui::Timer* closeTimer;  // never enabled
    ui::Timer* overlayRepairTimer;  // repairs the live overlay after a repaint
    FastTimer* sampleTimer;
    ui::SaveDialog *savePictureDialog, *saveDataDialog, *autoSaveDialog;
    ui::OpenDialog* openPictureDialog;

    // ---- life cycle (recorder_life.cpp) ----
    void FormCreate(ui::Object* Sender);
    void FormCloseQuery(ui::Object* Sender, bool& CanClose);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);
    void FormPaint(ui::Object* Sender);
    void OnCloseTimer(ui::Object* Sender);
    void OnExitClick(ui::Object* Sender);
    void OnExitToLauncherClick(ui::Object* Sender);
    void OnFileMenuClick(ui::Object* Sender);
    void OnSaveSettingsClick(ui::Object* Sender);
    void OnRecallSettingsClick(ui::Object* Sender);
    void OnColorsClick(ui::Object* Sender);
    void OnOscilloscopeClick(ui::Object* Sender);
    void OnSpectrumAnalyzerClick(ui::Object* Sender);
    void OnCircuitAnalyzerClick(ui::Object* Sender);
    void OnTransientRecorderClick(ui::Object* Sender);
    // What the main window's "Transient Recorder" button does to this
    // window before showing it.
    void RunDownVoltsHandler(int channel);
    void SetChannelLabelColours(ui::Color ch1, ui::Color ch2);

    // ---- recording engine (recorder_engine.cpp, recorder_demo.cpp) ----
    // One device sample exchange; true when a whole reply was stored.
    bool ReadSample();
    void ReadDemoSample();
    void OnSampleTimer(ui::Object* Sender);
    void StartRecording();
    void StopRecording();
    void OnRunClick(ui::Object* Sender);
    void OnSingleClick(ui::Object* Sender);
    void ShowLiveOverlay();
    void HideLiveOverlay();
    void OnOverlayRepairTimer(ui::Object* Sender);
    void BuildDemoWaveforms();
    void ScaleDemoTables();

    // ---- controls (recorder_controls.cpp) ----
    void OnTimeDiv2000sClick(ui::Object* Sender);
    void OnTimeDiv1000sClick(ui::Object* Sender);
    void OnTimeDiv500sClick(ui::Object* Sender);
    void OnTimeDiv200sClick(ui::Object* Sender);
    void OnTimeDiv100sClick(ui::Object* Sender);
    void OnTimeDiv50sClick(ui::Object* Sender);
    void OnTimeDiv20sClick(ui::Object* Sender);
    void OnTimeDiv10sClick(ui::Object* Sender);
    void OnTimeDiv5sClick(ui::Object* Sender);
    void OnTimeDiv2sClick(ui::Object* Sender);
    void OnTimeDiv1sClick(ui::Object* Sender);
    void OnTimeDiv500msClick(ui::Object* Sender);
    void OnTimeDiv200msClick(ui::Object* Sender);
    void OnTimeDiv100msClick(ui::Object* Sender);
    void OnTimeDiv50msClick(ui::Object* Sender);
    void OnTimeDiv20msClick(ui::Object* Sender);
    void OnCh1Volts3VClick(ui::Object* Sender);
    void OnCh1Volts1VClick(ui::Object* Sender);
    void OnCh1Volts300mVClick(ui::Object* Sender);
    void OnCh1Volts100mVClick(ui::Object* Sender);
    void OnCh1Volts30mVClick(ui::Object* Sender);
    void OnCh1Volts10mVClick(ui::Object* Sender);
    void OnCh2Volts3VClick(ui::Object* Sender);
    void OnCh2Volts1VClick(ui::Object* Sender);
    void OnCh2Volts300mVClick(ui::Object* Sender);
    void OnCh2Volts100mVClick(ui::Object* Sender);
    void OnCh2Volts30mVClick(ui::Object* Sender);
    void OnCh2Volts10mVClick(ui::Object* Sender);
    void OnCh1AcClick(ui::Object* Sender);
    void OnCh1DcClick(ui::Object* Sender);
    void OnCh1GndClick(ui::Object* Sender);
    void OnCh2AcClick(ui::Object* Sender);
    void OnCh2DcClick(ui::Object* Sender);
    void OnCh2GndClick(ui::Object* Sender);
    void OnCh1PositionChange(ui::Object* Sender);
    void OnCh2PositionChange(ui::Object* Sender);
    void OnCh1OnClick(ui::Object* Sender);
    void OnCh2OnClick(ui::Object* Sender);
    void OnCh1OffClick(ui::Object* Sender);
    void OnCh2OffClick(ui::Object* Sender);
    void ApplyCh1OnOff();
    void ApplyCh2OnOff();
    void ApplyChannelSettings(const std::string& label, int channel);
    void ApplyTimeDiv(const std::string& label);
    // Captions of the channel's six volts/div buttons for its probe factor.
    void RelabelVoltsButtons(int channel, bool x10);
    // The channel's position slider follows the main window's.
    void SetPositionSlider(int channel, int position);

    // ---- picture (recorder_display.cpp, recorder_markers.cpp) ----
    void ClearScreenIfRequested();
    void EraseTraces();
    void DrawTraces();
    void DrawChannelTrace(int channel);
    void BuildTrace(int start, int end);
    void PaintTrace(int count);
    void DoGrid();
    void DrawStatusTexts();
    void DrawScreenText(const std::string& text, int x, int y, ui::Color colour);
    void DrawZeroMarks();
    void DrawCh1ZeroMark();
    void DrawCh2ZeroMark();
    void DrawMarkers();
    void DrawTimeReadout();
    void DrawVoltReadout();
    void OnHorizontalPositionChange(ui::Object* Sender);
    void OnMarkersDvTClick(ui::Object* Sender);
    void OnMarkersDvDtClick(ui::Object* Sender);
    void OnBrightGridClick(ui::Object* Sender);
    void OnSampleRateClick(ui::Object* Sender);
    void OnColorsChanged(ui::Object* Sender);
    void OnRecordImageMouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void OnRecordImageMouseMove(ui::Object* Sender, ui::ShiftState Shift, int X, int Y);
    void OnRecordImageMouseUp(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    // The picture changed: whoever shows it repaints.
    void ShowPicture();

    // ---- data files (recorder_data_files.cpp) ----
    void OnOpenDataClick(ui::Object* Sender);
    void OnSaveDataClick(ui::Object* Sender);
    void OnAutoSaveClick(ui::Object* Sender);
    void OnPreviousPageClick(ui::Object* Sender);  // "<<"
    void OnNextPageClick(ui::Object* Sender);  // ">>"
    // The AutoSave file's header (at a recording's start), one sample's
    // row, and its STOP line and note block (at the stop); a file that
    // could not be completed is written whole to a place the user picks.
    void AutoSaveHeader();
    void AutoSaveSample(int ch1Code, int ch2Code);
    void AutoSaveTrailer();

    // ---- picture, printing and help (recorder_picture.cpp) ----
    void OnOpenImageClick(ui::Object* Sender);
    void OnSaveImageClick(ui::Object* Sender);
    void OnPrintClick(ui::Object* Sender);
    void OnPrintSetupClick(ui::Object* Sender);
    void OnEditMenuClick(ui::Object* Sender);
    void OnCopyClick(ui::Object* Sender);
    void OnPasteClick(ui::Object* Sender);
    void OnRecorderHelpClick(ui::Object* Sender);
    void OnAboutClick(ui::Object* Sender);

    // ---- the note (recorder_note.cpp): drawn on the picture when shown,
    // placed by a right click while idle ----
    void note();
    void PlaceNote(int x, int y);

    // Kept for callers that raise a redraw request through the window.
    byte& ClearRequest = Recorder.Run.ClearRequest;

private:
    void BuildMenus();
    void BuildPanel();
    void BuildVoltsControls();
    void BuildTimeDivControls();
    // Helpers of the engine (recorder_engine.cpp).
    bool PollReady(bool& missLimit);
    // The sample in the slot at Recorder.Record.WriteIndex: its AutoSave row, the
    // wrap, the live drawing, the next index and a Single sweep's end.
    void StoreSlot();
    void LivePoint();
    void LockWindow(bool locked, ui::SpeedButton* pressed);
    void EndRecordingAtCurrentIndex();
    void SetTimeBase(std::int32_t intervalMs, double baseStep, const char* rateText, const char* label);
    void SetVolts(int channel, int row);
    void SetCoupling(int channel, int kind);
    void SliderChange(int channel);
    void ChannelSwitch(int channel);
    void ChannelDso(int channel);
    void ZeroMark(int channel);
    void DragTo(int x, int y);
    void ShowLabelCh(int channel, bool on);
    // The start sequence found nothing to start: the stop sequence only
    // unlocks the window.
    bool startAborted_ = false;
};

extern RecorderWindow* recorderWindow;
