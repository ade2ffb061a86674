// The Bode plotter's options and dialogs: audio range, frequency step and
// wait time dialogs, multiple traces, phase plot help, automatic voltage
// scale, both colour dialogs, the "V Range" radios and the note.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "acquisition/acquisition_controller.h"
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
    // The start buttons, from the widest span (four decades) to the narrowest (one decade).
    std::vector<std::string> StartCaptions() {
        return {bodeWindow->start4DecadesRadio->Caption(), bodeWindow->start3DecadesRadio->Caption(),
                bodeWindow->start2DecadesRadio->Caption(), bodeWindow->start1DecadeRadio->Caption()};
    }
};

// ---- ranges and the audio range ----

TEST_F(BodeOptions, AudioRangeOnAndOffKeepsTheStartCaptionTrue) {
    bodeWindow->start4DecadesRadio->UserClick();  // 1 Hz on the 10 kHz range: span 10000
    ASSERT_EQ(Bode.Settings.SpanRatio, 10000);
    // The audio range relabels the 100 kHz radio as "30kHz" and selects it. RangeTenths is in
    // tenths of a hertz, so 300000 is 30 kHz, and every start caption moves up one decade.
    bodeWindow->audioRange30kHzMenuItem->Click();
    EXPECT_TRUE(bodeWindow->audioRange30kHzMenuItem->Checked());
    EXPECT_EQ(bodeWindow->frequencyRange100kHzRadio->Caption(), "30kHz");
    EXPECT_TRUE(bodeWindow->frequencyRange100kHzRadio->Checked());
    EXPECT_EQ(Bode.Settings.RangeTenths, 300000);
    EXPECT_EQ(StartCaptions(), (std::vector<std::string>{"10Hz", "100Hz", "1kHz", "10kHz"}));
    EXPECT_EQ(Bode.Settings.SpanRatio, 3000) << "30 kHz from 10 Hz";

    // Back to 10 kHz: the first start button is "1Hz" again, span 10000.
    bodeWindow->frequencyRange10kHzRadio->UserClick();
    EXPECT_EQ(Bode.Settings.RangeTenths, 100000);
    EXPECT_EQ(bodeWindow->start4DecadesRadio->Caption(), "1Hz");
    EXPECT_EQ(Bode.Settings.SpanRatio, 10000);

    // Audio range off: "100kHz" selected, from 10 Hz span 10000.
    bodeWindow->audioRange30kHzMenuItem->Click();
    EXPECT_EQ(bodeWindow->frequencyRange100kHzRadio->Caption(), "100kHz");
    EXPECT_EQ(Bode.Settings.RangeTenths, 1000000);
    EXPECT_EQ(Bode.Settings.SpanRatio, 10000);
}

// On the 100 kHz range, starting at 1 kHz gives a span of 100; the audio range changes only the
// top, so 30 kHz / 1 kHz gives 30.
TEST_F(BodeOptions, AudioRangeOnTheSelectedHundredKilohertzRangeScalesOnce) {
    bodeWindow->frequencyRange100kHzRadio->UserClick();
    bodeWindow->start2DecadesRadio->UserClick();  // 1 kHz: span 100
    bodeWindow->audioRange30kHzMenuItem->Click();
    EXPECT_EQ(Bode.Settings.RangeTenths, 300000);
    EXPECT_EQ(Bode.Settings.SpanRatio, 30);
}

TEST_F(BodeOptions, OneKilohertzRangeMovesTheLowestStartToTheSecondButton) {
    bodeWindow->start4DecadesRadio->UserClick();
    // On the 1 kHz range the four-decade button is hidden and the selection moves to the next
    // button, now labelled 1Hz: 1 kHz / 1 Hz gives a span of 1000.
    bodeWindow->frequencyRange1kHzRadio->UserClick();
    EXPECT_FALSE(bodeWindow->start4DecadesRadio->Visible());
    EXPECT_TRUE(bodeWindow->start3DecadesRadio->Checked());
    EXPECT_EQ(bodeWindow->start3DecadesRadio->Caption(), "1Hz");
    EXPECT_EQ(Bode.Settings.SpanRatio, 1000);
}

// ---- Frequency Step and Wait Time ----

TEST_F(BodeOptions, FrequencyStepDialogSelectsTheCurrentStepInBothModes) {
    // A step of 0.02 selects item 5; picking item 7 stores 0.001, and the first item is "100%".
    Bode.Settings.StepFraction = 0.02;
    bodeWindow->frequencyStepMenuItem->Click();
    EXPECT_TRUE(bodeFrequencyStepDialog->Visible());
    EXPECT_EQ(bodeFrequencyStepDialog->itemComboBox->Items().front(), "100%");
    EXPECT_EQ(bodeFrequencyStepDialog->itemComboBox->ItemIndex(), 5);
    EXPECT_EQ(bodeFrequencyStepDialog->itemComboBox->DropDownCount(), 9) << "every step in view";
    bodeFrequencyStepDialog->itemComboBox->UserSelect(7);
    EXPECT_DOUBLE_EQ(Bode.Settings.StepFraction, 0.001);

    // Octave steps: the octave list, the selection from the ratio.
    bodeWindow->logFrequencyStepsCheckBox->UserClick();
    bodeWindow->octaveStepsCheckBox->UserClick();
    Bode.Settings.OctaveStepRatio = 1.059253725;
    bodeWindow->frequencyStepMenuItem->Click();
    EXPECT_EQ(bodeFrequencyStepDialog->itemComboBox->Items().front(), "1/3 octave");
    EXPECT_EQ(bodeFrequencyStepDialog->itemComboBox->ItemIndex(), 2);
    EXPECT_EQ(bodeFrequencyStepDialog->itemComboBox->DropDownCount(), 5) << "the empty items stay out of view";
    // Item 3 stores the ratio of the 1/24 octave step, and the check box caption names that step.
    bodeFrequencyStepDialog->itemComboBox->UserSelect(3);
    EXPECT_DOUBLE_EQ(Bode.Settings.OctaveStepRatio, 1.029200527);
    EXPECT_EQ(bodeWindow->octaveStepsCheckBox->Caption(), "1/24 Octave Freq. Steps");
    // Enter closes the dialog.
    bodeFrequencyStepDialog->UserKeyDown(ui::vk::Return, 0);
    EXPECT_FALSE(bodeFrequencyStepDialog->Visible());
}

TEST_F(BodeOptions, WaitTimeSetsTheSettleTimerAndZeroMarksTheWaitElapsed) {
    bodeWindow->waitTimeMenuItem->Click();
    ASSERT_TRUE(bodeWaitTimeDialog->Visible());
    // Item 4 is 10 s; the settle timer counts in milliseconds, so its interval becomes 10000.
    bodeWaitTimeDialog->itemComboBox->UserSelect(4);
    EXPECT_EQ(Bode.Settings.WaitSeconds, 10);
    EXPECT_EQ(bodeWindow->settleTimer->Interval(), 10000);

    // A running wait is set up, with the timer on and WaitElapsed cleared, so the effect of
    // choosing 0 s can be seen.
    bodeWindow->settleTimer->SetEnabled(true);
    Bode.Sweep.WaitElapsed = 0;
    bodeWaitTimeDialog->itemComboBox->UserSelect(0);
    EXPECT_EQ(Bode.Settings.WaitSeconds, 0);
    EXPECT_FALSE(bodeWindow->settleTimer->Enabled());
    EXPECT_EQ(Bode.Sweep.WaitElapsed, 1);

    // Reopened, the list shows the current wait; Escape closes it.
    Bode.Settings.WaitSeconds = 50;
    bodeWindow->waitTimeMenuItem->Click();
    // A wait of 50 s is item 6 of the list.
    EXPECT_EQ(bodeWaitTimeDialog->itemComboBox->ItemIndex(), 6);
    bodeWaitTimeDialog->UserKeyDown(ui::vk::Escape, 0);
    EXPECT_FALSE(bodeWaitTimeDialog->Visible());
}

// Like the other option commands, opening the step and wait lists redraws
// the plot from the data text: a picture opened over it goes.
TEST_F(BodeOptions, StepAndWaitListsRedrawThePlot) {
    for (ui::MenuItem* item : {bodeWindow->frequencyStepMenuItem, bodeWindow->waitTimeMenuItem}) {
        SCOPED_TRACE(item->Caption());
        bodeWindow->draw();
        const ui::Bitmap plot = bodeWindow->plotImage->Picture();
        ui::Bitmap other;
        // A 60 x 40 solid green picture is shown over the plot; ShowPicture marks the plot as an
        // image.
        other.SetSize(60, 40);
        other.GetCanvas().brush.color = 0x00FF00;
        other.GetCanvas().FillRect({0, 0, 60, 40});
        bodeWindow->ShowPicture(other);
        ASSERT_EQ(Bode.Plot.ImageLoaded, 1);
        item->Click();
        EXPECT_EQ(Bode.Plot.ImageLoaded, 0);
        const ui::Bitmap& now = bodeWindow->plotImage->Picture();
        // Differing pixels are counted so a failure reports one total instead of one line per
        // pixel.
        int differing = 0;
        for (int y = 0; y < plot.Height(); ++y)
            for (int x = 0; x < plot.Width(); ++x) differing += now.At(x, y) != plot.At(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// ---- menu toggles ----

TEST_F(BodeOptions, MultipleTracesShowTheClearButtons) {
    // Each click toggles MultiTrace, and both clear buttons follow it.
    bodeWindow->multipleTracesMenuItem->Click();
    EXPECT_EQ(Bode.Settings.MultiTrace, 1);
    EXPECT_TRUE(bodeWindow->clearAllButton->Visible());
    EXPECT_TRUE(bodeWindow->clearLastButton->Visible());
    bodeWindow->multipleTracesMenuItem->Click();
    EXPECT_EQ(Bode.Settings.MultiTrace, 0);
    EXPECT_FALSE(bodeWindow->clearAllButton->Visible());
    EXPECT_FALSE(bodeWindow->clearLastButton->Visible());
}

TEST_F(BodeOptions, NormalizeAndAveragingToggleAndAveragingExplainsItself) {
    bodeWindow->normalizeOutputByInputMenuItem->Click();
    EXPECT_EQ(Bode.Settings.Normalize, 1);
    // The first averaging click turns it on and shows one message captioned "Average Info:",
    // answered by the queued OK; the second turns it off with no message.
    Backend().QueueAnswer(ui::mrOk, "averaging option of the oscilloscope");
    bodeWindow->allowAveragingMenuItem->Click();
    ASSERT_EQ(Backend().messages.size(), 1u);
    EXPECT_EQ(Backend().messages[0].caption, "Average Info:");
    bodeWindow->allowAveragingMenuItem->Click();  // off: no message
    EXPECT_EQ(Backend().messages.size(), 1u);
    EXPECT_FALSE(bodeWindow->allowAveragingMenuItem->Checked());
}

TEST_F(BodeOptions, PhasePlotShowsItsHelpUntilToldNotTo) {
    // The help is on; the queued handler ticks "don't show again" and presses Enter while the
    // dialog is modal.
    ScopeOptions.ShowPhaseHelp = 1;
    Backend().QueueModal("bodePhasePlotHelpDialog", [](ui::Form&) {
        bodePhasePlotHelpDialog->dontShowAgainCheckBox->UserClick();
        bodePhasePlotHelpDialog->UserKeyDown(ui::vk::Return, 0);
    });
    bodeWindow->phasePlotMenuItem->Click();
    EXPECT_EQ(ScopeOptions.ShowPhaseHelp, 0);
    // The phase markers item is enabled only while the phase plot is on.
    EXPECT_TRUE(bodeWindow->markersFPhaseMenuItem->Enabled());
    bodeWindow->markersFPhaseMenuItem->Click();
    ASSERT_EQ(Bode.Plot.PhaseMarkers, 1);
    // Off with the phase markers on: they go off too; no help again.
    bodeWindow->phasePlotMenuItem->Click();
    EXPECT_EQ(Bode.Plot.PhaseMarkers, 0);
    EXPECT_FALSE(bodeWindow->markersFPhaseMenuItem->Enabled());
    bodeWindow->phasePlotMenuItem->Click();
    // Turning the phase plot on twice shows the help only the first time, because ShowPhaseHelp is
    // now 0.
    EXPECT_EQ(Backend().modalShown, std::vector<std::string>{"bodePhasePlotHelpDialog"});
}

TEST_F(BodeOptions, AutomaticVoltageScalePutsTheScopeInShape) {
    // The scope is put in the opposite state (trigger on, CH1 off, main window hidden) so each
    // change made by the option can be seen.
    mainWindow->triggerPanel.SetOn(true);  // trigger on
    mainWindow->ch1Panel.offButton->UserClick();  // CH1 off
    ASSERT_TRUE(mainWindow->ch1Panel.offButton->Down());
    mainWindow->Hide();
    bodeWindow->automaticVoltageScaleMenuItem->Click();
    EXPECT_EQ(Bode.Settings.AutoScale, 1);
    EXPECT_TRUE(mainWindow->triggerPanel.offButton->Down()) << "trigger off";
    EXPECT_FALSE(mainWindow->ch1Panel.offButton->Down()) << "CH1 on";
    EXPECT_TRUE(mainWindow->displayPanel.oscilloscopeViewButton->Down()) << "oscilloscope view";
    EXPECT_TRUE(mainWindow->Visible());
    EXPECT_TRUE(bodeWindow->autoScaleNoticeTimer->Enabled());
    EXPECT_TRUE(bodeAutoScaleNoticeDialog->Visible());
    EXPECT_TRUE(Backend().modalShown.empty()) << "the notice is not modal";
    // The notice is closed with its OK button; the second click turns the option off.
    bodeAutoScaleNoticeDialog->OKBtn->UserClick();
    EXPECT_FALSE(bodeAutoScaleNoticeDialog->Visible());
    bodeWindow->automaticVoltageScaleMenuItem->Click();
    EXPECT_EQ(Bode.Settings.AutoScale, 0);
}

// The plotter stays on top: every window it opens belongs to it, so the
// window system keeps it above the plotter (a click on the plot must not
// hide it), and each keeps its own place.
TEST_F(BodeOptions, ItsDialogsBelongToThePlotterAndKeepTheirPlaces) {
    // A dialog and how it is opened from the plotter.
    struct Opened {
        ui::Form* form;
        std::function<void()> open;
    };
    const std::vector<Opened> dialogs{
        {bodeFrequencyStepDialog, [] { bodeWindow->frequencyStepMenuItem->Click(); }},
        {bodeWaitTimeDialog, [] { bodeWindow->waitTimeMenuItem->Click(); }},
        {bodeAutoScaleNoticeDialog, [] { bodeWindow->automaticVoltageScaleMenuItem->Click(); }},
        {bodeNoteWindow, [] { bodeWindow->plotImage->MouseDown(ui::MouseButton::Right, 0, 100, 100); }},
        {bodeColorsDialog,
         [this] {
             // The colour dialogs are modal, so a queued handler presses Escape to let the click
             // return.
             Backend().QueueModal("bodeColorsDialog", [](ui::Form& f) { f.UserKeyDown(ui::vk::Escape, 0); });
             bodeWindow->colorsMenuItem->Click();
         }},
        {bodeTraceColorsDialog, [this] {
             Backend().QueueModal("bodeTraceColorsDialog", [](ui::Form& f) { f.UserKeyDown(ui::vk::Escape, 0); });
             bodeWindow->traceColorsMenuItem->Click();
         }}};
    for (const Opened& d : dialogs) {
        // The place before opening must equal the place after, so opening does not move the
        // dialog.
        const ui::Rect place = d.form->BoundsRect();
        d.open();
        EXPECT_EQ(d.form->CentredOn(), bodeWindow) << d.form->Name();
        EXPECT_EQ(d.form->BoundsRect(), place) << d.form->Name();
    }
    // Both queued modal handlers must have run, which proves both colour dialogs really opened.
    EXPECT_TRUE(Backend().AllAnswersUsed());
}

// ---- colour dialogs ----

struct ColorButtonCase {
    // button: the index in the dialog's ColorButtons; field: the BodeColorsT member that button
    // sets.
    const char* name;
    int button;
    ui::Color BodeColorsT::*field;
};
void PrintTo(const ColorButtonCase& c, std::ostream* os) { *os << c.name; }

class BodePlotColorButton : public BodeOptions, public ::testing::WithParamInterface<ColorButtonCase> {};

TEST_P(BodePlotColorButton, PicksItsColourAtOnceAndOkRecomputesTheMarkerPens) {
    const ColorButtonCase& c = GetParam();
    static constexpr ui::Color kPick = 0x123456;
    // The handler runs while the dialog is modal: the button click takes the colour queued with
    // QueueColor, and the stored value is checked before OK is pressed.
    Backend().QueueModal("bodeColorsDialog", [&c](ui::Form&) {
        bodeColorsDialog->ColorButtons[size_t(c.button)]->UserClick();
        EXPECT_EQ(UserColors.Bode.*c.field, kPick) << "stored at once";
        bodeColorsDialog->OKBtn->UserClick();
    });
    Backend().QueueColor(kPick);
    bodeWindow->colorsMenuItem->Click();
    EXPECT_EQ(UserColors.Bode.*c.field, kPick);
    // After OK both XOR marker pens are recomputed from their marker colour and the background.
    EXPECT_EQ(UserColors.Bode.VMarkerXor, BodeXorPen(UserColors.Bode.VMarker, UserColors.Bode.Background));
    EXPECT_EQ(UserColors.Bode.FMarkerXor, BodeXorPen(UserColors.Bode.FMarker, UserColors.Bode.Background));
    // The redrawn plot shows the background colour near its corner.
    EXPECT_EQ(Pixel(2, 2), UserColors.Bode.Background);
}

// Buttons 0 to 6 map in order to volt markers, frequency marker, text, grid, border, trace and
// background.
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
    Backend().QueueModal("bodeColorsDialog", [](ui::Form&) {
        // Button 0 is the volt marker; Escape closes the dialog without OK.
        bodeColorsDialog->ColorButtons[0]->UserClick();
        bodeColorsDialog->UserKeyDown(ui::vk::Escape, 0);
    });
    Backend().QueueColor(0x00FF00);
    bodeWindow->colorsMenuItem->Click();
    EXPECT_EQ(UserColors.Bode.VMarker, 0x00FF00u);
    EXPECT_EQ(UserColors.Bode.VMarkerXor, 0xFF0000u) << "pen not recomputed";

    // Multiple traces: the trace colour becomes the current trace's entry.
    bodeWindow->multipleTracesMenuItem->Click();
    // With TraceIndex 2, the trace colour is written to BodeTraces[1], one below the index.
    Bode.Plot.TraceIndex = 2;
    Backend().QueueModal("bodeColorsDialog", [](ui::Form&) { bodeColorsDialog->DefaultBtn->UserClick(); });
    bodeWindow->colorsMenuItem->Click();
    EXPECT_EQ(UserColors.Bode.VMarker, BodeColorsT{}.VMarker);
    EXPECT_EQ(UserColors.Bode.VMarkerXor, 0xFF0000u);
    EXPECT_EQ(UserColors.BodeTraces[1], BodeColorsT{}.Trace);

    // Nothing while a sweep runs.
    Acquisition().BeginSweep();
    bodeWindow->colorsMenuItem->Click();
    Acquisition().EndSweep();
    EXPECT_TRUE(Backend().AllAnswersUsed());
}

TEST_F(BodeOptions, TraceColoursChangeOnlyWithOk) {
    const ui::Color before = UserColors.BodeTraces[2];
    Backend().QueueModal("bodeTraceColorsDialog", [](ui::Form&) {
        // Button 2 is trace 3; its preview line shows the picked colour before Cancel throws the
        // pick away.
        bodeTraceColorsDialog->TraceButtons[2]->UserClick();
        EXPECT_EQ(bodeTraceColorsDialog->previewImage->Picture().At(5, 58), 0x0000FFu) << "preview line of trace 3";
        bodeTraceColorsDialog->CancelBtn->UserClick();
    });
    Backend().QueueColor(0x0000FF);
    bodeWindow->traceColorsMenuItem->Click();
    EXPECT_EQ(UserColors.BodeTraces[2], before);

    Backend().QueueModal("bodeTraceColorsDialog", [](ui::Form&) {
        bodeTraceColorsDialog->TraceButtons[4]->UserClick();
        // Enter acts as OK and keeps the pick for trace 5.
        bodeTraceColorsDialog->UserKeyDown(ui::vk::Return, 0);
    });
    Backend().QueueColor(0x0000FF);
    bodeWindow->traceColorsMenuItem->Click();
    EXPECT_EQ(UserColors.BodeTraces[4], 0x0000FFu);
}

// ---- "V Range" ----

TEST_F(BodeOptions, VoltageRadiosRunTheMainWindowsRangeAndFollowIt) {
    // A mouse down on the radio, not a click, sets CH1's volts per division in the main window.
    bodeWindow->voltRange30mVRadio->MouseDown(ui::MouseButton::Left, {}, 3, 3);
    EXPECT_TRUE(mainWindow->ch1Panel.VoltsButton("30mV")->Down()) << "30 mV on CH1";
    EXPECT_TRUE(bodeWindow->voltRange30mVRadio->Checked());
    // A range changed in the main window moves the plotter's radio to match.
    mainWindow->ch1Panel.PressVoltsDiv("1V");
    EXPECT_TRUE(bodeWindow->voltRange1VRadio->Checked());
    // Showing the window selects the radio of the current range.
    bodeWindow->voltRange100mVRadio->SetChecked(true);
    bodeWindow->Hide();
    bodeWindow->Show();
    EXPECT_TRUE(bodeWindow->voltRange1VRadio->Checked());
}

// ---- the note ----

TEST_F(BodeOptions, NoteDrawsTheMemoLinesOpaqueOrTransparent) {
    // The note sits at (100, 120).
    bodeNoteWindow->noteMemo->SetLines({"Filter A", "R = 1k"});
    Bode.Plot.Note.X = 100;
    Bode.Plot.Note.Y = 120;
    bodeNoteWindow->addTextButton->UserClick();
    EXPECT_TRUE(bodeNoteWindow->removeButton->Enabled());
    EXPECT_TRUE(bodeNoteWindow->hintLabel->Visible());
    ui::Canvas& c = bodeWindow->plotImage->GetCanvas();
    // The second line is drawn 13 pixels below the first at y 133, and y 146, where a third line
    // would go, has nothing.
    const ui::TextRecord* second = c.LastTextAt(100, 133);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text, "R = 1k");
    EXPECT_EQ(c.LastTextAt(100, 146), nullptr) << "nothing past the memo's last line";
    // Opaque text paints its background around the glyphs.
    auto cellHasGrid = [&] {
        for (int x = 100; x < 130; ++x)  // the grid line of row 123 under "Filter A"
            if (Pixel(x, 123) == UserColors.Bode.Grid) return true;
        return false;
    };
    // The cell is checked first with opaque text; clicking the check box makes the note
    // transparent and redraws it.
    const bool opaqueGrid = cellHasGrid();
    bodeNoteWindow->transparentCheckBox->UserClick();
    EXPECT_TRUE(Bode.Plot.Note.Transparent);
    EXPECT_FALSE(opaqueGrid);
    EXPECT_TRUE(cellHasGrid()) << "the grid shows through transparent text";

    // Remove hides the note and disables its own button.
    bodeNoteWindow->removeButton->UserClick();
    EXPECT_FALSE(Bode.Plot.Note.Shown);
    EXPECT_FALSE(bodeNoteWindow->removeButton->Enabled());
}

}  // namespace

namespace {

class BodeDataText : public test::BodeTest {};

TEST_F(BodeDataText, ClearLastLeavesTheEarlierTracesAndClearAllEmptiesTheText) {
    // A header and two rows make one trace of 3 lines; three copies make 9 lines.
    const std::vector<std::string> trace{"  Hz\t Vrms\tdBV\tdeg", "100.0\t1.000\t0.000", "1000.0\t0.500\t-6.021"};
    std::vector<std::string> three;
    for (int i = 0; i < 3; ++i) three.insert(three.end(), trace.begin(), trace.end());
    bodeWindow->dataMemo->SetLines(three);
    bodeWindow->multipleTracesMenuItem->Click();
    // Clear Last removes the last trace's 3 lines and keeps the first 6.
    bodeWindow->clearLastButton->UserClick();
    EXPECT_EQ(bodeWindow->dataMemo->Lines(), std::vector<std::string>(three.begin(), three.begin() + 6));
    // A part of the text is selected first; Copy Data still copies the whole text and selects all
    // of it.
    bodeWindow->dataMemo->SetSelection(3, 2);
    bodeWindow->copyDataMenuItem->Click();
    EXPECT_EQ(program.backend().clipboard, bodeWindow->dataMemo->Text());
    EXPECT_EQ(bodeWindow->dataMemo->SelText(), bodeWindow->dataMemo->Text()) << "all of it shown selected";
    // Clear All empties the memo and resets TraceIndex from 2 to 0.
    Bode.Plot.TraceIndex = 2;
    bodeWindow->clearAllButton->UserClick();
    EXPECT_TRUE(bodeWindow->dataMemo->Lines().empty());
    EXPECT_EQ(Bode.Plot.TraceIndex, 0);
}

}  // namespace
