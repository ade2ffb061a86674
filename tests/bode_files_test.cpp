// The Bode plotter's File and Edit menus: Save Data and Open Data with the
// note block (bytes exact, and every damaged or unsuitable file refused
// with the data text kept or shown whole), the plot as PNG or BMP files,
// the plot on the clipboard, and the note window's hidden Edit menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/scope_state.h"
#include "bode/bode_data_file.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "common/picture_files.h"
#include "platform/ui/strings.h"
#include "tests/support/bitmap_compare.h"
#include "tests/support/bode_fixture.h"

namespace {

using test::SamePixels;

// The data memo's lines and the bytes Save Data writes for them: each line, the last one included,
// ends with CRLF.
const std::vector<std::string> kTrace{"  Hz\t Vrms\tdBV\tdeg", "10.00\t2.000\t6.000", "100.0\t1.000\t0.000"};
const std::string kTraceBytes = "  Hz\t Vrms\tdBV\tdeg\r\n10.00\t2.000\t6.000\r\n100.0\t1.000\t0.000\r\n";

// The data folder is pointed at the test home so saved files and every dialog's initialDir land
// there, and the data memo starts with kTrace in every test.
class BodeFiles : public test::BodeTest {
protected:
    BodeFiles() {
        Folders.Data = Folder();
        bodeWindow->dataMemo->SetLines(kTrace);
    }
    ui::headless::HeadlessBackend& Backend() { return program.backend(); }
    std::string Folder() { return program.home().Path(); }
    // Paths are joined with '/' under the test home.
    std::string PathOf(const std::string& name) { return Folder() + "/" + name; }
    // Shows the note with these lines at (x, y) through the Add Text window.
    void ShowNote(std::vector<std::string> lines, int x, int y, bool transparent) {
        bodeNoteWindow->noteMemo->SetLines(std::move(lines));
        Bode.Plot.Note.X = x;
        Bode.Plot.Note.Y = y;
        // A click toggles the check box, so it is clicked only when its state differs from the one
        // wanted.
        if (transparent != bodeNoteWindow->transparentCheckBox->Checked()) bodeNoteWindow->transparentCheckBox->UserClick();
        // Add Text is what makes the note shown; without it the memo lines and position are set
        // but nothing is drawn.
        bodeNoteWindow->addTextButton->UserClick();
    }
    void Save(const std::string& path) {
        // The queued name answers the file dialog that the following click opens, so it has to be
        // queued first.
        Backend().QueueFile(path);
        bodeWindow->saveDataMenuItem->Click();
    }
    void Open(const std::string& path) {
        Backend().QueueFile(path);
        bodeWindow->openDataMenuItem->Click();
    }
    // Open Data of a file that must be refused or reported: one message
    // naming the file.
    void OpenExpectingMessage(const std::string& path) {
        // Queues one OK answer for a message that mentions the path; AllAnswersUsed stays false if
        // no such message came.
        Backend().QueueAnswer(ui::mrOk, path);
        Open(path);
        EXPECT_TRUE(Backend().AllAnswersUsed()) << "no message naming " << path;
    }
    // The bitmap the plot is drawn into; tests copy it to compare pixels before and after.
    static ui::Bitmap& Picture() { return bodeWindow->plotImage->Picture(); }
};

// ---- Save Data ----

TEST_F(BodeFiles, SaveDataWithoutANoteWritesTheDataTextAndNamesTheWindow) {
    // No note is shown, so the file holds the data text alone.
    Save(PathOf("sweep.txt"));
    EXPECT_EQ(test::ReadFile(PathOf("sweep.txt")), kTraceBytes);
    EXPECT_EQ(Bode.Plot.DataFileName, PathOf("sweep.txt"));
    EXPECT_EQ(bodeWindow->Caption(), "Bode Plotter - sweep.txt");
    const ui::FileDialogRequest& d = Backend().fileDialogs.back();
    EXPECT_EQ(d.filter, "Text file (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(d.defaultExt, "txt");
    EXPECT_EQ(d.initialDir, Folders.Data);

    // The next save offers the name just used.
    Backend().QueueFile(std::nullopt);
    bodeWindow->saveDataMenuItem->Click();
    EXPECT_EQ(Backend().fileDialogs.back().fileName, PathOf("sweep.txt"));
}

TEST_F(BodeFiles, SaveDataWithAShownNoteAddsTheBlockBetweenEmptyLines) {
    // Two note lines at (120, 40), transparent; in the file this becomes count 2, x 120, y 40,
    // flag 1, the two lines and a closing empty line.
    ShowNote({"Filter A", "R = 1k"}, 120, 40, true);
    Save(PathOf("note.txt"));
    EXPECT_EQ(test::ReadFile(PathOf("note.txt")),
              kTraceBytes + "\r\nCOMMENT\r\n2\r\n120\r\n40\r\n1\r\nFilter A\r\nR = 1k\r\n\r\n");
    EXPECT_EQ(bodeWindow->dataMemo->Lines(), kTrace) << "the data text itself is unchanged";
}

// shown: whether the note is left shown after ShowNote; noteLines: the note memo's lines.
struct NoNoteCase {
    const char* name;
    bool shown;
    std::vector<std::string> noteLines;
};
void PrintTo(const NoNoteCase& c, std::ostream* os) { *os << c.name; }
class BodeSaveWithoutNote : public BodeFiles, public ::testing::WithParamInterface<NoNoteCase> {};

// Either a note that was removed or a shown note with no lines leaves no block in the file.
TEST_P(BodeSaveWithoutNote, WritesTheDataTextAlone) {
    ShowNote(GetParam().noteLines, 10, 10, false);
    if (!GetParam().shown) bodeNoteWindow->removeButton->UserClick();
    Save(PathOf("plain.txt"));
    EXPECT_EQ(test::ReadFile(PathOf("plain.txt")), kTraceBytes);
}

INSTANTIATE_TEST_SUITE_P(, BodeSaveWithoutNote,
                         ::testing::Values(NoNoteCase{"NoteRemoved", false, {"text"}},
                                           NoNoteCase{"NoteWithoutLines", true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first save sets the current name; the second goes to a folder that does not exist, so
// writing fails.
TEST_F(BodeFiles, SaveFailureIsReportedByNameAndKeepsTheOldName) {
    Save(PathOf("first.txt"));
    const std::string bad = PathOf("missing/dir/b.txt");
    Backend().QueueAnswer(ui::mrOk, bad);
    Save(bad);
    // The failure message must name the bad path, and neither the stored name nor the caption
    // takes it.
    EXPECT_TRUE(Backend().AllAnswersUsed());
    EXPECT_EQ(Bode.Plot.DataFileName, PathOf("first.txt"));
    EXPECT_EQ(bodeWindow->Caption(), "Bode Plotter - first.txt");
}

// Saving the data or the picture over a file asks first: No goes back to
// the dialog, Yes replaces the file.
TEST_F(BodeFiles, SavingOverAFileAsksFirst) {
    const std::string old = PathOf("old.txt");
    for (ui::MenuItem* item : {bodeWindow->saveDataMenuItem, bodeWindow->saveImageMenuItem}) {
        SCOPED_TRACE(item->Caption());
        test::WriteFile(old, "keep");
        Backend().QueueFile(old);
        // No is answered to the overwrite question; the third queued item cancels the dialog that
        // opens again, so the click ends without writing.
        Backend().QueueAnswer(ui::mrNo, "old.txt already exists");
        Backend().QueueFile(std::nullopt);
        item->Click();
        EXPECT_TRUE(Backend().AllAnswersUsed());
        EXPECT_EQ(test::ReadFile(old), "keep");
        Backend().QueueFile(old);
        Backend().QueueAnswer(ui::mrYes, "old.txt already exists");
        item->Click();
        EXPECT_TRUE(Backend().AllAnswersUsed());
        // After Yes the file no longer holds "keep", whichever menu item wrote it.
        EXPECT_NE(test::ReadFile(old), "keep");
    }
}

TEST_F(BodeFiles, CancelledDialogsChangeNothing) {
    // Both dialogs are cancelled; the memo keeps kTrace and no file name is taken.
    Backend().QueueFile(std::nullopt);
    bodeWindow->saveDataMenuItem->Click();
    Backend().QueueFile(std::nullopt);
    bodeWindow->openDataMenuItem->Click();
    EXPECT_EQ(bodeWindow->dataMemo->Lines(), kTrace);
    EXPECT_TRUE(Bode.Plot.DataFileName.empty());
}

// ---- Open Data ----

TEST_F(BodeFiles, SavedNoteComesBackWithTheDataLinesAndNothingAfterIt) {
    // The empty middle line checks that empty note lines survive the round trip.
    ShowNote({"Filter A", "", "R = 1k"}, 200, 33, true);
    Save(PathOf("round.txt"));
    // Note, memos and position are reset so every value checked after Open can only come from the
    // file.
    bodeNoteWindow->removeButton->UserClick();
    bodeNoteWindow->noteMemo->SetLines({"other"});
    bodeWindow->dataMemo->SetLines({"junk"});
    Bode.Plot.Note = {};

    Open(PathOf("round.txt"));
    EXPECT_EQ(bodeWindow->dataMemo->Lines(), kTrace);
    EXPECT_EQ(bodeNoteWindow->noteMemo->Lines(), (std::vector<std::string>{"Filter A", "", "R = 1k"}));
    EXPECT_TRUE(Bode.Plot.Note.Shown);
    EXPECT_EQ(Bode.Plot.Note.X, 200);
    EXPECT_EQ(Bode.Plot.Note.Y, 33);
    EXPECT_TRUE(Bode.Plot.Note.Transparent);
    EXPECT_TRUE(bodeNoteWindow->removeButton->Enabled());
    EXPECT_TRUE(bodeNoteWindow->hintLabel->Visible());
    EXPECT_EQ(bodeWindow->Caption(), "Bode Plotter - round.txt");
    EXPECT_EQ(Bode.Plot.DataFileName, PathOf("round.txt"));
    // The note's first line is drawn at the note's own position.
    const ui::TextRecord* text = bodeWindow->plotImage->GetCanvas().LastTextAt(200, 33);
    ASSERT_NE(text, nullptr) << "the plot is redrawn with the note";
    EXPECT_EQ(text->text, "Filter A");

    // Saved again unchanged: the same bytes.
    const std::string first = test::ReadFile(PathOf("round.txt"));
    Save(PathOf("again.txt"));
    EXPECT_EQ(test::ReadFile(PathOf("again.txt")), first);
}

TEST_F(BodeFiles, AFileWithoutANoteTakesTheShownNoteDownAndIsPlotted) {
    ShowNote({"old note"}, 50, 50, false);
    // A header line and one data row give one trace with one point; the header is not a point.
    test::WriteFile(PathOf("plain.txt"), "  Hz\t Vrms\tdBV\tdeg\n1000.0\t0.500\t-6.021\n");
    Open(PathOf("plain.txt"));
    EXPECT_EQ(bodeWindow->dataMemo->Lines(), (std::vector<std::string>{"  Hz\t Vrms\tdBV\tdeg", "1000.0\t0.500\t-6.021"}));
    EXPECT_FALSE(Bode.Plot.Note.Shown);
    EXPECT_EQ(bodeNoteWindow->noteMemo->Lines(), std::vector<std::string>{"old note"}) << "the note text stays";
    EXPECT_EQ(bodeWindow->Caption(), "Bode Plotter - plain.txt");
    ASSERT_EQ(bodeWindow->Traces().size(), 1u);
    EXPECT_EQ(bodeWindow->Traces()[0].points.size(), 1u);
}

// block: the text placed after the data lines and an empty line.
struct DamagedNote {
    const char* name;
    std::string block;  // after the data lines and an empty line
};
void PrintTo(const DamagedNote& c, std::ostream* os) { *os << c.name; }
class BodeDamagedNote : public BodeFiles, public ::testing::WithParamInterface<DamagedNote> {};

// A damaged note block: a message naming the file, the whole file in the
// data memo, no note shown, and the file not taken as the current one.
TEST_P(BodeDamagedNote, IsReportedAndTheWholeFileIsShown) {
    // A note is shown first so the test can see a damaged file take it down and empty the note
    // memo.
    ShowNote({"kept?"}, 5, 5, false);
    const std::string content = kTraceBytes + "\r\n" + GetParam().block;
    test::WriteFile(PathOf("bad.txt"), content);
    OpenExpectingMessage(PathOf("bad.txt"));
    // The whole file, block lines included, is put in the memo as plain lines.
    EXPECT_EQ(bodeWindow->dataMemo->Lines(), ui::SplitLines(content));
    EXPECT_FALSE(Bode.Plot.Note.Shown);
    EXPECT_TRUE(bodeNoteWindow->noteMemo->Lines().empty());
    EXPECT_TRUE(Bode.Plot.DataFileName.empty());
    EXPECT_EQ(bodeWindow->Caption(), "Bode Plotter");
}

// The cases are: a count that is not a number, negative, or past any int; a count of 5 with only
// two lines after; a position with a trailing letter; a negative y; a word as the flag; a file
// ending right after COMMENT; and a file ending on the y line with no flag line.
INSTANTIATE_TEST_SUITE_P(
    , BodeDamagedNote,
    ::testing::Values(DamagedNote{"CountNotANumber", "COMMENT\r\ntwo\r\n1\r\n1\r\n0\r\na\r\nb\r\n"},
                      DamagedNote{"CountNegative", "COMMENT\r\n-2\r\n1\r\n1\r\n0\r\na\r\nb\r\n"},
                      DamagedNote{"CountHuge", "COMMENT\r\n99999999999\r\n1\r\n1\r\n0\r\na\r\n"},
                      DamagedNote{"CountPastTheEnd", "COMMENT\r\n5\r\n1\r\n1\r\n0\r\na\r\nb\r\n"},
                      DamagedNote{"PositionNotANumber", "COMMENT\r\n1\r\n1x\r\n1\r\n0\r\na\r\n"},
                      DamagedNote{"PositionNegative", "COMMENT\r\n1\r\n10\r\n-4\r\n0\r\na\r\n"},
                      DamagedNote{"FlagNotANumber", "COMMENT\r\n1\r\n10\r\n4\r\nyes\r\na\r\n"},
                      DamagedNote{"EndsAfterComment", "COMMENT\r\n"},
                      DamagedNote{"EndsBeforeTheFlag", "COMMENT\r\n0\r\n10\r\n4"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedFile {
    const char* name;
    // The file is only written when the content is not empty, so Missing opens a path that does
    // not exist.
    std::string content;  // empty: no file at all
};
void PrintTo(const RefusedFile& c, std::ostream* os) { *os << c.name; }
class BodeRefusedFile : public BodeFiles, public ::testing::WithParamInterface<RefusedFile> {};

// A file that cannot be read, is binary or far too large never reaches the
// data memo.
TEST_P(BodeRefusedFile, LeavesTheDataTextAsItWas) {
    const std::string path = PathOf("refused.txt");
    if (!GetParam().content.empty()) test::WriteFile(path, GetParam().content);
    ShowNote({"note"}, 5, 5, false);
    OpenExpectingMessage(path);
    EXPECT_EQ(bodeWindow->dataMemo->Lines(), kTrace);
    // Unlike a damaged note block, a refused file leaves the shown note as it was.
    EXPECT_TRUE(Bode.Plot.Note.Shown);
    EXPECT_TRUE(Bode.Plot.DataFileName.empty());
}

INSTANTIATE_TEST_SUITE_P(
    , BodeRefusedFile,
    ::testing::Values(RefusedFile{"Missing", ""}, RefusedFile{"Binary", std::string("  Hz\t V\0\1\2", 10)},
                      RefusedFile{"Huge", std::string(bode::kDataFileMaxBytes + 1, '1')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodeFiles, AFolderIsRefusedLikeAnUnreadableFile) {
    // A directory named like a text file must give the same message and leave the memo as a
    // missing file does.
    std::filesystem::create_directory(PathOf("folder.txt"));
    OpenExpectingMessage(PathOf("folder.txt"));
    EXPECT_EQ(bodeWindow->dataMemo->Lines(), kTrace);
}

// ---- images ----

struct ImageName {
    // name: the file name saved; png: whether PNG bytes are expected. The cases show that only a
    // final ".png", in either case, gives PNG, and any other ending, ".txt" and ".png.bmp"
    // included, gives BMP.
    const char* name;
    bool png;
};
void PrintTo(const ImageName& c, std::ostream* os) { *os << c.name; }
class BodeImageFiles : public BodeFiles, public ::testing::WithParamInterface<ImageName> {};

TEST_P(BodeImageFiles, SaveChoosesTheFormatByExtensionAndOpenDrawsItBack) {
    const std::string path = PathOf(GetParam().name);
    // The plot is drawn first so the saved picture and the copy kept for comparison are the same
    // current plot.
    bodeWindow->draw();
    const ui::Bitmap plot = Picture();
    Backend().QueueFile(path);
    bodeWindow->saveImageMenuItem->Click();
    const ui::FileDialogRequest& d = Backend().fileDialogs.back();
    EXPECT_EQ(d.fileName, "Image1");
    EXPECT_EQ(d.filter, "PNG (*.PNG)|*.png|Bitmap file (*.bmp)|*.bmp");
    EXPECT_EQ(d.filterIndex, 1);
    EXPECT_EQ(d.defaultExt, "png");
    EXPECT_EQ(d.initialDir, Folders.Data);
    const std::string bytes = test::ReadFile(path);
    ASSERT_GE(bytes.size(), 4u);
    // A PNG file has "PNG" in bytes 1 to 3 after its first byte; a BMP file starts with "BM".
    EXPECT_EQ(bytes.substr(1, 3) == "PNG", GetParam().png);
    EXPECT_EQ(bytes.substr(0, 2) == "BM", !GetParam().png);

    bodeWindow->clearAllButton->UserClick();  // Clear All: an empty grid
    // The clear has to change the picture, or drawing it back from the file would prove nothing.
    ASSERT_FALSE(SamePixels(Picture(), plot));
    Backend().QueueFile(path);
    bodeWindow->openImageMenuItem->Click();
    // The open dialog's filter differs in wording from the save dialog's.
    EXPECT_EQ(Backend().fileDialogs.back().filter, "PNG (*.PNG)|*.png|Bitmap (*.BMP)|*.bmp");
    EXPECT_EQ(Backend().fileDialogs.back().initialDir, Folders.Data);
    EXPECT_TRUE(SamePixels(Picture(), plot));
    EXPECT_TRUE(Bode.Plot.ImageLoaded);
    EXPECT_EQ(bodeWindow->Caption(), std::string("Bode Plotter - ") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(, BodeImageFiles,
                         ::testing::Values(ImageName{"plot.png", true}, ImageName{"PLOT.PNG", true},
                                           ImageName{"plot.bmp", false}, ImageName{"plot.txt", false},
                                           ImageName{"plot.png.bmp", false}),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in test names, so
                             // each '.' becomes '_'.
                             std::string n;
                             for (const char* c = info.param.name; *c; ++c) n += *c == '.' ? '_' : *c;
                             return n;
                         });

TEST_F(BodeFiles, OpenedImageGoesAtTheNextRedrawFromTheDataText) {
    const std::string path = PathOf("small.bmp");
    std::string error;
    // A solid 20 x 10 picture in a colour the plot does not use, so its pixels are easy to tell
    // from the plot's.
    ASSERT_TRUE(SavePicture(ui::Bitmap(20, 10, 0x123456), path, error)) << error;
    bodeWindow->draw();
    const ui::Bitmap plot = Picture();
    Backend().QueueFile(path);
    bodeWindow->openImageMenuItem->Click();
    EXPECT_EQ(Picture().At(0, 0), 0x123456u);
    EXPECT_EQ(Picture().At(19, 9), 0x123456u);
    // The pixel just past the picture's corner still holds the plot, so a smaller image is drawn
    // at the top left without resizing the plot.
    EXPECT_EQ(Picture().At(20, 10), plot.At(20, 10)) << "the plot keeps its size and the rest of it";
    EXPECT_EQ(Picture().Width(), plot.Width());
    EXPECT_TRUE(Bode.Plot.ImageLoaded);

    bodeWindow->scale10dBRadio->UserClick();  // 10 dB/div: the plot is drawn again
    EXPECT_FALSE(Bode.Plot.ImageLoaded);
    // The redraw from the data text covers the opened picture.
    EXPECT_NE(Picture().At(0, 0), 0x123456u);
    EXPECT_EQ(bodeWindow->dataMemo->Lines(), kTrace);
}

TEST_F(BodeFiles, ADamagedImageIsReportedByNameAndChangesNothing) {
    const std::string bmp = EncodeBmp(ui::Bitmap(8, 8, 0xFF0000));
    // Three bad images: text named .bmp, a BMP cut to 40 bytes, and a PNG signature followed by
    // junk. Each must be reported by its path.
    const std::pair<const char*, std::string> cases[] = {
        {"text.bmp", "not a picture"}, {"cut.bmp", bmp.substr(0, 40)}, {"bad.png", "\x89PNG\r\n\x1a\n garbage"}};
    for (const auto& [name, bytes] : cases) {
        const std::string path = PathOf(name);
        test::WriteFile(path, bytes);
        // Redrawn before each case so every case starts from the plot, with no image loaded.
        bodeWindow->draw();
        const ui::Bitmap before = Picture();
        Backend().QueueFile(path);
        Backend().QueueAnswer(ui::mrOk, path);
        bodeWindow->openImageMenuItem->Click();
        EXPECT_TRUE(Backend().AllAnswersUsed()) << path;
        EXPECT_TRUE(SamePixels(Picture(), before)) << path;
        EXPECT_FALSE(Bode.Plot.ImageLoaded) << path;
        EXPECT_EQ(bodeWindow->Caption(), "Bode Plotter") << path;
    }
}

TEST_F(BodeFiles, CopyAndPasteThePlotThroughTheClipboard) {
    Backend().SetClipboardText("text only");
    // Opening the Edit menu sets whether Paste is enabled; with only text on the clipboard it is
    // not.
    bodeWindow->editMenu->Click();
    EXPECT_FALSE(bodeWindow->pasteImageMenuItem->Enabled());

    bodeWindow->draw();
    const ui::Bitmap plot = Picture();
    // Copy puts the plot's exact pixels on the clipboard as a bitmap, after which Paste is
    // enabled.
    bodeWindow->copyImageMenuItem->Click();
    ASSERT_TRUE(Backend().clipboardBitmap.has_value());
    EXPECT_TRUE(SamePixels(*Backend().clipboardBitmap, plot));
    bodeWindow->editMenu->Click();
    EXPECT_TRUE(bodeWindow->pasteImageMenuItem->Enabled());

    bodeWindow->clearAllButton->UserClick();
    ASSERT_FALSE(SamePixels(Picture(), plot));
    bodeWindow->pasteImageMenuItem->Click();
    EXPECT_TRUE(SamePixels(Picture(), plot));
    EXPECT_TRUE(Bode.Plot.ImageLoaded);
}

TEST_F(BodeFiles, PasteWithoutAPictureOnTheClipboardOnlyMarksThePlotAsAnImage) {
    bodeWindow->draw();
    const ui::Bitmap plot = Picture();
    Backend().SetClipboardText("text");
    // With only text on the clipboard the pixels stay as they were, yet the plot still counts as a
    // loaded image.
    bodeWindow->pasteImageMenuItem->Click();
    EXPECT_TRUE(SamePixels(Picture(), plot));
    EXPECT_TRUE(Bode.Plot.ImageLoaded);
}

// ---- the note window's hidden Edit menu ----

TEST_F(BodeFiles, NoteMemoSelectsAllCopiesAndPastesOnlyText) {
    BodeNoteWindow& w = *bodeNoteWindow;
    w.noteMemo->SetLines({"one", "two"});
    // Shortcuts go through the note window's menu; true means a menu item took the key.
    ASSERT_TRUE(w.mainMenu->DispatchShortCut(ui::ShortCutOf('A', ui::scCtrl)));
    // Select All covers every line, each followed by CRLF, so the copied text ends with a line
    // end.
    EXPECT_EQ(w.noteMemo->SelText(), "one\r\ntwo\r\n");
    ASSERT_TRUE(w.mainMenu->DispatchShortCut(ui::ShortCutOf('C', ui::scCtrl)));
    EXPECT_EQ(Backend().clipboard, "one\r\ntwo\r\n");

    Backend().SetClipboardText("three");
    w.noteMemo->SetSelection(0, 3);  // "one"
    ASSERT_TRUE(w.mainMenu->DispatchShortCut(ui::ShortCutOf('V', ui::scCtrl)));
    EXPECT_EQ(w.noteMemo->Lines(), (std::vector<std::string>{"three", "two"}));

    // With a bitmap on the clipboard, Ctrl+V leaves the memo lines as they were.
    Backend().SetClipboardBitmap(ui::Bitmap(4, 4));
    ASSERT_TRUE(w.mainMenu->DispatchShortCut(ui::ShortCutOf('V', ui::scCtrl)));
    EXPECT_EQ(w.noteMemo->Lines(), (std::vector<std::string>{"three", "two"}));
}

}  // namespace
