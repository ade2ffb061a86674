// The generator's front panel exists twice, on the main window and on the
// recorder window. The window that builds a copy registers its controls in
// MainGenPanel or RecorderGenPanel (component names as on the windows); the
// generator's handlers read and write both copies through these. A control
// that is not registered (null) is skipped.
#pragma once
#include <array>
#include <string>

#include "common/module_state.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

struct GenPanel {
    ui::Form* Window = nullptr;
    ui::Image* Image5 = nullptr;   // frequency display
    ui::Image* Image9 = nullptr;   // busy image over the frequency display
    ui::Image* Image7 = nullptr;   // offset display (hidden)
    ui::Image* Image8 = nullptr;   // amplitude display
    ui::Image* Image2 = nullptr;   // VRMS display (sine only)
    ui::Image* Image6 = nullptr;   // output preview, 160 x 128
    ui::Label* Label29 = nullptr;  // "Vpp" / "Vp"
    ui::Label* Label36 = nullptr;  // VRMS label
    ui::Label* Label23 = nullptr;  // duty value
    ui::Panel* Panel13 = nullptr;  // VRMS panel
    ui::Panel* Panel6 = nullptr;   // noise text
    ui::Panel* Panel7 = nullptr;   // sweep controls
    ui::Panel* Panel8 = nullptr;   // blank cover of the range controls (DC)
    ui::TrackBar* TrackBar4 = nullptr;  // frequency slider 0..90
    ui::TrackBar* TrackBar5 = nullptr;  // duty slider 10..90
    ui::TrackBar* TrackBar6 = nullptr;  // offset slider 0..255 (hidden)
    ui::TrackBar* TrackBar7 = nullptr;  // amplitude slider 6..256
    ui::Edit* Edit1 = nullptr;     // frequency entry
    ui::Edit* Edit5 = nullptr;     // its unit (read-only)
    ui::Edit* Edit7 = nullptr;     // Vpp entry
    ui::Edit* Edit8 = nullptr;     // VRMS entry
    ui::Edit* Edit3 = nullptr;     // sweep start, Hz
    ui::Edit* Edit4 = nullptr;     // sweep stop, Hz
    ui::Edit* Edit9 = nullptr;     // sweep time, s
    ui::RadioButton* Lin = nullptr;
    ui::RadioButton* Log = nullptr;
    ui::SpeedButton* StopSweep = nullptr;
    ui::SpeedButton* GrSpeedButton11 = nullptr;  // "Sine"
    ui::SpeedButton* GrSpeedButton12 = nullptr;  // "Sqr"
    ui::SpeedButton* GrSpeedButton13 = nullptr;  // "Tri"
    ui::SpeedButton* GrSpeedButton14 = nullptr;  // "More.."
    // Range buttons GrSpeedButton3..GrSpeedButton10: "500k" .. "0.05Hz".
    std::array<ui::SpeedButton*, 8> RangeButtons{};
    ui::GroupBox* FrequencyBox = nullptr;  // GroupBox2 / sGroupBox2 "Frequency"
    ui::GroupBox* OutputBox = nullptr;     // GroupBox3 / sGroupBox1 "Output"
    ui::Label* Label25 = nullptr;          // "Duty cycle "
    ui::Label* Label24 = nullptr;          // "%"
    ui::SpeedButton* StartSweep = nullptr;
    ui::ProgressBar* Bar1 = nullptr;       // sweep progress 0..14
    ui::Timer* Timer91 = nullptr;          // 700 ms sweep progress step

    // GrSpeedButton<number>, number 3..14; null for other numbers.
    ui::SpeedButton* GrSpeedButton(int number) const;
    // Numbers of the top range button ("500k"), the sine button and "More".
    static constexpr int kTopRangeButton = 3;
    static constexpr int kSineButton = 11;
    static constexpr int kSquareButton = 12;
    static constexpr int kTriangleButton = 13;
    static constexpr int kMoreButton = 14;

    bool WindowVisible() const { return Window && Window->Visible(); }
};

inline GenPanel MainGenPanel;
inline GenPanel RecorderGenPanel;
inline const bool kGenPanelsKept = module_state::Keep(MainGenPanel, RecorderGenPanel);

// Both copies, the main window's first.
inline GenPanel* const GenPanels[2] = {&MainGenPanel, &RecorderGenPanel};

// The other window's copy.
GenPanel& TwinOf(const GenPanel& p);

// The sweep progress display: both progress bars to a position; the
// progress timer (the main window's Timer91) started, or stopped with both
// bars at 0.
void SetSweepProgress(int position);
void StartSweepProgress();
void StopSweepProgress();

namespace genpanel {
void Show(ui::Control* c, bool visible);
void SetCaption(ui::Control* c, const std::string& text);
void SetText(ui::Edit* e, const std::string& text);
void SetPosition(ui::TrackBar* t, int position);
// Text on a display image at (x, y) with its current font and brush.
void DrawText(ui::Image* image, int x, int y, const std::string& text);
// The duty-cycle controls of both copies, which belong to the square only.
void ShowDutyControls(bool visible);
// Flood-fills a display image from (5, 5) and sets its font (creation).
void PrepareDisplay(ui::Image* image, int size, bool bold);
// Text of an entry box: the recorder's when its window is visible, else the
// main window's.
std::string EntryText(ui::Edit* GenPanel::*box);
// Text of a sweep field: the recorder's when its window is visible, else the
// main window's.
std::string SweepFieldText(ui::Edit* GenPanel::*box);
}  // namespace genpanel
