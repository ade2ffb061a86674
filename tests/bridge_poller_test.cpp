// The generator request poller: its plan for each poll (ranges and units,
// limits, waveform numbers, run codes, repeats, names, sweeps) and what the
// running program does with requests left in "FenrixData".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_state.h"
#include "bridge/generator_poller.h"
#include "bridge/shared_layout.h"
#include "device/fpga_upload.h"
#include "generator/generator_panel.h"
#include "generator/freq_ranges.h"
#include "generator/gen_state.h"
#include "generator/gen_panel.h"
#include "platform/os/folders.h"
#include "generator/generator_windows.h"
#include "tests/support/device_fixture.h"
#include "tests/support/external_control.h"
#include "tests/support/generator_decoder.h"
#include "tests/support/generator_panel_fixture.h"
#include "tests/support/program_fixture.h"

namespace {

using poller::Memory;
using poller::Path;
using poller::PlanPoll;
using poller::Slots;

// Builds the slots of one request: a waveform number, a frequency in milli-hertz, and amplitude
// and offset in milli-volts (2000 = 2 Vpp), plus a run code that defaults to 0.
Slots Request(int wave, int frequency, int amplitude = 2000, int offset = 0, int run = 0) {
    Slots s;
    s.wave = wave;
    s.frequency = frequency;
    s.amplitude = amplitude;
    s.offset = offset;
    s.runCode = run;
    return s;
}

// Each milli-hertz frequency picks a range button and a value in that range's unit. For example,
// 49999999 mHz is 49999.999 Hz: button 4 as 49.999999, while 50000000 already goes to button 3 as
// 50. Zero and negative requests come out on button 10 as 0.005.
TEST(PollerPlan, RangeAndFrequencyInTheRangesUnit) {
    struct Case {
        int milliHz;
        int button;
        double frequency;
    };
    const Case cases[] = {
        {1000000, 5, 1000},      // 1 kHz: "5k", Hz
        {100000000, 3, 100},     // 100 kHz: "500k", kHz
        {2000000000, 3, 1000},   // 2 MHz: "500k", limited to 1000 kHz
        {50000000, 3, 50},       {49999999, 4, 49.999999}, {5000000, 4, 5},
        {4999999, 5, 4999.999},  {500000, 5, 500},         {499999, 6, 499.999},
        {50000, 6, 50},          {5000, 7, 5},             {500, 8, 0.5},
        {70, 9, 0.07},           {50, 9, 0.05},            {20, 10, 20},  // 0.02 Hz: "0.05Hz", mHz
        {1, 10, 1},              {0, 10, 0.005},           {-5000, 10, 0.005},
    };
    for (const Case& c : cases) {
        // An empty Memory means nothing counts as a repeat. `true` marks the generator as active;
        // the run-code test passes false for an inactive one.
        const auto plan = PlanPoll(Request(1, c.milliHz), Memory{}, true);
        ASSERT_EQ(plan.path, Path::Standard) << c.milliHz;
        EXPECT_EQ(plan.rangeButton, c.button) << c.milliHz;
        EXPECT_NEAR(plan.frequency, c.frequency, 1e-9) << c.milliHz;
    }
}

// Milli-volts become volts. Amplitude is held to 0.2..8, so -4000 gives 0.2 and 10000 gives 8.
// Offset is held to -5..5, so 7000 gives 5.
TEST(PollerPlan, AmplitudeAndOffsetLimits) {
    struct Case {
        int amplitude, offset;
        double a, o;
    };
    const Case cases[] = {{2500, 0, 2.5, 0},   {10000, 0, 8, 0}, {100, 0, 0.2, 0},
                          {-4000, -7000, 0.2, -5}, {3000, 7000, 3, 5}, {3000, -1500, 3, -1.5}};
    for (const Case& c : cases) {
        const auto plan = PlanPoll(Request(2, 1000000, c.amplitude, c.offset), Memory{}, true);
        EXPECT_DOUBLE_EQ(plan.amplitude, c.a) << c.amplitude;
        EXPECT_DOUBLE_EQ(plan.offset, c.o) << c.offset;
    }
}

// Waveforms 1..3 take the standard path with that button, and -3 falls back to button 1. 4 is a
// sweep, 5 and 9 load from the library, and 0 asks for nothing.
TEST(PollerPlan, WaveformNumbers) {
    struct Case {
        int wave;
        Path path;
        int button;
    };
    const Case cases[] = {{1, Path::Standard, 1}, {2, Path::Standard, 2}, {3, Path::Standard, 3},
                          {-3, Path::Standard, 1}, {4, Path::Sweep, 0}, {5, Path::Library, 0},
                          {9, Path::Library, 0},    {0, Path::None, 0}};
    for (const Case& c : cases) {
        const auto plan = PlanPoll(Request(c.wave, 1000000), Memory{}, true);
        EXPECT_EQ(plan.path, c.path) << c.wave;
        EXPECT_EQ(plan.wave, c.button) << c.wave;
    }
}

TEST(PollerPlan, RepeatsRunCodesAndAnInactiveGenerator) {
    const Slots req = Request(1, 1000000, 2500);
    const Memory applied{1, 1000000, 2500, 0, 0};
    // The same request is not applied again; a change of one value is.
    EXPECT_EQ(PlanPoll(req, applied, true).path, Path::None);
    for (const Slots& changed : {Request(2, 1000000, 2500), Request(1, 1000001, 2500), Request(1, 1000000, 2501),
                                Request(1, 1000000, 2500, 1)})
        EXPECT_EQ(PlanPoll(changed, applied, true).path, Path::Standard);
    // The generator inactive: nothing at all.
    const auto idle = PlanPoll(Request(2, 1000000, 2500, 0, 223), applied, false);
    EXPECT_FALSE(idle.stop);
    EXPECT_EQ(idle.path, Path::None);

    // Stop, then start: the output goes off once, the first poll that sees
    // the start does nothing, the one after applies the same request again.
    Slots s = req;
    s.runCode = 223;
    // Code 223 against an applied request stops the output. The stop clears the remembered wave to
    // 0, so the same request later counts as new.
    auto plan = PlanPoll(s, applied, true);
    EXPECT_TRUE(plan.stop);
    EXPECT_EQ(plan.path, Path::None);
    EXPECT_EQ(plan.next.wave, 0);
    // Feeding plan.next back in is how the poller carries its state from poll to poll. The stop is
    // not raised a second time.
    plan = PlanPoll(s, plan.next, true);
    EXPECT_FALSE(plan.stop) << "a stop is seen once";
    s.wave = 3;
    plan = PlanPoll(s, plan.next, true);
    EXPECT_EQ(plan.path, Path::None) << "requests wait while stopped";
    s = req;
    s.runCode = 221;
    // Code 221 after a stop: the first poll only records the code in the memory and applies
    // nothing.
    plan = PlanPoll(s, plan.next, true);
    EXPECT_EQ(plan.path, Path::None) << "the first poll of a start";
    EXPECT_EQ(plan.next.runCode, 221);
    // The next poll applies the request again. releaseWave is 0 because the stop cleared the
    // remembered wave.
    plan = PlanPoll(s, plan.next, true);
    EXPECT_EQ(plan.path, Path::Standard);
    EXPECT_EQ(plan.releaseWave, 0);
    EXPECT_EQ(plan.next, (Memory{1, 1000000, 2500, 0, 221}));
    // After that, the unchanged request is a repeat and gives no path.
    plan = PlanPoll(s, plan.next, true);
    EXPECT_EQ(plan.path, Path::None);
}

TEST(PollerPlan, TheWaveformAppliedLastIsReleasedFirst) {
    // releaseWave is the remembered wave for 1..4. It is 0 after a library waveform (5) or when
    // nothing was applied.
    for (const auto& [last, release] : {std::pair{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {0, 0}}) {
        const auto plan = PlanPoll(Request(1, 7000), Memory{last, 1, 1, 0, 0}, true);
        EXPECT_EQ(plan.releaseWave, release) << last;
    }
}

// The library name is read one character per slot. The length is capped at 50 and a negative
// length gives an empty name. A zero byte ends the name, and only the low byte of each slot
// counts. Bytes above 0x7F pass through unchanged.
TEST(PollerPlan, LibraryFileNameFromTheSlots) {
    struct Case {
        const char* what;
        int wave, length;
        std::string text;  // in the slots
        std::string name;
    };
    const std::string sixty(60, 'a');
    const Case cases[] = {
        {"plain", 5, 6, "sq.lib", "sq.lib"},
        {"length 80 reads 50", 5, 80, sixty, sixty.substr(0, 50)},
        {"negative length", 5, -3, "x", ""},
        {"zero byte ends it", 5, 6, std::string("ab\0cd", 5), "ab"},
        {"raw bytes", 5, 3, "\xE9t\xE9", "\xE9t\xE9"},
        {"waveform 9 reads the name too", 9, 4, "w9.w", "w9.w"},
        {"shorter than the text", 5, 2, "abcdef", "ab"},
    };
    for (const Case& c : cases) {
        Slots s = Request(c.wave, 1000000);
        s.nameLength = c.length;
        // Each character goes into its own int slot, at most 50 of them, matching the cap under
        // test.
        for (std::size_t i = 0; i < c.text.size() && i < 50; ++i) s.name[i] = static_cast<unsigned char>(c.text[i]);
        // High bits of a slot are not part of the character.
        if (c.text.size() > 0) s.name[0] |= 0x7FFF00;
        const auto plan = PlanPoll(s, Memory{}, true);
        ASSERT_TRUE(plan.libraryName.has_value()) << c.what;
        EXPECT_EQ(*plan.libraryName, c.name) << c.what;
    }
    // A standard waveform carries no library name at all.
    EXPECT_FALSE(PlanPoll(Request(1, 1000000), Memory{}, true).libraryName.has_value());
}

// Sweep start, stop and time are the slot values divided by 1000, in hertz and seconds. The plan's
// frequency follows its own conversion of the start: a 10 kHz start gives 10, a 0.04 Hz start
// gives 40. Amplitude 12000 and offset -9000 are held to 8 and -5.
TEST(PollerPlan, SweepKeepsTheFieldsInHertzAndConvertsTheStartAsTheSweepDoes) {
    struct Case {
        int start, stop, time;
        double frequency;
    };
    const Case cases[] = {
        {100000, 2000000, 5000, 100},           // 100 Hz .. 2 kHz
        {10000000, 20000000, 1000, 10},         // 10 kHz: divided by 1000
        {40, 50, 1000, 40},                     // stop below 0.1 Hz: times 1000
        {5000000, 50, 1000, 5000},              // both
    };
    for (const Case& c : cases) {
        Slots s = Request(4, c.start, 12000, -9000);
        s.sweepStop = c.stop;
        s.sweepTime = c.time;
        const auto plan = PlanPoll(s, Memory{}, true);
        ASSERT_EQ(plan.path, Path::Sweep);
        EXPECT_DOUBLE_EQ(plan.sweepStart, c.start / 1000.0);
        EXPECT_DOUBLE_EQ(plan.sweepStop, c.stop / 1000.0);
        EXPECT_DOUBLE_EQ(plan.sweepTime, c.time / 1000.0);
        EXPECT_DOUBLE_EQ(plan.frequency, c.frequency) << c.start;
        EXPECT_DOUBLE_EQ(plan.amplitude, 8);
        EXPECT_DOUBLE_EQ(plan.offset, -5);
    }
}

// The program with an instrument and a main generator panel; requests are
// written into "FenrixData" as the library writes them.
class Poller : public ::testing::Test {
protected:
    // p is declared before dev, so it is built first and can hand out the instrument reference
    // here.
    Poller() : dev(p.AddCalibratedInstrument()) {}
    // A failed start stops the test at once. Clearing the record afterwards drops start-up
    // traffic, so SentFrequencies sees only what each test causes.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(p.StartWithInstrument());
        // A waveform chosen before, so applying sends the frequency.
        GeneratorState.Mode = genmode::Sine;
        dev.ClearRecord();
    }
    void Write(int wave, int milliHz, int milliVpp) {
        peer.fenrix.Set(shm::fenrix::kWave, wave);
        peer.fenrix.Set(shm::fenrix::kFrequency, milliHz);
        peer.fenrix.Set(shm::fenrix::kAmplitude, milliVpp);
        peer.fenrix.Set(shm::fenrix::kOffset, 0);
        peer.fenrix.Set(shm::fenrix::kMarker, 67);
        peer.Ring();
    }
    // Changes only the run code; the other slots keep the last request.
    void SetRunCode(int code) {
        peer.fenrix.Set(shm::fenrix::kRunCode, code);
        peer.Ring();
    }
    // 60 ms of program time, so the poll started by a ring can run.
    void Poll() { p.app().RunFor(60); }
    // Frequencies (Hz) of the frequency blocks sent since the last clear.
    std::vector<double> SentFrequencies() const { return test::SentFrequencies(dev.OutTransfers()); }

    test::ProgramFixture p;
    test::EmulatedInstrument& dev;
    test::GeneratorPanelFixture panel;
    test::PeerBlocks peer;
};

// 1 kHz at 2.5 Vpp: range "5k" (gen::Range(6)) with 1000 in that range's hertz.
TEST_F(Poller, SineRequestPressesRangeSetsTheGeneratorAndPressesSine) {
    Write(1, 1000000, 2500);
    Poll();
    EXPECT_EQ(GeneratorState.RangeIndex, gen::Range(6).index) << "\"5k\" selected";
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 1000);
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 2.5);
    EXPECT_EQ(GeneratorState.OutputOff, 0);
    // The buttons pressed on the panel: "5k" and "Sine", on both copies.
    for (GenPanel* g : GenPanels()) {
        EXPECT_TRUE(g->PanelButton(5)->Down());
        EXPECT_TRUE(g->sineButton->Down());
    }
    EXPECT_EQ(GeneratorState.Mode, genmode::Sine);
    EXPECT_EQ(peer.fenrix.Get(shm::fenrix::kMarker), 56);
    // The sine's debounce ends in the apply step: the frequency sent is the
    // one requested.
    dev.ClearRecord();
    // 1100 ms lets the sine's debounce end and the apply step send the frequency.
    p.app().RunFor(1100);
    ASSERT_FALSE(SentFrequencies().empty());
    EXPECT_NEAR(SentFrequencies().back(), 1000, 0.01);
    // The same request again: nothing more.
    dev.ClearRecord();
    // An identical request is a repeat, so no transfer reaches the instrument.
    Write(1, 1000000, 2500);
    Poll();
    EXPECT_TRUE(dev.OutTransfers().empty());
}

// Two requests in one range: the range press starts from the value the
// first request put in, never from a decade the sliders were left at.
TEST_F(Poller, SecondRequestInARangeSendsNoOtherDecade) {
    // 5 kHz on a kilohertz range is held as 5; the slider shows it within the 5..50 span.
    Write(1, 5000000, 2000);  // 5 kHz
    Poll();
    ASSERT_DOUBLE_EQ(GeneratorState.Frequency.Value, 5);
    EXPECT_EQ(panel.panel().frequencySlider->Position(), gen::SliderPosition(5, 5, 50));
    dev.ClearRecord();
    Write(1, 10000000, 2000);  // 10 kHz
    Poll();
    // The old sine is released (output off) before the range press, so the
    // press may send no frequency at all; whatever it sends is no other decade.
    for (double hz : SentFrequencies()) EXPECT_NEAR(hz, 5000, 1) << "a frequency no request asked for";
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 10);
    dev.ClearRecord();
    // Calling the apply step directly flushes the pending 10 kHz without waiting for the timer.
    generatorWindow->OnApplyTimer();
    ASSERT_FALSE(SentFrequencies().empty());
    EXPECT_NEAR(SentFrequencies().back(), 10000, 1);
}

TEST_F(Poller, StopSwitchesTheOutputOffAndStartAppliesTheRequestAgain) {
    // Square at 1 kHz, then 223: the output goes off, panel buttons 11..14 are released, and the
    // decoded control packet shows the output off.
    Write(2, 1000000, 2500);
    Poll();
    dev.ClearRecord();
    SetRunCode(223);
    Poll();
    EXPECT_EQ(GeneratorState.OutputOff, 1);
    for (int b = 11; b <= 14; ++b) EXPECT_FALSE(mainWindow->generatorPanel->PanelButton(b)->Down()) << b;
    const auto readout = test::ReadGenerator(test::DecodeGeneratorPackets(dev.OutTransfers()));
    ASSERT_TRUE(readout.control.has_value());
    EXPECT_FALSE(readout.OutputOn());
    // After 221, the first 50 ms poll does nothing. The second applies the same square again and
    // the output comes back on.
    SetRunCode(221);
    p.app().RunFor(50);
    EXPECT_EQ(GeneratorState.OutputOff, 1) << "the first poll of a start does nothing";
    p.app().RunFor(50);
    EXPECT_TRUE(mainWindow->generatorPanel->squareButton->Down());
    EXPECT_EQ(GeneratorState.Mode, genmode::Square);
    EXPECT_EQ(GeneratorState.OutputOff, 0);
}

TEST_F(Poller, LibraryRequestsLoadTheFileNamedInTheirSlots) {
    // Writes the name length and one character per slot, as the library does.
    const auto name = [&](const std::string& n) {
        peer.fenrix.Set(shm::fenrix::kNameLength, int(n.size()));
        for (std::size_t i = 0; i < n.size(); ++i) peer.fenrix.Set(shm::fenrix::kNameFirst + int(i), n[i]);
    };
    // A file that does not load: the settings are applied as they are.
    name("no-such-file.lib");
    // The file does not load: the requested name is still kept, the mode stays the Sine set up
    // before, and frequency and amplitude are sent.
    Write(5, 200000, 3000);
    Poll();
    EXPECT_EQ(GeneratorState.RequestedLibraryFile, "no-such-file.lib");
    EXPECT_EQ(GeneratorState.Mode, genmode::Sine);
    EXPECT_FALSE(SentFrequencies().empty()) << "the settings are applied";
    // A file in the user's lib folder: the library waveform is chosen.
    // Waveform 9 counts as a library waveform and reads its own name.
    test::WriteFile(os::JoinPath(Folders.Data, "lib/ramp.lib"), "0\n(10)\n255\n");
    name("ramp.lib");
    Write(9, 200000, 3000);
    Poll();
    EXPECT_EQ(GeneratorState.RequestedLibraryFile, "ramp.lib");
    EXPECT_EQ(GeneratorState.Mode, genmode::Library);
    // LibraryFile holds a full path; only its file name is compared.
    EXPECT_EQ(os::ExtractFileName(GeneratorState.LibraryFile), "ramp.lib");
}

// Each round starts from a square, whose duty controls are visible. Library and sweep requests
// must then hide them on both copies. The frequency slider stays only for the library, and the
// sweep panel shows only for the sweep.
TEST_F(Poller, LibraryAndSweepRequestsAfterASquareShowTheirControlsOnBothCopies) {
    ASSERT_NE(RecorderGenCopy().dutySlider, nullptr);
    test::WriteFile(os::JoinPath(Folders.Data, "lib/ramp.lib"), "0\n(10)\n255\n");
    const std::string file = "ramp.lib";
    peer.fenrix.Set(shm::fenrix::kNameLength, int(file.size()));
    for (std::size_t i = 0; i < file.size(); ++i) peer.fenrix.Set(shm::fenrix::kNameFirst + int(i), file[i]);
    struct Step {
        const char* name;
        int wave;
        int mode;
        bool slider;
    } steps[] = {{"library", 5, genmode::Library, true}, {"sweep", 4, genmode::Sweep, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Write(2, 1000000, 2500);
        Poll();
        ASSERT_EQ(GeneratorState.Mode, genmode::Square);
        ASSERT_TRUE(RecorderGenCopy().dutySlider->Visible());
        Write(s.wave, 2000000, 3000);
        Poll();
        ASSERT_EQ(GeneratorState.Mode, s.mode);
        for (GenPanel* g : GenPanels()) {
            // Names the copy in failure messages.
            const char* copy = g == &MainGenCopy() ? "main" : "recorder";
            EXPECT_EQ(g->frequencySlider->Visible(), s.slider) << copy;
            for (ui::Control* c : {static_cast<ui::Control*>(g->dutySlider), static_cast<ui::Control*>(g->dutyCaptionLabel),
                                   static_cast<ui::Control*>(g->dutyValueLabel), static_cast<ui::Control*>(g->dutyPercentLabel)})
                EXPECT_FALSE(c->Visible()) << copy << " " << c->Name();
            EXPECT_EQ(g->sweepPanel->Visible(), s.mode == genmode::Sweep) << copy;
        }
    }
}

TEST_F(Poller, SweepRunsTheRequestedValuesWithNoGeneratorWindowShown) {
    // With the generator window hidden, the slot values (mHz, ms) still reach the entries and the
    // state as 100, 2000 and 5, and the sweep starts running.
    panel.window().Hide();
    peer.fenrix.Set(shm::fenrix::kSweepStop, 2000000);
    peer.fenrix.Set(shm::fenrix::kSweepTime, 5000);
    Write(4, 100000, 3000);
    Poll();
    EXPECT_EQ(GeneratorState.Mode, genmode::Sweep);
    EXPECT_EQ(panel.panel().sweepStartEntry->Text(), "100");
    EXPECT_EQ(panel.panel().sweepStopEntry->Text(), "2000");
    EXPECT_EQ(panel.panel().sweepTimeEntry->Text(), "5");
    EXPECT_DOUBLE_EQ(GeneratorState.SweepStart, 100);
    EXPECT_DOUBLE_EQ(GeneratorState.SweepStop, 2000);
    EXPECT_DOUBLE_EQ(GeneratorState.SweepTime, 5);
    EXPECT_TRUE(moreWaveformsDialog->sweepButton->Down());
    EXPECT_EQ(GeneratorState.SweepRun, 1);
    EXPECT_TRUE(mainWindow->generatorPanel->sweepProgressTimer->Enabled()) << "the progress bars run";
    EXPECT_FALSE(panel.panel().frequencySlider->Visible());
    EXPECT_TRUE(panel.panel().sweepPanel->Visible());
}

TEST_F(Poller, RestsWithNothingAskedAndTheDoorbellWakesIt) {
    // With no request the poll timer stays off. A ring starts a poll that applies the request, and
    // the timer stops again afterwards.
    p.app().RunFor(200);
    EXPECT_FALSE(mainWindow->generatorPollTimer->Enabled()) << "no request: no poll";
    Write(3, 1000000, 2500);
    Poll();
    EXPECT_TRUE(mainWindow->generatorPanel->triangleButton->Down()) << "the ring's poll applies the request";
    p.app().RunFor(200);
    EXPECT_FALSE(mainWindow->generatorPollTimer->Enabled()) << "applied: the poller rests again";
}

// A program that writes the block itself and rings no doorbell: its
// request is applied all the same.
TEST_F(Poller, RequestsWrittenWithoutARingAreAppliedToo) {
    p.app().RunFor(200);
    ASSERT_FALSE(mainWindow->generatorPollTimer->Enabled());
    peer.fenrix.Set(shm::fenrix::kWave, 2);
    peer.fenrix.Set(shm::fenrix::kFrequency, 2000000);
    peer.fenrix.Set(shm::fenrix::kAmplitude, 3000);
    peer.fenrix.Set(shm::fenrix::kMarker, 67);
    // No doorbell: each round waits on the backend's descriptors and handles pending events before
    // running 60 ms. The program has to notice the write by itself, within 200 rounds.
    for (int i = 0; i < 200 && !mainWindow->generatorPanel->squareButton->Down(); ++i) {
        p.backend().AwaitDescriptors(20);
        p.app().app().ProcessPending();
        p.app().RunFor(60);
    }
    EXPECT_TRUE(mainWindow->generatorPanel->squareButton->Down());
    EXPECT_EQ(BridgeLink.LastGeneratorRequest.Frequency, 2000000);
}

TEST_F(Poller, RequestsWaitForABodeSweepAndRunAfterwards) {
    // While a Bode sweep holds the instruments the request waits, and the mode stays the Sine set
    // up before. The first poll after EndSweep applies it.
    Acquisition().BeginSweep();
    Write(3, 1000000, 2500);
    Poll();
    EXPECT_EQ(GeneratorState.Mode, genmode::Sine);
    EXPECT_FALSE(mainWindow->generatorPanel->triangleButton->Down());
    Acquisition().EndSweep();
    Poll();
    EXPECT_TRUE(mainWindow->generatorPanel->triangleButton->Down());
    EXPECT_EQ(GeneratorState.Mode, genmode::Triangle);
}

}  // namespace
