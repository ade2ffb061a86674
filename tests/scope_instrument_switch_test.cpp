// "Transient Recorder", "Circuit Analyzer" and "Function Generator": the
// stop handshake before a switch, what the scope keeps for its return, the
// windows shown and hidden, and the calls into the other instruments' windows
// in their order.
#include <gtest/gtest.h>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "generator/fgen_window.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "recorder/recorder_state.h"
#include "recorder/recorder_windows.h"
#include "scope/panel/front_panel.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/front_panel_fixture.h"
#include "tests/support/generator_decoder.h"

namespace {

// Fixture for the instrument-switch tests. It clears ShowBodeHelp in its constructor, so opening
// the Circuit Analyzer raises no modal wiring help unless a test sets the option back to 1 and
// queues a handler for the dialog first.
class InstrumentSwitch : public test::FrontPanelTest {
protected:
    // The Bode plotter's wiring help is shown only where a test asks for it.
    InstrumentSwitch() { ScopeOptions.ShowBodeHelp = 0; }
    // Run pressed and a few records taken, so the engine is busy.
    void StartRun() {
        // Run is pressed and the program clock is advanced by 200 before the check, so the run
        // engine has taken records and is busy when a switch has to stop it.
        mainWindow->runButton->UserClick();
        program.app().RunFor(200);
        ASSERT_TRUE(mainWindow->runEngineTimer->Enabled());
    }
    // Presses an instrument button through `verb` and returns the program time it took.
    std::int64_t Press(void (DisplayPanel::*verb)()) {
        // The elapsed time is measured on the program clock, not the wall clock.
        // ExpectStoppedWithHandshake compares it against the one-second stop wait.
        const std::int64_t t0 = program.app().Now();
        (mainWindow->displayPanel.*verb)();
        return program.app().Now() - t0;
    }
    // The generator's control block sent since transfer `from` has its
    // output off.
    void ExpectOutputSwitchedOffSince(std::size_t from) {
        // Only transfers from index `from` onward are decoded, so control blocks sent before the
        // switch cannot satisfy or break the check.
        const auto out = device->OutTransfers();
        const auto packets = test::DecodeGeneratorPackets({out.begin() + std::ptrdiff_t(from), out.end()});
        const test::GeneratorReadout g = test::ReadGenerator(packets);
        ASSERT_TRUE(g.control.has_value()) << "no control block was sent";
        EXPECT_FALSE(g.OutputOn());
    }
    // Checks four things together: the Run button is up, the engine timer is off, the acquisition
    // is idle and the stop-wait flag is 1. `took` must reach 1000, which shows the switch waited
    // rather than returning at once.
    void ExpectStoppedWithHandshake(std::int64_t took) {
        EXPECT_FALSE(mainWindow->runButton->Down());
        EXPECT_FALSE(mainWindow->runEngineTimer->Enabled());
        EXPECT_TRUE(Acquisition().Idle());
        EXPECT_EQ(ProgramLife.StopWaitElapsed, 1);
        EXPECT_GE(took, 1000);  // the one-second stop wait ran
    }
};

// ---- Transient Recorder ----

TEST_F(InstrumentSwitch, RecorderStopsRunKeepsTimebaseAndTriggerAndTakesThePlace) {
    // The trigger is turned on and a timebase is chosen before Run, so the saved timebase and
    // trigger mode can be compared after the switch.
    mainWindow->triggerPanel.SetOn(true);   // trigger on
    mainWindow->horizontalPanel.PressTimeDiv("0.2ms");
    const auto timebase = instrument.settings.TimebaseCode;
    StartRun();
    bodeWindow->Show();
    UserColors.Recorder.Ch1 = 0x112233;
    UserColors.Recorder.Ch2 = 0x445566;
    recorderWindow->ch1Volts300mVButton->SetDown(true);  // the recorder's CH1 at 0.3 V/div
    recorderWindow->ch1AcButton->SetDown(true);
    // Forget clears the packets recorded during setup, so the Packets() check at the end counts
    // only what the switch itself sent.
    Forget();

    ExpectStoppedWithHandshake(Press(&DisplayPanel::OpenRecorder));
    EXPECT_EQ(RecorderSwitch.SavedTimebaseCode, timebase);
    EXPECT_EQ(RecorderSwitch.SavedTriggerMode, kTriggerModeOn);
    EXPECT_TRUE(recorderWindow->Visible());
    EXPECT_FALSE(mainWindow->Visible());
    EXPECT_FALSE(bodeWindow->Visible());
    // The Bode window is hidden, yet its Stop button must end up down and a sweep stop must be
    // requested on the acquisition.
    EXPECT_TRUE(bodeWindow->stopButton->Down()) << "the Bode plotter's Stop was pressed";
    EXPECT_TRUE(Acquisition().SweepStopRequested());
    EXPECT_EQ(RecorderSwitch.Returning, 0);
    // The recorder window takes the main window's exact bounds, so it appears in the same place.
    EXPECT_EQ(recorderWindow->BoundsRect(), mainWindow->BoundsRect());
    EXPECT_TRUE(recorderWindow->transientRecorderButton->Down());
    EXPECT_EQ(recorderWindow->ch1Label->GetFont().color, 0x112233u);
    EXPECT_EQ(recorderWindow->ch2Label->GetFont().color, 0x445566u);
    EXPECT_FALSE(recorderWindow->brightGridMenuItem->Checked());
    // The recorder's own input buttons that are down reached the device.
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, 11);
    EXPECT_EQ(instrument.settings.Ch1AcCoupled, 1);
    EXPECT_EQ(Recorder.Screen.Text.Ch1Range, "0.3V~");
    // The parameters item stays unchecked here because the measurements window was not shown;
    // compare the next test but one.
    EXPECT_FALSE(mainWindow->waveformParametersMenuItem->Checked());
    EXPECT_GE(Packets(), 1);
}

TEST_F(InstrumentSwitch, RecorderResyncRunsItsSlidersAndTakesTheBrightGrid) {
    // ResyncNeeded is set and the recorder's last seen CH1 slider value is made stale (-77). After
    // opening, that value must match the slider and the flag must be cleared.
    RecorderSwitch.ResyncNeeded = 1;
    ScopeOptions.RecorderBrightGrid = 1;
    mainWindow->ch1Panel.MovePosition(40);
    Recorder.Screen.LastSlider.Ch1 = -77;  // a slider change the recorder has not seen
    mainWindow->displayPanel.OpenRecorder();
    EXPECT_EQ(Recorder.Screen.LastSlider.Ch1, recorderWindow->ch1PositionSlider->Position());
    EXPECT_EQ(RecorderSwitch.ResyncNeeded, 0);
    EXPECT_TRUE(recorderWindow->brightGridMenuItem->Checked());
    // The picture's grid lines are drawn in the bright grid colour.
    EXPECT_EQ(recorderWindow->recordImage->Picture().At(Recorder.Screen.View.GridLeft + 32, Recorder.Screen.View.GridTop + 100),
              UserColors.Recorder.BrightGrid);
}

TEST_F(InstrumentSwitch, RecorderHidesTheNoteAndParameterWindowsAndRemembersTheLatter) {
    noteWindow->Show();
    measurementsWindow->Show();
    mainWindow->displayPanel.OpenRecorder();
    EXPECT_FALSE(noteWindow->Visible());
    EXPECT_FALSE(measurementsWindow->Visible());
    // The measurements window was open before the switch, and the menu item's check mark is what
    // records that for the return.
    EXPECT_TRUE(mainWindow->waveformParametersMenuItem->Checked()) << "remembered by the item's mark";
}

TEST_F(InstrumentSwitch, RecorderBuildsItsDemoTablesTheFirstTimeOnly) {
    DeviceLink.Demo = 1;
    mainWindow->displayPanel.OpenRecorder();
    EXPECT_EQ(RecorderSwitch.DemoTablesBuilt, 1);
    // Worked number: -7500 / 100 + 128 = 53 for the copy scaled at 1 V/div, which is stored 900
    // entries before the raw triangle value.
    EXPECT_EQ(Recorder.Demo.Tables[900 + 149], -7500);  // the triangle's bottom
    EXPECT_EQ(Recorder.Demo.Tables[149], -7500 / 100 + 128);  // scaled at 1 V/div
    // A sentinel is written into the table and the test goes back to the scope and opens the
    // recorder again. The sentinel surviving shows the tables were not rebuilt.
    Recorder.Demo.Tables[900 + 149] = 1;
    recorderWindow->oscilloscopeButton->UserClick();
    mainWindow->displayPanel.OpenRecorder();
    EXPECT_EQ(Recorder.Demo.Tables[900 + 149], 1);  // not built again
}

TEST_F(InstrumentSwitch, RecorderEndsTheLevelGrabberAndNoiseReject) {
    mainWindow->levelGrabberButton->UserClick();
    ASSERT_EQ(RecordPipeline.DigitalGrabberOn, 1);
    RecordPipeline.NoiseReject.Count = 5;
    mainWindow->displayPanel.OpenRecorder();
    EXPECT_EQ(RecordPipeline.DigitalGrabberOn, 0);
    EXPECT_FALSE(mainWindow->levelGrabberButton->Down());
    EXPECT_EQ(RecordPipeline.NoiseReject.Count, 0);
    // Bit 0x08 of byte 6 of the last packet must be clear once the level grabber is off.
    EXPECT_EQ(Last()[6] & 0x08, 0);  // no grabber bit in the packet sent
}

// ---- Circuit Analyzer ----

TEST_F(InstrumentSwitch, AnalyzerStopsRunShowsThePlotterAndPlacesItsNoteWindow) {
    StartRun();
    // Plotter at left 300, width 740; note window 320 wide. The expected note position is left =
    // 300 + 740 - 320 = 720, which lines its right edge up with the plotter's right edge, and top
    // = 110.
    bodeWindow->SetBounds(300, 110, 740, 449);
    bodeNoteWindow->SetBounds(0, 0, 320, 200);
    bodeWindow->SetWindowState(ui::WindowState::Minimized);
    noteWindow->Show();
    ScopeOptions.ShowBodeHelp = 1;
    // The wiring help comes up modally; its "Do not show this again" is
    // ticked, so the next opening shows none.
    program.backend().QueueModal("bodePlotHelpDialog", [](ui::Form&) {
        bodePlotHelpDialog->dontShowAgainCheckBox->UserClick();
        bodePlotHelpDialog->OKBtn->UserClick();
    });

    ExpectStoppedWithHandshake(Press(&DisplayPanel::OpenCircuitAnalyzer));
    EXPECT_TRUE(bodeWindow->Visible());
    EXPECT_EQ(bodeWindow->GetWindowState(), ui::WindowState::Normal);
    EXPECT_FALSE(noteWindow->Visible());
    EXPECT_EQ(bodeNoteWindow->Left(), 300 + 740 - 320);
    EXPECT_EQ(bodeNoteWindow->Top(), 110);
    EXPECT_EQ(ScopeOptions.ShowBodeHelp, 0);
    EXPECT_EQ(program.backend().modalShown, std::vector<std::string>{"bodePlotHelpDialog"});

    mainWindow->displayPanel.OpenCircuitAnalyzer();
    EXPECT_EQ(program.backend().modalShown.size(), 1u) << "no help the second time";
}

struct VoltageRadioCase {
    const char* name;
    const char* ch1VoltsDiv;  // CH1's volts/div, x1 caption
    // The "V Range" radio selected after the first opening (the shown
    // window selects the radio of CH1's range), -1: none.
    int radio;
};

void PrintTo(const VoltageRadioCase& c, std::ostream* os) { *os << c.name; }

class AnalyzerVoltageRadio : public InstrumentSwitch, public ::testing::WithParamInterface<VoltageRadioCase> {};

TEST_P(AnalyzerVoltageRadio, FirstOpeningChecksTheRadioOfCh1sRange) {
    const VoltageRadioCase& c = GetParam();
    mainWindow->ch1Panel.PressVoltsDiv(c.ch1VoltsDiv);
    mainWindow->ch2Panel.PressVoltsDiv("3V");  // CH2 at 3 V/div
    GeneratorHardware.Active = 0;
    const auto radios = bodeWindow->VoltageRadios();
    // All radios are unchecked first, so any radio found checked was set by the opening.
    for (ui::RadioButton* r : radios) r->SetChecked(false);
    mainWindow->displayPanel.OpenCircuitAnalyzer();
    int radio = -1;
    // If several radios were checked, the last checked index would be the one compared.
    for (size_t i = 0; i < radios.size(); ++i)
        if (radios[i]->Checked()) radio = int(i);
    EXPECT_EQ(radio, c.radio);
    // The analyzer puts CH2 at 1 V/div (code 27) whatever CH2 had before; the test set it to 3
    // V/div.
    EXPECT_TRUE(mainWindow->ch2Panel.VoltsButton("1V")->Down());  // CH2 at 1 V/div
    EXPECT_EQ(instrument.settings.Ch2VoltsPerDiv, 27);
}

// The ranges map to radio indices as 3V → 0, 1V → 1, 0.3V → 2, 0.1V → 3, 30mV → 4 and 10mV → 5.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AnalyzerVoltageRadio,
    ::testing::Values(VoltageRadioCase{"OneVolt", "1V", 1}, VoltageRadioCase{"PointThreeVolt", "0.3V", 2},
                      VoltageRadioCase{"PointOneVolt", "0.1V", 3}, VoltageRadioCase{"ThirtyMillivolt", "30mV", 4},
                      VoltageRadioCase{"TenMillivolt", "10mV", 5}, VoltageRadioCase{"ThreeVolt", "3V", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstrumentSwitch, AnalyzerActivatesTheGeneratorWithoutResettingIt) {
    GeneratorWindow* generator = generatorWindow;
    GeneratorState.Amplitude = 2.5;
    GeneratorState.DutyPercent = 30;
    GeneratorHardware.Active = 0;
    // The number of transfers before opening marks where ExpectOutputSwitchedOffSince starts
    // decoding.
    const std::size_t sent = device->OutTransfers().size();
    mainWindow->displayPanel.OpenCircuitAnalyzer();
    EXPECT_EQ(GeneratorHardware.Active, 1);
    ExpectOutputSwitchedOffSince(sent);
    // The same window object is kept, and amplitude and duty are unchanged. The generator is
    // activated with its output off, but its settings are not reset.
    EXPECT_EQ(generatorWindow, generator);
    EXPECT_EQ(GeneratorState.Amplitude, 2.5);
    EXPECT_EQ(GeneratorState.DutyPercent, 30);
    int generators = 0;
    // The dynamic_cast counts the GeneratorWindow instances among all forms. Exactly one must
    // exist, so opening created no second window.
    for (const auto& f : program.app().app().Forms()) generators += dynamic_cast<GeneratorWindow*>(f.get()) != nullptr;
    EXPECT_EQ(generators, 1);
}

// ---- Function Generator ----

TEST_F(InstrumentSwitch, GeneratorButtonShowsAndRestoresTheGeneratorWithoutStoppingRun) {
    StartRun();
    generatorWindow->SetWindowState(ui::WindowState::Minimized);
    mainWindow->displayPanel.OpenGenerator();
    EXPECT_TRUE(generatorWindow->Visible());
    EXPECT_EQ(generatorWindow->GetWindowState(), ui::WindowState::Normal);
    // Unlike the recorder and the analyzer, opening the generator leaves Run down.
    EXPECT_TRUE(mainWindow->runButton->Down());
    EXPECT_EQ(GeneratorHardware.Active, 1);
}

// The generator's window says what it stands for and opens beside the main
// window, on the screen, wherever the main window is.
TEST_F(InstrumentSwitch, GeneratorWindowSaysItIsActiveAndOpensBesideTheMainWindow) {
    // A 1920x1080 screen. `inside` requires the generator window's rectangle to lie fully within
    // it.
    const ui::Rect screen{0, 0, 1920, 1080};
    auto inside = [&](const ui::Rect& r) {
        return r.left >= screen.left && r.top >= screen.top && r.right <= screen.right && r.bottom <= screen.bottom;
    };
    // Rectangles that share only an edge count as apart, because the comparisons use <=.
    auto apart = [](const ui::Rect& a, const ui::Rect& b) {
        return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
    };
    // Three main-window placements: at the left, near the right edge, and almost full screen
    // (0..1920 by 0..900).
    const ui::Rect mains[] = {{0, 0, 1024, 700}, {890, 100, 1910, 800}, {0, 0, 1920, 900}};
    for (const ui::Rect& m : mains) {
        mainWindow->SetBounds(m.left, m.top, m.Width(), m.Height());
        mainWindow->displayPanel.OpenGenerator();
        ASSERT_TRUE(generatorWindow->Visible());
        const ui::Rect g = generatorWindow->BoundsRect();
        EXPECT_TRUE(inside(g)) << m.left << "," << m.top;
        EXPECT_TRUE(apart(g, mainWindow->BoundsRect())) << m.left << "," << m.top;
        // The window is hidden after each placement, so the next OpenGenerator positions it again.
        generatorWindow->Hide();
    }
    EXPECT_EQ(generatorWindow->activeNoticeLabel->Caption(),
              "The function generator is active. Closing this window switches its output off.");
    EXPECT_EQ(generatorWindow->activeNoticeLabel->Parent(), generatorWindow);
}

struct FirstOpeningCase {
    const char* name;
    byte demo;
    int hardwareCode;
};

void PrintTo(const FirstOpeningCase& c, std::ostream* os) { *os << c.name; }

class GeneratorFirstOpening : public InstrumentSwitch, public ::testing::WithParamInterface<FirstOpeningCase> {};

TEST_P(GeneratorFirstOpening, SetsTheHardwareCodeOfTheMode) {
    const FirstOpeningCase& c = GetParam();
    DeviceLink.Demo = c.demo;
    GeneratorHardware.Active = 0;
    // Code is set to -1 first, so any value written by the first opening can be seen.
    GeneratorHardware.Code = -1;
    mainWindow->displayPanel.OpenGenerator();
    EXPECT_EQ(GeneratorHardware.Code, c.hardwareCode);
    EXPECT_EQ(GeneratorHardware.Active, 1);
}

// An instrument connection expects hardware code 10; demo mode expects 0.
INSTANTIATE_TEST_SUITE_P(Modes, GeneratorFirstOpening,
                         ::testing::Values(FirstOpeningCase{"Instrument", 0, 10}, FirstOpeningCase{"Demo", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstrumentSwitch, GeneratorFirstOpeningSwitchesTheOutputOff) {
    GeneratorHardware.Active = 0;
    const std::size_t sent = device->OutTransfers().size();
    mainWindow->displayPanel.OpenGenerator();
    ExpectOutputSwitchedOffSince(sent);
}

TEST_F(InstrumentSwitch, GeneratorAlreadyActiveKeepsItsHardwareCode) {
    // Active is not cleared in this test, unlike the first-opening tests, and the code stored
    // beforehand must survive the opening.
    GeneratorHardware.Code = 7;
    mainWindow->displayPanel.OpenGenerator();
    EXPECT_EQ(GeneratorHardware.Code, 7);
}

}  // namespace
