// The generator panels on the main and recorder windows against the
// emulated instrument: both copies in step, waveform buttons with their
// five steps, the More Waveforms flows, Stop Sweep and the progress bars,
// the recorder copy's forwarding and the generator's menu items.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_plot_form.h"
#include "bode/bode_windows.h"
#include "device/fpga_upload.h"
#include "generator/fgen_window.h"
#include "generator/gen_panel.h"
#include "generator/generator_panel.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "recorder/recorder_windows.h"
#include "tests/support/device_fixture.h"
#include "tests/support/generator_decoder.h"
#include "tests/support/generator_panel_fixture.h"
#include "tests/support/program_fixture.h"

using test::GeneratorPanelFixture;

namespace {

constexpr int k500k = 3, k5k = 5;

class GeneratorPanels : public ::testing::Test {
protected:
    GeneratorPanels() : dev(p.AddCalibratedInstrument()) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(p.StartWithInstrument());
        ASSERT_NE(recorderWindow, nullptr);
        // The main window's panel is the main copy the generator writes.
        ASSERT_EQ(&MainGenCopy(), mainWindow->generatorPanel.get());
        ASSERT_EQ(Main().Window, mainWindow);
        ASSERT_EQ(RecorderGenCopy().Window, recorderWindow);
        dev.ClearRecord();
    }
    std::vector<test::GenPacket> Packets() const { return test::DecodeGeneratorPackets(dev.OutTransfers()); }
    std::string Order() const { return test::PacketOrder(Packets()); }
    static GeneratorPanel& Main() { return *mainWindow->generatorPanel; }
    static ui::SpeedButton* Button(GenPanel& p, int number) { return p.PanelButton(number); }
    static void Click(GenPanel& p, int number) { p.PanelButton(number)->UserClick(); }
    // Every waveform button's state, main window's and recorder's alike.
    static void ExpectDown(std::initializer_list<int> down) {
        for (int n = GenPanel::kSineButton; n <= GenPanel::kMoreButton; ++n) {
            const bool want = std::find(down.begin(), down.end(), n) != down.end();
            EXPECT_EQ(Button(Main(), n)->Down(), want) << "main " << n;
            EXPECT_EQ(Button(RecorderGenCopy(), n)->Down(), want) << "recorder " << n;
        }
    }
    static void ExpectTopRangeCaption(const std::string& caption) {
        for (GenPanel* g : GenPanels()) EXPECT_EQ(g->PanelButton(k500k)->Caption(), caption);
    }
    MoreWaveformsDialog& More() { return *moreWaveformsDialog; }

    test::ProgramFixture p;
    test::EmulatedInstrument& dev;
};

}  // namespace

TEST_F(GeneratorPanels, BothCopiesFollowEitherWindow) {
    struct Case {
        const char* name;
        GenPanel* from;
        int button;
        int mode;
        bool duty;
        const char* topCaption;
    } cases[] = {
        {"main Sqr", &Main(), GenPanel::kSquareButton, genmode::Square, true, "500k"},
        {"recorder Sine", &RecorderGenCopy(), GenPanel::kSineButton, genmode::Sine, false, "1M"},
        {"recorder Tri", &RecorderGenCopy(), GenPanel::kTriangleButton, genmode::Triangle, false, "500k"},
        {"main Sine", &Main(), GenPanel::kSineButton, genmode::Sine, false, "1M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(*c.from, c.button);
        ExpectDown({c.button});
        EXPECT_EQ(GeneratorState.Mode, c.mode);
        EXPECT_EQ(GeneratorState.OutputOff, 0);
        ExpectTopRangeCaption(c.topCaption);
        for (GenPanel* g : GenPanels()) {
            EXPECT_EQ(g->dutySlider->Visible(), c.duty);
            EXPECT_EQ(g->dutyCaptionLabel->Visible(), c.duty);
            EXPECT_EQ(g->dutyPercentLabel->Visible(), c.duty);
        }
    }
    // A range button of the recorder: down on both, the range chosen.
    Click(RecorderGenCopy(), k5k);
    EXPECT_TRUE(Button(Main(), k5k)->Down());
    EXPECT_EQ(GeneratorState.RangeIndex, 6);
    EXPECT_EQ(GeneratorPanelFixture::LastText(Main().frequencyDisplay),
              GeneratorPanelFixture::LastText(RecorderGenCopy().frequencyDisplay));
}

// The main copy's controls are held by the main window's GeneratorPanel but
// made on the window under their own names: the settings table and the
// accessible names find them there, each in its box; the recorder's
// controls of the same names are its window's own.
TEST_F(GeneratorPanels, TheMainPanelsControlsAreTheMainWindowsNamedComponents) {
    GeneratorPanel& g = Main();
    ASSERT_EQ(mainWindow->FindComponent("GroupBoxGenerator"), g.groupBox);
    EXPECT_EQ(g.groupBox->Parent(), mainWindow);
    EXPECT_EQ(g.groupBox->Caption(), "Function Generator");
    ASSERT_EQ(mainWindow->FindComponent("GroupBox2"), g.FrequencyBox);
    ASSERT_EQ(mainWindow->FindComponent("GroupBox3"), g.OutputBox);
    EXPECT_EQ(g.FrequencyBox->Caption(), "Frequency");
    EXPECT_EQ(g.OutputBox->Caption(), "Output");
    const struct {
        const char* name;
        ui::Control* control;
        ui::Control* box;
    } named[] = {
        {"GroupBox2", g.FrequencyBox, g.groupBox},         {"GroupBox3", g.OutputBox, g.groupBox},
        {"sineButton", g.sineButton, g.groupBox},          {"squareButton", g.squareButton, g.groupBox},
        {"triangleButton", g.triangleButton, g.groupBox},  {"moreWaveformsButton", g.moreWaveformsButton, g.groupBox},
        {"GrSpeedButton3", g.PanelButton(3), g.FrequencyBox}, {"GrSpeedButton10", g.PanelButton(10), g.FrequencyBox},
        {"frequencyDisplay", g.frequencyDisplay, g.FrequencyBox}, {"frequencySlider", g.frequencySlider, g.FrequencyBox},
        {"sweepPanel", g.sweepPanel, g.FrequencyBox},       {"StopSweep", g.StopSweep, g.sweepPanel},
        {"amplitudeSlider", g.amplitudeSlider, g.OutputBox}, {"dutySlider", g.dutySlider, g.OutputBox},
        {"outputPreviewImage", g.outputPreviewImage, g.OutputBox},
    };
    for (const auto& n : named) {
        SCOPED_TRACE(n.name);
        ASSERT_NE(n.control, nullptr);
        EXPECT_EQ(mainWindow->FindComponent(n.name), n.control);
        EXPECT_EQ(n.control->Parent(), n.box);
    }
    for (const char* name : {"sineButton", "GrSpeedButton3", "amplitudeSlider", "StopSweep"}) {
        EXPECT_NE(recorderWindow->FindComponent(name), nullptr) << name;
        EXPECT_NE(recorderWindow->FindComponent(name), mainWindow->FindComponent(name)) << name;
    }
    EXPECT_EQ(mainWindow->FindComponent("sweepProgressTimer"), g.sweepProgressTimer);
}

// A range is pressed by its caption as built; the top range keeps the name
// "500k" while its button reads "1M". Any other caption presses nothing.
TEST_F(GeneratorPanels, PressRangeTakesTheCaptionsAsBuilt) {
    const struct {
        const char* caption;
        int button;
        int rangeIndex;
    } ranges[] = {
        {"500k", 3, 8}, {"50k", 4, 7}, {"5k", 5, 6}, {"500Hz", 6, 5},
        {"50Hz", 7, 4}, {"5Hz", 8, 3}, {"0.5Hz", 9, 2}, {"0.05Hz", 10, 1},
    };
    Main().PressWave(GenWave::Sine);
    ExpectTopRangeCaption("1M");
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.caption);
        ASSERT_TRUE(Main().PressRange(r.caption));
        EXPECT_EQ(GeneratorState.RangeIndex, r.rangeIndex);
        EXPECT_TRUE(Button(Main(), r.button)->Down());
        EXPECT_TRUE(Button(RecorderGenCopy(), r.button)->Down());
    }
    ASSERT_TRUE(Main().PressRange("5k"));
    dev.ClearRecord();
    for (const char* other : {"1M", "5 kHz", "5K", ""}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(Main().PressRange(other));
        EXPECT_EQ(GeneratorState.RangeIndex, 6);
        EXPECT_TRUE(Button(Main(), 5)->Down());
    }
    EXPECT_TRUE(dev.OutTransfers().empty()) << "nothing sent for a caption that names no range";
}

// The Bode plotter's hold on the generator: every control of the main copy
// disabled and enabled again; the recorder's copy is left alone.
TEST_F(GeneratorPanels, SetControlsEnabledCoversTheBoxesButtonsAndSliders) {
    auto controlsOf = [](GenPanel& g) {
        std::vector<ui::Control*> c = {g.FrequencyBox, g.OutputBox, g.frequencySlider, g.dutySlider, g.amplitudeSlider};
        for (int n = GenPanel::kTopRangeButton; n <= GenPanel::kMoreButton; ++n) c.push_back(g.PanelButton(n));
        return c;
    };
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        Main().SetControlsEnabled(enabled);
        for (ui::Control* c : controlsOf(Main())) EXPECT_EQ(c->Enabled(), enabled) << c->Name();
        for (ui::Control* c : controlsOf(RecorderGenCopy())) EXPECT_TRUE(c->Enabled()) << c->Name();
    }
}

// The registration follows the panels' lives: a panel built later takes it
// over, and a panel that goes gives it up only while it still holds it, so
// the generator never writes through a panel that is gone.
TEST_F(GeneratorPanels, APanelThatGoesGivesTheMainRegistrationUp) {
    ui::Form first(nullptr, "FirstOtherWindow"), second(nullptr, "SecondOtherWindow");
    {
        GeneratorPanel later;
        later.Build(first, 8, 460, 996, 176);
        EXPECT_EQ(&MainGenCopy(), &later);
        EXPECT_EQ(&TwinOf(RecorderGenCopy()), &later);
    }
    EXPECT_EQ(MainGenCopy().Window, nullptr) << "an empty copy, not the panel that went";
    EXPECT_EQ(MainGenCopy().sineButton, nullptr);

    GenPanel standIn;
    {
        GeneratorPanel earlier;
        earlier.Build(second, 8, 460, 996, 176);
        RegisterMainGenCopy(&standIn);
    }
    EXPECT_EQ(&MainGenCopy(), &standIn) << "the stand-in registered later keeps its registration";
    UnregisterMainGenCopy(&standIn);
}

TEST_F(GeneratorPanels, BothCopiesStartAtTheDesignedSettings) {
    for (GenPanel* g : GenPanels()) {
        const char* copy = g == &MainGenCopy() ? "main" : "recorder";
        EXPECT_EQ(g->amplitudeSlider->Position(), 131) << copy;
        EXPECT_EQ(g->dutySlider->Position(), 50) << copy;
        EXPECT_EQ(g->offsetSlider->Position(), 128) << copy;
        EXPECT_TRUE(g->Lin->Checked()) << copy;
        EXPECT_EQ(g->sweepStartEntry->Text(), "1000") << copy;
        EXPECT_EQ(g->sweepStopEntry->Text(), "10000") << copy;
        EXPECT_EQ(g->sweepTimeEntry->Text(), "10") << copy;
        // Six range buttons show; the two lowest ranges are pressed from
        // code only.
        for (int n = GenPanel::kTopRangeButton; n < GenPanel::kSineButton; ++n) {
            const ui::SpeedButton* b = g->PanelButton(n);
            const bool codeOnly = b->Caption() == "0.5Hz" || b->Caption() == "0.05Hz";
            EXPECT_EQ(b->Visible(), !codeOnly) << copy << " " << b->Caption();
        }
    }
    // The slider's start position is the design's; the amplitude is the
    // generator's own start value until the slider moves.
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 4.0);
}

TEST_F(GeneratorPanels, ASliderCopiesToItsTwinAndActsOnce) {
    Main().PressWave(GenWave::Sine);
    p.app().RunFor(1500);  // the apply has run
    dev.ClearRecord();
    RecorderGenCopy().amplitudeSlider->SetPosition(192);  // 6 Vpp
    EXPECT_EQ(Main().amplitudeSlider->Position(), 192);
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 6.0);
    // One control block with its commit and one (flat) waveform: the twin's
    // event did not run the generator a second time, nothing echoed back.
    EXPECT_EQ(Order(), "CKW");
    EXPECT_EQ(GeneratorPanelFixture::LastText(RecorderGenCopy().amplitudeDisplay), "6.00  ");
    EXPECT_EQ(GeneratorPanelFixture::LastText(Main().amplitudeDisplay), "6.00  ");

    Main().PressWave(GenWave::Square);
    Main().MoveDuty(25);
    EXPECT_EQ(RecorderGenCopy().dutySlider->Position(), 25);
    EXPECT_EQ(GeneratorState.DutyPercent, 25);
    EXPECT_EQ(RecorderGenCopy().dutyValueLabel->Caption(), "25");
}

TEST_F(GeneratorPanels, AWaveformButtonPressedTwiceSwitchesTheOutputOff) {
    Main().PressWave(GenWave::Triangle);
    p.app().RunFor(1500);
    ASSERT_TRUE(test::ReadGenerator(Packets()).OutputOn());
    dev.ClearRecord();
    Click(RecorderGenCopy(), GenPanel::kTriangleButton);
    ExpectDown({});
    EXPECT_EQ(GeneratorState.OutputOff, 1);
    EXPECT_FALSE(test::ReadGenerator(Packets()).OutputOn());
}

TEST_F(GeneratorPanels, AWaveformButtonReleasesStopSweep) {
    Main().SetSweepStopped(true);
    EXPECT_EQ(GeneratorState.SweepRun, 0);
    EXPECT_TRUE(RecorderGenCopy().StopSweep->Down());
    EXPECT_FALSE(Main().sweepProgressTimer->Enabled());
    dev.ClearRecord();
    Click(RecorderGenCopy(), GenPanel::kSineButton);
    EXPECT_FALSE(Main().StopSweep->Down());
    EXPECT_FALSE(RecorderGenCopy().StopSweep->Down());
    EXPECT_EQ(GeneratorState.SweepRun, 1);
    EXPECT_TRUE(Main().sweepProgressTimer->Enabled());
    EXPECT_TRUE(test::ReadGenerator(Packets()).SweepRun());
}

TEST_F(GeneratorPanels, TheTopRangeFollowsTheWaveform) {
    Main().PressWave(GenWave::Sine);
    ASSERT_TRUE(Main().PressRange("500k"));
    generatorWindow->SetOutputValues(800, 0, 4);
    ASSERT_DOUBLE_EQ(GeneratorState.Frequency.Value, 800);
    Main().PressWave(GenWave::Square);
    ExpectTopRangeCaption("500k");
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Max, 500);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 500);
    Main().PressWave(GenWave::Sine);
    ExpectTopRangeCaption("1M");
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Max, 1000);
}

TEST_F(GeneratorPanels, SinXOverXComesBackOnWithMore) {
    Main().PressWave(GenWave::More);
    EXPECT_TRUE(More().Visible());
    // Its button tells how far the harmonics reach when the mouse rests on it.
    EXPECT_EQ(More().sinXButton->Hint(), "Sine(x)/x harmonics useable up to 2MHz");
    EXPECT_TRUE(More().sinXButton->ShowHint());
    ExpectDown({GenPanel::kMoreButton});
    More().sinXButton->UserClick();
    EXPECT_EQ(GeneratorState.Mode, genmode::SinX);
    EXPECT_EQ(GeneratorState.OutputOff, 0);
    ExpectTopRangeCaption("500k");
    // "More.." released: the dialog goes, the output goes off.
    Click(Main(), GenPanel::kMoreButton);
    EXPECT_FALSE(More().Visible());
    EXPECT_EQ(GeneratorState.OutputOff, 1);
    // Pressed again with sin(x)/x still chosen: on again without a choice.
    Click(RecorderGenCopy(), GenPanel::kMoreButton);
    EXPECT_TRUE(More().Visible());
    EXPECT_EQ(GeneratorState.OutputOff, 0);
    EXPECT_EQ(GeneratorState.Mode, genmode::SinX);
    // A panel waveform hides the dialog and releases its buttons.
    Main().PressWave(GenWave::Sine);
    EXPECT_FALSE(More().Visible());
    EXPECT_FALSE(More().sinXButton->Down());
}

TEST_F(GeneratorPanels, SweepShowsItsFieldsAndRunsTheProgressBars) {
    Main().PressWave(GenWave::More);
    More().sweepButton->UserClick();
    EXPECT_EQ(GeneratorState.Mode, genmode::Sweep);
    EXPECT_EQ(GeneratorState.NoiseOrSweepSelected, 1);
    EXPECT_EQ(GeneratorPanelFixture::LastText(Main().frequencyDisplay), "SWEEP            ");
    for (GenPanel* g : GenPanels()) {
        EXPECT_TRUE(g->sweepPanel->Visible());
        EXPECT_FALSE(g->frequencySlider->Visible());
    }
    EXPECT_TRUE(Main().sweepProgressTimer->Enabled());
    p.app().RunFor(3 * 700 + 10);
    EXPECT_EQ(Main().sweepProgressBar->Position(), 3);
    EXPECT_EQ(RecorderGenCopy().sweepProgressBar->Position(), 3);
    p.app().RunFor(12 * 700);  // 15 steps: past 14 back to 0
    EXPECT_EQ(Main().sweepProgressBar->Position(), 0);
    // Stop Sweep: the sweep byte stops the device, the bars stand.
    dev.ClearRecord();
    RecorderGenCopy().StopSweep->UserClick();
    EXPECT_TRUE(Main().StopSweep->Down());
    EXPECT_FALSE(Main().sweepProgressTimer->Enabled());
    EXPECT_FALSE(test::ReadGenerator(Packets()).SweepRun());
    // The sweep button released: the bars back to 0, output off.
    p.app().RunFor(700);
    More().sweepButton->UserClick();
    EXPECT_EQ(GeneratorState.OutputOff, 1);
    EXPECT_EQ(Main().sweepProgressBar->Position(), 0);
}

TEST_F(GeneratorPanels, LinAndLogTickTheTwinAndRestartTheSweep) {
    Main().PressWave(GenWave::More);
    More().sweepButton->UserClick();
    p.app().RunFor(1500);
    dev.ClearRecord();
    RecorderGenCopy().Log->SetChecked(true);
    EXPECT_TRUE(Main().Log->Checked());
    EXPECT_FALSE(Main().Lin->Checked());
    // One apply, with the logarithmic flag.
    const auto packets = Packets();
    ASSERT_EQ(test::PacketOrder(packets), "CWFK");
    EXPECT_TRUE(test::ReadGenerator(packets).frequency->LogSweep());
}

TEST_F(GeneratorPanels, LibraryWaveformFromTheDialog) {
    const std::string file = Folders.Data + "/lib/ramp.lib";
    std::filesystem::create_directories(Folders.Data + "/lib");
    test::WriteFile(file, "0\n(10)\n255\n");
    Main().PressWave(GenWave::Sine);
    p.app().RunFor(1500);

    struct Case {
        const char* name;
        std::optional<std::string> chosen;
        const char* box;  // expected message, or null
    } refusals[] = {
        {"cancelled", std::nullopt, nullptr},
        {"cannot be read", Folders.Data + "/lib/missing.lib", "missing.lib"},
    };
    Main().PressWave(GenWave::More);
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        p.backend().QueueFile(c.chosen);
        if (c.box) p.backend().QueueAnswer(ui::mrOk, c.box);
        More().libraryWaveformButton->UserClick();
        EXPECT_FALSE(More().libraryWaveformButton->Down());
        EXPECT_TRUE(p.backend().AllAnswersUsed());
        EXPECT_NE(GeneratorState.Mode, genmode::Library);
    }

    dev.ClearRecord();
    p.backend().QueueFile(file);
    More().libraryWaveformButton->UserClick();
    EXPECT_TRUE(More().libraryWaveformButton->Down());
    EXPECT_EQ(GeneratorState.Mode, genmode::Library);
    EXPECT_EQ(GeneratorState.OutputOff, 0);
    EXPECT_EQ(generatorWindow->Caption(), "Function Generator ramp.lib");
    ExpectDown({GenPanel::kMoreButton});
    // Applied at once: the ramp's waveform bytes climb over the table.
    const auto g = test::ReadGenerator(Packets());
    ASSERT_TRUE(g.waveform);
    EXPECT_TRUE(g.OutputOn());
    EXPECT_NE((*g.waveform)[10], (*g.waveform)[250]);
    // Close hides the dialog and keeps the choice.
    More().closeButton->UserClick();
    EXPECT_FALSE(More().Visible());
    EXPECT_EQ(GeneratorState.Mode, genmode::Library);
}

TEST_F(GeneratorPanels, MenusShowTheirWindows) {
    ui::MainMenu& main = *mainWindow->mainMenu;
    main.Find("waveEditorMenuItem")->Click();
    EXPECT_TRUE(waveEditorWindow->Visible());
    main.Find("waveSequenceMenuItem")->Click();
    EXPECT_TRUE(waveSequenceWindow->Visible());
    // Chosen again while shown, behind other windows maybe: each comes to
    // the front.
    for (ui::Form* f : {static_cast<ui::Form*>(waveEditorWindow), static_cast<ui::Form*>(waveSequenceWindow)}) {
        const int before = f->FocusRequests();
        main.Find(f == waveEditorWindow ? "waveEditorMenuItem" : "waveSequenceMenuItem")->Click();
        EXPECT_EQ(f->FocusRequests(), before + 1) << f->Name();
    }

    ui::MainMenu* rec = dynamic_cast<ui::MainMenu*>(recorderWindow->FindComponent("mainMenu"));
    ASSERT_NE(rec, nullptr);
    EXPECT_FALSE(rec->Find("waveSequenceMenuItem")->Visible());
    EXPECT_EQ(rec->Find("generatorHelpMenuItem")->Caption(), "Function Generator Help");
    EXPECT_EQ(main.Find("generatorHelpMenuItem")->Caption(), "Function Generor Help");
    rec->Find("bodePlotterMenuItem")->Click();
    EXPECT_FALSE(bodeWindow->Visible());

    main.Find("bodePlotterMenuItem")->Click();
    ASSERT_TRUE(bodeWindow->Visible());
    EXPECT_EQ(bodeNoteWindow->Top(), bodeWindow->Top());
    EXPECT_EQ(bodeNoteWindow->Left(), bodeWindow->Left() + bodeWindow->Width() - bodeNoteWindow->Width());

    // Without the help document the user is told which one is missing.
    p.backend().QueueAnswer(ui::mrOk, "Fenrix.chm");
    main.Find("generatorHelpMenuItem")->Click();
    EXPECT_TRUE(p.backend().AllAnswersUsed());
}

TEST_F(GeneratorPanels, TheBodeMenuEndsTheLevelGrabber) {
    mainWindow->levelGrabberButton->UserClick();
    ASSERT_TRUE(mainWindow->levelGrabberButton->Down());
    mainWindow->mainMenu->Find("bodePlotterMenuItem")->Click();
    EXPECT_FALSE(mainWindow->levelGrabberButton->Down());
}
