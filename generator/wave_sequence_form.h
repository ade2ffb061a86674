// "Wave Sequence": plays a script of generator settings, one step per line
// (wave_sequence_lines.h), from its memo, a text file or lines received on
// a serial port. Each step goes through the generator's own entry points,
// holds for its time (Timer1) and moves on; a step of time 0 waits for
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

class TSerialSetupDialog;

class TForm900 : public ui::Form {
public:
    explicit TForm900(ui::Component* owner);
    ~TForm900() override;

    ui::Memo* Memo1;
    ui::Button* Button1;  // "Run"
    ui::Button* Button2;  // "Open..." / "COM Setup.."
    ui::Button* Button3;  // "Exit"
    ui::Button* Button4;  // "Next Step"
    ui::CheckBox* CheckBox1;  // "Repeat "
    ui::GroupBox* GroupBox1;  // "Source Data "
    ui::RadioButton* RadioButton1;  // "File "
    ui::RadioButton* RadioButton2;  // "Serial Port"
    ui::Label* Label1;  // function
    ui::Label* Label2;  // frequency
    ui::Label* Label3;  // offset, always "0"
    ui::Label* Label4;  // amplitude
    ui::Label* Label5;  // time / countdown
    ui::MainMenu* MainMenu1;
    ui::MenuItem* File1;
    ui::MenuItem* Saveas1;
    ui::MenuItem* Exit1;
    ui::MenuItem* Help1;
    ui::OpenDialog* OpenDialog1;
    ui::SaveDialog* SaveDialog1;
    ui::Timer* Timer1;  // step timer
    // Step timer's interval while no step is running.
    static constexpr int kIdleStepInterval = 50;
    ui::Timer* Timer2;  // no action
    ui::Timer* Timer3;  // 500 ms: "Next Step" takes the focus
    TFastTimer* FastTimer1;  // the countdown, every second
    TSerialSetupDialog* SerialSetup1;

    // ---- window and file mode (wave_sequence_form.cpp) ----
    void FormCreate(ui::Object* Sender = nullptr);
    void FormCloseQuery(ui::Object* Sender, bool& CanClose);
    void Button1Click(ui::Object* Sender = nullptr);
    void Button2Click(ui::Object* Sender = nullptr);
    void Button3Click(ui::Object* Sender = nullptr);
    void Button4Click(ui::Object* Sender = nullptr);
    void Saveas1Click(ui::Object* Sender = nullptr);
    void CheckBox1Click(ui::Object* Sender = nullptr);
    void Exit1Click(ui::Object* Sender = nullptr);
    void Help1Click(ui::Object* Sender = nullptr);
    void FastTimer1Timer(ui::Object* Sender = nullptr);
    void Timer3Timer(ui::Object* Sender = nullptr);

    // ---- playing (wave_sequence_step.cpp) ----
    void Timer1Timer(ui::Object* Sender = nullptr);

    // ---- serial mode (wave_sequence_serial.cpp) ----
    void RadioButton1Click(ui::Object* Sender = nullptr);
    void RadioButton2Click(ui::Object* Sender = nullptr);
    // Received characters: whole lines go into the memo as steps.
    void ComPort1RxChar(const std::string& received);
    bool SerialMode() const { return RadioButton2->Checked(); }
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
extern TForm900* Form900;
