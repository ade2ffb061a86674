// The "Add Text" note and the Waveform Parameters text on the scope image:
// line cut, TAB columns, transparent and opaque text, placement, Remove,
// the parameter text for each channel choice, "Show on Screen" and the
// memo's hidden Edit menu.
#include <gtest/gtest.h>

#include "scope/windows/main_form.h"
#include "scope/display/display.h"
#include "scope/panel/measure.h"
#include "scope/display/notes.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/program_fixture.h"

namespace {

// Each test gets a freshly started program through the fixture's Start, ExpectNoHardwareRoad and
// RunStartup, called in that order, and then works on the windows through the globals mainWindow,
// noteWindow, measurementsWindow and bigScreenWindow.
class ScopeNotes : public ::testing::Test {
protected:
    void SetUp() override {
        p.Start();
        p.ExpectNoHardwareRoad();
        p.RunStartup();
    }

    // Tests find drawn text by the exact point it was drawn at; a null result after a redraw shows
    // that the picture was cleared and the text was not drawn there again.
    static ui::Canvas& Image() { return mainWindow->scopeImage->GetCanvas(); }
    static const ui::TextRecord* TextAt(int x, int y) { return Image().LastTextAt(x, y); }

    // A right mouse-down on the scope image at (x, y) opens the note window there; if the window
    // is already open with a shown note, the note moves and is drawn again.
    static void PlaceNote(int x, int y) {
        mainWindow->OnScopeImageMouseDown(mainWindow->scopeImage, ui::MouseButton::Right, {}, x, y);
    }

    // Fills rows 2 (Max) and 21 (Frequency) of both columns and ticks them.
    static void FillTable() {
        // The parameter lines stay empty while the window is hidden (see
        // ParameterTextIsEmptyWhileTheWindowIsHidden), so the window is opened first when it is
        // not visible.
        if (!measurementsWindow->Visible()) mainWindow->waveformParametersMenuItem->Click();  // "Waveform Parameters..."
        measurementsWindow->maxCheckBox->SetChecked(true);
        measurementsWindow->frequencyCheckBox->SetChecked(true);
        for (int col : {1, 2}) {
            // The cells are written directly instead of being measured: column 1 holds CH1 and
            // column 2 holds CH2, which match the headings the ParameterText cases expect.
            measurementsWindow->parameterGrid->SetCell(col, measure::kMax, col == 1 ? "2.03 V" : "1.50 V");
            measurementsWindow->parameterGrid->SetCell(col, measure::kFrequency, col == 1 ? "0.977 kHz" : "1.95 kHz");
        }
    }

    test::ProgramFixture p;
};

TEST_F(ScopeNotes, StartsHiddenWithRemoveDisabled) {
    EXPECT_EQ(noteWindow->Caption(), "Add Text");
    EXPECT_TRUE(noteWindow->noteMemo->Lines().empty());
    EXPECT_FALSE(noteWindow->noteMemo->WordWrap());
    EXPECT_FALSE(noteWindow->removeButton->Enabled());
    EXPECT_FALSE(noteWindow->hintLabel->Visible());
    EXPECT_FALSE(noteWindow->Parameters->Enabled());
    EXPECT_EQ(ScopeScreen.Note.Shown, 0);
}

// Lines start at the note's point and step down by 13 px, so the second line is drawn at 60 + 13 =
// 73.
TEST_F(ScopeNotes, LinesAreDrawnThirteenPixelsApartAndCutToFiftyCharacters) {
    PlaceNote(100, 60);
    EXPECT_TRUE(noteWindow->Visible());
    const std::string longLine(60, 'x');
    noteWindow->noteMemo->SetLines({"first", longLine});
    noteWindow->addTextButton->UserClick();

    ASSERT_NE(TextAt(100, 60), nullptr);
    EXPECT_EQ(TextAt(100, 60)->text, "first");
    ASSERT_NE(TextAt(100, 73), nullptr);
    // The 60-character line is cut to its first 50 characters, and it is drawn in the time-marker
    // colour.
    EXPECT_EQ(TextAt(100, 73)->text, std::string(50, 'x'));
    EXPECT_EQ(TextAt(100, 73)->color, UserColors.Scope.TimeMarker);
    EXPECT_TRUE(noteWindow->removeButton->Enabled());
    EXPECT_TRUE(noteWindow->hintLabel->Visible());
}

// The text before the first TAB is drawn at the note's x. With both channels ticked, the next
// field goes at x + 80 and the one after at x + 140.
TEST_F(ScopeNotes, TabbedLinesPutTheRestAt140WithBothChannelsElseAt80) {
    FillTable();
    PlaceNote(50, 40);
    noteWindow->noteMemo->SetLines({"Max:\t2 V\t1 V"});
    noteWindow->addTextButton->UserClick();
    ASSERT_NE(TextAt(50, 40), nullptr);
    EXPECT_EQ(TextAt(50, 40)->text, "Max:");
    // 50 + 80 = 130 for the first value. The second value goes at 50 + 140 = 190.
    EXPECT_EQ(TextAt(130, 40)->text, "2 V");
    ASSERT_NE(TextAt(190, 40), nullptr);
    EXPECT_EQ(TextAt(190, 40)->text, "1 V");

    measurementsWindow->ch2CheckBox->SetChecked(false);
    // With CH2 unticked, the same note is drawn again and the second column is not drawn.
    noteWindow->addTextButton->UserClick();
    EXPECT_EQ(TextAt(190, 40), nullptr);
    // With one channel the rest goes where the value went, drawn after it.
    ASSERT_NE(TextAt(130, 40), nullptr);
    EXPECT_EQ(TextAt(130, 40)->text, "1 V");
}

TEST_F(ScopeNotes, TransparentTextLeavesThePictureUnderItOpaqueTextPaintsTheBackground) {
    PlaceNote(200, 100);
    noteWindow->noteMemo->SetLines({"      "});  // blanks: only the text cell shows
    for (bool transparent : {false, true}) {
        noteWindow->transparentCheckBox->SetChecked(transparent);
        // Note.Transparent follows the checkbox as 1 or 0.
        EXPECT_EQ(ScopeScreen.Note.Transparent, transparent ? 1 : 0);
        noteWindow->addTextButton->UserClick();
        // The blue pixel is set inside the text cell after the note is drawn. Redrawing then shows
        // the difference: opaque text fills its cell with the background colour, while transparent
        // text leaves the pixel blue.
        Image().SetPixel(203, 104, 0x0000FF);
        noteWindow->DrawNote();
        EXPECT_EQ(mainWindow->scopeImage->Picture().At(203, 104), transparent ? 0x0000FFu : UserColors.Scope.Background)
            << "transparent " << transparent;
    }
}

TEST_F(ScopeNotes, RightClickMovesAShownNoteAndRemoveTakesItOff) {
    PlaceNote(100, 60);
    noteWindow->noteMemo->SetLines({"note"});
    noteWindow->addTextButton->UserClick();
    PlaceNote(300, 150);  // window visible: the note moves and is drawn again
    EXPECT_EQ(ScopeScreen.Note.X, 300);
    EXPECT_EQ(ScopeScreen.Note.Y, 150);
    // Moving the note takes it off its old place before it is drawn at the new one.
    EXPECT_EQ(TextAt(100, 60), nullptr);
    ASSERT_NE(TextAt(300, 150), nullptr);

    noteWindow->removeButton->UserClick();
    // Remove sets Shown back to 0 and erases the note. It also disables Remove again and hides the
    // hint, as at startup.
    EXPECT_EQ(ScopeScreen.Note.Shown, 0);
    EXPECT_EQ(TextAt(300, 150), nullptr);
    EXPECT_FALSE(noteWindow->removeButton->Enabled());
    EXPECT_FALSE(noteWindow->hintLabel->Visible());
}

TEST_F(ScopeNotes, BigScreenGetsTheNoteAtItsOwnPlace) {
    bigScreenWindow->Show();
    PlaceNote(100, 60);
    noteWindow->noteMemo->SetLines({"a", "b"});
    noteWindow->addTextButton->UserClick();
    // 5 px right of the main picture's place, at twice its row less 10.
    const ui::Canvas& big = bigScreenWindow->scopeImage->GetCanvas();
    // Placing the note at (100, 60) on the main picture puts it at 100 + 5 = 105 and 2 * 60 - 10 =
    // 110 on the Big Screen. The next line follows at 110 + 13 = 123.
    ASSERT_NE(big.LastTextAt(105, 110), nullptr);
    EXPECT_EQ(big.LastTextAt(105, 110)->text, "a");
    ASSERT_NE(big.LastTextAt(105, 123), nullptr);
    EXPECT_EQ(big.LastTextAt(105, 123)->text, "b");
    EXPECT_EQ(big.LastTextAt(100, 60), nullptr);
}

TEST_F(ScopeNotes, BigScreensOwnDrawingPassDrawsTheNoteButNotTheParameterTable) {
    bigScreenWindow->Show();
    PlaceNote(100, 60);
    noteWindow->noteMemo->SetLines({"a"});
    noteWindow->addTextButton->UserClick();
    FillTable();
    measurementsWindow->showOnScreenCheckBox->SetChecked(true);
    const ui::Canvas& big = bigScreenWindow->scopeImage->GetCanvas();
    // The table's heading line is drawn at 22, so 22 + 13 is the first parameter line. On the Big
    // Screen its name column starts at x = 775.
    const int tableRow = 22 + 13;
    ASSERT_NE(big.LastTextAt(775, tableRow), nullptr);

    // Only the Big Screen's picture is cleared and drawn again.
    ScopeScreen.ClearRequest = 1;
    bigScreenWindow->ClearScreenIfRequested();
    // The flag is reset straight after the one clear, so the drawing pass that follows runs
    // without a clear request set.
    ScopeScreen.ClearRequest = 0;
    ASSERT_EQ(big.LastTextAt(105, 110), nullptr);
    bigScreenWindow->DrawTracesAndNotes();
    ASSERT_NE(big.LastTextAt(105, 110), nullptr);
    EXPECT_EQ(big.LastTextAt(105, 110)->text, "a");
    // The Big Screen's own pass draws the note but not the parameter table, so the table line
    // stays empty after the clear.
    EXPECT_EQ(big.LastTextAt(775, tableRow), nullptr);
}

// Each case pairs a choice of CH1 and CH2 ticks with the lines expected from the table. The first
// of those lines is a blank name followed by the channel headings.
struct ChannelCase {
    const char* name;
    bool ch1, ch2;
    std::vector<std::string> lines;
};

// gtest prints only the case name in failure messages, not the whole struct.
void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }

class ParameterText : public ScopeNotes, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ParameterText, FollowsTheTableInItsOrder) {
    FillTable();
    measurementsWindow->ch1CheckBox->SetChecked(GetParam().ch1);
    measurementsWindow->ch2CheckBox->SetChecked(GetParam().ch2);
    // The measurements clear what they cannot measure; the table is the test's.
    for (int col : {1, 2}) {
        measurementsWindow->parameterGrid->SetCell(col, measure::kMax, col == 1 ? "2.03 V" : "1.50 V");
        measurementsWindow->parameterGrid->SetCell(col, measure::kFrequency, col == 1 ? "0.977 kHz" : "1.95 kHz");
    }
    // The memo is expected to hold the same lines that TickedParameterLines returns.
    EXPECT_EQ(measurementsWindow->TickedParameterLines(), GetParam().lines);
    EXPECT_EQ(measurementsWindow->parameterTextMemo->Lines(), GetParam().lines);
}

// The name generator turns the case names into the test names Ch1, Ch2 and Both.
INSTANTIATE_TEST_SUITE_P(
    Channels, ParameterText,
    ::testing::Values(ChannelCase{"Ch1", true, false, {" \tCH1", "Max:\t2.03 V", "Frequency:\t0.977 kHz"}},
                      ChannelCase{"Ch2", false, true, {" \tCH2", "Max:\t1.50 V", "Frequency:\t1.95 kHz"}},
                      ChannelCase{"Both",
                                  true,
                                  true,
                                  {" \tCH1\tCH2", "Max:\t2.03 V\t1.50 V", "Frequency:\t0.977 kHz\t1.95 kHz"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScopeNotes, ParameterTextIsEmptyWhileTheWindowIsHidden) {
    FillTable();
    measurementsWindow->Hide();
    EXPECT_TRUE(measurementsWindow->TickedParameterLines().empty());
}

TEST_F(ScopeNotes, GetWaveformParametersFillsTheMemoAndShowsIt) {
    FillTable();
    // Get Waveform Parameters is enabled only while the measurements window is open; FillTable
    // opened it.
    EXPECT_TRUE(noteWindow->Parameters->Enabled());
    PlaceNote(20, 30);
    measurementsWindow->parameterGrid->SetCell(1, measure::kMax, "2.03 V");
    measurementsWindow->parameterGrid->SetCell(2, measure::kMax, "1.50 V");
    noteWindow->Parameters->UserClick();
    EXPECT_EQ(noteWindow->noteMemo->Lines().front(), " \tCH1\tCH2");
    EXPECT_EQ(ScopeScreen.Note.Shown, 1);
    // The memo's heading line is drawn at y = 30, so Max, the first ticked row, lands at 30 + 13 =
    // 43.
    ASSERT_NE(TextAt(20, 43), nullptr);
    EXPECT_EQ(TextAt(20, 43)->text, "Max:");

    measurementsWindow->Close();
    // Closing the measurements window disables the button again.
    EXPECT_FALSE(noteWindow->Parameters->Enabled());
}

TEST_F(ScopeNotes, ShowOnScreenPrintsTheTableInChannelColoursUntilTheWindowCloses) {
    FillTable();
    measurementsWindow->showOnScreenCheckBox->SetChecked(true);
    EXPECT_TRUE(measurementsWindow->TableOnScreen());
    // Line 0 is the heading (no value drawn as a table row besides it).
    const int y = 22 + 13;
    // On the main picture the names start at x = 470, CH1 values at 540 and CH2 values at 600.
    const ui::TextRecord* name = TextAt(470, y);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->color, UserColors.Scope.TimeMarker);
    const ui::TextRecord* ch1 = TextAt(540, y);
    const ui::TextRecord* ch2 = TextAt(600, y);
    ASSERT_TRUE(ch1 && ch2);
    EXPECT_EQ(ch1->color, UserColors.Scope.Ch1);
    EXPECT_EQ(ch2->color, UserColors.Scope.Ch2);

    measurementsWindow->ch1CheckBox->SetChecked(false);
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    DrawTracesAndNotes(MainPicture);
    ASSERT_NE(TextAt(540, y), nullptr);
    // With only CH2 ticked, its value moves into the first value column, still in the CH2 colour.
    EXPECT_EQ(TextAt(540, y)->color, UserColors.Scope.Ch2);

    measurementsWindow->Close();
    // Closing the window also unticks Show on Screen and takes the table off the picture.
    EXPECT_FALSE(measurementsWindow->showOnScreenCheckBox->Checked());
    EXPECT_FALSE(measurementsWindow->TableOnScreen());
    EXPECT_EQ(TextAt(470, y), nullptr);
}

// With every parameter ticked the table is longer than the room below its
// usual top: it starts higher, keeps its line step, and its last line
// (Phase) ends on the picture.
TEST_F(ScopeNotes, FullTableStartsHigherSoThePhaseLineEndsOnThePicture) {
    mainWindow->waveformParametersMenuItem->Click();
    measurementsWindow->selectAllButton->UserClick();  // "Select All"
    measurementsWindow->showOnScreenCheckBox->SetChecked(true);
    // The lambda keeps the y of the last text drawn at x = 470 with that name, or -1 if there is
    // none.
    auto lineY = [](const std::string& name) {
        int y = -1;
        for (const ui::TextRecord& t : Image().Texts())
            if (t.x == 470 && t.text == name) y = t.y;
        return y;
    };
    const int phase = lineY("Phase:");
    const int mean = lineY("DC Mean:");
    ASSERT_GE(phase, 0);
    ASSERT_GE(mean, 0);
    // Rows 1 to 22 without row 14 give 21 lines, so DC Mean and Phase are 20 line steps of 13 px
    // apart.
    EXPECT_EQ(phase - mean, 20 * 13);
    // DC Mean starts above its usual line at 35. It stays at 13 or below it, so the heading one
    // step above it remains on the picture.
    EXPECT_LT(mean, 22 + 13);
    EXPECT_GE(mean, 13);
    EXPECT_LE(phase + Image().TextHeight("Phase:"), mainWindow->scopeImage->Height());
}

TEST_F(ScopeNotes, SelectAllAndUnselectAllTickEveryBox) {
    measurementsWindow->Show();
    measurementsWindow->selectAllButton->UserClick();
    for (int r = 1; r <= 22; ++r) {
        // Row 14 has no box, just as the table leaves row 14 empty.
        if (r == 14) continue;
        EXPECT_TRUE(measurementsWindow->RowBox(r)->Checked()) << r;
    }
    measurementsWindow->unselectAllButton->UserClick();
    for (int r = 1; r <= 22; ++r) {
        if (r == 14) continue;
        EXPECT_FALSE(measurementsWindow->RowBox(r)->Checked()) << r;
    }
}

TEST_F(ScopeNotes, HiddenEditMenuCopiesSelectsAllAndPastesOnlyText) {
    NoteWindow& w = *noteWindow;
    w.noteMemo->SetLines({"one", "two"});
    ASSERT_TRUE(w.mainMenu->DispatchShortCut(ui::ShortCutOf('A', ui::scCtrl)));
    ASSERT_TRUE(w.mainMenu->DispatchShortCut(ui::ShortCutOf('C', ui::scCtrl)));
    // Ctrl+A selects both lines, and Ctrl+C copies them to the clipboard with each line ending in
    // CR LF.
    EXPECT_EQ(p.backend().clipboard, "one\r\ntwo\r\n");

    p.backend().SetClipboardText("three");
    w.noteMemo->SetSelection(0, 0);
    // Opening the Edit menu sets Paste's enabled state from what the clipboard holds; text enables
    // it.
    w.editMenu->Click();
    EXPECT_TRUE(w.pasteMenuItem->Enabled());
    ASSERT_TRUE(w.mainMenu->DispatchShortCut(ui::ShortCutOf('V', ui::scCtrl)));
    // The pasted text joins the end of the last line.
    EXPECT_EQ(w.noteMemo->Lines(), (std::vector<std::string>{"one", "twothree"}));

    p.backend().SetClipboardBitmap(ui::Bitmap(4, 4));
    w.editMenu->Click();
    // A bitmap on the clipboard disables Paste. Calling the paste handler directly then leaves the
    // memo unchanged, since only text is pasted.
    EXPECT_FALSE(w.pasteMenuItem->Enabled());
    w.OnPasteClick(nullptr);
    EXPECT_EQ(w.noteMemo->Lines(), (std::vector<std::string>{"one", "twothree"}));
}

}  // namespace
