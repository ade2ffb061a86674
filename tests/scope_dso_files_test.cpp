// The File menu's data files in the running program (demo mode): saving
// and opening DSO records with their settings, note and captions, what a
// rejected or damaged file leaves alone, the menu's enabling, the spectrum
// table and the waveform export, and files that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "acquisition/acquisition_controller.h"
#include "acquisition/engines.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/files/data_file_format.h"
#include "scope/display/display.h"
#include "scope/files/dso_files.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/windows/note_window.h"
#include "scope/display/notes.h"
#include "scope/windows/scope_windows.h"
#include "scope/panel/spectrum_state.h"
#include "scope/display/view_state.h"
#include "tests/support/case_names.h"
#include "tests/support/program_fixture.h"

namespace {

// Splits the text at each CRLF pair. A trailing CRLF adds no empty last element, so "a\r\nb\r\n"
// gives {"a","b"}; an empty string gives an empty vector. A lone "\n" is kept inside its line,
// which lets the line counts below check that the files use CRLF throughout.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        // Skips both characters of the separator. Back-to-back pairs yield an empty line, so
        // "a\r\n\r\nb" gives {"a","","b"}.
        start = end + 2;
    }
    return out;
}

// Finds a speed button by its caption among all of the main window's components, keeping only
// direct children of the given box. The scan is linear.
ui::SpeedButton* ButtonIn(const ui::Control* box, const std::string& caption) {
    for (const auto& c : mainWindow->Components()) {
        auto* b = dynamic_cast<ui::SpeedButton*>(c.get());
        if (b && b->Parent() == box && b->Caption() == caption) return b;
    }
    // A miss records a non-fatal failure and returns the run button, so that the caller's Down()
    // check can still run. The failure has already been reported.
    ADD_FAILURE() << "no button " << caption;
    return mainWindow->runButton;
}
ui::SpeedButton* TimeDiv(const std::string& caption) { return ButtonIn(mainWindow->horizontalPanel.groupBox, caption); }
ui::SpeedButton* FreqRange(const std::string& caption) { return ButtonIn(mainWindow->Freq_Range, caption); }
// Row is an index into the channel's V/div buttons; ch is passed on unchanged to ChannelPanel.
ui::SpeedButton* Volts(int ch, int row) { return mainWindow->ChannelPanel(ch).voltsButtons[std::size_t(row)]; }
// Returns the first pressed row of the channel's V/div buttons, or -1 when none is down.
int VoltsRowDown(int ch) {
    for (int r = 0; r < kVoltsPerDivRows; ++r)
        if (Volts(ch, r)->Down()) return r;
    return -1;
}

// A record that differs in each channel and sample.
datafile::DsoRecord Record(const std::string& timeDiv, const std::string& ch1, const std::string& ch2) {
    // Every sample differs between the channels. For example, sample 0 is 0 on ch1 and 7 on ch2,
    // and sample 4095 is 253 on ch1 and 2 on ch2. A file row that swapped or shifted channels
    // would therefore show up.
    datafile::DsoRecord r;
    r.timeDiv = timeDiv;
    r.ch1Range = ch1;
    r.ch2Range = ch2;
    r.ch1Ground = 155;
    r.ch2Ground = 115;
    for (int i = 0; i < datafile::kRecordSamples; ++i) {
        r.ch1[std::size_t(i)] = (i * 3) % 256;
        r.ch2[std::size_t(i)] = (i * 5 + 7) % 256;
    }
    return r;
}

class DsoFiles : public ::testing::Test {
protected:
    // Starts the program in demo mode. The demo-mode notice is answered with OK, and one replay
    // record is captured so that every test begins with a record on screen.
    void SetUp() override {
        test::WriteFile(p.home().OrvexIni(), "[Hardware]\r\nDemoMode=1\r\n");
        p.Start();
        p.backend().QueueAnswer(ui::mrOk, "Software runs now in Demo Mode.");
        p.RunStartup();
        ASSERT_TRUE(mainWindow->CaptureSingleRecord(CaptureKind::FileReplay));
    }
    // Every answer or file a test queues must be consumed. A test that queues a dialog the program
    // never raises fails here.
    void TearDown() override { EXPECT_TRUE(p.backend().AllAnswersUsed()); }

    std::string Path(const std::string& name) { return p.home().Path() + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) {
        test::WriteFile(Path(name), text);
        return Path(name);
    }
    // The queued path becomes the answer of the next file dialog, which the menu click then opens.
    void Open(const std::string& path) {
        p.backend().QueueFile(path);
        mainWindow->openDsoDataMenuItem->Click();
    }
    // A note on show, as the Add Text window puts it there.
    static void ShowNote(const std::vector<std::string>& lines) {
        noteWindow->noteMemo->SetLines(lines);
        // Position 100,90 is what the note cases expect to survive when a file does not replace
        // the note.
        ScopeScreen.Note.X = 100;
        ScopeScreen.Note.Y = 90;
        noteWindow->addTextButton->UserClick();
    }
    // Copies the first frame's worth of samples so that a later comparison shows whether a failed
    // open touched the buffer.
    static std::vector<std::int32_t> Store() { return {RecordBuffers.Samples.begin(), RecordBuffers.Samples.begin() + kFrameBytes}; }

    test::ProgramFixture p;
};

TEST_F(DsoFiles, SavedRecordOpensWithItsSettingsRecordAndCaption) {
    mainWindow->horizontalPanel.PressTimeDiv("5ms");
    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X10);
    Volts(2, 2)->UserClick();  // 0.3 V/div
    ASSERT_TRUE(mainWindow->CaptureSingleRecord(CaptureKind::FileReplay));
    const datafile::DsoRecord pattern = Record("", "", "");
    // The buffer holds ch2 in its first kChannelSamples entries and ch1 after them. The file rows
    // list ch1 before ch2, so this fill is checked against row "0\t0\t7".
    for (int i = 0; i < kChannelSamples; ++i) {
        RecordBuffers.Samples[std::size_t(kChannelSamples + i)] = pattern.ch1[std::size_t(i)];
        RecordBuffers.Samples[std::size_t(i)] = pattern.ch2[std::size_t(i)];
    }
    instrument.groundLevel.Ch1 = 100;
    instrument.groundLevel.Ch2 = 140;
    const std::string path = Path("saved.txt");
    p.backend().QueueFile(path);
    mainWindow->saveDsoDataMenuItem->Click();
    EXPECT_EQ(p.backend().fileDialogs.back().initialDir, Folders.Data);
    EXPECT_EQ(p.backend().fileDialogs.back().filter, "Text file (*.txt)|*.txt|All files (*.*)|*.*");
    const std::vector<std::string> lines = Lines(test::ReadFile(path));
    ASSERT_EQ(lines.size(), 4106u);
    EXPECT_EQ(lines[2], "125 = 5ms");
    EXPECT_EQ(lines[5], "CH1:  32 = 10V ");
    EXPECT_EQ(lines[6], "CH2:  32 = 0.3V");
    EXPECT_EQ(lines[7], "GND\t155\t115");
    EXPECT_EQ(lines[10], "0\t0\t7");
    EXPECT_EQ(lines[4105], "4095\t" + std::to_string(pattern.ch1[4095]) + "\t" + std::to_string(pattern.ch2[4095]));

    // Other settings and another record, then the file again.
    mainWindow->horizontalPanel.PressTimeDiv("1ms");
    mainWindow->ch1Panel.PressProbe(scope_settings::Probe::X1);
    Volts(2, 1)->UserClick();
    ASSERT_TRUE(mainWindow->CaptureSingleRecord(CaptureKind::FileReplay));
    Open(path);
    EXPECT_TRUE(TimeDiv("5ms")->Down());
    // The 12k frequency range is pressed together with the 5 ms timebase from the file.
    EXPECT_TRUE(FreqRange("12k")->Down());
    EXPECT_TRUE(mainWindow->ch1Panel.probeX10Button->Down());
    EXPECT_TRUE(mainWindow->ch2Panel.probeX1Button->Down());
    // Ch1 was switched back to x1 before the file was opened, yet its x10 button is down again
    // because of the file.
    EXPECT_EQ(VoltsRowDown(1), 1);
    EXPECT_EQ(VoltsRowDown(2), 2);
    for (int i : {0, 1, 2000, 4095}) {
        EXPECT_EQ(RecordBuffers.Samples[std::size_t(kChannelSamples + i)], pattern.ch1[std::size_t(i)]) << i;
        EXPECT_EQ(RecordBuffers.Samples[std::size_t(i)], pattern.ch2[std::size_t(i)]) << i;
    }
    EXPECT_EQ(instrument.groundLevel.Ch1FromFile, 100);
    EXPECT_EQ(instrument.groundLevel.Ch2FromFile, 140);
    EXPECT_EQ(mainWindow->Caption(), "Orvex - saved.txt");
    EXPECT_EQ(RecordPipeline.OnScreen.FileName, path);
    // A loaded record is shown as a plain scope record: not in replay and not as a spectrum.
    EXPECT_EQ(RecordPipeline.ReplayingLoadedRecord, 0);
    EXPECT_EQ(RecordPipeline.FftMode, 0);

    // A loaded record cannot be saved again; the spectrum names the file.
    mainWindow->fileMenu->Click();
    // The File menu enables its items when it is clicked, so the click is needed before Enabled()
    // is read.
    EXPECT_FALSE(mainWindow->saveDsoDataMenuItem->Enabled());
    mainWindow->displayPanel.ShowSpectrum();
    EXPECT_EQ(mainWindow->Caption(), "Spectrum Analyzer - saved.txt");
    mainWindow->displayPanel.ShowOscilloscope();

    // The next acquisition forgets the file.
    ASSERT_TRUE(mainWindow->CaptureSingleRecord(CaptureKind::FileReplay));
    EXPECT_EQ(mainWindow->Caption(), "Orvex");
    EXPECT_TRUE(RecordPipeline.OnScreen.FileName.empty());
    mainWindow->fileMenu->Click();
    EXPECT_TRUE(mainWindow->saveDsoDataMenuItem->Enabled());
}

// Keyword precedence and x10 detection as the scope applies them.
struct OpenCase {
    const char* name;
    const char* timeDiv;
    const char* ch1;
    const char* ch2;
    const char* timeDivButton;
    const char* freqButton;
    int ch1Row;
    bool ch1X10;
    int ch2Row;
    bool ch2X10;
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
class DsoFileSettings : public DsoFiles, public ::testing::WithParamInterface<OpenCase> {};
TEST_P(DsoFileSettings, ButtonsFollowTheHeaderLines) {
    const OpenCase& c = GetParam();
    // Each case writes its header through the library's own writer and opens the file. Only the
    // header text varies between cases.
    Open(Write("k.txt", datafile::WriteDsoDataFile(Record(c.timeDiv, c.ch1, c.ch2))));
    EXPECT_TRUE(TimeDiv(c.timeDivButton)->Down());
    EXPECT_TRUE(FreqRange(c.freqButton)->Down());
    EXPECT_EQ(VoltsRowDown(1), c.ch1Row);
    EXPECT_EQ(VoltsRowDown(2), c.ch2Row);
    EXPECT_EQ(mainWindow->ch1Panel.probeX10Button->Down(), c.ch1X10);
    EXPECT_EQ(mainWindow->ch2Panel.probeX10Button->Down(), c.ch2X10);
    EXPECT_EQ(VerticalState.ProbeX10.Ch1, c.ch1X10 ? 1 : 0);
    EXPECT_EQ(VerticalState.ProbeX10.Ch2, c.ch2X10 ? 1 : 0);
}
// In these cases, a trailing space on a range text goes with x10 and selects the row of one tenth
// of that text. For example, "10V " gives x10 on row 1, the same row as "1V", and "0.3V " gives
// row 4, the same row as "30mV". Each timebase also presses a fixed frequency range, such as 1ms
// with 60k.
INSTANTIATE_TEST_SUITE_P(
    Headers, DsoFileSettings,
    ::testing::Values(OpenCase{"Ch2TenVoltX10", "1ms", "1V", "10V ", "1ms", "60k", 1, false, 1, true},
                      OpenCase{"Ch1ThirtyMilliX10", "2ms", "0.3V ", "3V", "2ms", "30k", 4, true, 0, false},
                      OpenCase{"HalfMillisecond", "0.5ms", "10mV", "30mV", "0.5ms", "120k", 5, false, 4, false},
                      OpenCase{"FiftyMicroseconds", "50us", "0.1V", "0.1V ", "50us", "1.2M", 3, false, 5, true},
                      OpenCase{"FiveMicroseconds", "5us", "3V", "30V ", "5us", "12M", 0, false, 0, true}),
    test::ByName());

// A file whose header is not recognised: the "File Error" window, closed
// by Enter or Escape, and nothing of the scope changes.
class DsoFileRejected : public DsoFiles, public ::testing::WithParamInterface<int> {};
TEST_P(DsoFileRejected, ShowsTheFileErrorWindowAndChangesNothing) {
    // A name that is already set shows that even a rejected file clears the shown file name, while
    // the caption stays the same.
    RecordPipeline.OnScreen.FileName = Path("earlier.txt");
    const std::vector<std::int32_t> before = Store();
    const std::string caption = mainWindow->Caption();
    const int key = GetParam();
    std::string label;
    // The error window is modal. The queued handler reads its label while it is open and closes it
    // with the parameterized key, and DialogKey must report the key as handled.
    p.backend().QueueModal("dsoFileErrorDialog", [&](ui::Form& f) {
        label = dsoFileErrorDialog->messageLabel->Caption();
        EXPECT_TRUE(f.DialogKey(key, {}));
    });
    // "7ms" is a header this scope does not recognise, which is the only flaw in the file.
    Open(Write("bad.txt", datafile::WriteDsoDataFile(Record("7ms", "10V ", "1V"))));
    // The label has two spaces after the file name.
    EXPECT_EQ(label, "bad.txt  is not a valid Ferolin data file.");
    EXPECT_EQ(dsoFileErrorDialog->Caption(), "File Error");
    EXPECT_FALSE(dsoFileErrorDialog->Visible());
    EXPECT_EQ(Store(), before);
    // The file's ch1 range "10V " carries the x10 marker, but no button changes because the header
    // was rejected first.
    EXPECT_FALSE(mainWindow->ch1Panel.probeX10Button->Down());  // its x10 text pressed nothing
    EXPECT_TRUE(TimeDiv("1ms")->Down());
    EXPECT_EQ(mainWindow->Caption(), caption);
    EXPECT_TRUE(RecordPipeline.OnScreen.FileName.empty());
}
INSTANTIATE_TEST_SUITE_P(Keys, DsoFileRejected, ::testing::Values(ui::vk::Return, ui::vk::Escape),
                         [](const auto& info) { return std::string(info.param == ui::vk::Return ? "Enter" : "Escape"); });

// A damaged data field: reported by file name, and record, probes, note,
// grabber and captions stay as they were.
class DsoFileDamaged : public DsoFiles, public ::testing::WithParamInterface<const char*> {};
TEST_P(DsoFileDamaged, IsReportedAndChangesNothing) {
    // A note on show and the level grabber are set up first, so that the checks can prove a
    // damaged file leaves both as they were.
    ShowNote({"kept note"});
    mainWindow->levelGrabberButton->UserClick();
    ASSERT_EQ(RecordPipeline.DigitalGrabberOn, 1);
    const std::vector<std::int32_t> before = Store();
    const std::string caption = mainWindow->Caption();
    std::string text = datafile::WriteDsoDataFile(Record("2ms", "10V ", "1V"));
    // Anchors on the row for sample 489, which is "489\t187\t148" for this record.
    const std::string good = "\r\n489\t";
    const std::size_t at = text.find(good);
    ASSERT_NE(at, std::string::npos);
    // Replaces the six anchor characters plus the next five ("187\t1"), leaving "48". For example,
    // "abc\t1" gives "489\tabc\t148" and "\t" gives "489\t\t48". Each case therefore damages only
    // that one row.
    text.replace(at, good.size() + 5, "\r\n489\t" + std::string(GetParam()));
    // The error message names the file; this queued answer dismisses it.
    p.backend().QueueAnswer(ui::mrOk, "damaged.txt");
    Open(Write("damaged.txt", text));
    EXPECT_EQ(p.backend().messages.back().type, ui::MsgDlgType::Error);
    EXPECT_EQ(Store(), before);
    EXPECT_FALSE(mainWindow->ch1Panel.probeX10Button->Down());
    EXPECT_TRUE(TimeDiv("1ms")->Down());
    EXPECT_EQ(RecordPipeline.DigitalGrabberOn, 1);
    EXPECT_TRUE(mainWindow->levelGrabberButton->Down());
    EXPECT_EQ(ScopeScreen.Note.Shown, 1);
    EXPECT_EQ(noteWindow->noteMemo->Lines(), std::vector<std::string>{"kept note"});
    EXPECT_EQ(mainWindow->Caption(), caption);
    EXPECT_TRUE(RecordPipeline.OnScreen.FileName.empty());
}
INSTANTIATE_TEST_SUITE_P(Fields, DsoFileDamaged,
                         ::testing::Values("abc\t1", "12\tx", "99999999999\t1", "1.5\t2", "\t"),
                         test::ByPrintedCase());

// A missing path and a directory named like a file both fail to read. Each clears the shown file
// name but leaves the samples alone.
TEST_F(DsoFiles, FilesThatCannotBeReadAreIgnoredSilently) {
    const std::vector<std::int32_t> before = Store();
    std::filesystem::create_directories(Path("folder.txt"));
    for (const std::string& path : {Path("missing.txt"), Path("folder.txt")}) {
        RecordPipeline.OnScreen.FileName = Path("earlier.txt");
        Open(path);
        EXPECT_TRUE(RecordPipeline.OnScreen.FileName.empty()) << path;
        EXPECT_EQ(Store(), before) << path;
    }
    // No message mentioning the missing file may have been shown. With no answer queued, TearDown
    // would also catch an unexpected dialog.
    EXPECT_TRUE(p.backend().messages.empty() || p.backend().messages.back().text.find("missing") == std::string::npos);
    RecordPipeline.OnScreen.FileName = Path("earlier.txt");
    // Cancelling the dialog returns no path, and the earlier file name survives. This differs from
    // a failed read, which clears it.
    p.backend().QueueFile(std::nullopt);
    mainWindow->openDsoDataMenuItem->Click();
    EXPECT_EQ(RecordPipeline.OnScreen.FileName, Path("earlier.txt"));
}

TEST_F(DsoFiles, OpeningStopsRunAndKeepsTheMathView) {
    mainWindow->ch1PlusCh2MenuItem->Click();
    // Turns on the math result view, which the open must not reset even though it stops the run.
    mainWindow->displayPanel.ShowMathResult(true);
    ASSERT_EQ(ScopeView.Math.NormalView, 0);
    mainWindow->runButton->UserClick();
    ASSERT_TRUE(mainWindow->runButton->Down());
    Open(Write("m.txt", datafile::WriteDsoDataFile(Record("1ms", "1V", "1V"))));
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_TRUE(mainWindow->displayPanel.mathResultButton->Down());
    EXPECT_EQ(ScopeView.Math.NormalView, 0);
    EXPECT_EQ(RecordPipeline.OnScreen.FileName, Path("m.txt"));
}

TEST_F(DsoFiles, AWaitingSingleStopsAndDoesNotReplaceTheLoadedRecord) {
    mainWindow->singleButton->UserClick();
    ASSERT_TRUE(mainWindow->singleButton->Down());
    const datafile::DsoRecord r = Record("1ms", "1V", "1V");
    Open(Write("w.txt", datafile::WriteDsoDataFile(r)));
    // Lets the application run so that the single acquisition would have had time to arrive.
    // Samples 5 (15 on ch1, 32 on ch2) must still be the file's values.
    p.app().RunFor(2000);
    EXPECT_FALSE(mainWindow->singleButton->Down());
    EXPECT_EQ(RecordBuffers.Samples[std::size_t(kChannelSamples + 5)], r.ch1[5]);
    EXPECT_EQ(RecordBuffers.Samples[5], r.ch2[5]);
    EXPECT_EQ(mainWindow->Caption(), "Orvex - w.txt");
}

TEST_F(DsoFiles, OpeningInTheSpectrumViewReturnsToTheScope) {
    mainWindow->displayPanel.ShowSpectrum();
    ASSERT_EQ(RecordPipeline.FftMode, 1);
    Open(Write("s.txt", datafile::WriteDsoDataFile(Record("10ms", "1V", "1V"))));
    EXPECT_EQ(RecordPipeline.FftMode, 0);
    EXPECT_TRUE(TimeDiv("10ms")->Down());
    EXPECT_EQ(mainWindow->Caption(), "Orvex - s.txt");
}

// The note block at the end of a file against a note already on show.
struct NoteCase {
    const char* name;
    const char* tail;
    byte shown;
    int x, y;
    byte transparent;
    std::vector<std::string> lines;
};
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }
class DsoFileNote : public DsoFiles, public ::testing::WithParamInterface<NoteCase> {};
TEST_P(DsoFileNote, IsAppliedToTheAddTextWindow) {
    const NoteCase& c = GetParam();
    ShowNote({"old"});
    // The tail is appended after the library-written record. A block is "COMMENT", a line count,
    // x, y, a transparency flag and then the lines.
    Open(Write("n.txt", datafile::WriteDsoDataFile(Record("1ms", "1V", "1V")) + c.tail));
    EXPECT_EQ(ScopeScreen.Note.Shown, c.shown);
    EXPECT_EQ(ScopeScreen.Note.X, c.x);
    EXPECT_EQ(ScopeScreen.Note.Y, c.y);
    EXPECT_EQ(ScopeScreen.Note.Transparent, c.transparent);
    EXPECT_EQ(noteWindow->transparentCheckBox->Checked(), c.transparent != 0);
    EXPECT_EQ(noteWindow->noteMemo->Lines(), c.lines);
    if (c.shown) {
        EXPECT_TRUE(noteWindow->removeButton->Enabled());
    }
}
// A file that simply ends hides the note but keeps its position and text. A zero count or another
// keyword leaves the note as it was. A zero position becomes the graticule origin (11,20), lines
// longer than 30 characters are cut to 30, and 99999 is held to 32767.
INSTANTIATE_TEST_SUITE_P(
    Blocks, DsoFileNote,
    ::testing::Values(
        NoteCase{"FileEndsHidesTheNote", "", 0, 100, 90, 0, {"old"}},
        NoteCase{"CountZeroLeavesIt", "COMMENT\r\n0\r\n5\r\n6\r\n1\r\n", 1, 100, 90, 0, {"old"}},
        NoteCase{"OtherTextLeavesIt", "REMARK\r\n2\r\n5\r\n6\r\n1\r\na\r\nb\r\n", 1, 100, 90, 0, {"old"}},
        NoteCase{"BlockReplacesIt", "COMMENT\r\n2\r\n40\r\n60\r\n1\r\nfirst\r\nsecond\r\n", 1, 40, 60, 1,
                 {"first", "second"}},
        NoteCase{"ZeroPositionIsTheGraticuleOrigin", "COMMENT\r\n1\r\n0\r\nx\r\n0\r\nline\r\n", 1, 11, 20, 0,
                 {"line"}},
        NoteCase{"LongLineIsCut", "COMMENT\r\n1\r\n50\r\n50\r\n0\r\n0123456789012345678901234567890123456789\r\n", 1,
                 50, 50, 0, {"012345678901234567890123456789"}},
        NoteCase{"HugePositionStaysOnSixteenBits", "COMMENT\r\n1\r\n99999\r\n50\r\n0\r\nz\r\n", 1, 32767, 50, 0,
                 {"z"}}),
    test::ByName());

// Which record and note "Save DSO Data..." writes.
struct SaveCase {
    const char* name;
    bool grabber;
    bool noteShown;
    std::vector<std::string> noteLines;
    bool blockWritten;
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }
class DsoFileSave : public DsoFiles, public ::testing::WithParamInterface<SaveCase> {};
TEST_P(DsoFileSave, WritesTheShownRecordAndNote) {
    const SaveCase& c = GetParam();
    // The two sources differ so the file shows which one was written. At sample 7, ch1 comes from
    // index 4103: it is 103 from Samples, or 152 from RawFrameCopy, while ch2 is 7 or 248.
    for (int i = 0; i < kFrameBytes; ++i) {
        RecordBuffers.Samples[std::size_t(i)] = i % 200;
        RecordBuffers.RawFrameCopy[std::size_t(i)] = 255 - i % 250;
    }
    // With the grabber on, the saved rows come from RawFrameCopy instead of Samples.
    RecordPipeline.DigitalGrabberOn = c.grabber ? 1 : 0;
    noteWindow->noteMemo->SetLines(c.noteLines);
    // The note sits at 30,40 with its last flag set to 1. These values come back as the block's
    // lines "30", "40" and "1".
    ScopeScreen.Note = {30, 40, byte(c.noteShown ? 1 : 0), 1};
    p.backend().QueueFile(Path("w.txt"));
    mainWindow->saveDsoDataMenuItem->Click();
    const std::vector<std::string> lines = Lines(test::ReadFile(Path("w.txt")));
    // The zero-filled array is only a placeholder for the grabber-off case. In that case the
    // expected values are computed from i % 200 instead of being read from src.
    const auto& src = c.grabber ? RecordBuffers.RawFrameCopy : std::array<std::int32_t, kFrameBytes>{};
    for (int i : {0, 7, 4095}) {
        const int ch1 = c.grabber ? src[std::size_t(4096 + i)] : (4096 + i) % 200;
        const int ch2 = c.grabber ? src[std::size_t(i)] : i % 200;
        EXPECT_EQ(lines[std::size_t(10 + i)], std::to_string(i) + "\t" + std::to_string(ch1) + "\t" + std::to_string(ch2));
    }
    // A block is written only when the note is shown and has at least one line. A hidden note or
    // an empty memo leaves exactly the 4106 record lines.
    if (c.blockWritten) {
        std::vector<std::string> block{"COMMENT", std::to_string(c.noteLines.size()), "30", "40", "1"};
        block.insert(block.end(), c.noteLines.begin(), c.noteLines.end());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 4106, lines.end()), block);
    } else {
        EXPECT_EQ(lines.size(), 4106u);
    }
}
// The "Record" case keeps text in the memo while the note is hidden, to show that hidden text is
// not saved.
INSTANTIATE_TEST_SUITE_P(Sources, DsoFileSave,
                         ::testing::Values(SaveCase{"Record", false, false, {"hidden"}, false},
                                           SaveCase{"GrabberFrame", true, false, {}, false},
                                           SaveCase{"ShownNote", false, true, {"a", "b c"}, true},
                                           SaveCase{"ShownButEmpty", false, true, {}, false}),
                         test::ByName());

struct MenuCase {
    const char* name;
    byte fftMode;
    byte savable;
    bool fftEnabled;
    bool dsoEnabled;
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }
class DsoFileMenu : public DsoFiles, public ::testing::WithParamInterface<MenuCase> {};
TEST_P(DsoFileMenu, OpeningTheFileMenuEnablesWhatFitsTheView) {
    RecordPipeline.FftMode = GetParam().fftMode;
    RecordPipeline.OnScreen.Savable = GetParam().savable;
    mainWindow->fileMenu->Click();
    EXPECT_EQ(mainWindow->saveFftDataMenuItem->Enabled(), GetParam().fftEnabled);
    EXPECT_EQ(mainWindow->saveDsoDataMenuItem->Enabled(), GetParam().dsoEnabled);
}
// The FFT save item is enabled only in the spectrum view, and the DSO save item only in the scope
// view with a savable record.
INSTANTIATE_TEST_SUITE_P(Views, DsoFileMenu,
                         ::testing::Values(MenuCase{"ScopeRecord", 0, 1, false, true},
                                           MenuCase{"ScopeLoadedRecord", 0, 0, false, false},
                                           MenuCase{"Spectrum", 1, 1, true, false}),
                         test::ByName());

// "Save FFT Data...": the shown channel's range and probe set the level.
struct FftCase {
    const char* name;
    bool ch1Shown;
    bool x10;
    std::int32_t timeDivValue;
    const char* header;
    const char* firstRow;
};
void PrintTo(const FftCase& c, std::ostream* os) { *os << c.name; }
class FftDataFile : public DsoFiles, public ::testing::WithParamInterface<FftCase> {};
TEST_P(FftDataFile, WritesTheVisibleSpectrum) {
    const FftCase& c = GetParam();
    mainWindow->displayPanel.ShowSpectrum();
    ASSERT_EQ(RecordPipeline.FftMode, 1);
    instrument.scopeChannelsOn.Ch1 = c.ch1Shown ? 1 : 0;
    // Ch1 is set to 1 V/div and ch2 to 0.1 V/div; the shown channel's range sets the level column.
    instrument.settings.Ch1VoltsPerDiv = kVoltsPerDiv[1].code;  // 1 V/div
    instrument.settings.Ch2VoltsPerDiv = kVoltsPerDiv[3].code;  // 0.1 V/div
    // The 20 dB gain used for x10 lifts every level by 20: the Ch1ProbeX10 case expects -54.0
    // where Ch1OneVoltKhz expects -74.0.
    instrument.probeScale.Ch1GainDb = c.x10 ? 20 : 0;
    instrument.probeScale.Ch2GainDb = c.x10 ? 20 : 0;
    instrument.settings.TimeDivValue = c.timeDivValue;
    // The spectrum view starts at entry 8 with a zoom step of 2. The file's first row takes
    // entries 8 to 10, and entry 11 belongs to the next row.
    ScopeView.Horizontal.Start = 8;
    ScopeView.Horizontal.FftZoomStep = 2;
    ScopeView.Horizontal.SpectrumDrawCount = 4096;
    SpectrumState.Options.LogAxis = 0;
    SpectrumState.DbCodes.fill(0);
    // Ch1's spectrum codes sit in the upper half, like its samples, so the offset follows the
    // shown channel.
    const int half = c.ch1Shown ? kChannelSamples : 0;
    SpectrumState.DbCodes[std::size_t(half + 8)] = 100;
    SpectrumState.DbCodes[std::size_t(half + 10)] = 210;  // e + zoom step is still in the row
    SpectrumState.DbCodes[std::size_t(half + 11)] = 400;  // the next row's
    p.backend().QueueFile(Path("fft.txt"));
    mainWindow->saveFftDataMenuItem->Click();
    const std::vector<std::string> lines = Lines(test::ReadFile(Path("fft.txt")));
    // One header line and 325 rows.
    ASSERT_EQ(lines.size(), 326u);
    EXPECT_EQ(lines[0], c.header);
    EXPECT_EQ(lines[1], c.firstRow);
    EXPECT_EQ(p.backend().fileDialogs.back().initialDir, Folders.Data);
}
// A TimeDivValue of 100000 writes frequencies in kHz, and 10000 writes them in MHz.
INSTANTIATE_TEST_SUITE_P(
    Channels, FftDataFile,
    ::testing::Values(FftCase{"Ch1OneVoltKhz", true, false, 100000, "N\tf/[kHz]\tV/[dBV]", "0\t0.1221\t-74.0"},
                      FftCase{"Ch1ProbeX10", true, true, 100000, "N\tf/[kHz]\tV/[dBV]", "0\t0.1221\t-54.0"},
                      FftCase{"Ch2TenthVoltMhz", false, false, 10000, "N\tf/[MHz]\tV/[dBV]", "0\t0.0012\t-94.0"}),
    test::ByName());

struct ExportCase {
    const char* name;
    ui::MenuItem* MainWindow::*item;
    int firstEntry;
};
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }
class WaveformExportFile : public DsoFiles, public ::testing::WithParamInterface<ExportCase> {};
TEST_P(WaveformExportFile, WritesTheChannelsCodes) {
    // Codes are (i * 11) % 256, so each channel's entries can be told apart by their index. Ch1
    // starts at buffer index 4096.
    for (int i = 0; i < kFrameBytes; ++i) RecordBuffers.Samples[std::size_t(i)] = (i * 11) % 256;
    p.backend().QueueFile(Path("wave.lib"));
    (mainWindow->*GetParam().item)->Click();
    const ui::FileDialogRequest& req = p.backend().fileDialogs.back();
    EXPECT_EQ(req.initialDir, Folders.Data + "/lib");
    // Both items suggest the same file name, wave1.lib, in the lib folder under the data folder.
    EXPECT_EQ(req.fileName, "wave1.lib");
    EXPECT_EQ(req.filter, "Library file (*.lib)|*.lib|All files (*.*)|*.*");
    EXPECT_EQ(req.defaultExt, "lib");
    const std::vector<std::string> lines = Lines(test::ReadFile(Path("wave.lib")));
    ASSERT_EQ(lines.size(), 4097u);
    EXPECT_EQ(lines[0], "");
    for (int i : {0, 1, 4095})
        EXPECT_EQ(lines[std::size_t(1 + i)], std::to_string(((GetParam().firstEntry + i) * 11) % 256)) << i;
}
INSTANTIATE_TEST_SUITE_P(Channels, WaveformExportFile,
                         ::testing::Values(ExportCase{"Ch1", &MainWindow::exportCh1WaveformMenuItem, 4096},
                                           ExportCase{"Ch2", &MainWindow::exportCh2WaveformMenuItem, 0}),
                         test::ByName());

TEST_F(DsoFiles, AFileThatCannotBeWrittenIsReportedByName) {
    // The chosen folder does not exist, so the save fails. The queued answer is for the error
    // message that names the full path.
    p.backend().QueueFile(Path("gone/r.txt"));
    p.backend().QueueAnswer(ui::mrOk, Path("gone/r.txt"));
    mainWindow->saveDsoDataMenuItem->Click();
    EXPECT_EQ(p.backend().messages.back().type, ui::MsgDlgType::Error);
    // A failed save creates no folder for the missing path.
    EXPECT_FALSE(std::filesystem::exists(Path("gone")));
}

TEST_F(DsoFiles, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    const std::string path = Write("old.txt", "old");
    // No goes back to the dialog, which is then cancelled: the file stays.
    p.backend().QueueFile(path);
    // Answering No reopens the file dialog. The queued cancel then ends the save and leaves the
    // file's "old" content in place.
    p.backend().QueueAnswer(ui::mrNo, "old.txt already exists");
    p.backend().QueueFile(std::nullopt);
    mainWindow->saveDsoDataMenuItem->Click();
    EXPECT_TRUE(p.backend().AllAnswersUsed());
    EXPECT_EQ(test::ReadFile(path), "old");
    p.backend().QueueFile(path);
    // Answering Yes overwrites the file with a complete record of 4106 lines.
    p.backend().QueueAnswer(ui::mrYes, "old.txt already exists");
    mainWindow->saveDsoDataMenuItem->Click();
    EXPECT_TRUE(p.backend().AllAnswersUsed());
    EXPECT_EQ(Lines(test::ReadFile(path)).size(), 4106u);
}

TEST_F(DsoFiles, AnExistingFftFileIsReplacedOnlyWhenTheUserAgrees) {
    // The FFT save needs the spectrum view, because its menu item is enabled only there.
    mainWindow->displayPanel.ShowSpectrum();
    const std::string path = Write("old.txt", "old");
    p.backend().QueueFile(path);
    p.backend().QueueAnswer(ui::mrNo, "old.txt already exists");
    p.backend().QueueFile(std::nullopt);
    mainWindow->saveFftDataMenuItem->Click();
    EXPECT_TRUE(p.backend().AllAnswersUsed());
    EXPECT_EQ(test::ReadFile(path), "old");
    p.backend().QueueFile(path);
    p.backend().QueueAnswer(ui::mrYes, "old.txt already exists");
    mainWindow->saveFftDataMenuItem->Click();
    EXPECT_TRUE(p.backend().AllAnswersUsed());
    // The first line of the replaced file is the FFT header, in kHz for the timebase the fixture
    // starts with.
    EXPECT_EQ(Lines(test::ReadFile(path)).front(), "N\tf/[kHz]\tV/[dBV]");
}

}  // namespace
