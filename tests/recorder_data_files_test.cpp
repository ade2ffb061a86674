// The recorder window's data files against the emulated instrument: Save
// Data and Open Data, the header's buttons and probes, paging with "<<" and
// ">>", refused and damaged files, the note in the files, and AutoSave
// with page loads, Save Data, a full disk and a removed folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "recorder/autosave_stream.h"
#include "scope/panel/front_panel.h"
#include "recorder/recorder_data_format.h"
#include "recorder/recorder_state.h"
#include "recorder/recorder_windows.h"
#include "tests/support/recorder_fixture.h"
#include "tests/support/special_files.h"

namespace {

// The START and STOP stamps, the time/div text, CH1's x10 label (with its trailing blank) and
// CH2's x1 label; every generated recording uses these header texts.
const recfile::HeaderTexts kFileTexts{"14.12.2026\t10:00:00", "14.12.2026\t10:00:20", "0.5s", "0.1V ", "1V"};

// Lines of a file without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    // The text is split at '\n' and a trailing '\r' is dropped, so CRLF and LF files give the same
    // lines. Blank lines in the middle are kept, and a final line end adds no empty last line:
    // "a\r\n\r\nb\r\n" gives "a", "", "b".
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string l = text.substr(start, end - start);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
        start = end + 1;
    }
    return out;
}

// Rows "n TAB ch1 TAB ch2" of a file, in order.
std::vector<std::array<int, 3>> Rows(const std::string& text) {
    std::vector<std::array<int, 3>> rows;
    for (const std::string& l : Lines(text)) {
        std::array<int, 3> r{};
        // Only lines that parse as three integers count. Header lines such as "N\tCH1\tCH2" or
        // "100 = 1s" stop sscanf before three fields and are skipped.
        if (std::sscanf(l.c_str(), "%d\t%d\t%d", &r[0], &r[1], &r[2]) == 3) rows.push_back(r);
    }
    return rows;
}

class RecorderDataFiles : public test::RecorderTest {
protected:
    // Each test starts in the recorder with an empty record, so any sample seen afterwards came
    // from the recording or the file under test.
    RecorderDataFiles() {
        Enter();
        scope->ClearRecord();
    }
    std::string Path(const std::string& name) { return program.home().Path() + "/" + name; }
    // An AutoSave file of `rows` rows: CH1 code n mod 256, CH2 255 minus that.
    std::string WriteRecording(const std::string& name, int rows,
                               const std::optional<datafile::NoteBlock>& note = std::nullopt) {
        std::string s = recfile::AutoSaveHeader(kFileTexts);
        // Rows are numbered from 0. CH1 counts 0..255 and wraps, and CH2 mirrors it, so every
        // row's values follow from its number alone.
        for (int n = 0; n < rows; ++n) s += recfile::AutoSaveRow(n, n % 256, 255 - n % 256);
        s += recfile::AutoSaveTrailer("14.12.2026\t11:00:00", note);
        test::WriteFile(Path(name), s);
        return Path(name);
    }
    void Open(const std::string& path) {
        // The queued path answers the next file dialog that Open Data shows.
        program.backend().QueueFile(path);
        rec().openDataMenuItem->Click();
    }
    // The page on display holds rows first.. of the generated recording.
    void ExpectPage(int first, int rows) {
        // A load stores each code inverted: file CH1 x becomes 255 - x and file CH2 255 - x
        // becomes x. For first 2000, k 0: 2000 % 256 = 208, so CH1 must be 47 and CH2 208.
        for (int k : {0, 1, rows / 2, rows - 1}) {
            ASSERT_EQ(Ch1Slot(k), 255 - (first + k) % 256) << first << " " << k;
            ASSERT_EQ(Ch2Slot(k), (first + k) % 256) << first << " " << k;
        }
        // On a short page, the slots after the last row hold 255; this is checked at the first
        // unused CH1 slot and at CH2's last slot.
        if (rows < 2000) {
            EXPECT_EQ(Ch1Slot(rows), 255);
            EXPECT_EQ(Ch2Slot(1999), 255);
        }
        EXPECT_EQ(Recorder.Screen.View.RecordLength, 2000);
        EXPECT_FALSE(Acquisition().RecorderHoldsInstrument());
        EXPECT_EQ(Recorder.Run.LoadingPage, 0);
        EXPECT_EQ(Recorder.Run.KeepStep, 0);
    }
    void ExpectButtons(bool previous, bool next, std::int32_t fileRow) {
        EXPECT_EQ(rec().previousPageButton->Enabled(), previous);
        EXPECT_EQ(rec().nextPageButton->Enabled(), next);
        // FileRow is the row count just past the page shown, counted in whole pages: a 5000-row
        // file's last page still gives 6000.
        EXPECT_EQ(Recorder.Record.FileRow, fileRow);
    }
    void RecordSingle() {
        rec().singleButton->UserClick();
        RunUntilIdle(30000);
    }
    bool PictureHasText(const std::string& text) {
        // Looks through every text drawn on the record picture's canvas.
        for (const ui::TextRecord& t : rec().recordImage->GetCanvas().Texts())
            if (t.text == text) return true;
        return false;
    }
};

TEST_F(RecorderDataFiles, SaveDataOfARecordingOpensBackAsOnePage) {
    RecordSingle();
    std::vector<int> ch1, ch2;
    for (int i = 0; i < 2000; ++i) ch1.push_back(Ch1Slot(i)), ch2.push_back(Ch2Slot(i));
    const std::string path = Path("saved.txt");
    program.backend().QueueFile(path);
    rec().saveDataMenuItem->Click();
    const auto& dialog = program.backend().fileDialogs.back();
    // The file dialog must offer text files with a .txt default and start in the data folder.
    EXPECT_EQ(dialog.filter, "Text file (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(dialog.defaultExt, "txt");
    EXPECT_EQ(dialog.initialDir, Folders.Data);
    const std::string text = test::ReadFile(path);
    const auto lines = Lines(text);
    ASSERT_GE(lines.size(), 2012u);
    EXPECT_EQ(lines[0].substr(0, 8), "START: \t");
    EXPECT_EQ(lines[1].substr(0, 8), "STOP : \t");
    EXPECT_EQ(lines[4], "100 = 1s");
    EXPECT_EQ(lines[10], "N\tCH1\tCH2");
    const auto rows = Rows(text);
    ASSERT_EQ(rows.size(), 2000u);
    // Saved rows are numbered from 1 and hold 255 minus each slot, so opening the file, which
    // inverts again, gives back the same slots.
    EXPECT_EQ(rows[0], (std::array<int, 3>{1, 255 - ch1[0], 255 - ch2[0]}));
    EXPECT_EQ(rows[1999], (std::array<int, 3>{2000, 255 - ch1[1999], 255 - ch2[1999]}));
    EXPECT_NE(text.find("\r\n"), std::string::npos);

    // Zeroed samples and a set live flag make the checks below prove that the load wrote every
    // slot and marked the record as loaded.
    Recorder.Record.Samples.fill(0);
    RecordPipeline.LiveDataFlags |= kRecorderLiveRecord;
    Open(path);
    for (int i : {0, 1, 999, 1999}) {
        EXPECT_EQ(Ch1Slot(i), ch1[std::size_t(i)]) << i;
        EXPECT_EQ(Ch2Slot(i), ch2[std::size_t(i)]) << i;
    }
    ExpectButtons(false, false, 2000);
    EXPECT_EQ(rec().Caption(), "Transient Recorder - saved.txt");
    EXPECT_EQ(RecordPipeline.LiveDataFlags & kRecorderLiveRecord, 0);
    EXPECT_EQ(rec().statusLabel->Caption(), "    Stopped");
    EXPECT_TRUE(rec().runButton->Enabled());
}

TEST_F(RecorderDataFiles, SaveDataBeforeAnyRecordingWritesNothing) {
    program.backend().QueueFile(Path("none.txt"));
    rec().saveDataMenuItem->Click();
    EXPECT_FALSE(std::filesystem::exists(Path("none.txt")));
}

TEST_F(RecorderDataFiles, HeaderPressesTimeRangeAndProbeButtons) {
    Open(WriteRecording("rec.txt", 100));
    // The header's "0.5s", "0.1V " and "1V" press these buttons. The trailing blank marks the x10
    // label, so CH1 gets 10 mV/div and the x10 probe.
    EXPECT_TRUE(rec().timeDiv500msButton->Down());     // 0.5s
    EXPECT_TRUE(rec().ch1Volts10mVButton->Down());    // "0.1V " = 10 mV with the x10 probe
    EXPECT_TRUE(rec().ch2Volts1VButton->Down());     // 1V
    EXPECT_TRUE(mainWindow->ch1Panel.probeX10Button->Down());
    EXPECT_TRUE(mainWindow->ch2Panel.probeX1Button->Down());
    EXPECT_EQ(VerticalState.ProbeX10.Ch1, 1);
    EXPECT_EQ(VerticalState.ProbeX10.Ch2, 0);
    EXPECT_EQ(Recorder.Screen.Text.TimeDiv, "0.5s");
    EXPECT_EQ(Recorder.Record.IntervalCode, Recorder.Run.IntervalCode);
    ExpectPage(0, 100);
    ExpectButtons(false, false, 2000);
}

TEST_F(RecorderDataFiles, PagingBothWaysOverAFiveThousandRowRecording) {
    // 5000 rows give pages at rows 0, 2000 and 4000; the last page has 1000 rows, and "<<" and
    // ">>" are enabled only where a page lies beyond.
    Open(WriteRecording("long.txt", 5000));
    ExpectPage(0, 2000);
    ExpectButtons(false, true, 2000);
    rec().nextPageButton->UserClick();
    ExpectPage(2000, 2000);
    ExpectButtons(true, true, 4000);
    rec().nextPageButton->UserClick();
    ExpectPage(4000, 1000);
    ExpectButtons(true, false, 6000);
    rec().previousPageButton->UserClick();
    ExpectPage(2000, 2000);
    ExpectButtons(true, true, 4000);
    rec().previousPageButton->UserClick();
    ExpectPage(0, 2000);
    ExpectButtons(false, true, 2000);
    EXPECT_EQ(rec().Caption(), "Transient Recorder - long.txt");
}

// "t:" is the marker's time from the start of the data: the page and the
// scroll count at the record's own interval, whatever time/div shows it.
TEST_F(RecorderDataFiles, SingleMarkerTimeCountsThePageAndTheRecordsInterval) {
    const int L = Recorder.Screen.View.GridLeft;
    Open(WriteRecording("timed.txt", 5000));  // 0.5 s/div, 10 ms a sample
    rec().markersDvTMenuItem->Click();
    // T2 sits 624 px right of the grid, which is 19.5 divisions of 32 px, so 19.5 * 0.5 s = 9.75
    // s.
    ASSERT_EQ(Recorder.Screen.Marker.T2, L + 624);
    EXPECT_EQ(Recorder.Screen.Text.TimeReadout, "t: 9.75s");
    // CH1 at 10 mV/div with the x10 probe: 100 mV a division.
    EXPECT_EQ(Recorder.Screen.Text.VoltReadout.substr(0, 15), "dV: 700.00mV  (");
    rec().nextPageButton->UserClick();  // rows 2000.. start 20 s in
    EXPECT_EQ(Recorder.Screen.Text.TimeReadout, "t: 29.75s");
    rec().timeDiv2sButton->UserClick();  // 19.5 div of 2 s after 20 s
    EXPECT_EQ(Recorder.Screen.Text.TimeReadout, "t: 59.00s");
    rec().timeDiv50msButton->UserClick();
    rec().horizontalPositionBar->SetPosition(100);  // one second more
    // 20 s for the first page, plus 19.5 * 50 ms = 0.975 s, plus 100 samples of 10 ms = 1 s, makes
    // 21.975 s.
    EXPECT_EQ(Recorder.Screen.Text.TimeReadout, "t: 21975.00ms");

    // A record taken at 20 ms a sample: its second page starts 40 s in.
    std::string text = test::ReadFile(WriteRecording("slow.txt", 5000));
    // The header line maps code 100 to 2s, which makes the record's interval 20 ms. A 2000-row
    // page is then 40 s, and 19.5 divisions of 2 s add 39 s.
    text.replace(text.find("50 = 0.5s"), 9, "100 = 2s");
    test::WriteFile(Path("slow.txt"), text);
    Open(Path("slow.txt"));
    ASSERT_TRUE(rec().timeDiv2sButton->Down());
    EXPECT_EQ(Recorder.Screen.Text.TimeReadout, "t: 39.00s");
    rec().nextPageButton->UserClick();
    EXPECT_EQ(Recorder.Screen.Text.TimeReadout, "t: 79.00s");
    rec().timeDiv1sButton->UserClick();  // 19.5 div of 1 s after 40 s
    EXPECT_EQ(Recorder.Screen.Text.TimeReadout, "t: 59.50s");
}

TEST_F(RecorderDataFiles, PagesDeepInALargeRecordingFollowTheRowNumbers) {
    Open(WriteRecording("big.txt", 200000));
    // 59 clicks move 59 pages of 2000 rows, so the page starts at row 118000 and FileRow is
    // 120000.
    for (int page = 1; page < 60; ++page) rec().nextPageButton->UserClick();
    ExpectPage(118000, 2000);
    ExpectButtons(true, true, 120000);
    rec().previousPageButton->UserClick();
    ExpectPage(116000, 2000);
}

TEST_F(RecorderDataFiles, AFileWithoutKnownLabelsIsRefusedAndChangesNothing) {
    std::string text = test::ReadFile(WriteRecording("bad.txt", 10));
    // An unknown time/div label is enough for the whole file to be refused.
    text.replace(text.find("50 = 0.5s"), 9, "50 = fast");
    test::WriteFile(Path("bad.txt"), text);
    Recorder.Record.Samples.fill(7);
    const bool probe = mainWindow->ch1Panel.probeX1Button->Down();
    std::string shown;
    // The refusal appears in a modal window; the handler reads its text and closes it, and
    // AllAnswersUsed later proves it really opened.
    program.backend().QueueModal("recorderDataFileWindow", [&shown](ui::Form& f) {
        shown = recorderDataFileWindow->refusedFileLabel->Caption();
        recorderDataFileWindow->closeButton->UserClick();
        f.SetModalResult(ui::mrCancel);
    });
    Open(Path("bad.txt"));
    EXPECT_EQ(shown, "bad.txt  is not a valid Tavlik data file.");
    EXPECT_TRUE(Recorder.Record.DataFileName.empty());
    EXPECT_EQ(Ch1Slot(0), 7);
    EXPECT_EQ(mainWindow->ch1Panel.probeX1Button->Down(), probe);
    EXPECT_EQ(rec().Caption(), "Transient Recorder");
    EXPECT_TRUE(program.backend().AllAnswersUsed());
}

TEST_F(RecorderDataFiles, ABadRowEndsTheLoadWithTheWindowIdleAndTheFileNamed) {
    std::string text = test::ReadFile(WriteRecording("broken.txt", 3000));
    // Row 10's CH1 field is made non-numeric while the rows around it stay intact.
    text.replace(text.find("\r\n10\t10\t245\r\n"), 13, "\r\n10\t1O\t245\r\n");
    test::WriteFile(Path("broken.txt"), text);
    program.backend().QueueAnswer(ui::mrOk, Path("broken.txt"));
    Open(Path("broken.txt"));
    EXPECT_TRUE(program.backend().AllAnswersUsed());
    // Rows 0..9 loaded, and from row 10 onward every slot holds 255, CH2 included, so the load
    // stopped at the bad row and only an OK-answered message naming the file was shown.
    EXPECT_EQ(Ch1Slot(9), 255 - 9);
    EXPECT_EQ(Ch1Slot(10), 255);
    EXPECT_EQ(Ch2Slot(1500), 255);
    EXPECT_FALSE(Acquisition().RecorderHoldsInstrument());
    EXPECT_EQ(Recorder.Run.LoadingPage, 0);
    EXPECT_EQ(rec().statusLabel->Caption(), "    Stopped");
    EXPECT_TRUE(rec().timeDivGroupBox->Enabled());
    EXPECT_TRUE(rec().openDataMenuItem->Enabled());
    ExpectButtons(false, false, 2000);
}

TEST_F(RecorderDataFiles, TheNoteTravelsWithSaveDataAndALoadWithoutOneHidesIt) {
    RecordSingle();
    recorderNoteWindow->noteMemo->SetLines({"Bench 4", "supply\t5V"});
    Recorder.Note.X = 120;
    Recorder.Note.Y = 80;
    recorderNoteWindow->transparentCheckBox->SetChecked(true);
    recorderNoteWindow->addTextButton->UserClick();
    ASSERT_EQ(Recorder.Note.Shown, 1);
    program.backend().QueueFile(Path("noted.txt"));
    rec().saveDataMenuItem->Click();
    // The note block is COMMENT, the line count, X, Y and the transparent flag, followed by the
    // lines themselves, each ended with CRLF.
    EXPECT_NE(test::ReadFile(Path("noted.txt")).find("COMMENT\r\n2\r\n120\r\n80\r\n1\r\nBench 4\r\nsupply\t5V\r\n"),
              std::string::npos);

    // The note is removed and its text, flag and position are changed, so the load must restore
    // every one of them from the file.
    recorderNoteWindow->removeButton->UserClick();
    recorderNoteWindow->transparentCheckBox->SetChecked(false);
    recorderNoteWindow->noteMemo->SetLines({"other"});
    Recorder.Note.X = Recorder.Note.Y = 0;
    Open(Path("noted.txt"));
    EXPECT_EQ(Recorder.Note.Shown, 1);
    EXPECT_EQ(recorderNoteWindow->noteMemo->Lines(), (std::vector<std::string>{"Bench 4", "supply\t5V"}));
    EXPECT_EQ(Recorder.Note.X, 120);
    EXPECT_EQ(Recorder.Note.Y, 80);
    EXPECT_EQ(Recorder.Note.Transparent, 1);
    EXPECT_TRUE(recorderNoteWindow->transparentCheckBox->Checked());
    EXPECT_TRUE(recorderNoteWindow->removeButton->Enabled());
    EXPECT_TRUE(recorderNoteWindow->hintLabel->Visible());

    Open(WriteRecording("plain.txt", 10));
    EXPECT_EQ(Recorder.Note.Shown, 0);

    // A position beyond 16 bits stays at the edge.
    Open(WriteRecording("far.txt", 10, datafile::NoteBlock{70000, 5, false, {"far"}}));
    EXPECT_EQ(Recorder.Note.Shown, 1);
    // X is 70000 in the file but is clamped to 65535.
    EXPECT_EQ(Recorder.Note.X, 65535);
    EXPECT_EQ(Recorder.Note.Y, 5);
}

TEST_F(RecorderDataFiles, AutoSaveStaysArmedThroughPageLoadsAndSaveDataThenRecordsWholly) {
    const std::string target = Path("auto.txt");
    program.backend().QueueFile(target);
    // AutoSave is armed by choosing the target; its file stays empty while pages load and Save
    // Data runs, and only the next recording writes to it.
    rec().autoSaveMenuItem->Click();
    ASSERT_EQ(Recorder.Run.AutoSave, 1);
    EXPECT_TRUE(PictureHasText("AUTOSAVE ON"));
    Open(WriteRecording("long.txt", 5000));
    rec().nextPageButton->UserClick();
    rec().previousPageButton->UserClick();
    EXPECT_EQ(Recorder.Run.AutoSave, 1);
    EXPECT_TRUE(RecorderAutoSaveFile().IsOpen());
    EXPECT_EQ(test::ReadFile(target), "");
    program.backend().QueueFile(Path("saved.txt"));
    rec().saveDataMenuItem->Click();
    EXPECT_TRUE(RecorderAutoSaveFile().IsOpen());

    rec().singleButton->UserClick();
    RunFor(1000);
    // The text names the AutoSave file, not the file opened last.
    EXPECT_TRUE(PictureHasText("SAVING DATA TO FILE: " + target));
    RunUntilIdle(30000);
    EXPECT_EQ(Recorder.Run.AutoSave, 0);
    EXPECT_FALSE(RecorderAutoSaveFile().IsOpen());
    const std::string text = test::ReadFile(target);
    const auto lines = Lines(text);
    ASSERT_GT(lines.size(), 12u);
    // An AutoSave file starts with a blank line and ends with a blank line and a "STOP:  " line,
    // spaced unlike Save Data's "STOP : ".
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1].substr(0, 8), "START: \t");
    // The time base of the file opened last.
    EXPECT_EQ(lines[4], "50 = 0.5s");
    const auto rows = Rows(text);
    ASSERT_EQ(rows.size(), 2001u);
    for (std::size_t k = 0; k < rows.size(); ++k) ASSERT_EQ(rows[k][0], int(k));
    // Rows are numbered from 0, and row k holds the instrument's sample k + 1, so row 5 holds
    // Ch1Code(6).
    EXPECT_EQ(rows[5][1], Ch1Code(6));
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back().substr(0, 8), "STOP:  \t");
}

TEST_F(RecorderDataFiles, SaveDataAndAutoSaveAskBeforeReplacingAFile) {
    RecordSingle();
    const std::string old = Path("old.txt");
    for (ui::MenuItem* item : {rec().saveDataMenuItem, rec().autoSaveMenuItem}) {
        SCOPED_TRACE(item->Caption());
        test::WriteFile(old, "keep");
        // No goes back to the dialog, which is then cancelled.
        program.backend().QueueFile(old);
        program.backend().QueueAnswer(ui::mrNo, "old.txt already exists");
        program.backend().QueueFile(std::nullopt);
        item->Click();
        EXPECT_TRUE(program.backend().AllAnswersUsed());
        EXPECT_EQ(test::ReadFile(old), "keep");
        EXPECT_EQ(Recorder.Run.AutoSave, 0);
        program.backend().QueueFile(old);
        program.backend().QueueAnswer(ui::mrYes, "old.txt already exists");
        item->Click();
        EXPECT_TRUE(program.backend().AllAnswersUsed());
        EXPECT_NE(test::ReadFile(old), "keep");
    }
    // The second pass (AutoSave with Yes) leaves AutoSave armed.
    EXPECT_EQ(Recorder.Run.AutoSave, 1);
}

TEST_F(RecorderDataFiles, TheAutoSaveTargetShowsOnTheLiveOverlayWhileRecording) {
    const std::string target = Path("shown.txt");
    program.backend().QueueFile(target);
    rec().autoSaveMenuItem->Click();
    rec().singleButton->UserClick();
    RunFor(500);
    ASSERT_EQ(Recorder.Run.LiveOverlay, 1);
    // The overlay covers the picture: its text row must carry what the
    // picture's does, the AutoSave target's name included.
    const ui::Bitmap& picture = rec().recordImage->Picture();
    const ui::Bitmap& overlay = rec().liveOverlayBox->Surface();
    const int row = Recorder.Screen.View.TextRow;
    bool inked = false;
    // Every pixel from the text row down must match between overlay and picture, and at least one
    // must differ from the background, so a blank row on both cannot pass.
    for (int y = row; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            ASSERT_EQ(overlay.At(x, y), picture.At(x, y)) << x << "," << y;
            inked = inked || picture.At(x, y) != UserColors.Recorder.Background;
        }
    EXPECT_TRUE(inked);
    RunUntilIdle(30000);
}

TEST_F(RecorderDataFiles, AFullDiskIsToldOnceAndTheRecordingGoesElsewhereAtTheStop) {
    program.backend().QueueFile("/dev/full");
    // /dev/full exists, so replacing it is confirmed, and every write then fails: one message says
    // AutoSave cannot write, and at the stop another says the save could not be completed, before
    // the queued dialog picks another file.
    program.backend().QueueAnswer(ui::mrYes, "full already exists");
    rec().autoSaveMenuItem->Click();
    ASSERT_EQ(Recorder.Run.AutoSave, 1);
    program.backend().QueueAnswer(ui::mrOk, "AutoSave cannot write to file \"/dev/full\"");
    program.backend().QueueAnswer(ui::mrOk, "could not be completed");
    const std::string other = Path("rescued.txt");
    program.backend().QueueFile(other);
    RecordSingle();
    EXPECT_TRUE(program.backend().AllAnswersUsed());
    EXPECT_EQ(Recorder.Screen.View.RecordLength, 2000);
    const auto rows = Rows(test::ReadFile(other));
    // The rescued file still holds all 2001 rows, numbered from 0, with row k carrying sample k +
    // 1.
    ASSERT_EQ(rows.size(), 2001u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k][0], int(k));
        ASSERT_EQ(rows[k][1], Ch1Code(int(k) + 1)) << k;
    }
    EXPECT_EQ(Lines(test::ReadFile(other)).back().substr(0, 8), "STOP:  \t");
}

TEST_F(RecorderDataFiles, AFolderRemovedWhileRecordingKeepsEveryRowForAnotherPlace) {
    const std::string dir = Path("gone");
    std::filesystem::create_directories(dir);
    program.backend().QueueFile(dir + "/auto.txt");
    rec().autoSaveMenuItem->Click();
    rec().runButton->UserClick();
    RunFor(5000);
    // The folder disappears mid-run. One message names the lost file, and the recording keeps the
    // instrument until Run is clicked again.
    std::filesystem::remove_all(dir);
    program.backend().QueueAnswer(ui::mrOk, dir + "/auto.txt");
    RunFor(5000);
    EXPECT_TRUE(program.backend().AllAnswersUsed());
    EXPECT_TRUE(Acquisition().RecorderHoldsInstrument());
    program.backend().QueueAnswer(ui::mrOk, "could not be completed");
    program.backend().QueueFile(Path("rescued.txt"));
    rec().runButton->UserClick();
    ASSERT_FALSE(Acquisition().RecorderHoldsInstrument());
    const auto rows = Rows(test::ReadFile(Path("rescued.txt")));
    // The rescued file holds exactly AutoSaveRow rows, numbered from 0, so no row was lost while
    // the folder was missing.
    ASSERT_EQ(int(rows.size()), Recorder.Run.AutoSaveRow);
    ASSERT_GT(rows.size(), 900u);
    for (std::size_t k = 0; k < rows.size(); ++k) ASSERT_EQ(rows[k][0], int(k));
}

}  // namespace

// AutoSave into a named pipe nobody reads cannot wait for a reader: the file
// cannot be created, and the pipe stays.
TEST_F(RecorderDataFiles, AutoSaveIntoANamedPipeWithoutReaderIsRefusedAtOnce) {
    const std::string pipe = Path("pipe.txt");
    test::MakeSpecialFile(pipe, test::SpecialFile::NamedPipe);
    program.backend().QueueFile(pipe);
    // The pipe exists, so replacing it is confirmed; creating the file then fails with a message,
    // AutoSave stays off and the pipe is left as it was.
    program.backend().QueueAnswer(ui::mrYes, "pipe.txt already exists");
    program.backend().QueueAnswer(ui::mrOk, "Cannot create file \"" + pipe + "\".");
    rec().autoSaveMenuItem->Click();
    EXPECT_TRUE(program.backend().AllAnswersUsed());
    EXPECT_EQ(Recorder.Run.AutoSave, 0);
    EXPECT_TRUE(test::SpecialFileIntact(pipe, test::SpecialFile::NamedPipe));
}
