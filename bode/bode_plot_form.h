// The Bode plotter window: the plot picture with its margin strips, the
// scale, range and start options, Start/Pause/Stop, the data memo and the
// menus. The sweep is in bode_sweep.cpp, the plot in bode_plot.cpp, the
// markers in bode_markers.cpp, the option handlers in bode_controls.cpp.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "bode/bode_data.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

class BodeWindow : public ui::Form {
public:
    explicit BodeWindow(ui::Component* owner);

    // ---- plot ----
    ui::Panel* plotPanel;
    ui::Image* plotImage;  // the plot, 530 x 300
    ui::Image* bottomMarginStrip;  // bottom margin strip
    ui::Image* topMarginStrip;  // top margin strip
    ui::Image* rightMarginStrip;  // right margin strip
    ui::Image* leftMarginStrip;  // left margin strip

    // ---- options ----
    ui::GroupBox* verticalScaleGroupBox;  // "Vertical Scale"
    ui::RadioButton *scaleVoltsRadio, *scale10dBRadio, *scale5dBRadio, *scale1dBRadio;
    ui::GroupBox* frequencyRangeGroupBox;  // "Frequency Range"
    ui::RadioButton *frequencyRange1kHzRadio, *frequencyRange10kHzRadio, *frequencyRange100kHzRadio, *frequencyRange1MHzRadio;
    ui::GroupBox* frequencyStartGroupBox;  // "Frequency Start"
    ui::RadioButton *start4DecadesRadio, *start3DecadesRadio, *start2DecadesRadio, *start1DecadeRadio;
    ui::CheckBox* startFromDcCheckBox;  // "Start from DC"
    ui::CheckBox* logFrequencyScaleCheckBox;  // "Log. Freq. Scale"
    ui::CheckBox* logFrequencyStepsCheckBox;  // "Log. Freq. Steps"
    ui::CheckBox* octaveStepsCheckBox;  // "1/3 Octave Freq. Steps"
    ui::GroupBox* voltRangeGroupBox;  // "V Range": CH1 volts/div of the main window
    ui::RadioButton *voltRange3VRadio, *voltRange1VRadio, *voltRange300mVRadio, *voltRange100mVRadio, *voltRange30mVRadio,
        *voltRange10mVRadio;

    // ---- sweep ----
    ui::SpeedButton* startButton;  // Start
    ui::SpeedButton* pauseButton;  // Pause
    ui::SpeedButton* stopButton;  // Stop
    ui::SpeedButton* clearAllButton;  // Clear All
    ui::SpeedButton* clearLastButton;  // Clear Last
    ui::Label* sweepStatusLabel;  // sweep status
    ui::Label* warningLabel;  // warnings
    ui::Label *hzColumnLabel, *vrmsColumnLabel, *dbvColumnLabel, *phaseColumnLabel;  // column titles over the memo
    ui::Memo* dataMemo;    // the data text
    ui::Memo* saveDataMemo;    // hidden working memo of Save Data
    ui::Timer* autoScaleNoticeTimer;
    ui::Timer* settleTimer;  // settle wait of a step
    ui::Timer* unusedTimer;

    // ---- menus ----
    ui::MainMenu* mainMenu;
    ui::MenuItem *fileMenu, *openImageMenuItem, *openDataMenuItem, *saveImageMenuItem, *saveDataMenuItem, *exitMenuItem;
    ui::MenuItem *editMenu, *copyImageMenuItem, *pasteImageMenuItem, *copyDataMenuItem;
    ui::MenuItem *optionsMenu, *automaticVoltageScaleMenuItem, *normalizeOutputByInputMenuItem, *multipleTracesMenuItem,
        *allowAveragingMenuItem, *frequencyStepMenuItem, *waitTimeMenuItem, *colorsMenuItem, *traceColorsMenuItem;
    ui::MenuItem *viewMenu, *markersFVMenuItem, *markersFdVMenuItem, *phasePlotMenuItem, *markersFPhaseMenuItem, *audioRange30kHzMenuItem;
    ui::MenuItem* helpMenu;

    // ---- life cycle and option handlers (bode_controls.cpp) ----
    void FormCreate(ui::Object* Sender);
    void FormCloseQuery(ui::Object* Sender, bool& CanClose);
    void OnScaleVoltsClick(ui::Object* Sender);
    void OnScale10dBClick(ui::Object* Sender);
    void OnScale5dBClick(ui::Object* Sender);
    void OnScale1dBClick(ui::Object* Sender);
    void OnFrequencyRange1kHzClick(ui::Object* Sender);
    void OnFrequencyRange10kHzClick(ui::Object* Sender);
    void OnFrequencyRange100kHzClick(ui::Object* Sender);
    void OnFrequencyRange1MHzClick(ui::Object* Sender);
    void OnStart4DecadesClick(ui::Object* Sender);
    void OnStart3DecadesClick(ui::Object* Sender);
    void OnStart2DecadesClick(ui::Object* Sender);
    void OnStart1DecadeClick(ui::Object* Sender);
    void OnLogFrequencyStepsClick(ui::Object* Sender);
    void OnLogFrequencyScaleClick(ui::Object* Sender);
    void OnStartFromDcClick(ui::Object* Sender);
    void OnOctaveStepsClick(ui::Object* Sender);
    void OnPhasePlotClick(ui::Object* Sender);
    void OnExitClick(ui::Object* Sender);
    // The "V Range" radio of the current CH1 range selected.
    void FormPaint(ui::Object* Sender);
    // A "V Range" radio pressed: the main window's CH1 volts/div handler of
    // its range runs (3 V .. 10 mV).
    void OnVoltRange3VMouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void OnVoltRange1VMouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void OnVoltRange300mVMouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void OnVoltRange100mVMouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void OnVoltRange30mVMouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void OnVoltRange10mVMouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    // The six "V Range" radios, 3 V first.
    std::array<ui::RadioButton*, 6> VoltageRadios() const;
    void OnAutoScaleNoticeTimer(ui::Object* Sender);
    void OnUnusedTimer(ui::Object* Sender);
    // The Frequency Step list's items and selection for the step kind.
    void FillFrequencyStepList();
    void ShowAbove(ui::Form& dialog);

    // ---- sweep (bode_sweep.cpp) ----
    void OnStartClick(ui::Object* Sender);  // Start
    void OnStopClick(ui::Object* Sender);  // Stop
    void OnPauseClick(ui::Object* Sender);  // Pause
    void OnSettleTimer(ui::Object* Sender);

    // ---- plot (bode_plot.cpp) ----
    // Grid and frame on an empty picture; caption; markers when due.
    void DrawEmptyPlot();
    // Scale legends.
    void DrawScaleLegends();
    // The whole picture again from the data text.
    void draw();
    // Margins into the strips (shown), and back (strips hidden).
    void SaveMargins();
    void RestoreMargins();
    // The traces of the data text, read again only after it changed.
    const std::vector<bode::DataTrace>& Traces();

    // ---- markers (bode_markers.cpp) ----
    void DrawMarkers();
    void DrawLevelReadout();
    void OnMarkersFVClick(ui::Object* Sender);
    void OnMarkersFdVClick(ui::Object* Sender);
    void OnMarkersFPhaseClick(ui::Object* Sender);
    void OnPlotImageMouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void OnPlotImageMouseMove(ui::Object* Sender, ui::ShiftState Shift, int X, int Y);
    void OnPlotImageMouseUp(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);

    // ---- data files and clipboard (bode_files.cpp), images
    // (bode_images.cpp) ----
    ui::SaveDialog* savePictureDialog;  // image
    ui::SaveDialog* saveDataDialog;  // data
    ui::OpenDialog* openDataDialog;  // data
    ui::OpenDialog* openPictureDialog;
    void OnOpenImageClick(ui::Object* Sender);
    void OnOpenDataClick(ui::Object* Sender);
    void OnSaveImageClick(ui::Object* Sender);
    void OnSaveDataClick(ui::Object* Sender);
    void OnEditMenuClick(ui::Object* Sender);
    void OnCopyImageClick(ui::Object* Sender);
    void OnPasteImageClick(ui::Object* Sender);
    void OnCopyDataClick(ui::Object* Sender);
    // A picture drawn over the plot from its corner; Bode.Plot.ImageLoaded set.
    void ShowPicture(const ui::Bitmap& picture);
    void OnClearAllClick(ui::Object* Sender);  // Clear All
    void OnClearLastClick(ui::Object* Sender);  // Clear Last

    // ---- options menu and dialogs (bode_options.cpp) ----
    void OnAutomaticVoltageScaleClick(ui::Object* Sender);
    void OnNormalizeOutputByInputClick(ui::Object* Sender);
    void OnMultipleTracesClick(ui::Object* Sender);
    void OnAllowAveragingClick(ui::Object* Sender);
    void OnFrequencyStepClick(ui::Object* Sender);
    void OnWaitTimeClick(ui::Object* Sender);
    void OnColorsClick(ui::Object* Sender);
    void OnTraceColorsClick(ui::Object* Sender);
    void OnAudioRange30kHzClick(ui::Object* Sender);
    void OnHelpClick(ui::Object* Sender);
    // The note over the plot (end of every redraw while it is shown;
    // bode_note.cpp).
    void note();

private:
    void BuildOptionControls();
    // A group box of four radio buttons in two rows, "RadioButton<first>"
    // onwards, with `selected` checked.
    ui::GroupBox* RadioGroup(const std::string& name, const char* caption, int y, int height, int first,
                             const std::array<ui::RadioButton**, 4>& slots,
                             const std::array<const char*, 4>& captions, int selected);
    void BuildSweepControls();
    void BuildMenus();
    void BuildVoltageRadios();
    void BuildFileDialogs();
    void VoltageRadioPressed(int row);
    // Start captions of buttons 9..12 and whether the first one shows.
    void SetStartCaptions(const char* start4Decades, const char* start3Decades, const char* start2Decades, const char* start1Decade);
    void LeaveAudioScaling();
    void SetSpan(int span, int audioSpan);
    // Erases markers and readouts, then applies a marker mode's menu click.
    void ChooseMarkerMode(ui::MenuItem* item, bool phaseMarkers, bool twoLevels);
    // Readout of a dragged frequency marker.
    void FrequencyReadout(bool dragging);
    // A marker's line at its position: dotted or solid, not-xor pen.
    void MarkerLine(int which, int position, bool dotted);

    std::vector<bode::DataTrace> traces_;
    bool tracesStale_ = true;
};
extern BodeWindow* bodeWindow;
