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

class TBode_plot : public ui::Form {
public:
    explicit TBode_plot(ui::Component* owner);

    // ---- plot ----
    ui::Panel* Panel1;
    ui::Image* Image1;  // the plot, 530 x 300
    ui::Image* Image2;  // bottom margin strip
    ui::Image* Image3;  // top margin strip
    ui::Image* Image4;  // right margin strip
    ui::Image* Image5;  // left margin strip

    // ---- options ----
    ui::GroupBox* GroupBox1;  // "Vertical Scale"
    ui::RadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    ui::GroupBox* GroupBox2;  // "Frequency Range"
    ui::RadioButton *RadioButton5, *RadioButton6, *RadioButton7, *RadioButton8;
    ui::GroupBox* GroupBox3;  // "Frequency Start"
    ui::RadioButton *RadioButton9, *RadioButton10, *RadioButton11, *RadioButton12;
    ui::CheckBox* CheckBox3;  // "Start from DC"
    ui::CheckBox* CheckBox2;  // "Log. Freq. Scale"
    ui::CheckBox* CheckBox1;  // "Log. Freq. Steps"
    ui::CheckBox* CheckBox4;  // "1/3 Octave Freq. Steps"
    ui::GroupBox* GroupBox4;  // "V Range": CH1 volts/div of the main window
    ui::RadioButton *RadioButton13, *RadioButton14, *RadioButton15, *RadioButton16, *RadioButton17,
        *RadioButton18;

    // ---- sweep ----
    ui::SpeedButton* SpeedButton1;  // Start
    ui::SpeedButton* SpeedButton3;  // Pause
    ui::SpeedButton* SpeedButton2;  // Stop
    ui::SpeedButton* SpeedButton4;  // Clear All
    ui::SpeedButton* SpeedButton5;  // Clear Last
    ui::Label* Label1;  // sweep status
    ui::Label* Label5;  // warnings
    ui::Label *Label2, *Label3, *Label4, *Label7;  // column titles over the memo
    ui::Memo* Memo1;    // the data text
    ui::Memo* Memo2;    // hidden working memo of Save Data
    ui::Timer* Timer1;
    ui::Timer* Timer2;  // settle wait of a step
    ui::Timer* Timer3;

    // ---- menus ----
    ui::MainMenu* MainMenu1;
    ui::MenuItem *File1, *OpenImage1, *OpenData1, *SaveImage1, *SaveData1, *Exit1;
    ui::MenuItem *Edit1, *Copy1, *Paste1, *CopyData1;
    ui::MenuItem *Options1, *AutomaticVoltageScale1, *NormalizeOutputbyInput1, *DontClearTraces1,
        *AllowAveraging1, *FrequencyStep1, *WaitTime1, *Colors1, *ColorsofTraces1;
    ui::MenuItem *View1, *MarkersfV1, *MarkersfdV1, *PhasePlot1, *Markersfph1, *AudioRange30kHz1;
    ui::MenuItem* Help1;

    // ---- life cycle and option handlers (bode_controls.cpp) ----
    void FormCreate(ui::Object* Sender);
    void FormCloseQuery(ui::Object* Sender, bool& CanClose);
    void RadioButton1Click(ui::Object* Sender);
    void RadioButton2Click(ui::Object* Sender);
    void RadioButton3Click(ui::Object* Sender);
    void RadioButton4Click(ui::Object* Sender);
    void RadioButton5Click(ui::Object* Sender);
    void RadioButton6Click(ui::Object* Sender);
    void RadioButton7Click(ui::Object* Sender);
    void RadioButton8Click(ui::Object* Sender);
    void RadioButton9Click(ui::Object* Sender);
    void RadioButton10Click(ui::Object* Sender);
    void RadioButton11Click(ui::Object* Sender);
    void RadioButton12Click(ui::Object* Sender);
    void CheckBox1Click(ui::Object* Sender);
    void CheckBox2Click(ui::Object* Sender);
    void CheckBox3Click(ui::Object* Sender);
    void CheckBox4Click(ui::Object* Sender);
    void PhasePlot1Click(ui::Object* Sender);
    void Exit1Click(ui::Object* Sender);
    // The "V Range" radio of the current CH1 range selected.
    void FormPaint(ui::Object* Sender);
    // A "V Range" radio pressed: the main window's CH1 volts/div handler of
    // its range runs (3 V .. 10 mV).
    void RadioButton13MouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void RadioButton14MouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void RadioButton15MouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void RadioButton16MouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void RadioButton17MouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void RadioButton18MouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    // The six "V Range" radios, 3 V first.
    std::array<ui::RadioButton*, 6> VoltageRadios() const;
    void Timer1Timer(ui::Object* Sender);
    void Timer3Timer(ui::Object* Sender);
    // The Frequency Step list's items and selection for the step kind.
    void FillFrequencyStepList();

    // ---- sweep (bode_sweep.cpp) ----
    void SpeedButton1Click(ui::Object* Sender);  // Start
    void SpeedButton2Click(ui::Object* Sender);  // Stop
    void SpeedButton3Click(ui::Object* Sender);  // Pause
    void Timer2Timer(ui::Object* Sender);

    // ---- plot (bode_plot.cpp) ----
    // Grid and frame on an empty picture; caption; markers when due.
    void curve_0();
    // Scale legends.
    void tekstit();
    // The whole picture again from the data text.
    void draw();
    // Margins into the strips (shown), and back (strips hidden).
    void SaveMargins();
    void RestoreMargins();
    // The traces of the data text, read again only after it changed.
    const std::vector<bode::DataTrace>& Traces();

    // ---- markers (bode_markers.cpp) ----
    void kursorit();
    void kursoridb();
    void MarkersfV1Click(ui::Object* Sender);
    void MarkersfdV1Click(ui::Object* Sender);
    void Markersfph1Click(ui::Object* Sender);
    void Image1MouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void Image1MouseMove(ui::Object* Sender, ui::ShiftState Shift, int X, int Y);
    void Image1MouseUp(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);

    // ---- data files and clipboard (bode_files.cpp), images
    // (bode_images.cpp) ----
    ui::SaveDialog* SaveDialog1;  // image
    ui::SaveDialog* SaveDialog2;  // data
    ui::OpenDialog* OpenDialog2;  // data
    ui::OpenDialog* OpenPictureDialog1;
    void OpenImage1Click(ui::Object* Sender);
    void OpenData1Click(ui::Object* Sender);
    void SaveImage1Click(ui::Object* Sender);
    void SaveData1Click(ui::Object* Sender);
    void Edit1Click(ui::Object* Sender);
    void Copy1Click(ui::Object* Sender);
    void Paste1Click(ui::Object* Sender);
    void CopyData1Click(ui::Object* Sender);
    // A picture drawn over the plot from its corner; BodeImageLoaded set.
    void ShowPicture(const ui::Bitmap& picture);
    void SpeedButton4Click(ui::Object* Sender);  // Clear All
    void SpeedButton5Click(ui::Object* Sender);  // Clear Last

    // ---- options menu and dialogs (bode_options.cpp) ----
    void AutomaticVoltageScale1Click(ui::Object* Sender);
    void NormalizeOutputbyInput1Click(ui::Object* Sender);
    void DontClearTraces1Click(ui::Object* Sender);
    void AllowAveraging1Click(ui::Object* Sender);
    void FrequencyStep1Click(ui::Object* Sender);
    void WaitTime1Click(ui::Object* Sender);
    void Colors1Click(ui::Object* Sender);
    void ColorsofTraces1Click(ui::Object* Sender);
    void AudioRange30kHz1Click(ui::Object* Sender);
    void Help1Click(ui::Object* Sender);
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
    void SetStartCaptions(const char* c9, const char* c10, const char* c11, const char* c12);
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
extern TBode_plot* Bode_plot;
