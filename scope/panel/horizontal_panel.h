// The "Time/div" group of the main window's front panel: the 21 time/div
// buttons (500ms .. 0.1us, one radio group) and the S/L interpolation
// toggle of the two fastest. The panel owns the group's controls (created
// on the main window, which owns them as components) and their handlers;
// each handler mirrors its button into the same-named twin on the Big
// Screen control panel. The spectrum view's frequency-range buttons run the
// same handlers (SelectTimebase): a handler sets the range button in the
// spectrum view and the time/div button in the scope view.
//
// Callers and tests go through the verbs: a press sets the button down and
// clicks it, so the handler bound to it runs as on a user's click.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/stdctrls.h"

class MainWindow;

class HorizontalPanel {
public:
    static constexpr std::size_t kTimeDivButtonCount = 21;

    // Places the "Time/div" box on `window` at (left, top) with its buttons
    // and binds the handlers.
    void Build(MainWindow& window, int left, int top, int width, int height);

    // ---- verbs ----
    // Presses the time/div button captioned `caption` ("500ms" .. "0.1us",
    // as the panel shows it), as a click does. False, and nothing pressed,
    // when no time/div button has that caption.
    bool PressTimeDiv(std::string_view caption);
    // Presses the time/div button of row `row` of kTimebases. False, and
    // nothing pressed, for a row without a time/div button of its own.
    bool PressTimeDivRow(int row);
    // Selects the timebase of row `row` of kTimebases without pressing a
    // button first, as the program's own commands and the spectrum view's
    // range buttons do: the row's handler runs and sets the buttons itself.
    void SelectTimebase(int row);
    // Selects the next faster (`step` +1) or slower (-1) time/div from the
    // button that is down, as SelectTimebase does; nothing past either end.
    void StepTimeDiv(int step);
    // Runs the handler of the time/div button that is down once more: the
    // timebase goes out again and the view is rescaled.
    void ReapplyTimeDiv();
    // Sets S/L down (linear) or up (sine interpolation) and clicks it.
    void SetLinearInterpolation(bool linear);

    // ---- what the panel shows ----
    // The time/div button of row `row` of kTimebases, nullptr for a row
    // without one (the 6 MHz span); both 10 us rows share one button.
    ui::SpeedButton* TimeDivButton(int row) const;
    // The time/div button captioned `caption`, nullptr when none is.
    ui::SpeedButton* TimeDivButton(std::string_view caption) const;
    // The time/div buttons in the panel's order (slowest first).
    std::array<ui::SpeedButton*, kTimeDivButtonCount> TimeDivButtons() const;
    // Row of kTimebases of the time/div button that is down, -1 while none is.
    int DownTimeDivRow() const;

    // ---- controls ----
    ui::GroupBox* groupBox = nullptr;  // "Time/div"
    ui::SpeedButton *timeDiv500msButton = nullptr, *timeDiv200msButton = nullptr, *timeDiv100msButton = nullptr,
                    *timeDiv50msButton = nullptr, *timeDiv20msButton = nullptr, *timeDiv10msButton = nullptr,
                    *timeDiv5msButton = nullptr, *timeDiv2msButton = nullptr, *timeDiv1msButton = nullptr,
                    *timeDiv500usButton = nullptr, *timeDiv200usButton = nullptr, *timeDiv100usButton = nullptr,
                    *timeDiv50usButton = nullptr, *timeDiv20usButton = nullptr, *timeDiv10usButton = nullptr,
                    *timeDiv5usButton = nullptr, *timeDiv2usButton = nullptr, *timeDiv1usButton = nullptr,
                    *timeDiv500nsButton = nullptr, *timeDiv200nsButton = nullptr, *timeDiv100nsButton = nullptr;
    ui::SpeedButton* interpolationButton = nullptr;  // "S/L"

    // ---- handlers (bound to the controls; names as wired, not as
    // captioned; a few callers run one without pressing its button) ----
    void OnTimeDiv500msClick(ui::Object* Sender);
    void OnTimeDiv200msClick(ui::Object* Sender);
    void OnTimeDiv100msClick(ui::Object* Sender);
    void OnTimeDiv50msClick(ui::Object* Sender);
    void OnTimeDiv20msClick(ui::Object* Sender);
    void OnTimeDiv10msClick(ui::Object* Sender);
    void OnTimeDiv5msClick(ui::Object* Sender);
    void OnTimeDiv2msClick(ui::Object* Sender);
    void OnTimeDiv1msClick(ui::Object* Sender);
    void OnTimeDiv500usClick(ui::Object* Sender);
    void OnTimeDiv200usClick(ui::Object* Sender);
    void OnTimeDiv100usClick(ui::Object* Sender);
    void OnTimeDiv50usClick(ui::Object* Sender);
    void OnTimeDiv20usClick(ui::Object* Sender);
    // The "6M" frequency range's own row; no time/div button runs it.
    void OnFreqRange6MHzClick(ui::Object* Sender);
    // 10 us/div, or the 12 MHz range's faster acquisition in the spectrum view.
    void OnTimeDiv10usClick(ui::Object* Sender);
    void OnTimeDiv5usClick(ui::Object* Sender);
    void OnTimeDiv2usClick(ui::Object* Sender);
    void OnTimeDiv1usClick(ui::Object* Sender);
    void OnTimeDiv500nsClick(ui::Object* Sender);
    void OnTimeDiv200nsClick(ui::Object* Sender);
    void OnTimeDiv100nsClick(ui::Object* Sender);
    void OnInterpolationClick(ui::Object* Sender);  // "S/L"
    // The time/div handlers' common tail: redraws the time/div and
    // sample-rate texts and rescales the horizontal view for a new timebase.
    void ApplyTimeDiv(int stretch, const std::string& label);

private:
    void Press(ui::SpeedButton* button);
    void TimebasePressed(int row);
    // Enables Autoset and the level grabber; every time/div handler runs it first.
    void EnableAutosetAndLevelGrabber();
    void SetInterpolationButtonEnabled(bool enabled);

    MainWindow* window_ = nullptr;
};
