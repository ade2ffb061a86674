// "Wave Sequence": plays a script of generator settings, one step per line
// (wave_sequence_lines.h), from its memo, a text file or lines received on
// a serial port. Each step goes through the generator's own entry points,
// holds for its time (stepTimer) and moves on; a step of time 0 waits for
// "Next Step" (file mode) or the next received line (serial mode).
#pragma once
#include <cstdint>
#include <string>

#include "common/fast_timer.h"
#include "common/types.h"
#include "generator/wave_sequence_lines.h"
#include "platform/os/serial_port.h"
#include "platform/ui/descriptor_watch.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

class SerialSetupDialog;

class WaveSequenceWindow : public ui::Form {
public:
    explicit WaveSequenceWindow(ui::Component* owner);
    ~WaveSequenceWindow() override;

    ui::Memo* scriptMemo;
    ui::Button* runButton;  // "Run"
    ui::Button* openOrPortSetupButton;  // "Open..." / "COM Setup.."
    ui::Button* stopButton;  // "Exit"
    ui::Button* nextStepButton;  // "Next Step"
    ui::CheckBox* repeatCheckBox;  // "Repeat "
    ui::GroupBox* sourceGroupBox;  // "Source Data "
    ui::RadioButton* fileSourceRadio;  // "File "
    ui::RadioButton* serialSourceRadio;  // "Serial Port"
    ui::Label* functionLabel;  // function
    ui::Label* frequencyLabel;  // frequency
    ui::Label* offsetLabel;  // offset, always "0"
    ui::Label* amplitudeLabel;  // amplitude
    ui::Label* timeLabel;  // time / countdown
    ui::MainMenu* mainMenu;
    ui::MenuItem* fileMenu;
    ui::MenuItem* saveAsMenuItem;
    ui::MenuItem* exitMenuItem;
    ui::MenuItem* helpMenu;
    ui::OpenDialog* openScriptDialog;
    ui::SaveDialog* saveScriptDialog;
    ui::Timer* stepTimer;  // step timer
    // Step timer's interval while no step is running.
    static constexpr int kIdleStepInterval = 50;
    ui::Timer* unusedTimer;  // no action
    ui::Timer* nextStepFocusTimer;  // 500 ms: "Next Step" takes the focus
    FastTimer* countdownTimer;  // the countdown, every second
    SerialSetupDialog* serialSetupDialog;

    // ---- window and file mode (wave_sequence_form.cpp) ----
    void FormCreate(ui::Object* Sender = nullptr);
    void FormCloseQuery(ui::Object* Sender, bool& CanClose);
    void OnRunClick(ui::Object* Sender = nullptr);
    void OnOpenOrPortSetupClick(ui::Object* Sender = nullptr);
    void OnStopClick(ui::Object* Sender = nullptr);
    void OnNextStepClick(ui::Object* Sender = nullptr);
    void OnSaveAsClick(ui::Object* Sender = nullptr);
    void OnRepeatClick(ui::Object* Sender = nullptr);
    void OnExitClick(ui::Object* Sender = nullptr);
    void OnHelpClick(ui::Object* Sender = nullptr);
    void OnCountdownTimer(ui::Object* Sender = nullptr);
    void OnNextStepFocusTimer(ui::Object* Sender = nullptr);

    // ---- playing (wave_sequence_step.cpp) ----
    void OnStepTimer(ui::Object* Sender = nullptr);

    // ---- serial mode (wave_sequence_serial.cpp) ----
    void OnFileSourceClick(ui::Object* Sender = nullptr);
    void OnSerialSourceClick(ui::Object* Sender = nullptr);
    // Received characters: whole lines go into the memo as steps.
    void OnSerialReceived(const std::string& received);
    bool SerialMode() const { return serialSourceRadio->Checked(); }
    bool PortOpen() const { return port_.IsOpen(); }
    const os::SerialSettings& PortSettings() const { return portSettings_; }

    // ---- state ----
    std::int32_t StepIndex() const { return stepIndex_; }
    bool Stopped() const { return stopped_ != 0; }
    bool RepeatOn() const { return repeat_ != 0; }
    std::int32_t Countdown() const { return countdown_; }
    const std::string& CurrentName() const { return currentName_; }

private:
    // Reads the chosen script into the memo, or reports why it cannot.
    void OpenScript(const std::string& path);
    // Shows the step's field texts (all "0" when `zero`).
    void ShowStepTexts(const seq::StepFields* f);
    // The script restarts at line 1: Repeat on and a step played since the
    // last start.
    bool RestartScript();
    // Sets the generator to one step.
    void ApplyStep(const seq::StepFields& f, const seq::StepValues& v);
    // Holds the step for its time, or waits at a step of time 0.
    void HoldStep(double seconds);
    // End of the sequence: output off, display cleared, controls back.
    void EndSequence();
    void StartCountdown();
    // Opens the port with portSettings_ and watches it.
    void OpenPort();
    void ClosePort();
    void PortReadable();

    std::int32_t stepIndex_ = 0;
    byte stopped_ = 1;
    byte repeat_ = 0;
    std::int32_t countdown_ = 0;
    std::string currentName_ = "noname.txt";
    // A script is under way (from "Run" to its end; in serial mode until
    // stopped).
    bool playing_ = false;
    // A step was played since the script (re)started.
    bool playedSinceStart_ = false;
    seq::LineReceiver receiver_;
    os::SerialSettings portSettings_;
    os::SerialPort port_;
    ui::DescriptorWatch watch_;
};
extern WaveSequenceWindow* waveSequenceWindow;
