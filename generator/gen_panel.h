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
    ui::Image* frequencyDisplay = nullptr;   // frequency display
    ui::Image* frequencyBusyImage = nullptr;   // busy image over the frequency display
    ui::Image* offsetDisplay = nullptr;   // offset display (hidden)
    ui::Image* amplitudeDisplay = nullptr;   // amplitude display
    ui::Image* vrmsDisplay = nullptr;   // VRMS display (sine only)
    ui::Image* outputPreviewImage = nullptr;   // output preview, 160 x 128
    ui::Label* amplitudeUnitLabel = nullptr;  // "Vpp" / "Vp"
    ui::Label* vrmsLabel = nullptr;  // VRMS label
    ui::Label* dutyValueLabel = nullptr;  // duty value
    ui::Panel* vrmsPanel = nullptr;  // VRMS panel
    ui::Panel* noisePanel = nullptr;   // noise text
    ui::Panel* sweepPanel = nullptr;   // sweep controls
    ui::Panel* dcCoverPanel = nullptr;   // blank cover of the range controls (DC)
    ui::TrackBar* frequencySlider = nullptr;  // frequency slider 0..90
    ui::TrackBar* dutySlider = nullptr;  // duty slider 10..90
    ui::TrackBar* offsetSlider = nullptr;  // offset slider 0..255 (hidden)
    ui::TrackBar* amplitudeSlider = nullptr;  // amplitude slider 6..256
    ui::Edit* frequencyEntry = nullptr;     // frequency entry
    ui::Edit* frequencyUnitBox = nullptr;     // its unit (read-only)
    ui::Edit* amplitudeEntry = nullptr;     // Vpp entry
    ui::Edit* vrmsEntry = nullptr;     // VRMS entry
    ui::Edit* sweepStartEntry = nullptr;     // sweep start, Hz
    ui::Edit* sweepStopEntry = nullptr;     // sweep stop, Hz
    ui::Edit* sweepTimeEntry = nullptr;     // sweep time, s
    ui::RadioButton* Lin = nullptr;
    ui::RadioButton* Log = nullptr;
    ui::SpeedButton* StopSweep = nullptr;
    ui::SpeedButton* sineButton = nullptr;  // "Sine"
    ui::SpeedButton* squareButton = nullptr;  // "Sqr"
    ui::SpeedButton* triangleButton = nullptr;  // "Tri"
    ui::SpeedButton* moreWaveformsButton = nullptr;  // "More.."
    // Range buttons GrSpeedButton3..GrSpeedButton10: "500k" .. "0.05Hz".
    std::array<ui::SpeedButton*, 8> RangeButtons{};
    ui::GroupBox* FrequencyBox = nullptr;  // GroupBox2 / sGroupBox2 "Frequency"
    ui::GroupBox* OutputBox = nullptr;     // GroupBox3 / sGroupBox1 "Output"
    ui::Label* dutyCaptionLabel = nullptr;          // "Duty cycle "
    ui::Label* dutyPercentLabel = nullptr;          // "%"
    ui::SpeedButton* StartSweep = nullptr;
    ui::ProgressBar* sweepProgressBar = nullptr;       // sweep progress 0..14
    ui::Timer* sweepProgressTimer = nullptr;          // 700 ms sweep progress step

    // PanelButton<number>, number 3..14; null for other numbers.
    ui::SpeedButton* PanelButton(int number) const;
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
// progress timer (the main window's sweepProgressTimer) started, or stopped with both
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
