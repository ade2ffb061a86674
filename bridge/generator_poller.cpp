// The main window's generator request poll (Timer5, every 50 ms while there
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


poller::Slots ReadSlots(TForm1& f) {
    namespace fx = shm::fenrix;
    poller::Slots s;
    s.runCode = f.GetShareData1(fx::kRunCode);
    s.wave = f.GetShareData1(fx::kWave);
    s.frequency = f.GetShareData1(fx::kFrequency);
    s.amplitude = f.GetShareData1(fx::kAmplitude);
    s.offset = f.GetShareData1(fx::kOffset);
    s.sweepStop = f.GetShareData1(fx::kSweepStop);
    s.sweepTime = f.GetShareData1(fx::kSweepTime);
    if (s.wave >= 5) {
        s.nameLength = f.GetShareData1(fx::kNameLength);
        for (int i = 0; i < fx::kNameMax; ++i) s.name[i] = f.GetShareData1(fx::kNameFirst + i);
    }
    return s;
}

void WaveButtonsUp(int last) {
    for (int b = 11; b <= last; ++b) GrSpeedButtonSetDown(b, false);
}

void ReleaseWave(int wave) {
    if (wave >= 1 && wave <= 3) {
        GrSpeedButtonSetDown(10 + wave, false);
        GrSpeedButtonClick(10 + wave);
    } else if (wave == 4) {
        MoreWaveformsSweepSetDown(false);
        MoreWaveformsSweepClick();
    }
}

void StartSweep(const poller::Plan& p) {
    MoreWaveformsSweepSetDown(true);
    WaveButtonsUp(13);
    // Both panel copies show the sweep's controls.
    for (GenPanel* panel : GenPanels) {
        genpanel::Show(panel->TrackBar4, false);
        genpanel::Show(panel->Panel7, true);
        genpanel::DrawText(panel->Image5, 10, 5, "SWEEP            ");
    }
    genpanel::ShowDutyControls(false);
    GenOutputOff = 0;
    // Both panels get the requested sweep, so it runs whichever is shown.
    for (GenPanel* panel : GenPanels) {
        genpanel::SetText(panel->Edit3, gen::ShortestText(p.sweepStart));
        genpanel::SetText(panel->Edit4, gen::ShortestText(p.sweepStop));
        genpanel::SetText(panel->Edit9, gen::ShortestText(p.sweepTime));
    }
    GeneratorMode = genmode::Sweep;
    Form1_fgen->set_fg(p.frequency, p.offset, p.amplitude);
    StartSweepClick();
}

void ApplyWaveform(const poller::Plan& p) {
    GrSpeedButtonClick(p.rangeButton);
    Form1_fgen->set_fg(p.frequency, p.offset, p.amplitude);
    GenOutputOff = 0;
    if (p.path == poller::Path::Standard) {
        GrSpeedButtonSetDown(10 + p.wave, true);
        GrSpeedButtonClick(10 + p.wave);
        return;
    }
    if (Form1_fgen->file3_count()) {
        GenSweepPhase = 1;
        WaveButtonsUp(13);
        // Both panel copies show the library waveform's controls.
        for (GenPanel* panel : GenPanels) genpanel::Show(panel->TrackBar4, true);
        genpanel::ShowDutyControls(false);
        GenOutputOff = 0;
        GeneratorMode = genmode::Library;
        if (ui::Application::Instance()) ui::App().ProcessPending();
    }
    Form1_fgen->Timer8Timer(Form1_fgen);
}

void CarryOut(const poller::Plan& p) {
    if (p.libraryName) RequestedLibraryFile = *p.libraryName;
    LastGenWave = p.next.wave;
    LastGenFrequency = p.next.frequency;
    LastGenAmplitude = p.next.amplitude;
    LastGenOffset = p.next.offset;
    if (!Form1_fgen) return;
    if (p.stop) {
        WaveButtonsUp(14);
        GenOutputOff = 1;
        Form1_fgen->Disable();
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
bool PollAgain(TForm1& f) {
    if (!Formx1 || !Formx1->Listening()) return true;
    if (!FenrixBlock.IsOpen()) return false;
    if (QuorraBlock.Acquire(shm::quorra::kDoorbell) != g_doorbellAtPoll) return true;
    const poller::Memory last{LastGenWave, LastGenFrequency, LastGenAmplitude, LastGenOffset, LastGenRunCode};
    const poller::Plan next = poller::PlanPoll(ReadSlots(f), last, true);
    return next.stop || next.path != poller::Path::None || !(next.next == last);
}

}  // namespace

void WakeGeneratorPoller() {
    if (!Form1 || Form1->Timer5->Running() || Form1->Timer5->Enabled()) return;
    Form1->Timer5->SetEnabled(true);
}

void TForm1::Timer5Timer(ui::Object*) {
    Timer5->SetEnabled(false);
    g_doorbellAtPoll = QuorraBlock.Acquire(shm::quorra::kDoorbell);
    struct Reenable {
        TForm1* f;
        ~Reenable() {
            f->SetShareData1(shm::fenrix::kMarker, shm::fenrix::kProgramMarker);
            // Not once the program has ended (a handler closed it).
            try {
                if ((!ui::Application::Instance() || !ui::App().Terminated()) && PollAgain(*f))
                    f->Timer5->SetEnabled(true);
            } catch (...) {
            }
        }
    } reenable{this};
    // A request waits until the start-up has set the generator's own state
    // (output off), so that it takes effect.
    if (!FenrixBlock.IsOpen() || startup::Pending() || ExternalControlHeld(false)) return;
    const poller::Slots slots = ReadSlots(*this);
    const poller::Memory last{LastGenWave, LastGenFrequency, LastGenAmplitude, LastGenOffset, LastGenRunCode};
    const poller::Plan plan = poller::PlanPoll(slots, last, GeneratorActive == 1);
    LastGenRunCode = plan.next.runCode;
    try {
        CarryOut(plan);
    } catch (...) {
        // A failing handler costs this request, never the poller.
    }
}
