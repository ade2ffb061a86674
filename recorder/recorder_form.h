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

class TForm1_rec : public ui::Form {
public:
    explicit TForm1_rec(ui::Component* owner);

    // ---- mode buttons ----
    ui::SpeedButton* SpeedButton5;  // "Oscilloscope"
    ui::SpeedButton* SpeedButton7;  // "Spectrum Analyzer"
    ui::SpeedButton* SpeedButton6;  // "Transient Recorder" (stays down)
    ui::SpeedButton* SpeedButton3;  // "Circuit Analyzer"

    // ---- picture ----
    ui::Panel* Panel3;
    ui::Image* Image1;        // the stored record, grid and texts
    ui::PaintBox* PaintBox1;  // the live trace while recording, over Image1
    ui::SpeedButton* SpeedButton1;  // "<<"
    ui::SpeedButton* SpeedButton2;  // ">>"
    ui::ScrollBar* ScrollBar2;      // zoomed view's first sample, 0..2000
    ui::Panel* Panel1;              // "Checking the hardware ..." (hidden)
    ui::Panel* Panel2;
    ui::Label* Label3;  // status
    ui::SpeedButton* SpeedButtonRun;
    ui::SpeedButton* SpeedButtonSingle;

    // ---- volts/div, coupling, position and channel switches ----
    ui::GroupBox* GroupBox1;  // "Volts/Div."
    ui::Label *LabelCh1, *LabelCh2;
    ui::SpeedButton *SpeedButton9, *SpeedButton15v1, *SpeedButton5v1, *SpeedButton1p5v1, *SpeedButton05v1,
        *SpeedButton015v1;
    ui::SpeedButton *SpeedButton10, *SpeedButton15v2, *SpeedButton5v2, *SpeedButton1p5v2, *SpeedButton05v2,
        *SpeedButton015v2;
    ui::SpeedButton *SpeedButton_ac1, *SpeedButton_dc1, *SpeedButton_gnd1;
    ui::SpeedButton *SpeedButton__ac2, *SpeedButton_dc2, *SpeedButton_gnd2;
    ui::TrackBar *TrackBar1, *TrackBar2;
    ui::SpeedButton *CH1on, *CH2on;                  // "On"
    ui::SpeedButton *SpeedButtonCh1, *SpeedButtonCh2;  // "OFF" (hidden)

    // ---- time/div (component names of the scope's buttons) ----
    ui::GroupBox* GroupBox2;  // "Time/Div."
    ui::SpeedButton *SpeedButton01s, *SpeedButton50ms, *SpeedButton20ms, *SpeedButton10ms, *SpeedButton5ms,
        *SpeedButton2ms, *SpeedButton1ms, *SpeedButton05ms, *SpeedButton02ms, *SpeedButton01ms, *SpeedButton50us,
        *SpeedButton20us, *SpeedButton10us, *SpeedButton5us, *SpeedButton2us, *SpeedButton8;

    // ---- the generator panel's copy ----
    ui::GroupBox* sGroupBox2;  // "Frequency"
    ui::GroupBox* sGroupBox1;  // "Output"

    // ---- menus ----
    ui::MainMenu* MainMenu1;
    ui::MenuItem *File1, *Open, *OpenData1, *Save, *N1, *N2, *SaveSettings1, *RecallSettings1, *Print1,
        *PrintSetup1, *Exit, *ExittoMenu1;
    ui::MenuItem *Edit2, *Copy1, *Paste1;
    ui::MenuItem *Options1, *Colors1;
    ui::MenuItem *View1, *Markers1, *MarkersVdt1, *BrightGrid1, *SampleRate1;
    ui::MenuItem *Help1, *Help2, *About2, *FunctionGeneratorHelp1;
    ui::MenuItem *Tools1, *WaveEditor1, *BodePlotter1, *WaveSequence1;
    ui::MenuItem *Options2, *FineTune1;
    ui::MenuItem* GeneratorLabel;  // "Function Generator:" (disabled, a label)

    // ---- timers and dialogs ----
    ui::Timer* Timer1;  // never enabled
    ui::Timer* Timer2;  // repairs the live overlay after a repaint
    TFastTimer* FastTimer1;
    ui::SaveDialog *SaveDialog1, *SaveDialog2, *SaveDialog3;
    ui::OpenDialog* OpenPictureDialog1;

    // ---- life cycle (recorder_life.cpp) ----
    void FormCreate(ui::Object* Sender);
    void FormCloseQuery(ui::Object* Sender, bool& CanClose);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);
    void FormPaint(ui::Object* Sender);
    void Timer1Timer(ui::Object* Sender);
    void ExitClick(ui::Object* Sender);
    void ExittoMenu1Click(ui::Object* Sender);
    void File1Click(ui::Object* Sender);
    void SaveSettings1Click(ui::Object* Sender);
    void RecallSettings1Click(ui::Object* Sender);
    void Colors1Click(ui::Object* Sender);
    void SpeedButton5Click(ui::Object* Sender);
    void SpeedButton7Click(ui::Object* Sender);
    void SpeedButton3Click(ui::Object* Sender);
    void SpeedButton6Click(ui::Object* Sender);
    // What the main window's "Transient Recorder" button does to this
    // window before showing it.
    void RunDownVoltsHandler(int channel);
    void SetChannelLabelColours(ui::Color ch1, ui::Color ch2);

    // ---- recording engine (recorder_engine.cpp, recorder_demo.cpp) ----
    // One device sample exchange; true when a whole reply was stored.
    bool LueData();
    void LueDemo();
    void FastTimer1Timer(ui::Object* Sender);
    void aloitus();
    void lopetus();
    void SpeedButtonRunClick(ui::Object* Sender);
    void SpeedButtonSingleClick(ui::Object* Sender);
    void paintbox_1();
    void paintbox_0();
    void Timer2Timer(ui::Object* Sender);
    void tee_demo_taulut();
    void tee_demo();

    // ---- controls (recorder_controls.cpp) ----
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
    void SpeedButton50usClick(ui::Object* Sender);
    void SpeedButton20usClick(ui::Object* Sender);
    void SpeedButton10usClick(ui::Object* Sender);
    void SpeedButton5usClick(ui::Object* Sender);
    void SpeedButton2usClick(ui::Object* Sender);
    void SpeedButton1usClick(ui::Object* Sender);
    void SpeedButton9Click(ui::Object* Sender);
    void SpeedButton15v1Click(ui::Object* Sender);
    void SpeedButton5v1Click(ui::Object* Sender);
    void SpeedButton1p5v1Click(ui::Object* Sender);
    void SpeedButton05v1Click(ui::Object* Sender);
    void SpeedButton015v1Click(ui::Object* Sender);
    void SpeedButton10Click(ui::Object* Sender);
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
    void TrackBar1Change(ui::Object* Sender);
    void TrackBar2Change(ui::Object* Sender);
    void CH1onClick(ui::Object* Sender);
    void CH2onClick(ui::Object* Sender);
    void SpeedButtonCh1Click(ui::Object* Sender);
    void SpeedButtonCh2Click(ui::Object* Sender);
    void ch1_dso();
    void ch2_dso();
    void asetus(const std::string& label, int channel);
    void AsetaAika(const std::string& label);
    // Captions of the channel's six volts/div buttons for its probe factor.
    void RelabelVoltsButtons(int channel, bool x10);
    // The channel's position slider follows the main window's.
    void SetPositionSlider(int channel, int position);

    // ---- picture (recorder_display.cpp, recorder_markers.cpp) ----
    void putsataanko();
    void poisto();
    void piirrot();
    void piirra(int channel);
    void piirto(int start, int end);
    void Kayran_Piirto(int count);
    void DoGrid();
    void tekstit();
    void TulostaTeksti(const std::string& text, int x, int y, ui::Color colour);
    void y_viivat();
    void y1_viiva();
    void y2_viiva();
    void kursorit();
    void kursoriaika();
    void kursorivoltit();
    void ScrollBar2Change(ui::Object* Sender);
    void Markers1Click(ui::Object* Sender);
    void MarkersVdt1Click(ui::Object* Sender);
    void BrightGrid1Click(ui::Object* Sender);
    void SampleRate1Click(ui::Object* Sender);
    void Colors2Click(ui::Object* Sender);
    void Image1MouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void Image1MouseMove(ui::Object* Sender, ui::ShiftState Shift, int X, int Y);
    void Image1MouseUp(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    // The picture changed: whoever shows it repaints.
    void ShowPicture();

    // ---- data files (recorder_data_files.cpp) ----
    void OpenData1Click(ui::Object* Sender);
    void N1Click(ui::Object* Sender);
    void N2Click(ui::Object* Sender);
    void SpeedButton1Click(ui::Object* Sender);  // "<<"
    void SpeedButton2Click(ui::Object* Sender);  // ">>"
    // The AutoSave file's header (at a recording's start), one sample's
    // row, and its STOP line and note block (at the stop); a file that
    // could not be completed is written whole to a place the user picks.
    void AutoSaveHeader();
    void AutoSaveSample(int ch1Code, int ch2Code);
    void AutoSaveTrailer();

    // ---- picture, printing and help (recorder_picture.cpp) ----
    void OpenClick(ui::Object* Sender);
    void SaveClick(ui::Object* Sender);
    void Print1Click(ui::Object* Sender);
    void PrintSetup1Click(ui::Object* Sender);
    void Edit2Click(ui::Object* Sender);
    void Copy1Click(ui::Object* Sender);
    void Paste1Click(ui::Object* Sender);
    void Help2Click(ui::Object* Sender);
    void About2Click(ui::Object* Sender);

    // ---- the note (recorder_note.cpp): drawn on the picture when shown,
    // placed by a right click while idle ----
    void note();
    void PlaceNote(int x, int y);

    // Kept for callers that raise a redraw request through the window.
    byte& ClearRequest = RecorderClearRequest;

private:
    void BuildMenus();
    void BuildPanel();
    void BuildVoltsControls();
    void BuildTimeDivControls();
    // Helpers of the engine (recorder_engine.cpp).
    bool PollReady(bool& missLimit);
    // The sample in the slot at RecorderWriteIndex: its AutoSave row, the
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

extern TForm1_rec* Form1_rec;
