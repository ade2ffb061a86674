// The vertical controls: what each volts/div, coupling, probe and position
// press sends to the instrument, the range labels it leaves on the scope
// image, the twins it moves on the Big Screen control panel, and the
// trigger's interplay with GND.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "acquisition/acquisition_controller.h"
#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "recorder/recorder_windows.h"
#include "common/scope_state.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "device/scope_commands.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/panel_startup.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"
#include "tests/support/front_panel_fixture.h"
#include "tests/support/case_names.h"

namespace {

using test::FrontPanelTest;

// Range bits of the input byte by row of the volts/div table (3 V first).
constexpr std::array<byte, 6> kRangeBits{0x08, 0x28, 0x04, 0x24, 0x02, 0x22};
// Grounding bit of a channel's input byte; GND adds it on top of the range bits, so 1 V/div under
// AC then GND is expected as 0x28 | 0x10.
constexpr byte kGrounded = 0x10;
// DC-coupling bit of the input byte; AC leaves it clear, so 1 V/div is 0x29 under DC and 0x28
// under AC.
constexpr byte kDc = 0x01;

// The main window's volts/div button for a channel; the row indexes kVoltsPerDiv, so 0 is the 3 V
// row.
ui::SpeedButton* VoltsButton(int ch, int row) { return mainWindow->ChannelPanel(ch).voltsButtons[std::size_t(row)]; }

// The Big Screen twin of the same row, reached by applying the channel's pointer-to-member from
// ChannelOf to bigScreenPanel.
ui::SpeedButton* VoltsTwin(int ch, int row) {
    return bigScreenPanel->*panel::ChannelOf<BigScreenPanel>(ch).volts[std::size_t(row)];
}

// ---- volts/div ----

struct VoltsCase {
    // Channel number, 1 or 2.
    int ch;
    // Row of kVoltsPerDiv, from 0 to kVoltsPerDivRows - 1.
    int row;
};

// Names each parametrized case, as "CH2 0.3V", through the row's x1 label; test::ByPrintedCase
// builds the test names from it.
void PrintTo(const VoltsCase& c, std::ostream* os) {
    *os << "CH" << c.ch << " " << kVoltsPerDiv[std::size_t(c.row)].labelX1;
}

class VoltsPerDivButtons : public FrontPanelTest, public ::testing::WithParamInterface<VoltsCase> {};

// "dV:" of the start cursors (seven divisions apart) by row of the table.
constexpr std::array<const char*, 6> kSevenDivisions{"dV: 21.00V", "dV: 7.00V", "dV: 2.10V",
                                                     "dV: 0.70V", "dV: 210.00mV", "dV: 70.00mV"};

// One press of a volts/div button must send one packet with the range bits and the calibrated
// offset, store the range code and relabel the image and all twins.
TEST_P(VoltsPerDivButtons, SendRangeBitsAndCalibratedOffsetAndRelabel) {
    const auto [ch, row] = GetParam();
    const VoltsPerDivRow& v = kVoltsPerDiv[std::size_t(row)];
    // The cursors follow the first channel shown.
    mainWindow->dsoMarkersMenuItem->Click();
    // With CH1 off, CH2 is the first channel shown, so the cursors and their readout follow CH2.
    if (ch == 2) mainWindow->ch1Panel.offButton->UserClick();
    // Drops earlier packets so the count below holds only what the button sent.
    Forget();
    VoltsButton(ch, row)->UserClick();

    ASSERT_EQ(Packets(), 1);
    const auto s = Last();
    // Bytes 0 and 1 are the two input bytes and bytes 2 and 3 the two offset bytes; own selects
    // the pressed channel's byte, other the untouched one.
    const int own = ch == 1 ? 0 : 1, other = 1 - own;
    // The fixture starts DC coupled, so every row carries the DC bit beside its range bits.
    EXPECT_EQ(s[own], kRangeBits[std::size_t(row)] | kDc);
    EXPECT_EQ(s[other], 0x28 | kDc);  // the other channel keeps 1 V/div
    const int offs = ch == 1 ? kCh1OffsetAt3V : kCh2OffsetAt3V;
    const int correction = ch == 1 ? kCh1OffsetAt1V : kCh2OffsetAt1V;
    // Offset byte = the channel's 3 V offset, plus its 1 V correction only on rows flagged
    // calibratedRangeTerm, cut to a byte.
    EXPECT_EQ(s[2 + own], byte(offs + (v.calibratedRangeTerm ? correction : 0)));
    // The untouched channel's offset byte stays at its 3 V calibration alone.
    EXPECT_EQ(s[2 + other], byte(ch == 1 ? kCh2OffsetAt3V : kCh1OffsetAt3V));

    EXPECT_EQ(ch == 1 ? instrument.settings.Ch1VoltsPerDiv : instrument.settings.Ch2VoltsPerDiv, v.code);
    EXPECT_EQ(ch == 1 ? ScopeScreen.Texts.Ch1Range : ScopeScreen.Texts.Ch2Range, v.labelX1);
    EXPECT_EQ(ch == 1 ? ScopeScreen.Texts.Ch2Range : ScopeScreen.Texts.Ch1Range, "1V");
    EXPECT_TRUE(VoltsButton(ch, row)->Down());
    EXPECT_TRUE(VoltsTwin(ch, row)->Down());
    // Exactly one twin per channel may be down; every other row's twin must have been released.
    for (int r = 0; r < kVoltsPerDivRows; ++r)
        if (r != row) {
            EXPECT_FALSE(VoltsTwin(ch, r)->Down()) << "twin row " << r;
        }
    // Both channels refresh the voltage-cursor readout.
    const std::string& readout = MainPicture.CursorVolts;
    // The readout is compared up to its "  (" suffix; the start cursors are seven divisions apart,
    // so row 0 (3 V/div) gives 7 × 3 = 21.00 V.
    EXPECT_EQ(readout.substr(0, readout.find("  (")), kSevenDivisions[std::size_t(row)]);
}

// Every channel paired with every row, so each volts/div button of both panels gets a case.
std::vector<VoltsCase> AllVoltsButtons() {
    std::vector<VoltsCase> v;
    for (int ch = 1; ch <= 2; ++ch)
        for (int row = 0; row < kVoltsPerDivRows; ++row) v.push_back({ch, row});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Vertical, VoltsPerDivButtons, ::testing::ValuesIn(AllVoltsButtons()),
                         test::ByPrintedCase());

TEST_F(FrontPanelTest, OnlyCh1RangesReachTheBodePlotter) {
    // The Bode plot's scale legend follows the CH1 range it is redrawn for.
    auto legend = [] {
        // Last text drawn at (Margin, 1) on the Bode plot, or an empty string when nothing is
        // there.
        const ui::TextRecord* t = bodeWindow->plotImage->GetCanvas().LastTextAt(Bode.Settings.Margin, 1);
        return t ? t->text : std::string();
    };
    mainWindow->ch1Panel.PressVoltsDiv("30mV");
    EXPECT_TRUE(bodeWindow->voltRange30mVRadio->Checked()) << "the 30 mV radio";
    // 30 mV/div on CH1 redraws the legend at 6.00 mVrms per division.
    EXPECT_EQ(legend(), "6.00mVrms/div      Top: 60.00mVrms        ");
    mainWindow->ch2Panel.PressVoltsDiv("1V");
    // A CH2 range change leaves both the radios and the legend as CH1 set them.
    EXPECT_TRUE(bodeWindow->voltRange30mVRadio->Checked()) << "CH2 leaves the radios alone";
    EXPECT_EQ(legend(), "6.00mVrms/div      Top: 60.00mVrms        ");
    // During a sweep with automatic voltage scale the button is checked but
    // the plot is left alone.
    Bode.Sweep.AutoScaleActive = 1;
    mainWindow->ch1Panel.PressVoltsDiv("3V");
    EXPECT_TRUE(bodeWindow->voltRange3VRadio->Checked()) << "the 3 V radio";
    // The radio follows the 3 V press, yet the legend keeps the 30 mV text because automatic
    // scaling is active.
    EXPECT_EQ(legend(), "6.00mVrms/div      Top: 60.00mVrms        ");
    Bode.Sweep.AutoScaleActive = 0;
    mainWindow->ch1Panel.PressVoltsDiv("1V");
    // With automatic scaling off again, the 1 V press redraws the legend.
    EXPECT_EQ(legend(), "0.20Vrms/div      Top: 2.00Vrms        ");
}

// ---- probes ----

TEST_F(FrontPanelTest, X10KeepsTheRangeCodeAndScalesCaptionsAndLabel) {
    // 10 mV selects the last row, so the x10 check below runs on the smallest range.
    mainWindow->ch1Panel.PressVoltsDiv("10mV");
    Forget();
    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X10);

    // The probe changes neither the stored range code (30 for the 10 mV row) nor the packet's
    // range bits.
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, 30);
    EXPECT_EQ(Last()[0], 0x22 | kDc);
    // The x10 label is ten times the x1 one and carries a trailing space where the AC mark goes.
    EXPECT_EQ(ScopeScreen.Texts.Ch1Range, "0.1V ");
    EXPECT_EQ(instrument.probeScale.Ch1Factor, 10.0);
    // 20 dB is 20·log10 of the factor 10.
    EXPECT_EQ(instrument.probeScale.Ch1GainDb, 20.0);
    EXPECT_EQ(VerticalState.ProbeX10.Ch1, 1);
    const std::vector<std::string> x10{"30V", "10V", "3V", "1V", "0.3V", "0.1V"};
    for (int r = 0; r < kVoltsPerDivRows; ++r) {
        EXPECT_EQ(VoltsButton(1, r)->Caption(), x10[std::size_t(r)]);
        EXPECT_EQ(VoltsTwin(1, r)->Caption(), x10[std::size_t(r)]);
        // CH2's buttons keep their x1 captions; the probe is per channel.
        EXPECT_EQ(VoltsButton(2, r)->Caption(), kVoltsPerDiv[std::size_t(r)].captionX1);
    }
    EXPECT_TRUE(bigScreenPanel->ch1ProbeX10Button->Down());
    // The recorder's twins take the x10 captions too.
    EXPECT_EQ(recorderWindow->ch1Volts3VButton->Caption(), "30V");
    EXPECT_EQ(recorderWindow->ch1Volts10mVButton->Caption(), "0.1V");
    EXPECT_EQ(recorderWindow->ch2Volts3VButton->Caption(), "3V");
    const auto bodeRadios = bodeWindow->VoltageRadios();
    // The Bode voltage radios show CH1's captions, so they take the x10 ones as well.
    for (int r = 0; r < kVoltsPerDivRows; ++r) EXPECT_EQ(bodeRadios[std::size_t(r)]->Caption(), x10[std::size_t(r)]);

    // Back to x1: the x1 captions and label, factor 1.
    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X1);
    EXPECT_EQ(ScopeScreen.Texts.Ch1Range, "10mV");
    EXPECT_EQ(VoltsButton(1, 0)->Caption(), "3V");
    EXPECT_EQ(bodeWindow->voltRange3VRadio->Caption(), "3V");
    EXPECT_EQ(bodeWindow->voltRange10mVRadio->Caption(), "10mV");
    EXPECT_EQ(instrument.probeScale.Ch1Factor, 1.0);
    EXPECT_EQ(instrument.probeScale.Ch1GainDb, 0.0);
    EXPECT_TRUE(bigScreenPanel->ch1ProbeX1Button->Down());
}

// The x10 warning shows only when the other channel is still x1 and X10WarningOff is clear.
TEST_F(FrontPanelTest, X10WarningOnlyWhileTheOtherProbeIsX1AndNotSuppressed) {
    ASSERT_FALSE(probeWarningDialog->Visible());
    mainWindow->ch2Panel.PressProbe(scope_settings::Probe::X10);
    EXPECT_TRUE(probeWarningDialog->Visible());
    // A CH2 probe change leaves the Bode radios at their x1 captions.
    EXPECT_EQ(bodeWindow->voltRange3VRadio->Caption(), "3V") << "CH2 has no Bode radios";
    probeWarningDialog->Hide();
    // No warning this time, because CH2 is already x10.
    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X10);  // CH2 is already x10
    EXPECT_FALSE(probeWarningDialog->Visible());

    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X1);
    mainWindow->ch2Panel.PressProbe(scope_settings::Probe::X1);
    ScopeOptions.X10WarningOff = 1;
    // Both probes are back at x1, yet X10WarningOff keeps the dialog hidden.
    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X10);
    EXPECT_FALSE(probeWarningDialog->Visible());
}

TEST_F(FrontPanelTest, StartupPressOfTheX10ButtonRelabelsTheChannel) {
    ScopeOptions.X10WarningOff = 1;
    mainWindow->ch2Panel.PressProbe(scope_settings::Probe::X10);
    EXPECT_TRUE(mainWindow->ch2Panel.probeX10Button->Down());
    EXPECT_FALSE(mainWindow->ch2Panel.probeX1Button->Down());
    // The default 1 V row through a x10 probe is labelled "10V ", with the space for the AC mark.
    EXPECT_EQ(ScopeScreen.Texts.Ch2Range, "10V ");
    EXPECT_EQ(instrument.probeScale.Ch2Factor, 10.0);
    // VoltsButton looks up by the x1 caption, so "1V" finds the button that now reads "10V".
    EXPECT_EQ(mainWindow->ch2Panel.VoltsButton("1V")->Caption(), "10V");
}

// ---- coupling ----

TEST_F(FrontPanelTest, CouplingSetsInputBitsAndTheAcMark) {
    mainWindow->ch1Panel.PressCoupling(scope_settings::Coupling::Ac);
    // SendScopeSettings, then SendChannelSettings sends it once more.
    EXPECT_EQ(Packets(), 2);
    // AC drops the DC bit and leaves only the 1 V range bits.
    EXPECT_EQ(Last()[0], 0x28);
    EXPECT_EQ(ScopeScreen.Texts.Ch1Range, "1V~");
    // Ch1RangePlain keeps the label without the AC mark, while Ch1Range carries it.
    EXPECT_EQ(ScopeScreen.Texts.Ch1RangePlain, "1V");
    EXPECT_TRUE(bigScreenPanel->ch1AcButton->Down());

    // GND grounds the input but keeps the AC flag and mark.
    mainWindow->ch1Panel.PressCoupling(scope_settings::Coupling::Gnd);
    EXPECT_EQ(Last()[0], 0x28 | kGrounded);
    EXPECT_EQ(ScopeScreen.Texts.Ch1Range, "1V~");
    // GND also marks the input as not connected in the stored settings.
    EXPECT_EQ(instrument.settings.Ch1Connected, 0);

    mainWindow->ch1Panel.PressCoupling(scope_settings::Coupling::Dc);
    EXPECT_EQ(Last()[0], 0x28 | kDc);
    // DC clears both the grounding bit and the AC mark.
    EXPECT_EQ(ScopeScreen.Texts.Ch1Range, "1V");

    // A range change keeps the coupling; the x10 label takes the mark too.
    mainWindow->ch2Panel.PressCoupling(scope_settings::Coupling::Ac);
    mainWindow->ch2Panel.PressProbe(scope_settings::Probe::X10);
    mainWindow->ch2Panel.PressVoltsDiv("0.3V");
    // The 0.3 V row is 0x04, and AC leaves the DC bit off although the probe changed in between.
    EXPECT_EQ(Last()[1], 0x04);
    // A x10 probe with AC gives the range label, a space, then the mark.
    EXPECT_EQ(ScopeScreen.Texts.Ch2Range, "3V ~");
}

TEST_F(FrontPanelTest, RangeLabelIsRedrawnOnTheImageOnlyWhileTheChannelIsShown) {
    ui::Canvas& image = mainWindow->scopeImage->GetCanvas();
    // Spot where CH2's range label is drawn on the image, 70 pixels right of the origin.
    const int x = MainPicture.Origin.X + 70, y = 3;
    // Cleared so LastTextAt sees only what this test draws.
    image.ClearTexts();
    mainWindow->ch2Panel.PressCoupling(scope_settings::Coupling::Ac);
    const ui::TextRecord* drawn = image.LastTextAt(x, y);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->text, "1V~");
    EXPECT_EQ(drawn->color, UserColors.Scope.Ch2);

    // Switched off: the old label is erased, the new one only stored.
    instrument.scopeChannelsOn.Ch2 = 0;
    image.ClearTexts();
    mainWindow->ch2Panel.PressVoltsDiv("3V");
    drawn = image.LastTextAt(x, y);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->text, "1V~");
    // The old text is drawn again in the background colour, which erases it from the image.
    EXPECT_EQ(drawn->color, UserColors.Scope.Background);
    // The new label is still stored for when the channel is shown again.
    EXPECT_EQ(ScopeScreen.Texts.Ch2Range, "3V~");
}

TEST_F(FrontPanelTest, GndSwitchesTheTriggerOffAndDcBackOn) {
    mainWindow->triggerPanel.SetOn(true);
    ASSERT_EQ(Last()[6] & 0x02, 0x02);

    mainWindow->ch1Panel.PressCoupling(scope_settings::Coupling::Gnd);
    EXPECT_EQ(Last()[6] & 0x02, 0);
    EXPECT_TRUE(mainWindow->triggerPanel.offButton->Down());
    EXPECT_EQ(mainWindow->statusLabel->Caption(), "Trigger off");
    // The user's choice stays recorded, which lets a later DC press switch the trigger back on.
    EXPECT_TRUE(mainWindow->triggerPanel.SwitchedOnByUser());

    mainWindow->ch1Panel.PressCoupling(scope_settings::Coupling::Dc);
    EXPECT_EQ(Last()[6] & 0x02, 0x02);
    EXPECT_TRUE(mainWindow->triggerPanel.onButton->Down());
    // DC restores the trigger because the user had switched it on.
    EXPECT_EQ(mainWindow->statusLabel->Caption(), "Trigger on");
}

// The trigger was never switched on, so leaving GND for AC keeps it off.
TEST_F(FrontPanelTest, DcAfterGndLeavesATriggerOffThatWasOff) {
    mainWindow->ch2Panel.PressCoupling(scope_settings::Coupling::Gnd);
    mainWindow->ch2Panel.PressCoupling(scope_settings::Coupling::Ac);
    EXPECT_EQ(Last()[6] & 0x02, 0);
    EXPECT_TRUE(mainWindow->triggerPanel.offButton->Down());
    // Byte 1 shows CH2 at 1 V/div, AC, with the grounding bit cleared.
    EXPECT_EQ(Last()[1], 0x28);
}

// ---- position ----

struct PositionCase {
    // CH1's 3 V calibration offset set for the case.
    int offs;
    // Slider position moved to.
    int position;
    int term;  // position term after the cut
    // Expected offset byte, offs + term.
    byte dac;
};

// Names cases by offset and signed position for the parametrized test names.
void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << "offset " << c.offs << " position " << test::SignedText(c.position);
}

class PositionSlider1 : public FrontPanelTest, public ::testing::WithParamInterface<PositionCase> {};

// Cases: 200 and -128 give 72; 100 and -128 cut the term to -100 and give 0 instead of wrapping;
// 200 and 127 cut it to 55 and give 255; 124 and 20 give 144.
TEST_P(PositionSlider1, TermIsCutSoTheDacByteCannotWrap) {
    const PositionCase c = GetParam();
    instrument.calibration.Ch1OffsetAt3V = c.offs;
    // At 3 V/div no range term is added, so the DAC byte is offs plus the position term alone.
    mainWindow->ch1Panel.PressVoltsDiv("3V");  // 3 V/div: range term 0
    Forget();
    mainWindow->ch1Panel.MovePosition(c.position);
    ASSERT_GE(Packets(), 1);
    EXPECT_EQ(Last()[2], c.dac);
    EXPECT_EQ(instrument.offsetTerms.Ch1Position, c.term);
    // The effective offset is the calibration plus the cut term, not plus the raw position.
    EXPECT_EQ(instrument.effectiveOffsets.Ch1, c.offs + c.term);
    EXPECT_EQ(VerticalState.Position.Ch1, c.position);
    EXPECT_EQ(bigScreenPanel->ch1PositionSlider->Position(), c.position);
    // The slider's value reaches both the Big Screen and recorder twins.
    EXPECT_EQ(recorderWindow->ch1PositionSlider->Position(), c.position);
}

INSTANTIATE_TEST_SUITE_P(Vertical, PositionSlider1,
                         ::testing::Values(PositionCase{200, -128, -128, 72}, PositionCase{100, -128, -100, 0},
                                           PositionCase{200, 127, 55, 255}, PositionCase{124, 20, 20, 144},
                                           PositionCase{124, -124, -124, 0}),
                         test::ByPrintedCase());

TEST_F(FrontPanelTest, PositionSlidersSpanMinus128To127) {
    for (ui::TrackBar* t : {mainWindow->ch1Panel.positionSlider, mainWindow->ch2Panel.positionSlider}) {
        EXPECT_EQ(t->Min(), -128);
        EXPECT_EQ(t->Max(), 127);
        EXPECT_EQ(t->Position(), 0);
    }
}

// ApplyChannelPosition bypasses the slider's -128..127 range, so the clamp must happen inside it.
TEST_F(FrontPanelTest, PositionFromAnyCallerIsClampedBeforeTheDac) {
    // A caller that applies a value past the slider's range directly.
    ApplyChannelPosition(2, 900);
    EXPECT_EQ(VerticalState.Position.Ch2, 127);
    // 127 needs no cut here: the 3 V offset plus 127 still fits a byte.
    EXPECT_EQ(instrument.offsetTerms.Ch2Position, 127);
    ApplyChannelPosition(2, -900);
    EXPECT_EQ(VerticalState.Position.Ch2, -128);
    // -128 is cut to the negative 3 V offset, so the DAC byte stops at 0.
    EXPECT_EQ(instrument.offsetTerms.Ch2Position, -kCh2OffsetAt3V);  // cut at DAC byte 0
    // Set_DACs sends the stored terms; byte 3 is CH2's offset.
    Set_DACs();
    EXPECT_EQ(Last()[3], 0);
}

TEST_F(FrontPanelTest, PositionUsesTheRangeAndTimebaseTermsInTheBase) {
    mainWindow->ch2Panel.PressVoltsDiv("1V");  // range term -5
    // Set before the 5 µs press so that press picks up a timebase term of 3.
    instrument.offsetTerms.Ch2TimebaseFast = 3;
    mainWindow->horizontalPanel.PressTimeDiv("5us");  // timebase term 3
    Forget();
    mainWindow->ch2Panel.MovePosition(-127);
    // base = 110 - 5 + 3 = 108: the term is cut to -108.
    EXPECT_EQ(instrument.offsetTerms.Ch2Position, -108);
    // The term cut to the full base leaves the DAC byte at exactly 0.
    EXPECT_EQ(Last()[3], 0);
    EXPECT_EQ(instrument.effectiveOffsets.Ch2, kCh2OffsetAt3V - 108);
}

TEST_F(FrontPanelTest, StoppedLiveRecordMovesWithTheSliderButALoadedOneDoesNot) {
    // Acquisition stopped, with the live record still on screen.
    Acquisition().MarkIdle();
    RecordPipeline.LiveDataFlags = kLiveRecordOnScreen;
    mainWindow->ch1Panel.MovePosition(10);
    EXPECT_EQ(ScopeView.TraceShift.Ch1, -10);
    mainWindow->ch1Panel.MovePosition(4);
    // The shift is the negative position each time, replaced rather than added: 10 then 4 leaves
    // -4.
    EXPECT_EQ(ScopeView.TraceShift.Ch1, -4);

    RecordPipeline.LiveDataFlags = 0;  // the record came from a file
    mainWindow->ch1Panel.MovePosition(-20);
    // A record loaded from a file keeps its old shift while the position itself still moves.
    EXPECT_EQ(ScopeView.TraceShift.Ch1, -4);
    EXPECT_EQ(VerticalState.Position.Ch1, -20);
}

TEST_F(FrontPanelTest, PositionMovesTheGroundMarkerInAPair) {
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    const int X = MainPicture.Origin.X, Y = MainPicture.Origin.Y;
    ui::Bitmap& image = mainWindow->scopeImage->Picture();
    // A pixel of the digit's upright stroke at level G.
    auto stroke = [&](int level) { return image.At(X - 3, Y + level - 1); };
    const int before = instrument.groundLevel.Ch2;
    EXPECT_EQ(stroke(before), UserColors.Scope.Ch2);
    mainWindow->ch2Panel.MovePosition(30);
    const int after = instrument.groundLevel.Ch2;
    // More than 8 rows apart, so the new digit cannot cover the old pixel checked below.
    EXPECT_GT(after - before, 8);  // clear of the old digit
    EXPECT_EQ(stroke(after), UserColors.Scope.Ch2);
    // The old marker is erased to the background, not left behind.
    EXPECT_EQ(stroke(before), UserColors.Scope.Background);
}

TEST_F(FrontPanelTest, AutosetPositionChangeDrawsNoTraces) {
    // Autoset running and acquisition idle with a live record: the position must not shift the
    // traces.
    Acquisition().BeginAutoset();
    Acquisition().MarkIdle();
    RecordPipeline.LiveDataFlags = kLiveRecordOnScreen;
    mainWindow->ch1Panel.MovePosition(-40);
    EXPECT_EQ(ScopeView.TraceShift.Ch1, 0);
    // The position still reaches the DAC: CH1's 3 V offset minus 40.
    EXPECT_EQ(Last()[2], byte(kCh1OffsetAt3V - 40));
    EXPECT_EQ(bigScreenPanel->ch1PositionSlider->Position(), -40);
}

// ---- pressed from code, in the settings recall's order ----

// *Select*: set the stored state; when the button is then down, run the
// handler bound to it.
void Select(ui::SpeedButton* b, bool stored) {
    // SetDown may leave the button up; the handler runs only when it ends down.
    b->SetDown(stored);
    if (b->Down()) b->Click();
}

TEST_F(FrontPanelTest, RecallOrderEndsInTheStoredChannelSettings) {
    // CH1: x10, DC, 0.1 V (x1 caption), position 20. CH2: x1, AC, 30 mV,
    // position -40. The recall suppresses the probe warning meanwhile.
    const byte remembered = ScopeOptions.X10WarningOff;
    ScopeOptions.X10WarningOff = 1;
    Select(mainWindow->ch1Panel.probeX1Button, false);
    Select(mainWindow->ch1Panel.probeX10Button, true);
    Select(mainWindow->ch1Panel.acButton, false);
    Select(mainWindow->ch1Panel.dcButton, true);
    Select(mainWindow->ch1Panel.gndButton, false);
    // Row 3 is the 0.1 V x1 row, shown as 1V through CH1's x10 probe.
    for (int r = 0; r < 6; ++r) Select(VoltsButton(1, r), r == 3);
    mainWindow->ch1Panel.SetPosition(20);

    Select(mainWindow->ch2Panel.probeX1Button, true);
    Select(mainWindow->ch2Panel.probeX10Button, false);
    ScopeOptions.X10WarningOff = remembered;
    Select(mainWindow->ch2Panel.acButton, true);
    Select(mainWindow->ch2Panel.dcButton, false);
    Select(mainWindow->ch2Panel.gndButton, false);
    // Row 4 is the 30 mV row on CH2.
    for (int r = 0; r < 6; ++r) Select(VoltsButton(2, r), r == 4);
    mainWindow->ch2Panel.SetPosition(-40);

    const auto s = Last();
    // 0.1 V range bits 0x24 with DC; CH2's byte 0x02 is 30 mV with AC and no DC bit.
    EXPECT_EQ(s[0], 0x24 | kDc);
    EXPECT_EQ(s[1], 0x02);
    // CH1's offset byte adds its 1 V correction for this row and the position 20.
    EXPECT_EQ(s[2], byte(kCh1OffsetAt3V + kCh1OffsetAt1V + 20));
    EXPECT_EQ(s[3], byte(kCh2OffsetAt3V - 40));
    EXPECT_EQ(ScopeScreen.Texts.Ch1Range, "1V ");
    EXPECT_EQ(ScopeScreen.Texts.Ch2Range, "30mV~");
    EXPECT_FALSE(probeWarningDialog->Visible());
    // The stored value is back, and no warning appeared during the recall.
    EXPECT_EQ(ScopeOptions.X10WarningOff, 0);
    EXPECT_TRUE(bigScreenPanel->ch1Volts100mVButton->Down());
    EXPECT_TRUE(bigScreenPanel->ch2Volts30mVButton->Down());
    EXPECT_TRUE(bigScreenPanel->ch2AcButton->Down());
}

// ---- the panels' verbs ----

struct ChannelPanelCase {
    int ch;
};

// Names the two instances CH1 and CH2.
void PrintTo(const ChannelPanelCase& c, std::ostream* os) { *os << "CH" << c.ch; }

class ChannelPanels : public FrontPanelTest, public ::testing::WithParamInterface<ChannelPanelCase> {};

// One class, two instances: each instance's verbs act on its own channel
// (state, packet byte, twins) and leave the other channel as it was.
TEST_P(ChannelPanels, VerbsActOnTheInstancesChannelOnly) {
    const int ch = GetParam().ch;
    VerticalPanel& own = mainWindow->ChannelPanel(ch);
    // 3 - ch picks the channel the instance must leave alone.
    VerticalPanel& other = mainWindow->ChannelPanel(3 - ch);
    ASSERT_EQ(own.Channel(), ch);
    ASSERT_EQ(other.Channel(), 3 - ch);
    auto volts = [](int c) { return c == 1 ? instrument.settings.Ch1VoltsPerDiv : instrument.settings.Ch2VoltsPerDiv; };
    auto acCoupled = [](int c) { return c == 1 ? instrument.settings.Ch1AcCoupled : instrument.settings.Ch2AcCoupled; };
    auto factor = [](int c) { return c == 1 ? instrument.probeScale.Ch1Factor : instrument.probeScale.Ch2Factor; };
    auto position = [](int c) { return c == 1 ? VerticalState.Position.Ch1 : VerticalState.Position.Ch2; };
    auto shown = [](int c) { return c == 1 ? instrument.scopeChannelsOn.Ch1 : instrument.scopeChannelsOn.Ch2; };

    own.PressVoltsDiv("0.3V");
    // The 0.3 V row stores code 11; the other channel keeps 27, the 1 V code it starts with.
    EXPECT_EQ(volts(ch), 11);
    EXPECT_EQ(volts(3 - ch), 27);
    EXPECT_TRUE(VoltsTwin(ch, 2)->Down());
    EXPECT_TRUE(other.VoltsButton("1V")->Down());

    own.PressCoupling(scope_settings::Coupling::Ac);
    EXPECT_EQ(acCoupled(ch), 1);
    EXPECT_EQ(acCoupled(3 - ch), 0);
    // Input-byte index of each channel: 0 for CH1, 1 for CH2.
    const int ownByte = ch - 1, otherByte = 2 - ch;
    // AC clears only the pressed channel's DC bit.
    EXPECT_EQ(Last()[ownByte], kRangeBits[2]) << "0.3 V/div, AC";
    EXPECT_EQ(Last()[otherByte], kRangeBits[1] | kDc) << "1 V/div, DC";

    ScopeOptions.X10WarningOff = 1;
    own.PressProbe(scope_settings::Probe::X10);
    EXPECT_EQ(factor(ch), 10.0);
    EXPECT_EQ(factor(3 - ch), 1.0);
    // Row 1 reads 10V through the x10 probe on the own panel and stays 1V on the other.
    EXPECT_EQ(own.voltsButtons[1]->Caption(), "10V");
    EXPECT_EQ(other.voltsButtons[1]->Caption(), "1V");
    EXPECT_EQ(ch == 1 ? ScopeScreen.Texts.Ch1Range : ScopeScreen.Texts.Ch2Range, "3V ~") << "0.3 V/div through a x10 probe, AC";

    own.MovePosition(-30);
    EXPECT_EQ(position(ch), -30);
    EXPECT_EQ(position(3 - ch), 0);
    // The slider twin moved belongs to the instance's channel.
    EXPECT_EQ((bigScreenPanel->*panel::ChannelOf<BigScreenPanel>(ch).slider)->Position(), -30);

    own.SetOff(true);
    EXPECT_EQ(shown(ch), 0);
    EXPECT_EQ(shown(3 - ch), 1);
    EXPECT_FALSE(own.onButton->Down());
    // Switching one channel off leaves the other's On button down.
    EXPECT_TRUE(other.onButton->Down());
}

INSTANTIATE_TEST_SUITE_P(Vertical, ChannelPanels, ::testing::Values(ChannelPanelCase{1}, ChannelPanelCase{2}),
                         test::ByPrintedCase());

// The volts/div verbs go by the x1 caption or the row, whatever the probe
// shows; a caption or a row the table does not have presses nothing.
TEST_F(FrontPanelTest, VoltsVerbsGoByTheX1CaptionAndIgnoreWhatTheTableLacks) {
    VerticalPanel& p = mainWindow->ch1Panel;
    ScopeOptions.X10WarningOff = 1;
    // x10 first, so every caption differs from the x1 captions the verbs go by.
    p.PressProbe(scope_settings::Probe::X10);
    Forget();
    p.PressVoltsDiv("10V");  // the caption row 1 shows with the x10 probe
    p.PressVoltsDiv("2V");
    p.PressVoltsRow(-1);
    p.PressVoltsRow(kVoltsPerDivRows);
    p.PressCoupling(scope_settings::Coupling::None);
    p.PressProbe(scope_settings::Probe::None);
    // "10V" is only an x10 caption; "2V", rows -1 and kVoltsPerDivRows, and None coupling and
    // probe are not in the table: nothing goes out.
    EXPECT_EQ(Packets(), 0);
    EXPECT_EQ(p.VoltsButton("10V"), nullptr);
    // The 1 V row is still the one down and code 27 is kept.
    EXPECT_EQ(p.DownVoltsRow(), 1);
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, 27);

    p.PressVoltsDiv("30mV");
    // "30mV" is the x1 caption of row 4, which reads 0.3V through the probe; it stores code 13.
    EXPECT_EQ(p.DownVoltsRow(), 4);
    EXPECT_EQ(p.voltsButtons[4]->Caption(), "0.3V");
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, 13);
    p.PressVoltsRow(0);
    EXPECT_TRUE(p.VoltsButton("3V")->Down());
    // Row 0 is the 3 V row, code 1.
    EXPECT_EQ(instrument.settings.Ch1VoltsPerDiv, 1);
}

// The position as the bridge sets it: the slider moves (its change handler
// sends when the position changes) and the position is applied once more,
// so a position that is already there still goes out.
TEST_F(FrontPanelTest, SetPositionAppliesThePositionEvenWhereTheSliderStands) {
    VerticalPanel& p = mainWindow->ch2Panel;
    struct Case {
        const char* what;
        int position;
        int packets;  // the slider's change and the position applied again
    };
    // Moving to 25 sends twice, standing at 25 sends once, and -300 is clamped to kPositionMin and
    // sends twice.
    const Case cases[] = {{"moved", 25, 2}, {"already there", 25, 1}, {"clamped below the range", -300, 2}};
    for (const Case& c : cases) {
        Forget();
        p.SetPosition(c.position);
        EXPECT_EQ(Packets(), c.packets) << c.what;
        const int expected = std::max(c.position, kPositionMin);
        EXPECT_EQ(p.positionSlider->Position(), expected) << c.what;
        EXPECT_EQ(VerticalState.Position.Ch2, expected) << c.what;
        EXPECT_EQ(bigScreenPanel->ch2PositionSlider->Position(), expected) << c.what;
    }
    Forget();
    p.MovePosition(p.positionSlider->Position());
    // MovePosition sends only on a change; ApplyPosition always sends, once.
    EXPECT_EQ(Packets(), 0) << "a drag that ends where it began sends nothing";
    p.ApplyPosition();
    EXPECT_EQ(Packets(), 1);
}

// "On" switches the channel with the settings packet's channel bits; "OFF"
// switches it alone. Both keep the two buttons and their twins opposite.
TEST_F(FrontPanelTest, OnSendsTheChannelBitsAndOffSwitchesAlone) {
    VerticalPanel& p = mainWindow->ch1Panel;
    struct Step {
        const char* what;
        // Selects SetOn, else SetOff, for the step.
        bool viaOn;  // SetOn, else SetOff
        bool value;
        bool shown;  // the channel afterwards
        // Packets expected: On sends the settings, OFF sends nothing.
        int packets;
    };
    // The steps run in order, each starting from the state the one before left.
    const Step steps[] = {{"OFF down", false, true, false, 0},
                          {"On down", true, true, true, 1},
                          {"On up", true, false, false, 1},
                          {"OFF up", false, false, true, 0}};
    for (const Step& s : steps) {
        Forget();
        if (s.viaOn)
            p.SetOn(s.value);
        else
            p.SetOff(s.value);
        EXPECT_EQ(instrument.scopeChannelsOn.Ch1, s.shown ? 1 : 0) << s.what;
        EXPECT_EQ(p.onButton->Down(), s.shown) << s.what;
        EXPECT_EQ(p.offButton->Down(), !s.shown) << s.what;
        EXPECT_EQ(bigScreenPanel->ch1OnButton->Down(), s.shown) << s.what;
        EXPECT_EQ(Packets(), s.packets) << s.what;
        if (s.packets > 0) {
            // Bits 4 and 5 of byte 6 carry the channel bits: 2 while CH1 is shown, 0 while it is
            // hidden.
            EXPECT_EQ((Last()[6] >> 4) & 3, s.shown ? 2 : 0) << s.what;
        }
    }
}

}  // namespace
