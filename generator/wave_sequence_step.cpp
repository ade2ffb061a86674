// Playing a script: each tick of stepTimer plays the memo line at the step
// index through the generator's own entry points, then holds it for its
// time or waits at a step of time 0.
#include <cmath>

#include "scope/windows/main_form.h"
#include "generator/fgen_window.h"
#include "generator/gen_panel.h"
#include "generator/gen_panel_entry.h"
#include "generator/gen_state.h"
#include "generator/wave_sequence_form.h"
#include "platform/ui/application.h"

namespace {

// The range button ("500k" = 3 .. "0.05Hz" = 10) for a frequency in Hz.
int RangeButtonFor(double hz) {
    constexpr double kLowerEdges[] = {50000, 5000, 500, 50, 5, 0.5, 0.05};
    for (int i = 0; i < 7; ++i)
        if (hz >= kLowerEdges[i]) return 3 + i;
    return 10;
}

void ReleaseWaveformButtons(int last) {
    for (int b = GenPanel::kSineButton; b <= last; ++b) SetPanelButtonDown(b, false);
}

// The main window's Run and Single are held disabled while a step is set,
// and get back the state they had.
class RunSingleHeld {
public:
    RunSingleHeld() {
        if (!mainWindow) return;
        run_ = mainWindow->runButton->Enabled();
        single_ = mainWindow->singleButton->Enabled();
        mainWindow->runButton->SetEnabled(false);
        mainWindow->singleButton->SetEnabled(false);
    }
    ~RunSingleHeld() {
        if (!mainWindow) return;
        mainWindow->runButton->SetEnabled(run_);
        mainWindow->singleButton->SetEnabled(single_);
    }
    RunSingleHeld(const RunSingleHeld&) = delete;
    RunSingleHeld& operator=(const RunSingleHeld&) = delete;

private:
    bool run_ = true;
    bool single_ = true;
};

}  // namespace

void WaveSequenceWindow::OnStepTimer(ui::Object*) {
    RunSingleHeld held;
    stepTimer->SetEnabled(false);
    countdownTimer->SetEnabled(false);
    for (;;) {
        if (stopped_) break;
        const std::int32_t index = stepIndex_;
        const auto& lines = scriptMemo->Lines();
        const std::string line = index >= 0 && std::size_t(index) < lines.size() ? lines[std::size_t(index)] : "";
        ++stepIndex_;
        const std::string lineNumber = std::to_string(std::int64_t(index) + 1);
        if (line.size() < seq::kMinStepLine) {
            // No step: the end of the script.
            --stepIndex_;
            if (RestartScript()) continue;
            break;
        }
        const std::optional<seq::StepFields> fields = seq::SplitStepLine(line);
        if (!fields) {
            ui::MessageDlg("Missing data or missing separator (Tab) on the line " + lineNumber +
                               " of the input data.",
                           ui::MsgDlgType::Warning, ui::mbOK);
            if (RestartScript()) continue;
            break;
        }
        ShowStepTexts(&*fields);
        const std::optional<seq::StepValues> values = seq::ConvertStep(*fields);
        if (!values) {
            ui::MessageDlg("Error on line " + lineNumber + " of the input data.", ui::MsgDlgType::Error, ui::mbOK);
            break;
        }
        playedSinceStart_ = true;
        ApplyStep(*fields, *values);
        HoldStep(values->time);
        return;
    }
    EndSequence();
}

bool WaveSequenceWindow::RestartScript() {
    // Without a step played since the start, going round again would only
    // meet the same line.
    if (!repeat_ || stepIndex_ <= 0 || !playedSinceStart_ || stopped_) return false;
    stepIndex_ = 0;
    playedSinceStart_ = false;
    return true;
}

void WaveSequenceWindow::ShowStepTexts(const seq::StepFields* f) {
    functionLabel->SetCaption(f ? f->function : "0");
    frequencyLabel->SetCaption(f ? f->frequency : "0");
    offsetLabel->SetCaption("0");
    amplitudeLabel->SetCaption(f ? f->amplitude : "0");
    timeLabel->SetCaption(f ? f->time : "0");
}

void WaveSequenceWindow::ApplyStep(const seq::StepFields& fields, const seq::StepValues& v) {
    if (fields.function.find('4') != std::string::npos) {
        // A name from the serial line is looked up in the lib folders only.
        const bool fromOutside = SerialMode();
        GeneratorState.RequestedLibraryFile = !fromOutside || seq::IsPlainFileName(fields.library) ? fields.library : "";
    }
    if (!generatorWindow) return;
    GeneratorWindow& gen = *generatorWindow;
    const int k = seq::FunctionCode(v.function);
    double f = v.frequency;
    double a = v.amplitude;
    if (k >= 1 && k <= 3) {
        ReleaseWaveformButtons(GenPanel::kMoreButton);
        GeneratorState.OutputOff = 1;
        gen.Disable();
        if (k == 1) GeneratorState.Mode = genmode::Sine;
    }
    GeneratorState.Frequency.Value = f;
    ClickPanelButton(RangeButtonFor(f));
    f = std::fmin(1e6, std::fmax(0.005, f));
    a = std::fmin(10.0, std::fmax(0.1, a));
    if (GeneratorState.RangeIndex == 1) f *= 1000;
    if (GeneratorState.RangeIndex > 6) f /= 1000;
    gen.SetOutputValues(f, 0, a);
    GeneratorState.OutputOff = 0;
    if (k >= 1 && k <= 3) {
        SetPanelButtonDown(10 + k, true);
        ClickPanelButton(10 + k);
    } else if (k == 4 && gen.LoadRequestedLibraryFile()) {
        ReleaseWaveformButtons(GenPanel::kSineButton + 2);
        // Both copies show the controls of a library waveform: the
        // frequency slider, no duty cycle.
        for (GenPanel* p : GenPanels()) genpanel::Show(p->frequencySlider, true);
        genpanel::ShowDutyControls(false);
        GeneratorState.OutputOff = 0;
        GeneratorState.Mode = genmode::Library;
        GeneratorState.NoiseOrSweepSelected = 0;
        if (ui::Application::Instance()) ui::App().ProcessPending();
    }
    gen.OnApplyTimer(&gen);
}

void WaveSequenceWindow::HoldStep(double seconds) {
    if (const int ms = seq::StepIntervalMs(seconds); ms > 0) stepTimer->SetInterval(ms);
    // Stopped meanwhile ("Exit" while the step was set): the next tick ends.
    if (stopped_) stepTimer->SetInterval(kIdleStepInterval);
    if (seconds != 0 || stopped_) {
        nextStepButton->SetVisible(false);
        stepTimer->SetEnabled(true);
        countdown_ = seq::CountdownSeconds(seconds);
        StartCountdown();
        return;
    }
    if (!SerialMode()) {
        nextStepButton->SetVisible(true);
        nextStepButton->SetFocus();
        // The focus keeper runs while "Next Step" shows.
        if (!nextStepFocusTimer->Enabled()) nextStepFocusTimer->SetEnabled(true);
    }
    stepTimer->SetInterval(kIdleStepInterval);
    stepTimer->SetEnabled(false);
    countdown_ = 0;
    countdownTimer->SetEnabled(false);
    // A line received while this step was set plays next.
    if (SerialMode() && std::size_t(stepIndex_) < scriptMemo->Lines().size()) stepTimer->SetEnabled(true);
}

void WaveSequenceWindow::StartCountdown() {
    try {
        countdownTimer->SetEnabled(true);
    } catch (const std::exception&) {
        // No fast timer left: the step still ends on time, only the
        // countdown display stands still.
    }
}

void WaveSequenceWindow::EndSequence() {
    if (SerialMode()) {
        scriptMemo->Clear();
        stepIndex_ = 0;
    }
    ReleaseWaveformButtons(GenPanel::kMoreButton);
    GeneratorState.OutputOff = 1;
    if (generatorWindow) generatorWindow->Disable();
    ShowStepTexts(nullptr);
    if (!SerialMode() || stopped_) {
        runButton->SetEnabled(true);
        openOrPortSetupButton->SetEnabled(true);
        playing_ = false;
    }
    stepTimer->SetEnabled(false);
    countdownTimer->SetEnabled(false);
    stepTimer->SetInterval(kIdleStepInterval);
    nextStepButton->SetVisible(false);
}
