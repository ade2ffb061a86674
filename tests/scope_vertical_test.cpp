// The vertical controls: what each volts/div, coupling, probe and position
// press sends to the instrument, the range labels it leaves on the scope
// image, the twins it moves on the Big Screen control panel, and the
// trigger's interplay with GND.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
constexpr byte kGrounded = 0x10;
constexpr byte kDc = 0x01;

ui::SpeedButton* VoltsButton(int ch, int row) {
    return Form1->*panel::ChannelOf<TForm1>(ch).volts[std::size_t(row)];
}

ui::SpeedButton* VoltsTwin(int ch, int row) {
    return Form11->*panel::ChannelOf<TForm11>(ch).volts[std::size_t(row)];
}

// ---- volts/div ----

struct VoltsCase {
    int ch;
    int row;
};

void PrintTo(const VoltsCase& c, std::ostream* os) {
    *os << "CH" << c.ch << " " << kVoltsPerDiv[std::size_t(c.row)].labelX1;
}

class VoltsPerDivButtons : public FrontPanelTest, public ::testing::WithParamInterface<VoltsCase> {};

// "dV:" of the start cursors (seven divisions apart) by row of the table.
constexpr std::array<const char*, 6> kSevenDivisions{"dV: 21.00V", "dV: 7.00V", "dV: 2.10V",
                                                     "dV: 0.70V", "dV: 210.00mV", "dV: 70.00mV"};

TEST_P(VoltsPerDivButtons, SendRangeBitsAndCalibratedOffsetAndRelabel) {
    const auto [ch, row] = GetParam();
    const VoltsPerDivRow& v = kVoltsPerDiv[std::size_t(row)];
    // The cursors follow the first channel shown.
    Form1->Markers1->Click();
    if (ch == 2) Form1->SpeedButtonCh1->UserClick();
    Forget();
    VoltsButton(ch, row)->UserClick();

    ASSERT_EQ(Packets(), 1);
    const auto s = Last();
    const int own = ch == 1 ? 0 : 1, other = 1 - own;
    EXPECT_EQ(s[own], kRangeBits[std::size_t(row)] | kDc);
    EXPECT_EQ(s[other], 0x28 | kDc);  // the other channel keeps 1 V/div
    const int offs = ch == 1 ? kOffs1 : kOffs2;
    const int correction = ch == 1 ? kV5Offs1 : kV5Offs2;
    EXPECT_EQ(s[2 + own], byte(offs + (v.calibratedRangeTerm ? correction : 0)));
    EXPECT_EQ(s[2 + other], byte(ch == 1 ? kOffs2 : kOffs1));

    EXPECT_EQ(ch == 1 ? ScopeState.Ch1VoltsPerDiv : ScopeState.Ch2VoltsPerDiv, v.code);
    EXPECT_EQ(ch == 1 ? ScreenText.Ch1Range : ScreenText.Ch2Range, v.labelX1);
    EXPECT_EQ(ch == 1 ? ScreenText.Ch2Range : ScreenText.Ch1Range, "1V");
    EXPECT_TRUE(VoltsButton(ch, row)->Down());
    EXPECT_TRUE(VoltsTwin(ch, row)->Down());
    for (int r = 0; r < kVoltsPerDivRows; ++r)
        if (r != row) {
            EXPECT_FALSE(VoltsTwin(ch, r)->Down()) << "twin row " << r;
        }
    // Both channels refresh the voltage-cursor readout.
    EXPECT_EQ(ScreenText.CursorVolts.substr(0, ScreenText.CursorVolts.find("  (")), kSevenDivisions[std::size_t(row)]);
}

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
        const ui::TextRecord* t = Bode_plot->Image1->GetCanvas().LastTextAt(BodeMargin, 1);
        return t ? t->text : std::string();
    };
    Form1->SpeedButton05v1->UserClick();
    EXPECT_TRUE(Bode_plot->RadioButton17->Checked()) << "the 30 mV radio";
    EXPECT_EQ(legend(), "6.00mVrms/div      Top: 60.00mVrms        ");
    Form1->SpeedButton15v2->UserClick();
    EXPECT_TRUE(Bode_plot->RadioButton17->Checked()) << "CH2 leaves the radios alone";
    EXPECT_EQ(legend(), "6.00mVrms/div      Top: 60.00mVrms        ");
    // During a sweep with automatic voltage scale the button is checked but
    // the plot is left alone.
    BodeAutoScaleActive = 1;
    Form1->SpeedButton28->UserClick();
    EXPECT_TRUE(Bode_plot->RadioButton13->Checked()) << "the 3 V radio";
    EXPECT_EQ(legend(), "6.00mVrms/div      Top: 60.00mVrms        ");
    BodeAutoScaleActive = 0;
    Form1->SpeedButton15v1->UserClick();
    EXPECT_EQ(legend(), "0.20Vrms/div      Top: 2.00Vrms        ");
}

// ---- probes ----

TEST_F(FrontPanelTest, X10KeepsTheRangeCodeAndScalesCaptionsAndLabel) {
    Form1->SpeedButton015v1->UserClick();
    Forget();
    Form1->x101->UserClick();

    EXPECT_EQ(ScopeState.Ch1VoltsPerDiv, 30);
    EXPECT_EQ(Last()[0], 0x22 | kDc);
    EXPECT_EQ(ScreenText.Ch1Range, "0.1V ");
    EXPECT_EQ(ProbeScale.Ch1Factor, 10.0);
    EXPECT_EQ(ProbeScale.Ch1GainDb, 20.0);
    EXPECT_EQ(Ch1ProbeX10, 1);
    const std::vector<std::string> x10{"30V", "10V", "3V", "1V", "0.3V", "0.1V"};
    for (int r = 0; r < kVoltsPerDivRows; ++r) {
        EXPECT_EQ(VoltsButton(1, r)->Caption(), x10[std::size_t(r)]);
        EXPECT_EQ(VoltsTwin(1, r)->Caption(), x10[std::size_t(r)]);
        EXPECT_EQ(VoltsButton(2, r)->Caption(), kVoltsPerDiv[std::size_t(r)].captionX1);
    }
    EXPECT_TRUE(Form11->x101->Down());
    // The recorder's twins take the x10 captions too.
    EXPECT_EQ(Form1_rec->SpeedButton9->Caption(), "30V");
    EXPECT_EQ(Form1_rec->SpeedButton015v1->Caption(), "0.1V");
    EXPECT_EQ(Form1_rec->SpeedButton10->Caption(), "3V");
    const auto bodeRadios = Bode_plot->VoltageRadios();
    for (int r = 0; r < kVoltsPerDivRows; ++r) EXPECT_EQ(bodeRadios[std::size_t(r)]->Caption(), x10[std::size_t(r)]);

    // Back to x1: the x1 captions and label, factor 1.
    Form1->x11->UserClick();
    EXPECT_EQ(ScreenText.Ch1Range, "10mV");
    EXPECT_EQ(VoltsButton(1, 0)->Caption(), "3V");
    EXPECT_EQ(Bode_plot->RadioButton13->Caption(), "3V");
    EXPECT_EQ(Bode_plot->RadioButton18->Caption(), "10mV");
    EXPECT_EQ(ProbeScale.Ch1Factor, 1.0);
    EXPECT_EQ(ProbeScale.Ch1GainDb, 0.0);
    EXPECT_TRUE(Form11->x11->Down());
}

TEST_F(FrontPanelTest, X10WarningOnlyWhileTheOtherProbeIsX1AndNotSuppressed) {
    ASSERT_FALSE(Form12->Visible());
    Form1->x102->UserClick();
    EXPECT_TRUE(Form12->Visible());
    EXPECT_EQ(Bode_plot->RadioButton13->Caption(), "3V") << "CH2 has no Bode radios";
    Form12->Hide();
    Form1->x101->UserClick();  // CH2 is already x10
    EXPECT_FALSE(Form12->Visible());

    Form1->x11->UserClick();
    Form1->x12->UserClick();
    X10WarningOff = 1;
    Form1->x101->UserClick();
    EXPECT_FALSE(Form12->Visible());
}

TEST_F(FrontPanelTest, StartupPressOfTheX10ButtonRelabelsTheChannel) {
    X10WarningOff = 1;
    PressX10ProbeButton(2);
    EXPECT_TRUE(Form1->x102->Down());
    EXPECT_FALSE(Form1->x12->Down());
    EXPECT_EQ(ScreenText.Ch2Range, "10V ");
    EXPECT_EQ(ProbeScale.Ch2Factor, 10.0);
    EXPECT_EQ(Form1->SpeedButton15v2->Caption(), "10V");
}

// ---- coupling ----

TEST_F(FrontPanelTest, CouplingSetsInputBitsAndTheAcMark) {
    Form1->SpeedButton_ac1->UserClick();
    // SetKora, then asetus sends it once more.
    EXPECT_EQ(Packets(), 2);
    EXPECT_EQ(Last()[0], 0x28);
    EXPECT_EQ(ScreenText.Ch1Range, "1V~");
    EXPECT_EQ(ScreenText.Ch1RangePlain, "1V");
    EXPECT_TRUE(Form11->SpeedButton_ac1->Down());

    // GND grounds the input but keeps the AC flag and mark.
    Form1->SpeedButton_gnd1->UserClick();
    EXPECT_EQ(Last()[0], 0x28 | kGrounded);
    EXPECT_EQ(ScreenText.Ch1Range, "1V~");
    EXPECT_EQ(ScopeState.Ch1Connected, 0);

    Form1->SpeedButton_dc1->UserClick();
    EXPECT_EQ(Last()[0], 0x28 | kDc);
    EXPECT_EQ(ScreenText.Ch1Range, "1V");

    // A range change keeps the coupling; the x10 label takes the mark too.
    Form1->SpeedButton__ac2->UserClick();
    Form1->x102->UserClick();
    Form1->SpeedButton5v2->UserClick();
    EXPECT_EQ(Last()[1], 0x04);
    EXPECT_EQ(ScreenText.Ch2Range, "3V ~");
}

TEST_F(FrontPanelTest, RangeLabelIsRedrawnOnTheImageOnlyWhileTheChannelIsShown) {
    ui::Canvas& image = Form1->Image1->GetCanvas();
    const int x = GraticuleOrigin.X + 70, y = 3;
    image.ClearTexts();
    Form1->SpeedButton__ac2->UserClick();
    const ui::TextRecord* drawn = image.LastTextAt(x, y);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->text, "1V~");
    EXPECT_EQ(drawn->color, ScopeColors.Ch2);

    // Switched off: the old label is erased, the new one only stored.
    ScopeCh2On = 0;
    image.ClearTexts();
    Form1->SpeedButton29->UserClick();
    drawn = image.LastTextAt(x, y);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->text, "1V~");
    EXPECT_EQ(drawn->color, ScopeColors.Background);
    EXPECT_EQ(ScreenText.Ch2Range, "3V~");
}

TEST_F(FrontPanelTest, GndSwitchesTheTriggerOffAndDcBackOn) {
    Form1->SpeedButton7->UserClick();
    ASSERT_EQ(Last()[6] & 0x02, 0x02);

    Form1->SpeedButton_gnd1->UserClick();
    EXPECT_EQ(Last()[6] & 0x02, 0);
    EXPECT_TRUE(Form1->SpeedButton8->Down());
    EXPECT_EQ(Form1->Label3->Caption(), "Trigger off");
    EXPECT_EQ(TriggerWasOn, 1);

    Form1->SpeedButton_dc1->UserClick();
    EXPECT_EQ(Last()[6] & 0x02, 0x02);
    EXPECT_TRUE(Form1->SpeedButton7->Down());
    EXPECT_EQ(Form1->Label3->Caption(), "Trigger on");
}

TEST_F(FrontPanelTest, DcAfterGndLeavesATriggerOffThatWasOff) {
    Form1->SpeedButton_gnd2->UserClick();
    Form1->SpeedButton__ac2->UserClick();
    EXPECT_EQ(Last()[6] & 0x02, 0);
    EXPECT_TRUE(Form1->SpeedButton8->Down());
    EXPECT_EQ(Last()[1], 0x28);
}

// ---- position ----

struct PositionCase {
    int offs;
    int position;
    int term;  // position term after the cut
    byte dac;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << "offset " << c.offs << " position " << test::SignedText(c.position);
}

class PositionSlider1 : public FrontPanelTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionSlider1, TermIsCutSoTheDacByteCannotWrap) {
    const PositionCase c = GetParam();
    CalibrationTable.offs_1 = c.offs;
    Form1->SpeedButton28->UserClick();  // 3 V/div: range term 0
    Forget();
    Form1->TrackBar1->SetPosition(c.position);
    ASSERT_GE(Packets(), 1);
    EXPECT_EQ(Last()[2], c.dac);
    EXPECT_EQ(OffsetDacTerms.Ch1Position, c.term);
    EXPECT_EQ(EffectiveOffset1, c.offs + c.term);
    EXPECT_EQ(PositionSlider.Ch1, c.position);
    EXPECT_EQ(Form11->TrackBar1->Position(), c.position);
    EXPECT_EQ(Form1_rec->TrackBar1->Position(), c.position);
}

INSTANTIATE_TEST_SUITE_P(Vertical, PositionSlider1,
                         ::testing::Values(PositionCase{200, -128, -128, 72}, PositionCase{100, -128, -100, 0},
                                           PositionCase{200, 127, 55, 255}, PositionCase{124, 20, 20, 144},
                                           PositionCase{124, -124, -124, 0}),
                         test::ByPrintedCase());

TEST_F(FrontPanelTest, PositionSlidersSpanMinus128To127) {
    for (ui::TrackBar* t : {Form1->TrackBar1, Form1->TrackBar2}) {
        EXPECT_EQ(t->Min(), -128);
        EXPECT_EQ(t->Max(), 127);
        EXPECT_EQ(t->Position(), 0);
    }
}

TEST_F(FrontPanelTest, PositionFromAnyCallerIsClampedBeforeTheDac) {
    // A caller that applies a value past the slider's range directly.
    ApplyChannelPosition(2, 900);
    EXPECT_EQ(PositionSlider.Ch2, 127);
    EXPECT_EQ(OffsetDacTerms.Ch2Position, 127);
    ApplyChannelPosition(2, -900);
    EXPECT_EQ(PositionSlider.Ch2, -128);
    EXPECT_EQ(OffsetDacTerms.Ch2Position, -kOffs2);  // cut at DAC byte 0
    Set_DACs();
    EXPECT_EQ(Last()[3], 0);
}

TEST_F(FrontPanelTest, PositionUsesTheRangeAndTimebaseTermsInTheBase) {
    Form1->SpeedButton15v2->UserClick();  // range term -5
    OffsetDacTerms.Ch2TimebaseFast = 3;
    Form1->SpeedButton5us->UserClick();  // timebase term 3
    Forget();
    Form1->TrackBar2->SetPosition(-127);
    // base = 110 - 5 + 3 = 108: the term is cut to -108.
    EXPECT_EQ(OffsetDacTerms.Ch2Position, -108);
    EXPECT_EQ(Last()[3], 0);
    EXPECT_EQ(EffectiveOffset2, kOffs2 - 108);
}

TEST_F(FrontPanelTest, StoppedLiveRecordMovesWithTheSliderButALoadedOneDoesNot) {
    AcquisitionIdle = 1;
    LiveDataFlags = kLiveRecordOnScreen;
    Form1->TrackBar1->SetPosition(10);
    EXPECT_EQ(TraceShift.Ch1, -10);
    Form1->TrackBar1->SetPosition(4);
    EXPECT_EQ(TraceShift.Ch1, -4);

    LiveDataFlags = 0;  // the record came from a file
    Form1->TrackBar1->SetPosition(-20);
    EXPECT_EQ(TraceShift.Ch1, -4);
    EXPECT_EQ(PositionSlider.Ch1, -20);
}

TEST_F(FrontPanelTest, PositionMovesTheGroundMarkerInAPair) {
    ScopeClearRequest = 1;
    putsataanko();
    const int X = GraticuleOrigin.X, Y = GraticuleOrigin.Y;
    ui::Bitmap& image = Form1->Image1->Picture();
    // A pixel of the digit's upright stroke at level G.
    auto stroke = [&](int level) { return image.At(X - 3, Y + level - 1); };
    const int before = GroundLevel.Ch2;
    EXPECT_EQ(stroke(before), ScopeColors.Ch2);
    Form1->TrackBar2->SetPosition(30);
    const int after = GroundLevel.Ch2;
    EXPECT_GT(after - before, 8);  // clear of the old digit
    EXPECT_EQ(stroke(after), ScopeColors.Ch2);
    EXPECT_EQ(stroke(before), ScopeColors.Background);
}

TEST_F(FrontPanelTest, AutosetPositionChangeDrawsNoTraces) {
    AutosetRunning = 1;
    AcquisitionIdle = 1;
    LiveDataFlags = kLiveRecordOnScreen;
    Form1->TrackBar1->SetPosition(-40);
    EXPECT_EQ(TraceShift.Ch1, 0);
    EXPECT_EQ(Last()[2], byte(kOffs1 - 40));
    EXPECT_EQ(Form11->TrackBar1->Position(), -40);
}

// ---- pressed from code, in the settings recall's order ----

// *Select*: set the stored state; when the button is then down, run its handler.
void Select(ui::SpeedButton* b, bool stored, void (TForm1::*handler)(ui::Object*)) {
    b->SetDown(stored);
    if (b->Down()) (Form1->*handler)(Form1);
}

TEST_F(FrontPanelTest, RecallOrderEndsInTheStoredChannelSettings) {
    // CH1: x10, DC, 0.1 V (x1 caption), position 20. CH2: x1, AC, 30 mV,
    // position -40. The recall suppresses the probe warning meanwhile.
    const byte remembered = X10WarningOff;
    X10WarningOff = 1;
    Select(Form1->x11, false, &TForm1::x11Click);
    Select(Form1->x101, true, &TForm1::x101Click);
    Select(Form1->SpeedButton_ac1, false, &TForm1::SpeedButton_ac1Click);
    Select(Form1->SpeedButton_dc1, true, &TForm1::SpeedButton_dc1Click);
    Select(Form1->SpeedButton_gnd1, false, &TForm1::SpeedButton_gnd1Click);
    const std::array<void (TForm1::*)(ui::Object*), 6> ch1{
        &TForm1::SpeedButton28Click,    &TForm1::SpeedButton15v1Click, &TForm1::SpeedButton5v1Click,
        &TForm1::SpeedButton1p5v1Click, &TForm1::SpeedButton05v1Click, &TForm1::SpeedButton015v1Click};
    for (int r = 0; r < 6; ++r) Select(VoltsButton(1, r), r == 3, ch1[std::size_t(r)]);
    Form1->TrackBar1->SetPosition(20);
    Form1->TrackBar1Change(Form1);

    Select(Form1->x12, true, &TForm1::x12Click);
    Select(Form1->x102, false, &TForm1::x102Click);
    X10WarningOff = remembered;
    Select(Form1->SpeedButton__ac2, true, &TForm1::SpeedButton__ac2Click);
    Select(Form1->SpeedButton_dc2, false, &TForm1::SpeedButton_dc2Click);
    Select(Form1->SpeedButton_gnd2, false, &TForm1::SpeedButton_gnd2Click);
    const std::array<void (TForm1::*)(ui::Object*), 6> ch2{
        &TForm1::SpeedButton29Click,    &TForm1::SpeedButton15v2Click, &TForm1::SpeedButton5v2Click,
        &TForm1::SpeedButton1p5v2Click, &TForm1::SpeedButton05v2Click, &TForm1::SpeedButton015v2Click};
    for (int r = 0; r < 6; ++r) Select(VoltsButton(2, r), r == 4, ch2[std::size_t(r)]);
    Form1->TrackBar2->SetPosition(-40);
    Form1->TrackBar2Change(Form1);

    const auto s = Last();
    EXPECT_EQ(s[0], 0x24 | kDc);
    EXPECT_EQ(s[1], 0x02);
    EXPECT_EQ(s[2], byte(kOffs1 + kV5Offs1 + 20));
    EXPECT_EQ(s[3], byte(kOffs2 - 40));
    EXPECT_EQ(ScreenText.Ch1Range, "1V ");
    EXPECT_EQ(ScreenText.Ch2Range, "30mV~");
    EXPECT_FALSE(Form12->Visible());
    EXPECT_EQ(X10WarningOff, 0);
    EXPECT_TRUE(Form11->SpeedButton1p5v1->Down());
    EXPECT_TRUE(Form11->SpeedButton05v2->Down());
    EXPECT_TRUE(Form11->SpeedButton__ac2->Down());
}

}  // namespace
