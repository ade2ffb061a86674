// The Bode plotter's options and dialogs: audio range, frequency step and
// wait time dialogs, multiple traces, phase plot help, automatic voltage
// scale, both colour dialogs, the "V Range" radios and the note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "scope/panel/front_panel.h"
#include "tests/support/bode_fixture.h"

namespace {

class BodeOptions : public test::BodeTest {
protected:
    ui::headless::HeadlessBackend& Backend() { return program.backend(); }
    std::vector<std::string> StartCaptions() {
        return {Bode_plot->RadioButton9->Caption(), Bode_plot->RadioButton10->Caption(),
                Bode_plot->RadioButton11->Caption(), Bode_plot->RadioButton12->Caption()};
    }
};

// ---- ranges and the audio range ----

TEST_F(BodeOptions, AudioRangeOnAndOffKeepsTheStartCaptionTrue) {
    Bode_plot->RadioButton9->UserClick();  // 1 Hz on the 10 kHz range: span 10000
    ASSERT_EQ(BodeSpanRatio, 10000);
    Bode_plot->AudioRange30kHz1->Click();
    EXPECT_TRUE(Bode_plot->AudioRange30kHz1->Checked());
    EXPECT_EQ(Bode_plot->RadioButton7->Caption(), "30kHz");
    EXPECT_TRUE(Bode_plot->RadioButton7->Checked());
    EXPECT_EQ(BodeRangeTenths, 300000);
    EXPECT_EQ(StartCaptions(), (std::vector<std::string>{"10Hz", "100Hz", "1kHz", "10kHz"}));
    EXPECT_EQ(BodeSpanRatio, 3000) << "30 kHz from 10 Hz";

    // Back to 10 kHz: the first start button is "1Hz" again, span 10000.
    Bode_plot->RadioButton6->UserClick();
    EXPECT_EQ(BodeRangeTenths, 100000);
    EXPECT_EQ(Bode_plot->RadioButton9->Caption(), "1Hz");
    EXPECT_EQ(BodeSpanRatio, 10000);

    // Audio range off: "100kHz" selected, from 10 Hz span 10000.
    Bode_plot->AudioRange30kHz1->Click();
    EXPECT_EQ(Bode_plot->RadioButton7->Caption(), "100kHz");
    EXPECT_EQ(BodeRangeTenths, 1000000);
    EXPECT_EQ(BodeSpanRatio, 10000);
}

TEST_F(BodeOptions, AudioRangeOnTheSelectedHundredKilohertzRangeScalesOnce) {
    Bode_plot->RadioButton7->UserClick();
    Bode_plot->RadioButton11->UserClick();  // 1 kHz: span 100
    Bode_plot->AudioRange30kHz1->Click();
    EXPECT_EQ(BodeRangeTenths, 300000);
    EXPECT_EQ(BodeSpanRatio, 30);
}

TEST_F(BodeOptions, OneKilohertzRangeMovesTheLowestStartToTheSecondButton) {
    Bode_plot->RadioButton9->UserClick();
    Bode_plot->RadioButton5->UserClick();
    EXPECT_FALSE(Bode_plot->RadioButton9->Visible());
    EXPECT_TRUE(Bode_plot->RadioButton10->Checked());
    EXPECT_EQ(Bode_plot->RadioButton10->Caption(), "1Hz");
    EXPECT_EQ(BodeSpanRatio, 1000);
}

// ---- Frequency Step and Wait Time ----

TEST_F(BodeOptions, FrequencyStepDialogSelectsTheCurrentStepInBothModes) {
    BodeStepFraction = 0.02;
    Bode_plot->FrequencyStep1->Click();
    EXPECT_TRUE(OKRightDlg_2->Visible());
    EXPECT_EQ(OKRightDlg_2->ComboBox1->Items().front(), "100%");
    EXPECT_EQ(OKRightDlg_2->ComboBox1->ItemIndex(), 5);
    EXPECT_EQ(OKRightDlg_2->ComboBox1->DropDownCount(), 9) << "every step in view";
    OKRightDlg_2->ComboBox1->UserSelect(7);
    EXPECT_DOUBLE_EQ(BodeStepFraction, 0.001);

    // Octave steps: the octave list, the selection from the ratio.
    Bode_plot->CheckBox1->UserClick();
    Bode_plot->CheckBox4->UserClick();
    BodeOctaveStepRatio = 1.059253725;
    Bode_plot->FrequencyStep1->Click();
    EXPECT_EQ(OKRightDlg_2->ComboBox1->Items().front(), "1/3 octave");
    EXPECT_EQ(OKRightDlg_2->ComboBox1->ItemIndex(), 2);
    EXPECT_EQ(OKRightDlg_2->ComboBox1->DropDownCount(), 5) << "the empty items stay out of view";
    OKRightDlg_2->ComboBox1->UserSelect(3);
    EXPECT_DOUBLE_EQ(BodeOctaveStepRatio, 1.029200527);
    EXPECT_EQ(Bode_plot->CheckBox4->Caption(), "1/24 Octave Freq. Steps");
    // Enter closes the dialog.
    OKRightDlg_2->UserKeyDown(ui::vk::Return, 0);
    EXPECT_FALSE(OKRightDlg_2->Visible());
}

TEST_F(BodeOptions, WaitTimeSetsTheSettleTimerAndZeroMarksTheWaitElapsed) {
    Bode_plot->WaitTime1->Click();
    ASSERT_TRUE(OKRightDlg_1->Visible());
    OKRightDlg_1->ComboBox1->UserSelect(4);
    EXPECT_EQ(BodeWaitSeconds, 10);
    EXPECT_EQ(Bode_plot->Timer2->Interval(), 10000);

    Bode_plot->Timer2->SetEnabled(true);
    BodeWaitElapsed = 0;
    OKRightDlg_1->ComboBox1->UserSelect(0);
    EXPECT_EQ(BodeWaitSeconds, 0);
    EXPECT_FALSE(Bode_plot->Timer2->Enabled());
    EXPECT_EQ(BodeWaitElapsed, 1);

    // Reopened, the list shows the current wait; Escape closes it.
    BodeWaitSeconds = 50;
    Bode_plot->WaitTime1->Click();
    EXPECT_EQ(OKRightDlg_1->ComboBox1->ItemIndex(), 6);
    OKRightDlg_1->UserKeyDown(ui::vk::Escape, 0);
    EXPECT_FALSE(OKRightDlg_1->Visible());
}

// ---- menu toggles ----

TEST_F(BodeOptions, MultipleTracesShowTheClearButtons) {
    Bode_plot->DontClearTraces1->Click();
    EXPECT_EQ(BodeMultiTrace, 1);
    EXPECT_TRUE(Bode_plot->SpeedButton4->Visible());
    EXPECT_TRUE(Bode_plot->SpeedButton5->Visible());
    Bode_plot->DontClearTraces1->Click();
    EXPECT_EQ(BodeMultiTrace, 0);
    EXPECT_FALSE(Bode_plot->SpeedButton4->Visible());
    EXPECT_FALSE(Bode_plot->SpeedButton5->Visible());
}

TEST_F(BodeOptions, NormalizeAndAveragingToggleAndAveragingExplainsItself) {
    Bode_plot->NormalizeOutputbyInput1->Click();
    EXPECT_EQ(BodeNormalize, 1);
    Backend().QueueAnswer(ui::mrOk, "averaging option of the oscilloscope");
    Bode_plot->AllowAveraging1->Click();
    ASSERT_EQ(Backend().messages.size(), 1u);
    EXPECT_EQ(Backend().messages[0].caption, "Average Info:");
    Bode_plot->AllowAveraging1->Click();  // off: no message
    EXPECT_EQ(Backend().messages.size(), 1u);
    EXPECT_FALSE(Bode_plot->AllowAveraging1->Checked());
}

TEST_F(BodeOptions, PhasePlotShowsItsHelpUntilToldNotTo) {
    ShowPhaseHelp = 1;
    Backend().QueueModal("OKBottomDlg1", [](ui::Form&) {
        OKBottomDlg1->CheckBox1->UserClick();
        OKBottomDlg1->UserKeyDown(ui::vk::Return, 0);
    });
    Bode_plot->PhasePlot1->Click();
    EXPECT_EQ(ShowPhaseHelp, 0);
    EXPECT_TRUE(Bode_plot->Markersfph1->Enabled());
    Bode_plot->Markersfph1->Click();
    ASSERT_EQ(BodePhaseMarkers, 1);
    // Off with the phase markers on: they go off too; no help again.
    Bode_plot->PhasePlot1->Click();
    EXPECT_EQ(BodePhaseMarkers, 0);
    EXPECT_FALSE(Bode_plot->Markersfph1->Enabled());
    Bode_plot->PhasePlot1->Click();
    EXPECT_EQ(Backend().modalShown, std::vector<std::string>{"OKBottomDlg1"});
}

TEST_F(BodeOptions, AutomaticVoltageScalePutsTheScopeInShape) {
    Form1->SpeedButton7->UserClick();  // trigger on
    Form1->SpeedButtonCh1->UserClick();  // CH1 off
    ASSERT_TRUE(Form1->SpeedButtonCh1->Down());
    Form1->Hide();
    Bode_plot->AutomaticVoltageScale1->Click();
    EXPECT_EQ(BodeAutoScale, 1);
    EXPECT_TRUE(Form1->SpeedButton8->Down()) << "trigger off";
    EXPECT_FALSE(Form1->SpeedButtonCh1->Down()) << "CH1 on";
    EXPECT_TRUE(Form1->SpeedButton22->Down()) << "oscilloscope view";
    EXPECT_TRUE(Form1->Visible());
    EXPECT_TRUE(Bode_plot->Timer1->Enabled());
    EXPECT_TRUE(OKBottomDlg_1->Visible());
    EXPECT_TRUE(Backend().modalShown.empty()) << "the notice is not modal";
    OKBottomDlg_1->OKBtn->UserClick();
    EXPECT_FALSE(OKBottomDlg_1->Visible());
    Bode_plot->AutomaticVoltageScale1->Click();
    EXPECT_EQ(BodeAutoScale, 0);
}

// ---- colour dialogs ----

struct ColorButtonCase {
    const char* name;
    int button;
    ui::Color BodeColorsT::*field;
};
void PrintTo(const ColorButtonCase& c, std::ostream* os) { *os << c.name; }

class BodePlotColorButton : public BodeOptions, public ::testing::WithParamInterface<ColorButtonCase> {};

TEST_P(BodePlotColorButton, PicksItsColourAtOnceAndOkRecomputesTheMarkerPens) {
    const ColorButtonCase& c = GetParam();
    static constexpr ui::Color kPick = 0x123456;
    Backend().QueueModal("BtnBottomDlg_2", [&c](ui::Form&) {
        BtnBottomDlg_2->ColorButtons[size_t(c.button)]->UserClick();
        EXPECT_EQ(BodeColors.*c.field, kPick) << "stored at once";
        BtnBottomDlg_2->OKBtn->UserClick();
    });
    Backend().QueueColor(kPick);
    Bode_plot->Colors1->Click();
    EXPECT_EQ(BodeColors.*c.field, kPick);
    EXPECT_EQ(BodeColors.VMarkerXor, BodeXorPen(BodeColors.VMarker, BodeColors.Background));
    EXPECT_EQ(BodeColors.FMarkerXor, BodeXorPen(BodeColors.FMarker, BodeColors.Background));
    EXPECT_EQ(Pixel(2, 2), BodeColors.Background);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, BodePlotColorButton,
    ::testing::Values(ColorButtonCase{"VoltMarkers", 0, &BodeColorsT::VMarker},
                      ColorButtonCase{"FreqMarker", 1, &BodeColorsT::FMarker},
                      ColorButtonCase{"Text", 2, &BodeColorsT::Text}, ColorButtonCase{"Grid", 3, &BodeColorsT::Grid},
                      ColorButtonCase{"Border", 4, &BodeColorsT::Border},
                      ColorButtonCase{"Trace", 5, &BodeColorsT::Trace},
                      ColorButtonCase{"Background", 6, &BodeColorsT::Background}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodeOptions, PlotColourCancelKeepsPicksButNotThePensAndDefaultsRestoreAll) {
    Backend().QueueModal("BtnBottomDlg_2", [](ui::Form&) {
        BtnBottomDlg_2->ColorButtons[0]->UserClick();
        BtnBottomDlg_2->UserKeyDown(ui::vk::Escape, 0);
    });
    Backend().QueueColor(0x00FF00);
    Bode_plot->Colors1->Click();
    EXPECT_EQ(BodeColors.VMarker, 0x00FF00u);
    EXPECT_EQ(BodeColors.VMarkerXor, 0xFF0000u) << "pen not recomputed";

    // Multiple traces: the trace colour becomes the current trace's entry.
    Bode_plot->DontClearTraces1->Click();
    BodeTraceIndex = 2;
    Backend().QueueModal("BtnBottomDlg_2", [](ui::Form&) { BtnBottomDlg_2->DefaultBtn->UserClick(); });
    Bode_plot->Colors1->Click();
    EXPECT_EQ(BodeColors.VMarker, BodeColorsT{}.VMarker);
    EXPECT_EQ(BodeColors.VMarkerXor, 0xFF0000u);
    EXPECT_EQ(BodeTraceColors[1], BodeColorsT{}.Trace);

    // Nothing while a sweep runs.
    BodeSweepRunning = 1;
    Bode_plot->Colors1->Click();
    BodeSweepRunning = 0;
    EXPECT_TRUE(Backend().AllAnswersUsed());
}

TEST_F(BodeOptions, TraceColoursChangeOnlyWithOk) {
    const ui::Color before = BodeTraceColors[2];
    Backend().QueueModal("BtnBottomDlg_21", [](ui::Form&) {
        BtnBottomDlg_21->TraceButtons[2]->UserClick();
        EXPECT_EQ(BtnBottomDlg_21->Image1->Picture().At(5, 58), 0x0000FFu) << "preview line of trace 3";
        BtnBottomDlg_21->CancelBtn->UserClick();
    });
    Backend().QueueColor(0x0000FF);
    Bode_plot->ColorsofTraces1->Click();
    EXPECT_EQ(BodeTraceColors[2], before);

    Backend().QueueModal("BtnBottomDlg_21", [](ui::Form&) {
        BtnBottomDlg_21->TraceButtons[4]->UserClick();
        BtnBottomDlg_21->UserKeyDown(ui::vk::Return, 0);
    });
    Backend().QueueColor(0x0000FF);
    Bode_plot->ColorsofTraces1->Click();
    EXPECT_EQ(BodeTraceColors[4], 0x0000FFu);
}

// ---- "V Range" ----

TEST_F(BodeOptions, VoltageRadiosRunTheMainWindowsRangeAndFollowIt) {
    Bode_plot->RadioButton17->MouseDown(ui::MouseButton::Left, {}, 3, 3);
    EXPECT_TRUE(Form1->SpeedButton05v1->Down()) << "30 mV on CH1";
    EXPECT_TRUE(Bode_plot->RadioButton17->Checked());
    Form1->SpeedButton15v1->UserClick();
    EXPECT_TRUE(Bode_plot->RadioButton14->Checked());
    // Showing the window selects the radio of the current range.
    Bode_plot->RadioButton16->SetChecked(true);
    Bode_plot->Hide();
    Bode_plot->Show();
    EXPECT_TRUE(Bode_plot->RadioButton14->Checked());
}

// ---- the note ----

TEST_F(BodeOptions, NoteDrawsTheMemoLinesOpaqueOrTransparent) {
    form_9bode->Memo1->SetLines({"Filter A", "R = 1k"});
    BodeNote.X = 100;
    BodeNote.Y = 120;
    form_9bode->Button1->UserClick();
    EXPECT_TRUE(form_9bode->Button2->Enabled());
    EXPECT_TRUE(form_9bode->Label1->Visible());
    ui::Canvas& c = Bode_plot->Image1->GetCanvas();
    const ui::TextRecord* second = c.LastTextAt(100, 133);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text, "R = 1k");
    EXPECT_EQ(c.LastTextAt(100, 146), nullptr) << "nothing past the memo's last line";
    // Opaque text paints its background around the glyphs.
    auto cellHasGrid = [&] {
        for (int x = 100; x < 130; ++x)  // the grid line of row 123 under "Filter A"
            if (Pixel(x, 123) == BodeColors.Grid) return true;
        return false;
    };
    const bool opaqueGrid = cellHasGrid();
    form_9bode->CheckBox1->UserClick();
    EXPECT_TRUE(BodeNote.Transparent);
    EXPECT_FALSE(opaqueGrid);
    EXPECT_TRUE(cellHasGrid()) << "the grid shows through transparent text";

    form_9bode->Button2->UserClick();
    EXPECT_FALSE(BodeNote.Shown);
    EXPECT_FALSE(form_9bode->Button2->Enabled());
}

}  // namespace

namespace {

class BodeDataText : public test::BodeTest {};

TEST_F(BodeDataText, ClearLastLeavesTheEarlierTracesAndClearAllEmptiesTheText) {
    const std::vector<std::string> trace{"  Hz\t Vrms\tdBV\tdeg", "100.0\t1.000\t0.000", "1000.0\t0.500\t-6.021"};
    std::vector<std::string> three;
    for (int i = 0; i < 3; ++i) three.insert(three.end(), trace.begin(), trace.end());
    Bode_plot->Memo1->SetLines(three);
    Bode_plot->DontClearTraces1->Click();
    Bode_plot->SpeedButton5->UserClick();
    EXPECT_EQ(Bode_plot->Memo1->Lines(), std::vector<std::string>(three.begin(), three.begin() + 6));
    Bode_plot->CopyData1->Click();
    EXPECT_EQ(program.backend().clipboard, Bode_plot->Memo1->Text());
    BodeTraceIndex = 2;
    Bode_plot->SpeedButton4->UserClick();
    EXPECT_TRUE(Bode_plot->Memo1->Lines().empty());
    EXPECT_EQ(BodeTraceIndex, 0);
}

}  // namespace
