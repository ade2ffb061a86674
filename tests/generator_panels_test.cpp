// The generator panels on the main and recorder windows against the
// emulated instrument: both copies in step, waveform buttons with their
// five steps, the More Waveforms flows, Stop Sweep and the progress bars,
// the recorder copy's forwarding and the generator's menu items.
#include <gtest/gtest.h>

#include <filesystem>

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
        ASSERT_EQ(RecorderGenPanel.Window, recorderWindow);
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
            EXPECT_EQ(Button(RecorderGenPanel, n)->Down(), want) << "recorder " << n;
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
        {"recorder Sine", &RecorderGenPanel, GenPanel::kSineButton, genmode::Sine, false, "1M"},
        {"recorder Tri", &RecorderGenPanel, GenPanel::kTriangleButton, genmode::Triangle, false, "500k"},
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
    Click(RecorderGenPanel, k5k);
    EXPECT_TRUE(Button(Main(), k5k)->Down());
    EXPECT_EQ(GeneratorState.RangeIndex, 6);
    EXPECT_EQ(GeneratorPanelFixture::LastText(Main().frequencyDisplay),
              GeneratorPanelFixture::LastText(RecorderGenPanel.frequencyDisplay));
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
    }
    // The slider's start position is the design's; the amplitude is the
    // generator's own start value until the slider moves.
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 4.0);
}

TEST_F(GeneratorPanels, ASliderCopiesToItsTwinAndActsOnce) {
    Main().PressWave(GenWave::Sine);
    p.app().RunFor(1500);  // the apply has run
    dev.ClearRecord();
    RecorderGenPanel.amplitudeSlider->SetPosition(192);  // 6 Vpp
    EXPECT_EQ(Main().amplitudeSlider->Position(), 192);
    EXPECT_DOUBLE_EQ(GeneratorState.Amplitude, 6.0);
    // One control block with its commit and one (flat) waveform: the twin's
    // event did not run the generator a second time, nothing echoed back.
    EXPECT_EQ(Order(), "CKW");
    EXPECT_EQ(GeneratorPanelFixture::LastText(RecorderGenPanel.amplitudeDisplay), "6.00  ");
    EXPECT_EQ(GeneratorPanelFixture::LastText(Main().amplitudeDisplay), "6.00  ");

    Main().PressWave(GenWave::Square);
    Main().MoveDuty(25);
    EXPECT_EQ(RecorderGenPanel.dutySlider->Position(), 25);
    EXPECT_EQ(GeneratorState.DutyPercent, 25);
    EXPECT_EQ(RecorderGenPanel.dutyValueLabel->Caption(), "25");
}

TEST_F(GeneratorPanels, AWaveformButtonPressedTwiceSwitchesTheOutputOff) {
    Main().PressWave(GenWave::Triangle);
    p.app().RunFor(1500);
    ASSERT_TRUE(test::ReadGenerator(Packets()).OutputOn());
    dev.ClearRecord();
    Click(RecorderGenPanel, GenPanel::kTriangleButton);
    ExpectDown({});
    EXPECT_EQ(GeneratorState.OutputOff, 1);
    EXPECT_FALSE(test::ReadGenerator(Packets()).OutputOn());
}

TEST_F(GeneratorPanels, AWaveformButtonReleasesStopSweep) {
    Main().SetSweepStopped(true);
    EXPECT_EQ(GeneratorState.SweepRun, 0);
    EXPECT_TRUE(RecorderGenPanel.StopSweep->Down());
    EXPECT_FALSE(Main().sweepProgressTimer->Enabled());
    dev.ClearRecord();
    Click(RecorderGenPanel, GenPanel::kSineButton);
    EXPECT_FALSE(Main().StopSweep->Down());
    EXPECT_FALSE(RecorderGenPanel.StopSweep->Down());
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
    Click(RecorderGenPanel, GenPanel::kMoreButton);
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
    EXPECT_EQ(RecorderGenPanel.sweepProgressBar->Position(), 3);
    p.app().RunFor(12 * 700);  // 15 steps: past 14 back to 0
    EXPECT_EQ(Main().sweepProgressBar->Position(), 0);
    // Stop Sweep: the sweep byte stops the device, the bars stand.
    dev.ClearRecord();
    RecorderGenPanel.StopSweep->UserClick();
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
    RecorderGenPanel.Log->SetChecked(true);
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
