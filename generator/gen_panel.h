// The generator's front panel exists twice: the main window's copy (its
// GeneratorPanel, generator/generator_panel.h) and the recorder window's. A
// copy is a GenPanel: its controls (component names as on the windows), the
// handlers bound to them and the verbs that press them. The generator's
// handlers read and write both copies through GenPanels(). A control that
// is not built (null) is skipped.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/module_state.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

class GeneratorWindow;

// The four waveform buttons: "Sine", "Sqr", "Tri" and "More..".
enum class GenWave { Sine, Square, Triangle, More };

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
    // The range buttons' captions as built, top range first (the top one
    // reads "1M" while the sine is chosen).
    static constexpr const char* kRangeCaptions[8] = {"500k", "50k", "5k", "500Hz", "50Hz", "5Hz", "0.5Hz", "0.05Hz"};

    bool WindowVisible() const { return Window && Window->Visible(); }

    // ---- verbs ----
    // Presses a waveform button as a click that leaves it down does: the
    // waveform is chosen.
    void PressWave(GenWave wave);
    // Presses the range button of a caption as it was built ("500k", "50k",
    // "5k", "500Hz", "50Hz", "5Hz", "0.5Hz", "0.05Hz"; "500k" also when the
    // top button reads "1M"): down on both copies, then the range's handler.
    // Returns false, pressing nothing, for any other caption.
    bool PressRange(std::string_view caption);
    // Moves a slider as a user's drag does: its change handler runs when
    // the position changes.
    void MoveAmplitude(int position);
    void MoveDuty(int position);
    // "Stop Sweep" down (stopped) or up, then its click.
    void SetSweepStopped(bool stopped);
    // "Start Sweep": the sweep starts from the fields.
    void PressStartSweep();
    // The "Frequency" and "Output" boxes, the range and waveform buttons and
    // the sliders, all enabled or all disabled.
    void SetControlsEnabled(bool enabled);

    // ---- handlers (bound to the controls by BindGenPanelHandlers; each
    // puts the twin on the other window into the same state, then runs the
    // generator window's handler) ----
    void OnRangeClick(int number);     // range buttons, PanelButton 3..10
    void OnWaveformClick(int number);  // waveform buttons, PanelButton 11..14
    void OnFrequencySliderChange(ui::Object* Sender);
    void OnDutySliderChange(ui::Object* Sender);
    void OnOffsetSliderChange(ui::Object* Sender);
    void OnAmplitudeSliderChange(ui::Object* Sender);
    void OnStartSweepClick(ui::Object* Sender);
    void OnStopSweepClick(ui::Object* Sender);
    void OnLinClick(ui::Object* Sender);
    void OnLogClick(ui::Object* Sender);

private:
    void SliderMoved(ui::TrackBar* GenPanel::*slider, void (GeneratorWindow::*handler)(ui::Object*));
    void SweepKindClicked(bool log);
};

// The main window's copy while one is registered (its panel, or a test's
// stand-in), else an empty copy: every control null.
GenPanel& MainGenCopy();
// Registers `copy` as the main window's copy; Unregister gives the
// registration up when `copy` still holds it.
void RegisterMainGenCopy(GenPanel* copy);
void UnregisterMainGenCopy(const GenPanel* copy);

// The recorder window's copy (its controls null until the recorder window
// has built it).
GenPanel& RecorderGenCopy();

// Both copies, the main window's first.
inline std::array<GenPanel*, 2> GenPanels() { return {&MainGenCopy(), &RecorderGenCopy()}; }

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
