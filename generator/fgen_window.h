// The function generator's logic window. It is normally hidden: it carries
// the generator's timers and the handlers that the generator panels on the
// main and recorder windows call, and it turns the generator state
// (gen_state.h) into the device's tables and packets.
//
// Every change ends in the apply step Timer8Timer: range buttons, typed
// frequencies and sweep starts call it at once; sliders, typed amplitudes and
// the waveform buttons restart its 1000 ms debounce (Timer8) instead.
#pragma once
#include <string>

#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

struct GenPanel;

class TForm1_fgen : public ui::Form {
public:
    explicit TForm1_fgen(ui::Component* owner);
    ~TForm1_fgen() override;

    ui::Timer* Timer7;  // 700 ms settle wait during a Bode sweep (one-shot)
    ui::Timer* Timer8;  // 1000 ms debounce in front of the apply step
    ui::OpenDialog* OpenDialog1;
    ui::OpenDialog* OpenDialog2;
    // "The function generator is active. Closing ..."
    ui::Label* Label1;

    // ---- life cycle (fgen_window.cpp) ----
    void FormCreate(ui::Object* Sender);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);

    // ---- master tables (fgen_tables.cpp) ----
    void sine_count();
    void skew_count();
    void sinxx_count();
    void dcp_count();
    void dcn_count();
    void sweep_count();
    // The Wave Editor's preview table, then its preview plot.
    void laske_1();

    // ---- build, apply and packets (fgen_apply.cpp) ----
    // Builds both tables and the control block, then sends them.
    void laske();
    // Rebuilds the control block only and sends it while the output is on.
    void asetus();
    // Switches the device's output off now (callers set GenOutputOff first).
    void Disable();
    // The apply step.
    void Timer8Timer(ui::Object* Sender = nullptr);
    // End of the settle wait.
    void Timer7Timer(ui::Object* Sender = nullptr);
    // Frequency (in the unit of the current range), offset (V) and amplitude
    // (Vpp) from another window; clamps the frequency into the range and
    // applies nothing.
    void set_fg(double Frequency, double Offset, double Amplitude);
    // Packet senders: waveform, control block, frequency block, commit.
    void Send_5Click(ui::Object* Sender = nullptr);
    void Button1Click(ui::Object* Sender = nullptr);
    void Button2Click(ui::Object* Sender = nullptr);
    void Button3Click(ui::Object* Sender = nullptr);
    // Send sequences: after a build with the output on / off; control block
    // and commit.
    void timer77();
    void timer99();
    void timer66();
    // Debounce: stop, or (re)start the 1000 ms interval.
    void StopDebounce();
    void RestartDebounce();

    // ---- ranges and value entry (fgen_values.cpp) ----
    void SpeedButton2Click(ui::Object* Sender = nullptr);  // 500k
    void SpeedButton3Click(ui::Object* Sender = nullptr);  // 50k
    void SpeedButton4Click(ui::Object* Sender = nullptr);  // 5k
    void SpeedButton9Click(ui::Object* Sender = nullptr);  // 500Hz
    void SpeedButton5Click(ui::Object* Sender = nullptr);  // 50Hz
    void SpeedButton6Click(ui::Object* Sender = nullptr);  // 5Hz
    void SpeedButton7Click(ui::Object* Sender = nullptr);  // 0.5Hz
    void SpeedButton8Click(ui::Object* Sender = nullptr);  // 0.05Hz
    // Selects range 1..8 (what the range buttons do).
    void SelectRange(int index);
    void TrackBar1Change(ui::Object* Sender = nullptr);  // frequency slider
    void TrackBar4Change(ui::Object* Sender = nullptr);  // duty slider
    void TrackBar3Change(ui::Object* Sender = nullptr);  // amplitude slider
    void TrackBar2Change(ui::Object* Sender = nullptr);  // offset slider
    void Image5Click(ui::Object* Sender = nullptr);      // open the frequency entry
    void Edit1KeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void Image8Click(ui::Object* Sender = nullptr);      // open the Vpp entry
    void Edit6KeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void Image1Click(ui::Object* Sender = nullptr);      // open the VRMS entry
    void Edit8KeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void Edit3KeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void Edit4KeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void Edit9KeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    // Reads the sweep fields and starts the sweep.
    void read_edit34();

    // ---- waveform buttons (fgen_waveforms.cpp) ----
    // Sine, Sqr, Tri: selected while the main panel's button is down (or
    // when the panel has none, as for a caller that presses it from code),
    // else the output goes off.
    void SpeedButton10Click(ui::Object* Sender = nullptr);
    void SpeedButton11Click(ui::Object* Sender = nullptr);
    void SpeedButton12Click(ui::Object* Sender = nullptr);
    // "More..": shows the More Waveforms dialog, and switches the output
    // back on when a waveform of it is still chosen.
    void SpeedButton1Click(ui::Object* Sender = nullptr);
    // The Bode plotter menu item: the level grabber ends, the plotter shows
    // with its note window at its top right.
    void BodePlot1Click(ui::Object* Sender = nullptr);

    // ---- waveform library files ----
    // Loads the file named by RequestedLibraryFile; true when it loaded.
    bool file3_count();
    // Asks for a library file in OpenDialog2 and loads it; true when a file
    // was chosen and loaded (a file that cannot be read, or is refused, is
    // reported and counts as a cancelled dialog).
    bool file1_count();

    // ---- output preview plots ----
    void Curve();
    void curve_rec();

private:
    // Sine, Sqr or Tri chosen by the main panel's button `button`.
    void SelectPanelWaveform(int mode, ui::SpeedButton* GenPanel::*button);
    void ReadIni();
    // False when the file could not be written.
    bool WriteIni();
    // A failed write of the generator ini was reported (once).
    bool iniWriteReported_ = false;
    // Processes window messages until GenBusy is clear.
    void WaitWhileBusy();
    // The device's control block from the generator state, built after the
    // tables when a waveform is applied.
    void ComputeControlBlock();
    // Display texts of the apply step on both panels.
    void DrawApplyTexts();
    void DrawAmplitudeText(double vpp, const char* label);
    void DrawVrmsText();
    void DrawFrequencyText();
    void SetFrequencySliders();
    // A typed amplitude (Vpp) from either entry box.
    void TakeTypedAmplitude(double vpp);
    void HideAmplitudeEntries();
    // True while the generator moves the frequency sliders itself, so their
    // change events do not recompute the value.
    bool movingSliders_ = false;
};
extern TForm1_fgen* Form1_fgen;
