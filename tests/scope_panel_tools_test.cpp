// "Probe Test", the digital level grabber "10110010" and "Clear Display on
// Run/Single Click".
#include <gtest/gtest.h>

#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "generator/gen_panel.h"
#include "generator/gen_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/display/trace_render.h"
#include "tests/support/front_panel_fixture.h"

namespace {

using test::FrontPanelTest;

// Mask for the bits of packet bytes 0 and 1 that the probe test compares with kPointThreeVolt.
// Both channels are checked through the same mask, so bits outside it may hold anything.
constexpr byte kRangeMask = 0x2E;
constexpr byte kPointThreeVolt = 0x04;
// Checked in byte 6 of the last packet. The probe test expects it clear after the trigger panel
// was switched on beforehand.
constexpr byte kOnBit = 0x02;
// Also read from byte 6: set after the grabber goes down in instrument mode, clear after the
// release click.
constexpr byte kGrabberBit = 0x08;

// Scans every text record on the scope bitmap's canvas and needs an exact match of string,
// position and colour. The same words drawn elsewhere or in another colour do not count, so the
// grabber tests pin the wording and the spot at Origin.X + 265, row 3.
bool TextDrawn(const std::string& text, int x, int y, ui::Color colour) {
    for (const ui::TextRecord& t : ScopeBitmap().GetCanvas().Texts())
        if (t.text == text && t.x == x && t.y == y && t.color == colour) return true;
    return false;
}

// ---- Probe Test ----

TEST_F(FrontPanelTest, ProbeTestSetsGeneratorAndScopeUpAndRuns) {
    // Turning the trigger on first means the later kOnBit check shows that the probe test switched
    // it off, not that it was never on.
    mainWindow->triggerPanel.SetOn(true);  // trigger on
    Forget();
    // The queued answer closes the modal message and names the text it must carry. AllAnswersUsed
    // below then proves the message was actually raised.
    program.backend().QueueAnswer(ui::mrOk, "Connect your X10 probe to the generator output for calibration.");
    mainWindow->probeTestButton->UserClick();

    // The generator: 5k range, 8 Vpp square at 1 kHz, on both panels.
    EXPECT_EQ(GeneratorState.RangeIndex, 6);
    EXPECT_EQ(GeneratorState.Mode, genmode::Square);
    EXPECT_EQ(GeneratorState.OutputOff, 0);
    EXPECT_EQ(GeneratorState.Amplitude, 8.0);
    EXPECT_DOUBLE_EQ(GeneratorState.Frequency.Value, 1000);
    // Every generator panel must follow the generator state, so a panel left behind fails even
    // when GeneratorState is right.
    for (GenPanel* p : GenPanels()) {
        EXPECT_TRUE(p->PanelButton(5)->Down()) << "5k";
        EXPECT_TRUE(p->squareButton->Down()) << "Sqr";
        EXPECT_TRUE(p->dutySlider->Visible()) << "duty slider";
    }
    // The scope: 0.1 ms/div, 0.3 V/div on both channels, trigger off, running.
    EXPECT_EQ(instrument.settings.TimebaseCode, kTimebases[kTb01ms].code);
    EXPECT_TRUE(mainWindow->horizontalPanel.timeDiv100usButton->Down());  // the "0.1ms" button
    // Each channel's range bits, masked with kRangeMask, must equal kPointThreeVolt.
    EXPECT_EQ(Last()[0] & kRangeMask, kPointThreeVolt);
    EXPECT_EQ(Last()[1] & kRangeMask, kPointThreeVolt);
    EXPECT_EQ(Last()[6] & kOnBit, 0);
    // Running needs both the Run button down and the engine timer enabled; either one alone fails
    // the test.
    EXPECT_TRUE(mainWindow->runButton->Down());
    EXPECT_TRUE(mainWindow->runEngineTimer->Enabled());
    // The message last, at the main window's position + (163, 200).
    ASSERT_TRUE(program.backend().AllAnswersUsed());
    // messages.back() is the most recent request, so the information box must come after anything
    // else the click showed.
    const ui::MessageRequest& m = program.backend().messages.back();
    EXPECT_EQ(m.type, ui::MsgDlgType::Information);
    EXPECT_EQ(m.buttons, ui::mbOK);
    // The offsets are taken from the main window's Left/Top, so the message follows the window
    // wherever it sits.
    EXPECT_EQ(m.x, mainWindow->Left() + 163);
    EXPECT_EQ(m.y, mainWindow->Top() + 200);
}

// ---- level grabber ----

struct GrabberTextCase {
    // Printed by PrintTo and used as the test-name suffix.
    const char* name;
    // Written to DeviceLink.Demo before the click; nonzero selects the demo branch.
    byte demo;
    const char* text;
};

// Makes gtest print only the case name, not the raw struct bytes, in failure messages.
void PrintTo(const GrabberTextCase& c, std::ostream* os) { *os << c.name; }

class GrabberText : public FrontPanelTest, public ::testing::WithParamInterface<GrabberTextCase> {};

TEST_P(GrabberText, DownSendsTheGrabberBitAndShowsItsText) {
    // Set before the click because the handler picks both the shown text and whether anything is
    // sent from this flag.
    DeviceLink.Demo = GetParam().demo;
    mainWindow->levelGrabberButton->UserClick();
    EXPECT_EQ(RecordPipeline.DigitalGrabberOn, 1);
    // Going down also switches trace building to linear and presses the interpolation buttons on
    // both windows.
    EXPECT_EQ(TraceBuilder.Linear, 1);
    EXPECT_TRUE(mainWindow->horizontalPanel.interpolationButton->Down());
    EXPECT_TRUE(bigScreenPanel->interpolationButton->Down());
    EXPECT_TRUE(TextDrawn(GetParam().text, MainPicture.Origin.X + 265, 3, 0x0000FF));
    // Demo mode must send no packets at all. Instrument mode must set kGrabberBit in byte 6 of the
    // last packet.
    if (DeviceLink.Demo) {
        EXPECT_EQ(Packets(), 0);  // nothing goes to the device in demo mode
    } else {
        EXPECT_EQ(Last()[6] & kGrabberBit, kGrabberBit);
    }
}

// The name lambda turns each case into a readable suffix, Instrument or Demo.
INSTANTIATE_TEST_SUITE_P(Modes, GrabberText,
                         ::testing::Values(GrabberTextCase{"Instrument", 0, "Digital function is active"},
                                           GrabberTextCase{"Demo", 1, "Not supported in Demo Mode"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Averaging is primed mid-stream at depth 64 with the 64 item checked on both menus. One grabber
// click must zero the running state, reset the depth and move the checks to Off on both windows.
TEST_F(FrontPanelTest, GrabberSwitchesAveragingOff) {
    RecordPipeline.Averaging.On = 1;
    RecordPipeline.Averaging.Primed = 1;
    RecordPipeline.Averaging.Column = 17;
    RecordPipeline.Averaging.Depth = 64;
    mainWindow->average64MenuItem->SetChecked(true);
    mainWindow->averageOffMenuItem->SetChecked(false);
    bigScreenPanel->mainMenu->Find("average64MenuItem")->SetChecked(true);
    mainWindow->levelGrabberButton->UserClick();
    EXPECT_EQ(RecordPipeline.Averaging.On, 0);
    EXPECT_EQ(RecordPipeline.Averaging.Primed, 0);
    EXPECT_EQ(RecordPipeline.Averaging.Column, 0);
    // The depth goes back to 4, not to zero.
    EXPECT_EQ(RecordPipeline.Averaging.Depth, 4);
    EXPECT_TRUE(mainWindow->averageOffMenuItem->Checked());
    EXPECT_FALSE(mainWindow->average64MenuItem->Checked());
    EXPECT_TRUE(bigScreenPanel->mainMenu->Find("averageOffMenuItem")->Checked());
    EXPECT_FALSE(bigScreenPanel->mainMenu->Find("average64MenuItem")->Checked());
}

// Averaging.On is not set here, and depth 64 and its menu check survive the click. The reset in
// the previous test therefore depends on averaging being on.
TEST_F(FrontPanelTest, GrabberLeavesAveragingOffAlone) {
    RecordPipeline.Averaging.Depth = 64;
    mainWindow->average64MenuItem->SetChecked(true);
    mainWindow->levelGrabberButton->UserClick();
    EXPECT_EQ(RecordPipeline.Averaging.Depth, 64);
    EXPECT_TRUE(mainWindow->average64MenuItem->Checked());
}

TEST_F(FrontPanelTest, GrabberUpClearsTheTextAndSendsTheTimebaseWithoutTheBit) {
    // The first click puts the grabber down. The second, after Forget(), is the release under
    // test.
    mainWindow->levelGrabberButton->UserClick();
    Forget();
    mainWindow->levelGrabberButton->UserClick();
    EXPECT_EQ(RecordPipeline.DigitalGrabberOn, 0);
    // Exactly one packet for the release, carrying the timebase byte without kGrabberBit.
    EXPECT_EQ(Packets(), 1);
    EXPECT_EQ(Last()[6] & kGrabberBit, 0);
    EXPECT_FALSE(TextDrawn("Digital function is active", MainPicture.Origin.X + 265, 3, 0x0000FF));
}

// Both grabber buttons are disabled first so that the time/div press is what re-enables them; Digi
// is the Big Screen's counterpart.
TEST_F(FrontPanelTest, TimeDivButtonsEnableTheGrabberOnBothWindows) {
    mainWindow->levelGrabberButton->SetEnabled(false);
    bigScreenPanel->Digi->SetEnabled(false);
    mainWindow->horizontalPanel.PressTimeDiv("2ms");
    EXPECT_TRUE(mainWindow->levelGrabberButton->Enabled());
    EXPECT_TRUE(bigScreenPanel->Digi->Enabled());
}

// ---- Clear Display on Run/Single Click ----

TEST_F(FrontPanelTest, ClearDisplayItemTogglesItsCheckAndTheFlag) {
    // Each Click flips both the check and ScopeOptions.ClearOnRunSingle. Two clicks land back on
    // unchecked and 0, so the item starts unchecked.
    mainWindow->clearOnRunSingleMenuItem->Click();
    EXPECT_TRUE(mainWindow->clearOnRunSingleMenuItem->Checked());
    EXPECT_EQ(ScopeOptions.ClearOnRunSingle, 1);
    mainWindow->clearOnRunSingleMenuItem->Click();
    EXPECT_FALSE(mainWindow->clearOnRunSingleMenuItem->Checked());
    EXPECT_EQ(ScopeOptions.ClearOnRunSingle, 0);
}

}  // namespace
