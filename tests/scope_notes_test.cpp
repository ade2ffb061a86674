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

class ScopeNotes : public ::testing::Test {
protected:
    void SetUp() override {
        p.Start();
        p.ExpectNoHardwareRoad();
        p.RunStartup();
    }

    static ui::Canvas& Image() { return Form1->Image1->GetCanvas(); }
    static const ui::TextRecord* TextAt(int x, int y) { return Image().LastTextAt(x, y); }

    static void PlaceNote(int x, int y) {
        Form1->Image1MouseDown(Form1->Image1, ui::MouseButton::Right, {}, x, y);
    }

    // Fills rows 2 (Max) and 21 (Frequency) of both columns and ticks them.
    static void FillTable() {
        if (!Form_99->Visible()) Form1->MoreData1->Click();  // "Waveform Parameters..."
        Form_99->CheckBox2->SetChecked(true);
        Form_99->CheckBox12->SetChecked(true);
        for (int col : {1, 2}) {
            Form_99->StringGrid1->SetCell(col, measure::kMax, col == 1 ? "2.03 V" : "1.50 V");
            Form_99->StringGrid1->SetCell(col, measure::kFrequency, col == 1 ? "0.977 kHz" : "1.95 kHz");
        }
    }

    test::ProgramFixture p;
};

TEST_F(ScopeNotes, StartsHiddenWithRemoveDisabled) {
    EXPECT_EQ(Form_9->Caption(), "Add Text");
    EXPECT_TRUE(Form_9->Memo1->Lines().empty());
    EXPECT_FALSE(Form_9->Memo1->WordWrap());
    EXPECT_FALSE(Form_9->Button2->Enabled());
    EXPECT_FALSE(Form_9->Label1->Visible());
    EXPECT_FALSE(Form_9->Parameters->Enabled());
    EXPECT_EQ(ScopeNote.Shown, 0);
}

TEST_F(ScopeNotes, LinesAreDrawnThirteenPixelsApartAndCutToFiftyCharacters) {
    PlaceNote(100, 60);
    EXPECT_TRUE(Form_9->Visible());
    const std::string longLine(60, 'x');
    Form_9->Memo1->SetLines({"first", longLine});
    Form_9->Button1->UserClick();

    ASSERT_NE(TextAt(100, 60), nullptr);
    EXPECT_EQ(TextAt(100, 60)->text, "first");
    ASSERT_NE(TextAt(100, 73), nullptr);
    EXPECT_EQ(TextAt(100, 73)->text, std::string(50, 'x'));
    EXPECT_EQ(TextAt(100, 73)->color, ScopeColors.TimeMarker);
    EXPECT_TRUE(Form_9->Button2->Enabled());
    EXPECT_TRUE(Form_9->Label1->Visible());
}

TEST_F(ScopeNotes, TabbedLinesPutTheRestAt140WithBothChannelsElseAt80) {
    FillTable();
    PlaceNote(50, 40);
    Form_9->Memo1->SetLines({"Max:\t2 V\t1 V"});
    Form_9->Button1->UserClick();
    ASSERT_NE(TextAt(50, 40), nullptr);
    EXPECT_EQ(TextAt(50, 40)->text, "Max:");
    EXPECT_EQ(TextAt(130, 40)->text, "2 V");
    ASSERT_NE(TextAt(190, 40), nullptr);
    EXPECT_EQ(TextAt(190, 40)->text, "1 V");

    Form_99->CH2M->SetChecked(false);
    Form_9->Button1->UserClick();
    EXPECT_EQ(TextAt(190, 40), nullptr);
    // With one channel the rest goes where the value went, drawn after it.
    ASSERT_NE(TextAt(130, 40), nullptr);
    EXPECT_EQ(TextAt(130, 40)->text, "1 V");
}

TEST_F(ScopeNotes, TransparentTextLeavesThePictureUnderItOpaqueTextPaintsTheBackground) {
    PlaceNote(200, 100);
    Form_9->Memo1->SetLines({"      "});  // blanks: only the text cell shows
    for (bool transparent : {false, true}) {
        Form_9->CheckBox1->SetChecked(transparent);
        EXPECT_EQ(ScopeNote.Transparent, transparent ? 1 : 0);
        Form_9->Button1->UserClick();
        Image().SetPixel(203, 104, 0x0000FF);
        Form_9->note();
        EXPECT_EQ(Form1->Image1->Picture().At(203, 104), transparent ? 0x0000FFu : ScopeColors.Background)
            << "transparent " << transparent;
    }
}

TEST_F(ScopeNotes, RightClickMovesAShownNoteAndRemoveTakesItOff) {
    PlaceNote(100, 60);
    Form_9->Memo1->SetLines({"note"});
    Form_9->Button1->UserClick();
    PlaceNote(300, 150);  // window visible: the note moves and is drawn again
    EXPECT_EQ(ScopeNote.X, 300);
    EXPECT_EQ(ScopeNote.Y, 150);
    EXPECT_EQ(TextAt(100, 60), nullptr);
    ASSERT_NE(TextAt(300, 150), nullptr);

    Form_9->Button2->UserClick();
    EXPECT_EQ(ScopeNote.Shown, 0);
    EXPECT_EQ(TextAt(300, 150), nullptr);
    EXPECT_FALSE(Form_9->Button2->Enabled());
    EXPECT_FALSE(Form_9->Label1->Visible());
}

TEST_F(ScopeNotes, BigScreenGetsTheNoteAtItsOwnPlace) {
    Form10->Show();
    PlaceNote(100, 60);
    Form_9->Memo1->SetLines({"a", "b"});
    Form_9->Button1->UserClick();
    // 5 px right of the main picture's place, at twice its row less 10.
    const ui::Canvas& big = Form10->Image10->GetCanvas();
    ASSERT_NE(big.LastTextAt(105, 110), nullptr);
    EXPECT_EQ(big.LastTextAt(105, 110)->text, "a");
    ASSERT_NE(big.LastTextAt(105, 123), nullptr);
    EXPECT_EQ(big.LastTextAt(105, 123)->text, "b");
    EXPECT_EQ(big.LastTextAt(100, 60), nullptr);
}

TEST_F(ScopeNotes, BigScreensOwnDrawingPassDrawsTheNoteButNotTheParameterTable) {
    Form10->Show();
    PlaceNote(100, 60);
    Form_9->Memo1->SetLines({"a"});
    Form_9->Button1->UserClick();
    FillTable();
    Form_99->CheckBox22->SetChecked(true);
    const ui::Canvas& big = Form10->Image10->GetCanvas();
    const int tableRow = 22 + 13;
    ASSERT_NE(big.LastTextAt(775, tableRow), nullptr);

    // Only the Big Screen's picture is cleared and drawn again.
    ScopeClearRequest = 1;
    Form10->putsataanko();
    ScopeClearRequest = 0;
    ASSERT_EQ(big.LastTextAt(105, 110), nullptr);
    Form10->piirrot();
    ASSERT_NE(big.LastTextAt(105, 110), nullptr);
    EXPECT_EQ(big.LastTextAt(105, 110)->text, "a");
    EXPECT_EQ(big.LastTextAt(775, tableRow), nullptr);
}

struct ChannelCase {
    const char* name;
    bool ch1, ch2;
    std::vector<std::string> lines;
};

void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }

class ParameterText : public ScopeNotes, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ParameterText, FollowsTheTableInItsOrder) {
    FillTable();
    Form_99->CH1M->SetChecked(GetParam().ch1);
    Form_99->CH2M->SetChecked(GetParam().ch2);
    // The measurements clear what they cannot measure; the table is the test's.
    for (int col : {1, 2}) {
        Form_99->StringGrid1->SetCell(col, measure::kMax, col == 1 ? "2.03 V" : "1.50 V");
        Form_99->StringGrid1->SetCell(col, measure::kFrequency, col == 1 ? "0.977 kHz" : "1.95 kHz");
    }
    EXPECT_EQ(Form_99->CopyClick(), GetParam().lines);
    EXPECT_EQ(Form_99->Memo1->Lines(), GetParam().lines);
}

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
    Form_99->Hide();
    EXPECT_TRUE(Form_99->CopyClick().empty());
}

TEST_F(ScopeNotes, GetWaveformParametersFillsTheMemoAndShowsIt) {
    FillTable();
    EXPECT_TRUE(Form_9->Parameters->Enabled());
    PlaceNote(20, 30);
    Form_99->StringGrid1->SetCell(1, measure::kMax, "2.03 V");
    Form_99->StringGrid1->SetCell(2, measure::kMax, "1.50 V");
    Form_9->Parameters->UserClick();
    EXPECT_EQ(Form_9->Memo1->Lines().front(), " \tCH1\tCH2");
    EXPECT_EQ(ScopeNote.Shown, 1);
    ASSERT_NE(TextAt(20, 43), nullptr);
    EXPECT_EQ(TextAt(20, 43)->text, "Max:");

    Form_99->Close();
    EXPECT_FALSE(Form_9->Parameters->Enabled());
}

TEST_F(ScopeNotes, ShowOnScreenPrintsTheTableInChannelColoursUntilTheWindowCloses) {
    FillTable();
    Form_99->CheckBox22->SetChecked(true);
    EXPECT_EQ(ShowParametersOnScreen, 1);
    // Line 0 is the heading (no value drawn as a table row besides it).
    const int y = 22 + 13;
    const ui::TextRecord* name = TextAt(470, y);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->color, ScopeColors.TimeMarker);
    const ui::TextRecord* ch1 = TextAt(540, y);
    const ui::TextRecord* ch2 = TextAt(600, y);
    ASSERT_TRUE(ch1 && ch2);
    EXPECT_EQ(ch1->color, ScopeColors.Ch1);
    EXPECT_EQ(ch2->color, ScopeColors.Ch2);

    Form_99->CH1M->SetChecked(false);
    ScopeClearRequest = 1;
    putsataanko();
    piirrot();
    ASSERT_NE(TextAt(540, y), nullptr);
    EXPECT_EQ(TextAt(540, y)->color, ScopeColors.Ch2);

    Form_99->Close();
    EXPECT_FALSE(Form_99->CheckBox22->Checked());
    EXPECT_EQ(ShowParametersOnScreen, 0);
    EXPECT_EQ(TextAt(470, y), nullptr);
}

// With every parameter ticked the table is longer than the room below its
// usual top: it starts higher, keeps its line step, and its last line
// (Phase) ends on the picture.
TEST_F(ScopeNotes, FullTableStartsHigherSoThePhaseLineEndsOnThePicture) {
    Form1->MoreData1->Click();
    Form_99->CH1on->UserClick();  // "Select All"
    Form_99->CheckBox22->SetChecked(true);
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
    EXPECT_EQ(phase - mean, 20 * 13);
    EXPECT_LT(mean, 22 + 13);
    EXPECT_GE(mean, 13);
    EXPECT_LE(phase + Image().TextHeight("Phase:"), Form1->Image1->Height());
}

TEST_F(ScopeNotes, SelectAllAndUnselectAllTickEveryBox) {
    Form_99->Show();
    Form_99->CH1on->UserClick();
    for (int r = 1; r <= 22; ++r) {
        if (r == 14) continue;
        EXPECT_TRUE(Form_99->RowBox(r)->Checked()) << r;
    }
    Form_99->GrSpeedButton2->UserClick();
    for (int r = 1; r <= 22; ++r) {
        if (r == 14) continue;
        EXPECT_FALSE(Form_99->RowBox(r)->Checked()) << r;
    }
}

TEST_F(ScopeNotes, HiddenEditMenuCopiesSelectsAllAndPastesOnlyText) {
    TForm_9& w = *Form_9;
    w.Memo1->SetLines({"one", "two"});
    ASSERT_TRUE(w.MainMenu1->DispatchShortCut(ui::ShortCutOf('A', ui::scCtrl)));
    ASSERT_TRUE(w.MainMenu1->DispatchShortCut(ui::ShortCutOf('C', ui::scCtrl)));
    EXPECT_EQ(p.backend().clipboard, "one\r\ntwo\r\n");

    p.backend().SetClipboardText("three");
    w.Memo1->SetSelection(0, 0);
    w.Edit1->Click();
    EXPECT_TRUE(w.Paste1->Enabled());
    ASSERT_TRUE(w.MainMenu1->DispatchShortCut(ui::ShortCutOf('V', ui::scCtrl)));
    EXPECT_EQ(w.Memo1->Lines(), (std::vector<std::string>{"one", "twothree"}));

    p.backend().SetClipboardBitmap(ui::Bitmap(4, 4));
    w.Edit1->Click();
    EXPECT_FALSE(w.Paste1->Enabled());
    w.Paste1Click(nullptr);
    EXPECT_EQ(w.Memo1->Lines(), (std::vector<std::string>{"one", "twothree"}));
}

}  // namespace
