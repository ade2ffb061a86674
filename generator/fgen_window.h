// The function generator's logic window. It is normally hidden: it carries
// the generator's timers and the handlers that the generator panels on the
// main and recorder windows call, and it turns the generator state
// (gen_state.h) into the device's tables and packets.
//
// Every change ends in the apply step OnApplyTimer: range buttons, typed
// frequencies and sweep starts call it at once; sliders, typed amplitudes and
// the waveform buttons restart its 1000 ms debounce (applyTimer) instead.
#pragma once
#include <memory>
#include <string>

#include "generator/gen_encoding.h"
#include "platform/os/ini_file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

struct GenPanel;

// Lets the window messages that are waiting run, so a preview or text just
// drawn shows before the handler goes on (the generator's handlers that
// build tables call it).
void ProcessWindowMessages();

class GeneratorWindow : public ui::Form {
public:
    explicit GeneratorWindow(ui::Component* owner);
    ~GeneratorWindow() override;

    ui::Timer* settleTimer;  // 700 ms settle wait during a Bode sweep (one-shot)
    ui::Timer* applyTimer;  // 1000 ms debounce in front of the apply step
    ui::OpenDialog* unusedOpenDialog;
    ui::OpenDialog* libraryFileDialog;
    // "The function generator is active. Closing ..."
    ui::Label* activeNoticeLabel;

    // ---- life cycle (fgen_window.cpp) ----
    void FormCreate(ui::Object* Sender);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);

    // ---- master tables (fgen_tables.cpp) ----
    void BuildSineMaster();
    void BuildSquareMaster();
    void BuildSinXMaster();
    void BuildDcPositiveMaster();
    void BuildDcNegativeMaster();
    void BuildSweepMaster();
    // The Wave Editor's preview table, then its preview plot.
    void BuildEditorPreview();

    // ---- build, apply and packets (fgen_apply.cpp) ----
    // Builds both tables and the control block, then sends them; after an
    // offset change (`offsetPending`) only what changed.
    void BuildAndSendTables(bool offsetPending = false);
    // Rebuilds the control block only and sends it while the output is on.
    void UpdateControlBlock();
    // Switches the device's output off now (callers set GeneratorState.OutputOff first).
    void Disable();
    // The apply step.
    void OnApplyTimer(ui::Object* Sender = nullptr);
    // End of the settle wait.
    void OnSettleTimer(ui::Object* Sender = nullptr);
    // Frequency (in the unit of the current range), offset (V) and amplitude
    // (Vpp) from another window; clamps the frequency into the range and
    // applies nothing.
    void SetOutputValues(double Frequency, double Offset, double Amplitude);
    // Packet senders: waveform, control block, frequency block, commit.
    void SendWaveformTable(ui::Object* Sender = nullptr);
    void SendControlBlock(ui::Object* Sender = nullptr);
    void SendFrequencyBlock(ui::Object* Sender = nullptr);
    void SendCommit(ui::Object* Sender = nullptr);
    // Send sequences: after a build with the output on / off; control block
    // and commit.
    void SendFullSequence(bool offsetPending = false);
    void SendOutputOffSequence();
    void SendControlSequence();
    // Debounce: stop, or (re)start the 1000 ms interval.
    void StopDebounce();
    void RestartDebounce();

    // ---- ranges and value entry (fgen_values.cpp) ----
    void OnRange500kClick(ui::Object* Sender = nullptr);  // 500k
    void OnRange50kClick(ui::Object* Sender = nullptr);  // 50k
    void OnRange5kClick(ui::Object* Sender = nullptr);  // 5k
    void OnRange500HzClick(ui::Object* Sender = nullptr);  // 500Hz
    void OnRange50HzClick(ui::Object* Sender = nullptr);  // 50Hz
    void OnRange5HzClick(ui::Object* Sender = nullptr);  // 5Hz
    void OnRange0p5HzClick(ui::Object* Sender = nullptr);  // 0.5Hz
    void OnRange0p05HzClick(ui::Object* Sender = nullptr);  // 0.05Hz
    // Selects range 1..8 (what the range buttons do).
    void SelectRange(int index);
    void OnFrequencySliderChange(ui::Object* Sender = nullptr);  // frequency slider
    void OnDutySliderChange(ui::Object* Sender = nullptr);  // duty slider
    void OnAmplitudeSliderChange(ui::Object* Sender = nullptr);  // amplitude slider
    void OnOffsetSliderChange(ui::Object* Sender = nullptr);  // offset slider
    void OnFrequencyDisplayClick(ui::Object* Sender = nullptr);      // open the frequency entry
    void OnFrequencyEntryKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void OnAmplitudeDisplayClick(ui::Object* Sender = nullptr);      // open the Vpp entry
    void OnAmplitudeEntryKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void OnVrmsDisplayClick(ui::Object* Sender = nullptr);      // open the VRMS entry
    void OnVrmsEntryKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void OnSweepStartKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void OnSweepStopKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void OnSweepTimeKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    // Reads the sweep fields and starts the sweep.
    void StartSweepFromFields();

    // ---- waveform buttons (fgen_waveforms.cpp) ----
    // Sine, Sqr, Tri: selected while the main panel's button is down (or
    // when the panel has none, as for a caller that presses it from code),
    // else the output goes off.
    void OnSineClick(ui::Object* Sender = nullptr);
    void OnSquareClick(ui::Object* Sender = nullptr);
    void OnTriangleClick(ui::Object* Sender = nullptr);
    // "More..": shows the More Waveforms dialog, and switches the output
    // back on when a waveform of it is still chosen.
    void OnMoreWaveformsClick(ui::Object* Sender = nullptr);
    // The Bode plotter menu item: the level grabber ends, the plotter shows
    // with its note window at its top right.
    void OnBodePlotterClick(ui::Object* Sender = nullptr);

    // ---- waveform library files ----
    // Loads the file named by GeneratorState.RequestedLibraryFile; true when it loaded.
    bool LoadRequestedLibraryFile();
    // Asks for a library file in libraryFileDialog and loads it; true when a file
    // was chosen and loaded (a file that cannot be read, or is refused, is
    // reported and counts as a cancelled dialog).
    bool ChooseAndLoadLibraryFile();

    // ---- output preview plots ----
    void DrawMainOutputPreview();
    void DrawRecorderOutputPreview();

private:
    // Sine, Sqr or Tri chosen by the main panel's button `button`.
    void SelectPanelWaveform(int mode, ui::SpeedButton* GenPanel::*button);
    void ReadIni();
    // False when the file could not be written.
    bool WriteIni();
    // The generator ini "Pomwell.ini", open from the window's creation on.
    std::unique_ptr<os::IniFile> ini_;
    // A failed write of the generator ini was reported (once).
    bool iniWriteReported_ = false;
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
    // The 512 waveform bytes and the frequency packet as they would go out
    // now (the packet's dwell in `dwell`).
    gen::Bytes WaveformPacketData() const;
    gen::Bytes FrequencyPacketNow(std::int32_t& dwell) const;
    // What the device last received of each: an apply after an offset
    // change alone resends neither.
    gen::Bytes lastWaveformSent_;
    gen::Bytes lastFrequencySent_;
};
extern GeneratorWindow* generatorWindow;
