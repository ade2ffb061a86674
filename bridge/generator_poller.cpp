// The main window's generator request poll (generatorPollTimer, every 50 ms while there
// is work: a request that the next poll would act on, or a ring of the
// doorbell since this poll began; a ring wakes it).
#include "bridge/generator_poller.h"

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "app/startup_progress.h"
#include "bridge/bridge_window.h"
#include "bridge/program_blocks.h"
#include "generator/fgen_window.h"
#include "generator/freq_ranges.h"
#include "generator/gen_panel.h"
#include "generator/gen_panel_entry.h"
#include "generator/gen_state.h"
#include "platform/ui/application.h"

namespace {

// The doorbell as the running poll found it at its start.
std::int32_t g_doorbellAtPoll = 0;
const bool kDoorbellAtPollKept = module_state::Keep(g_doorbellAtPoll);


poller::Slots ReadSlots(MainWindow& f) {
    namespace fx = shm::fenrix;
    poller::Slots s;
    s.runCode = f.GetShareDataSlot(fx::kRunCode);
    s.wave = f.GetShareDataSlot(fx::kWave);
    s.frequency = f.GetShareDataSlot(fx::kFrequency);
    s.amplitude = f.GetShareDataSlot(fx::kAmplitude);
    s.offset = f.GetShareDataSlot(fx::kOffset);
    s.sweepStop = f.GetShareDataSlot(fx::kSweepStop);
    s.sweepTime = f.GetShareDataSlot(fx::kSweepTime);
    if (s.wave >= 5) {
        s.nameLength = f.GetShareDataSlot(fx::kNameLength);
        for (int i = 0; i < fx::kNameMax; ++i) s.name[i] = f.GetShareDataSlot(fx::kNameFirst + i);
    }
    return s;
}

void WaveButtonsUp(int last) {
    for (int b = 11; b <= last; ++b) SetPanelButtonDown(b, false);
}

void ReleaseWave(int wave) {
    if (wave >= 1 && wave <= 3) {
        SetPanelButtonDown(10 + wave, false);
        ClickPanelButton(10 + wave);
    } else if (wave == 4) {
        MoreWaveformsSweepSetDown(false);
        MoreWaveformsSweepClick();
    }
}

void StartSweep(const poller::Plan& p) {
    MoreWaveformsSweepSetDown(true);
    WaveButtonsUp(13);
    // Both panel copies show the sweep's controls.
    for (GenPanel* panel : GenPanels()) {
        genpanel::Show(panel->frequencySlider, false);
        genpanel::Show(panel->sweepPanel, true);
        genpanel::DrawText(panel->frequencyDisplay, 10, 5, "SWEEP            ");
    }
    genpanel::ShowDutyControls(false);
    GeneratorState.OutputOff = 0;
    // Both panels get the requested sweep, so it runs whichever is shown.
    for (GenPanel* panel : GenPanels()) {
        genpanel::SetText(panel->sweepStartEntry, gen::ShortestText(p.sweepStart));
        genpanel::SetText(panel->sweepStopEntry, gen::ShortestText(p.sweepStop));
        genpanel::SetText(panel->sweepTimeEntry, gen::ShortestText(p.sweepTime));
    }
    GeneratorState.Mode = genmode::Sweep;
    generatorWindow->SetOutputValues(p.frequency, p.offset, p.amplitude);
    MainGenCopy().PressStartSweep();
}

void ApplyWaveform(const poller::Plan& p) {
    ClickPanelButton(p.rangeButton);
    generatorWindow->SetOutputValues(p.frequency, p.offset, p.amplitude);
    GeneratorState.OutputOff = 0;
    if (p.path == poller::Path::Standard) {
        SetPanelButtonDown(10 + p.wave, true);
        ClickPanelButton(10 + p.wave);
        return;
    }
    if (generatorWindow->LoadRequestedLibraryFile()) {
        GeneratorState.SweepPhase = 1;
        WaveButtonsUp(13);
        // Both panel copies show the library waveform's controls.
        for (GenPanel* panel : GenPanels()) genpanel::Show(panel->frequencySlider, true);
        genpanel::ShowDutyControls(false);
        GeneratorState.OutputOff = 0;
        GeneratorState.Mode = genmode::Library;
        if (ui::Application::Instance()) ui::App().ProcessPending();
    }
    generatorWindow->OnApplyTimer(generatorWindow);
}

void CarryOut(const poller::Plan& p) {
    if (p.libraryName) GeneratorState.RequestedLibraryFile = *p.libraryName;
    BridgeLink.LastGeneratorRequest.Wave = p.next.wave;
    BridgeLink.LastGeneratorRequest.Frequency = p.next.frequency;
    BridgeLink.LastGeneratorRequest.Amplitude = p.next.amplitude;
    BridgeLink.LastGeneratorRequest.Offset = p.next.offset;
    if (!generatorWindow) return;
    if (p.stop) {
        WaveButtonsUp(14);
        GeneratorState.OutputOff = 1;
        generatorWindow->Disable();
    }
    if (p.path == poller::Path::None) return;
    ReleaseWave(p.releaseWave);
    if (p.path == poller::Path::Sweep)
        StartSweep(p);
    else
        ApplyWaveform(p);
}

// Whether another poll has work now: the request in the slots, taken as if
// the generator were active (an inactive generator takes it later), differs
// from what the poller holds, or the library rang since this poll began.
// Without the doorbell the poller runs all the time.
bool PollAgain(MainWindow& f) {
    if (!bridgeWindow || !bridgeWindow->Listening()) return true;
    if (!BridgeLink.Blocks.Fenrix.IsOpen()) return false;
    if (BridgeLink.Blocks.Quorra.Acquire(shm::quorra::kDoorbell) != g_doorbellAtPoll) return true;
    const poller::Memory last{BridgeLink.LastGeneratorRequest.Wave, BridgeLink.LastGeneratorRequest.Frequency, BridgeLink.LastGeneratorRequest.Amplitude, BridgeLink.LastGeneratorRequest.Offset, BridgeLink.LastGeneratorRequest.RunCode};
    const poller::Plan next = poller::PlanPoll(ReadSlots(f), last, true);
    return next.stop || next.path != poller::Path::None || !(next.next == last);
}

}  // namespace

void WakeGeneratorPoller() {
    if (!mainWindow || mainWindow->generatorPollTimer->Running() || mainWindow->generatorPollTimer->Enabled()) return;
    mainWindow->generatorPollTimer->SetEnabled(true);
}

void MainWindow::OnGeneratorPollTimer(ui::Object*) {
    generatorPollTimer->SetEnabled(false);
    g_doorbellAtPoll = BridgeLink.Blocks.Quorra.Acquire(shm::quorra::kDoorbell);
    struct Reenable {
        MainWindow* f;
        ~Reenable() {
            f->SetShareDataSlot(shm::fenrix::kMarker, shm::fenrix::kProgramMarker);
            // Not once the program has ended (a handler closed it).
            try {
                if ((!ui::Application::Instance() || !ui::App().Terminated()) && PollAgain(*f))
                    f->generatorPollTimer->SetEnabled(true);
            } catch (...) {
            }
        }
    } reenable{this};
    // A request waits until the start-up has set the generator's own state
    // (output off), so that it takes effect.
    if (!BridgeLink.Blocks.Fenrix.IsOpen() || startup::Pending() || ExternalControlHeld(false)) return;
    const poller::Slots slots = ReadSlots(*this);
    const poller::Memory last{BridgeLink.LastGeneratorRequest.Wave, BridgeLink.LastGeneratorRequest.Frequency, BridgeLink.LastGeneratorRequest.Amplitude, BridgeLink.LastGeneratorRequest.Offset, BridgeLink.LastGeneratorRequest.RunCode};
    const poller::Plan plan = poller::PlanPoll(slots, last, GeneratorHardware.Active == 1);
    BridgeLink.LastGeneratorRequest.RunCode = plan.next.runCode;
    try {
        CarryOut(plan);
    } catch (...) {
        // A failing handler costs this request, never the poller.
    }
}
