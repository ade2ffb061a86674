// The recorder picture's commands: Save Image's format rule, Open Image,
// Copy and Paste, the print preview and the printed page, help and about,
// and the recorder's note with its window and right-click placement.
#include <gtest/gtest.h>

#include <cmath>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/picture_files.h"
#include "recorder/recorder_state.h"
#include "recorder/recorder_windows.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/recorder_fixture.h"

namespace {

// Fixture for the recorder picture's menus, the note and printing. Each helper reads or drives the
// live record image, so a check made after a menu click sees what that click drew.
class RecorderPicture : public test::RecorderTest {
protected:
    RecorderPicture() { Enter(); }
    // Returns a reference, not a copy, so a later At() reads the picture as it is at that moment.
    ui::Bitmap& Picture() { return rec().recordImage->Picture(); }
    std::string Path(const std::string& name) { return program.home().Path() + "/" + name; }
    // A right mouse-down with no shift keys held, at picture coordinates; the note placement tests
    // go through this path.
    void RightClick(int x, int y) { rec().recordImage->MouseDown(ui::MouseButton::Right, 0, x, y); }
    // Texts of the note drawn on the picture at (x, y).
    const ui::TextRecord* TextAt(int x, int y) { return rec().recordImage->GetCanvas().LastTextAt(x, y); }
};

// Only the last extension decides, with any letter case: "A.PNG" gives PNG, "a.png.bmp" gives a
// bitmap, and any other name falls back to a bitmap. Each saved file is loaded back to check its
// width and one pixel.
TEST_F(RecorderPicture, SaveImageWritesPngOnlyForAPngName) {
    const struct {
        const char* name;
        bool png;
    } cases[] = {{"a.bmp", false}, {"a.txt", false}, {"a.png", true}, {"A.PNG", true}, {"a.png.bmp", false}};
    for (const auto& c : cases) {
        // The queued path is what the save dialog returns for the next click.
        program.backend().QueueFile(Path(c.name));
        rec().saveImageMenuItem->Click();
        const std::string bytes = test::ReadFile(Path(c.name));
        ASSERT_GE(bytes.size(), 4u) << c.name;
        // A PNG signature has one non-text byte before "PNG", so the text sits at offsets 1 to 3;
        // a bitmap starts with "BM".
        EXPECT_EQ(bytes.substr(1, 3) == "PNG", c.png) << c.name;
        EXPECT_EQ(bytes.substr(0, 2) == "BM", !c.png) << c.name;
        ui::Bitmap back;
        std::string error;
        ASSERT_TRUE(LoadPicture(Path(c.name), back, error)) << error;
        EXPECT_EQ(back.Width(), Picture().Width());
        EXPECT_EQ(back.At(100, 100), Picture().At(100, 100));
    }
    // Saving over a file asks first; No goes back to the dialog.
    test::WriteFile(Path("a.bmp"), "keep");
    // Three queued answers in order: the dialog picks the existing file, the overwrite question
    // gets No, and the reopened dialog is cancelled. AllAnswersUsed proves that No led back to the
    // dialog.
    program.backend().QueueFile(Path("a.bmp"));
    program.backend().QueueAnswer(ui::mrNo, "a.bmp already exists");
    program.backend().QueueFile(std::nullopt);
    rec().saveImageMenuItem->Click();
    EXPECT_TRUE(program.backend().AllAnswersUsed());
    EXPECT_EQ(test::ReadFile(Path("a.bmp")), "keep");
    // front() is the first dialog of the whole test, so its defaults are those of a fresh Save
    // Image.
    const auto& d = program.backend().fileDialogs.front();
    EXPECT_EQ(d.fileName, "Image1");
    EXPECT_EQ(d.filter, "PNG (*.PNG)|*.png|Bitmap file (*.bmp)|*.bmp");
    EXPECT_EQ(d.defaultExt, "png");
    EXPECT_EQ(d.initialDir, Folders.Data);
}

TEST_F(RecorderPicture, OpenImageDrawsAtTheCornerAndABadFileChangesNothing) {
    for (const char* name : {"pic.png", "pic.bmp"}) {
        std::string error;
        // A 4 by 3 picture drawn at the corner covers (0,0) to (3,2), so (4,3) is the first pixel
        // outside it.
        ASSERT_TRUE(SavePicture(ui::Bitmap(4, 3, 0x123456), Path(name), error));
        // Reset so that the check below shows the open set the clear request itself.
        Recorder.Run.ClearRequest = 0;
        program.backend().QueueFile(Path(name));
        rec().openImageMenuItem->Click();
        EXPECT_EQ(Picture().At(0, 0), 0x123456u) << name;
        EXPECT_EQ(Picture().At(3, 2), 0x123456u) << name;
        EXPECT_NE(Picture().At(4, 3), 0x123456u) << name;
        EXPECT_EQ(Recorder.Run.ClearRequest, 1) << name;
        EXPECT_EQ(program.backend().fileDialogs.back().filter, "PNG (*.PNG)|*.png|Bitmap (*.BMP)|*.bmp");
    }
    // The file starts with "BM" but cannot load, so the queued Ok answers the error message that
    // names its path; the first 40 pixels of row 0 must be unchanged.
    test::WriteFile(Path("bad.bmp"), "BM not really");
    const ui::Bitmap before = Picture();
    program.backend().QueueFile(Path("bad.bmp"));
    program.backend().QueueAnswer(ui::mrOk, Path("bad.bmp"));
    rec().openImageMenuItem->Click();
    EXPECT_TRUE(program.backend().AllAnswersUsed());
    for (int x = 0; x < 40; ++x) EXPECT_EQ(Picture().At(x, 0), before.At(x, 0));
}

TEST_F(RecorderPicture, CopyPasteAndPasteEnabling) {
    // Opening the Edit menu refreshes Paste, which is enabled only while the clipboard holds a
    // bitmap.
    rec().editMenu->Click();
    EXPECT_FALSE(rec().pasteMenuItem->Enabled());
    rec().copyMenuItem->Click();
    ASSERT_TRUE(program.backend().clipboardBitmap.has_value());
    EXPECT_EQ(program.backend().clipboardBitmap->At(60, 50), Picture().At(60, 50));
    rec().editMenu->Click();
    EXPECT_TRUE(rec().pasteMenuItem->Enabled());

    // A 5 by 5 bitmap pasted at the corner, so (4,4) is its last pixel.
    program.backend().SetClipboardBitmap(ui::Bitmap(5, 5, 0x00FF00));
    Recorder.Run.ClearRequest = 0;
    rec().pasteMenuItem->Click();
    EXPECT_EQ(Picture().At(4, 4), 0x00FF00u);
    EXPECT_EQ(Recorder.Run.ClearRequest, 1);

    program.backend().SetClipboardText("words");
    rec().editMenu->Click();
    EXPECT_FALSE(rec().pasteMenuItem->Enabled());
    Recorder.Run.ClearRequest = 0;
    // Calling the handler directly gets past the disabled item, and with text on the clipboard it
    // still changes neither the picture nor the clear request.
    rec().OnPasteClick(rec().pasteMenuItem);
    EXPECT_EQ(Picture().At(4, 4), 0x00FF00u);
    EXPECT_EQ(Recorder.Run.ClearRequest, 0);
}

// One page layout: the printer's portrait size, the picture's place on the preview page, the
// margin and page height that set the caption, and the rectangle the picture covers on the paper.
struct PreviewCase {
    const char* name;
    bool landscape;
    int printerW, printerH;  // portrait size
    ui::Rect preview;        // picture area on the preview page
    int margin, pageH;
    ui::Rect paper;
};

// Lets gtest name the case in failure output instead of dumping its bytes.
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }
class RecorderPreview : public RecorderPicture, public ::testing::WithParamInterface<PreviewCase> {};
TEST_P(RecorderPreview, PreviewAndPrintedPage) {
    const PreviewCase& c = GetParam();
    auto& printer = program.backend().printer;
    printer.width = c.printerW;
    printer.height = c.printerH;
    printer.orientation = c.landscape ? ui::PrinterOrientation::Landscape : ui::PrinterOrientation::Portrait;
    // A 4 by 4 blue block at the picture's corner marks where the picture lands on the preview and
    // on the paper.
    for (int py = 0; py < 4; ++py)
        for (int px = 0; px < 4; ++px) rec().recordImage->GetCanvas().SetPixel(px, py, 0x0000FF);
    const ui::Color sample = Picture().At(300, 150);
    program.backend().QueueModal("recorderPrintPreviewWindow", [&c](ui::Form& f) {
        auto& w = static_cast<RecorderPrintPreviewWindow&>(f);
        EXPECT_EQ(w.pictureCaptionLabel->Caption(), w.captionEdit->Text());
        EXPECT_NE(w.captionEdit->Text().find("     "), std::string::npos);
        EXPECT_EQ(w.pictureCaptionLabel->Left(), c.preview.left + c.margin);
        // The caption sits 10 pixels plus a thirtieth of the page height below the picture.
        // Portrait: 172 + 10 + round(458/30 = 15.3) = 197.
        EXPECT_EQ(w.pictureCaptionLabel->Top(), c.preview.bottom + 10 + int(std::nearbyint(c.pageH / 30.0)));
        w.captionEdit->SetText("Recorder bench");
        EXPECT_EQ(w.pictureCaptionLabel->Caption(), "Recorder bench");
        const ui::Bitmap& p = w.pageImage->Picture();
        // The picture starts at the preview's left plus the margin and 10 pixels down: (99, 56)
        // for portrait.
        EXPECT_EQ(p.At(c.preview.left + c.margin, c.preview.top + 10), 0x0000FFu);
        EXPECT_EQ(p.At(c.margin + 2, 12), ui::colors::White);
        EXPECT_EQ(p.At(c.margin - 2, 12), ui::colors::BtnFace);
        w.printButton->UserClick();
        w.closeButton->UserClick();
    });
    rec().printMenuItem->Click();
    EXPECT_TRUE(program.backend().AllAnswersUsed());
    ASSERT_EQ(printer.pages.size(), 1u);
    const ui::Bitmap& page = printer.pages[0];
    EXPECT_EQ(page.At(c.paper.left, c.paper.top), 0x0000FFu);
    EXPECT_EQ(page.At(c.paper.left - 1, c.paper.top), ui::colors::White);
    // The sample at (300,150) is scaled by the paper size over 672 and 299, plus one pixel.
    // Portrait: 85 + 680*300/672 + 1 = 389, and 110 + 303*150/299 + 1 = 263.
    EXPECT_EQ(page.At(c.paper.left + c.paper.Width() * 300 / 672 + 1, c.paper.top + c.paper.Height() * 150 / 299 + 1),
              sample);
    // In landscape the page height is the printer's portrait width. The caption's baseline is a
    // thirtieth of it below the picture: 1984 + round(2480/30 = 82.7) = 2067.
    const int ph = c.landscape ? c.printerW : c.printerH;
    const ui::TextRecord* caption =
        page.GetCanvas().LastTextAt(c.paper.left, c.paper.bottom + int(std::nearbyint(ph / 30.0)));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "Recorder bench");
    EXPECT_EQ(caption->fontName, "Arial");
    EXPECT_EQ(caption->fontSize, 11);
    // Only the caption: the recorder prints no parameter lines.
    EXPECT_EQ(page.GetCanvas().Texts().size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(
    Pages, RecorderPreview,
    ::testing::Values(PreviewCase{"PortraitLetter", false, 850, 1100, {35, 46, 319, 172}, 64, 458, {85, 110, 765, 413}},
                      PreviewCase{"LandscapeA4", true, 2480, 3508, {11, 67, 460, 267}, 10, 334,
                                  {82, 496, 3426, 1984}}),
    [](const auto& info) { return std::string(info.param.name); });

// The queued Ok answers one message whose text carries the help document's name; AllAnswersUsed
// shows that message was put up.
TEST_F(RecorderPicture, HelpOpensItsDocumentAndAboutShowsTheMainAboutBox) {
    Folders.Program = program.home().Path() + "/prog/";
    program.backend().QueueAnswer(ui::mrOk, "Hasbeck.chm");
    rec().recorderHelpMenuItem->Click();
    EXPECT_TRUE(program.backend().AllAnswersUsed());
    // The about box closes with Ok, and it must be the only modal window shown.
    program.backend().QueueModal("aboutDialog", [](ui::Form& f) { f.SetModalResult(ui::mrOk); });
    rec().aboutMenuItem->Click();
    EXPECT_EQ(program.backend().modalShown, std::vector<std::string>{"aboutDialog"});
}

TEST_F(RecorderPicture, NoteIsPlacedByARightClickWhileIdleAndDrawnUntilRemoved) {
    RecorderNoteWindow& n = *recorderNoteWindow;
    // With no note shown, Remove is disabled and the hint is hidden.
    EXPECT_FALSE(n.removeButton->Enabled());
    EXPECT_FALSE(n.hintLabel->Visible());
    // A right click while idle opens the note window and stores the click as the note's position.
    RightClick(100, 60);
    EXPECT_TRUE(n.Visible());
    EXPECT_EQ(Recorder.Note.X, 100);
    EXPECT_EQ(Recorder.Note.Y, 60);
    n.noteMemo->SetLines({"Pump start", "valve"});
    n.addTextButton->UserClick();
    EXPECT_EQ(Recorder.Note.Shown, 1);
    EXPECT_TRUE(n.removeButton->Enabled());
    EXPECT_TRUE(n.hintLabel->Visible());
    ASSERT_NE(TextAt(100, 60), nullptr);
    EXPECT_EQ(TextAt(100, 60)->text, "Pump start");
    EXPECT_EQ(TextAt(100, 60)->color, UserColors.Scope.TimeMarker);
    // The second memo line is drawn 13 pixels below the first.
    ASSERT_NE(TextAt(100, 73), nullptr);
    EXPECT_EQ(TextAt(100, 73)->text, "valve");
    EXPECT_TRUE(TextAt(100, 60)->opaque);

    // Shown with its window open: a right click moves it.
    RightClick(200, 90);
    EXPECT_EQ(Recorder.Note.X, 200);
    // Moving the note erases it at its old place.
    EXPECT_EQ(TextAt(100, 60), nullptr);
    ASSERT_NE(TextAt(200, 90), nullptr);
    // Shown with its window closed: it stays, and the window opens.
    n.closeButton->UserClick();
    EXPECT_FALSE(n.Visible());
    // With the window closed, the click only reopens the window and leaves the note where it was.
    RightClick(300, 120);
    EXPECT_EQ(Recorder.Note.X, 200);
    EXPECT_TRUE(n.Visible());

    // Remove clears the shown flag, erases the text and disables itself.
    n.removeButton->UserClick();
    EXPECT_EQ(Recorder.Note.Shown, 0);
    EXPECT_EQ(TextAt(200, 90), nullptr);
    EXPECT_FALSE(n.removeButton->Enabled());
}

TEST_F(RecorderPicture, TransparentNoteLeavesTheGridVisibleThroughTheText) {
    RecorderNoteWindow& n = *recorderNoteWindow;
    // Across the grid's middle, where grid dots lie under the text.
    const int x = Recorder.Screen.View.GridLeft + 40, y = (Recorder.Screen.View.GridTop + Recorder.Screen.View.GridBottom) / 2 - 6;
    // Snapshot before any note, so every changed pixel counts as text.
    const ui::Bitmap plain = Picture();
    // Counts the pixels in the 120 by 13 box from (x,y) that differ from the plain picture.
    auto changedUnderText = [&] {
        int count = 0;
        for (int yy = y; yy < y + 13; ++yy)
            for (int xx = x; xx < x + 120; ++xx) count += Picture().At(xx, yy) != plain.At(xx, yy);
        return count;
    };
    RightClick(x, y);
    n.noteMemo->SetLines({"MMMMMMMMMM"});
    n.addTextButton->UserClick();
    const int opaque = changedUnderText();
    EXPECT_GT(opaque, 0);
    n.transparentCheckBox->UserClick();
    EXPECT_EQ(Recorder.Note.Transparent, 1);
    ASSERT_NE(TextAt(x, y), nullptr);
    EXPECT_FALSE(TextAt(x, y)->opaque);
    const int transparent = changedUnderText();
    EXPECT_GT(transparent, 0);
    // A transparent note leaves the grid dots under the text untouched, so it changes fewer pixels
    // than the opaque one.
    EXPECT_LT(transparent, opaque);
}

TEST_F(RecorderPicture, ARightClickWhileRecordingDoesNothing) {
    rec().runButton->UserClick();
    RunFor(200);
    ASSERT_TRUE(Acquisition().RecorderHoldsInstrument());
    RightClick(150, 70);
    EXPECT_FALSE(recorderNoteWindow->Visible());
    // Note.X stays at its reset value of 0, so the click placed nothing.
    EXPECT_EQ(Recorder.Note.X, 0);
    rec().runButton->UserClick();
}

TEST_F(RecorderPicture, NoteWindowPastesOnlyText) {
    RecorderNoteWindow& n = *recorderNoteWindow;
    // A bitmap on the clipboard does not enable the note window's Paste; only text does.
    program.backend().SetClipboardBitmap(ui::Bitmap(2, 2, 0));
    n.editMenu->Click();
    EXPECT_FALSE(n.pasteMenuItem->Enabled());
    program.backend().SetClipboardText("line");
    n.editMenu->Click();
    EXPECT_TRUE(n.pasteMenuItem->Enabled());
    n.pasteMenuItem->Click();
    EXPECT_EQ(n.noteMemo->Lines(), std::vector<std::string>{"line"});
}

}  // namespace
