// Windows of the self-calibration: the calibration itself (TForm8, which
// also hosts a few spectrum and shut-down helpers), the results window
// whose memo collects the log (never shown), and the extended calibration
// wait (TForm9).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

class TForm8 : public ui::Form {
public:
    explicit TForm8(ui::Component* owner);
    // Runs the self-calibration with both inputs grounded. True when it ran
    // to the end (its results may still have failed their limits); false
    // when it stopped early (instrument lost or silent, program closing) or
    // a calibration was already running. A run that stopped early keeps
    // the previous calibration.
    bool calibrate();
    // One 32-pair block (command 0x0D): high byte 255 minus the mean CH2
    // code, low byte 255 minus the mean CH1 code. Empty when no block came
    // (instrument gone, no "D" within the capture wait limit, a close
    // request, the program closing).
    std::optional<std::uint16_t> ReadBytes();
    // Resets and arms the acquisition: 0x09 then 0x0B.
    void Resetoi_Kora();
    // Releases Run and Single and raises both stop requests.
    void Power_on_off();
    // Spectrum peak hold and RMS average (scope/spectrum_form.cpp).
    void refresh_fft();
    void maximize_fft();
    void average_fft();
};
extern TForm8* Form8;

class TBtnBottomDlg_33 : public ui::Form {
public:
    explicit TBtnBottomDlg_33(ui::Component* owner);
    ui::Memo* Memo1;  // the calibration log
};
extern TBtnBottomDlg_33* BtnBottomDlg_33;

class TForm9 : public ui::Form {
public:
    explicit TForm9(ui::Component* owner);
    ui::Label* Label1;
    ui::ProgressBar* ProgressBar1;  // Run records waited, up to 150
    ui::Timer* Timer1;              // off from creation, never runs
    // Closing ends the wait and calibrates.
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);
};
extern TForm9* Form9;

// Colours of the "Calibrating - Please wait..." texts: white while a
// calibration runs, navy otherwise.
constexpr ui::Color kCalibratingTextIdle = ui::Color(8388608);
constexpr ui::Color kCalibratingTextRunning = ui::colors::White;

// Builds a window's calibrating panel Panel5 (hidden) at (left, top) with
// its "Calibrating - Please wait..." text (named `titleName`) and its
// progress text Label7 "0% Complete".
void BuildCalibratingPanel(ui::Form& owner, ui::Panel*& panel, ui::Label*& title, const char* titleName,
                           ui::Label*& progress, int left, int top);
