// Windows of the self-calibration: the calibration itself (CalibrationDialog, which
// also hosts a few spectrum and shut-down helpers), the results window
// whose memo collects the log (never shown), and the extended calibration
// wait (ExtendedCalibrationWaitDialog).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

class CalibrationDialog : public ui::Form {
public:
    explicit CalibrationDialog(ui::Component* owner);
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
    void ResetAndArm();
    // Releases Run and Single and requests a stop.
    void StopEnginesForShutdown();
    // Spectrum peak hold and RMS average (scope/spectrum_form.cpp).
    void refresh_fft();
    void maximize_fft();
    void average_fft();
};
extern CalibrationDialog* calibrationDialog;

class CalibrationResultsDialog : public ui::Form {
public:
    explicit CalibrationResultsDialog(ui::Component* owner);
    ui::Memo* logMemo;  // the calibration log
};
extern CalibrationResultsDialog* calibrationResultsDialog;

class ExtendedCalibrationWaitDialog : public ui::Form {
public:
    explicit ExtendedCalibrationWaitDialog(ui::Component* owner);
    ui::Label* waitLabel;
    ui::ProgressBar* waitProgressBar;  // Run records waited, up to 150
    ui::Timer* unusedTimer;              // off from creation, never runs
    // Closing ends the wait and calibrates.
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);
};
extern ExtendedCalibrationWaitDialog* extendedCalibrationWaitDialog;

// Colours of the "Calibrating - Please wait..." texts: white while a
// calibration runs, navy otherwise.
constexpr ui::Color kCalibratingTextIdle = ui::Color(8388608);
constexpr ui::Color kCalibratingTextRunning = ui::colors::White;

// Builds a window's calibrating panel calibratingPanel (hidden) at (left, top) with
// its "Calibrating - Please wait..." text (named `titleName`) and its
// progress text Label7 "0% Complete".
void BuildCalibratingPanel(ui::Form& owner, ui::Panel*& panel, ui::Label*& title, const char* titleName,
                           ui::Label*& progress, int left, int top);
