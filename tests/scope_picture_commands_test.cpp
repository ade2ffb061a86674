// The main window's picture commands: Open Image and Save Image through
// their dialogs, Copy and Paste through the clipboard, and Print through
// the preview onto the printer's page.
#include <gtest/gtest.h>

#include "acquisition/acquisition_controller.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/picture_files.h"
#include "common/print_layout.h"
#include "scope/display/display.h"
#include "scope/panel/measure.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/program_fixture.h"

namespace {

// Each test gets a fresh program started in demo mode; Picture() reads the main window's scope
// image through the global mainWindow, so it is only usable once the fixture has started the
// program.
class PictureCommands : public ::testing::Test {
protected:
    void SetUp() override {
        p.StartInDemoMode();
    }
    static ui::Bitmap& Picture() { return mainWindow->scopeImage->Picture(); }
    // A w × h bitmap filled with the single colour c, used as a recognisable picture to save or
    // paste.
    static ui::Bitmap Block(int w, int h, ui::Color c) { return ui::Bitmap(w, h, c); }

    test::ProgramFixture p;
};

TEST_F(PictureCommands, OpenImageDrawsPngAndBmpAtTheCornerAndStopsRun) {
    for (const char* name : {"pic.png", "pic.bmp"}) {
        const std::string path = p.home().Path() + "/" + name;
        std::string error;
        // The rest of the loop depends on this file existing, so a failed save stops the test
        // here.
        ASSERT_TRUE(SavePicture(Block(4, 3, 0x123456), path, error));
        mainWindow->runButton->UserClick();
        // Running must be on first, or the check that Open Image stops it would prove nothing.
        ASSERT_TRUE(mainWindow->runButton->Down());
        // The queued path is what the open dialog returns when Open Image is clicked.
        p.backend().QueueFile(path);
        mainWindow->openImageMenuItem->Click();
        EXPECT_FALSE(mainWindow->runButton->Down()) << name;
        EXPECT_EQ(Picture().At(0, 0), 0x123456u) << name;
        EXPECT_EQ(Picture().At(3, 2), 0x123456u) << name;
        // A 4 × 3 block covers x 0..3 and y 0..2, so (3, 2) is its last pixel and (4, 3) lies just
        // outside it: the picture is drawn at its own size from the top-left corner.
        EXPECT_NE(Picture().At(4, 3), 0x123456u) << name;
        EXPECT_EQ(ScopeScreen.ClearRequest, 1);
        // PNG is listed first in the filter and is the default extension.
        EXPECT_EQ(p.backend().fileDialogs.back().filter, "PNG (*.PNG)|*.png|Bitmap (*.BMP)|*.bmp");
        EXPECT_EQ(p.backend().fileDialogs.back().defaultExt, "png");
    }
}

TEST_F(PictureCommands, ABadFileIsReportedByNameAndThePictureStays) {
    const std::string path = p.home().Path() + "/bad.png";
    test::WriteFile(path, "not a picture");
    const ui::Bitmap before = Picture();
    p.backend().QueueFile(path);
    // Answers the error box that reports the file by name; AllAnswersUsed below proves that box
    // appeared.
    p.backend().QueueAnswer(ui::mrOk, path);
    mainWindow->openImageMenuItem->Click();
    EXPECT_TRUE(p.backend().AllAnswersUsed());
    // Twenty pixels of row 5 stand for the whole picture being left as it was.
    for (int x = 0; x < 20; ++x) EXPECT_EQ(Picture().At(x, 5), before.At(x, 5));
}

TEST_F(PictureCommands, SaveImageWritesBmpForAnyNameButPng) {
    for (const char* name : {"s.bmp", "s.txt", "s.png"}) {
        const std::string path = p.home().Path() + "/" + name;
        p.backend().QueueFile(path);
        mainWindow->saveImageMenuItem->Click();
        const std::string bytes = test::ReadFile(path);
        // At least four bytes are needed for the substr(1, 3) signature check below.
        ASSERT_GE(bytes.size(), 4u) << name;
        // Bytes 1..3 of a PNG file read "PNG", so only s.png is written as PNG; s.bmp and s.txt
        // both get BMP data.
        EXPECT_EQ(bytes.substr(1, 3) == "PNG", std::string(name) == "s.png") << name;
        ui::Bitmap back;
        std::string error;
        // This also succeeds for s.txt, so the load does not depend on the .bmp extension.
        ASSERT_TRUE(LoadPicture(path, back, error)) << error;
        EXPECT_EQ(back.Width(), Picture().Width());
        EXPECT_EQ(back.At(100, 100), Picture().At(100, 100));
    }
    // The first save dialog offers "Image1" as its file name.
    EXPECT_EQ(p.backend().fileDialogs.front().fileName, "Image1");
}

TEST_F(PictureCommands, SaveImageAsksBeforeReplacingAFile) {
    const std::string path = p.home().Path() + "/old.png";
    test::WriteFile(path, "keep");
    // No goes back to the dialog, which is then cancelled: the file stays.
    p.backend().QueueFile(path);
    p.backend().QueueAnswer(ui::mrNo, "old.png already exists");
    // nullopt cancels the dialog that No returned to, so nothing is written.
    p.backend().QueueFile(std::nullopt);
    mainWindow->saveImageMenuItem->Click();
    EXPECT_TRUE(p.backend().AllAnswersUsed());
    EXPECT_EQ(test::ReadFile(path), "keep");
    p.backend().QueueFile(path);
    p.backend().QueueAnswer(ui::mrYes, "old.png already exists");
    mainWindow->saveImageMenuItem->Click();
    EXPECT_TRUE(p.backend().AllAnswersUsed());
    // After Yes the old text is replaced by PNG data.
    EXPECT_EQ(test::ReadFile(path).substr(1, 3), "PNG");
}

TEST_F(PictureCommands, CopyAndPasteABitmapAndPasteEnabling) {
    // Opening the Edit menu is where Paste's enabled state is checked; with nothing copied yet it
    // is off.
    mainWindow->editMenu->Click();
    EXPECT_FALSE(mainWindow->pasteMenuItem->Enabled());
    mainWindow->copyMenuItem->Click();
    ASSERT_TRUE(p.backend().clipboardBitmap.has_value());
    EXPECT_EQ(p.backend().clipboardBitmap->At(50, 60), Picture().At(50, 60));
    mainWindow->editMenu->Click();
    EXPECT_TRUE(mainWindow->pasteMenuItem->Enabled());

    p.backend().SetClipboardBitmap(Block(6, 6, 0x00FF00));
    mainWindow->pasteMenuItem->Click();
    // (5, 5) is the last pixel of the pasted 6 × 6 block, which lands at the picture's corner.
    EXPECT_EQ(Picture().At(5, 5), 0x00FF00u);
}

TEST_F(PictureCommands, PasteWithTextOnlyKeepsThePictureButStopsRunWithItsButton) {
    p.backend().SetClipboardText("hello");
    mainWindow->editMenu->Click();
    EXPECT_FALSE(mainWindow->pasteMenuItem->Enabled());
    mainWindow->runButton->UserClick();
    ASSERT_TRUE(mainWindow->runButton->Down());
    const ui::Color before = Picture().At(5, 5);
    // The handler is called directly because the menu item is disabled; with no bitmap on the
    // clipboard the picture stays, yet running still stops with the PictureFile reason and a
    // screen clear is requested.
    mainWindow->OnPasteClick(mainWindow->pasteMenuItem);
    EXPECT_EQ(Picture().At(5, 5), before);
    EXPECT_FALSE(mainWindow->runButton->Down());
    EXPECT_EQ(ScopeScreen.ClearRequest, 1);
    EXPECT_TRUE(Acquisition().StopRequested());
    EXPECT_EQ(Acquisition().LastStopReason(), StopReason::PictureFile);
}

// Preview and paper rectangles.
struct LayoutCase {
    const char* name;
    bool landscape;
    int printerW, printerH, sourceW, sourceH;
    PreviewLayoutParams params;
    int pageW, pageH, margin;
    ui::Rect preview, paper;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
class PrintLayout : public ::testing::TestWithParam<LayoutCase> {};
// The preview page size and margin come from PreparePreviewPage; PictureArea is then used twice,
// on the preview page with the preview divisor and on the printer page with the print divisor.
TEST_P(PrintLayout, PagesAndPictureAreas) {
    const LayoutCase& c = GetParam();
    const PreviewPage page = PreparePreviewPage(c.params, c.printerW, c.printerH, c.landscape, c.sourceW, c.sourceH);
    EXPECT_EQ(page.Width, c.pageW);
    EXPECT_EQ(page.Height, c.pageH);
    EXPECT_EQ(page.Margin, c.margin);
    EXPECT_EQ(PictureArea(page.Width, page.Height, c.landscape, c.params.previewLandscapeDivisor, c.sourceW, c.sourceH),
              c.preview);
    EXPECT_EQ(PictureArea(c.printerW, c.printerH, c.landscape, c.params.printLandscapeDivisor, c.sourceW, c.sourceH),
              c.paper);
}
// In portrait the paper rectangle starts a tenth in (850 / 10 = 85, 1100 / 10 = 110) and ends as
// far from the right (765), and its height follows the picture: 680 × 299 / 672 ≈ 303, so the
// bottom is 413. In landscape the height is fixed (1984 − 496 = 1488 on A4) and the width is
// centred: 1488 × 1000 / 600 = 2480, so left is (3508 − 2480) / 2 = 514.
INSTANTIATE_TEST_SUITE_P(
    Pages, PrintLayout,
    ::testing::Values(
        // Letter at 100 dpi, the 672 x 299 scope picture.
        LayoutCase{"ScopePortraitLetter", false, 850, 1100, 672, 299, kScopePreviewLayout, 428, 554, 81,
                   {43, 55, 385, 207}, {85, 110, 765, 413}},
        LayoutCase{"ScopeLandscapeA4", true, 3508, 2480, 672, 299, kScopePreviewLayout, 570, 403, 10,
                   {59, 101, 511, 302}, {82, 496, 3426, 1984}},
        // A4 at 300 dpi, a 1000 x 600 Big Screen picture.
        LayoutCase{"BigScreenPortraitA4", false, 2480, 3508, 1000, 600, kScopePreviewLayout, 428, 605, 81,
                   {43, 60, 385, 265}, {248, 351, 2232, 1541}},
        LayoutCase{"BigScreenLandscapeA4", true, 3508, 2480, 1000, 600, kScopePreviewLayout, 570, 403, 10,
                   {118, 101, 453, 302}, {514, 496, 2994, 1984}},
        LayoutCase{"RecorderLandscapeA4", true, 3508, 2480, 672, 299, kRecorderPreviewLayout, 472, 334, 10,
                   {11, 67, 460, 267}, {82, 496, 3426, 1984}},
        LayoutCase{"RecorderPortraitA4", false, 2480, 3508, 672, 299, kRecorderPreviewLayout, 354, 501, 64,
                   {35, 50, 319, 176}, {248, 351, 2232, 1234}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureCommands, PreviewCaptionFollowsTheEditAndPrintingPutsPictureCaptionAndLinesOnPaper) {
    // A parameter line for the portrait page.
    mainWindow->waveformParametersMenuItem->Click();
    // Ticking Max puts a Max line into the parameter text printed under the caption.
    measurementsWindow->maxCheckBox->SetChecked(true);
    // Cells 1 and 2 of the kMax row appear on paper in the CH1 and CH2 columns.
    measurementsWindow->parameterGrid->SetCell(1, measure::kMax, "2.03 V");
    measurementsWindow->parameterGrid->SetCell(2, measure::kMax, "1.50 V");
    // A blue corner pixel marks where the picture lands on the preview and on paper.
    mainWindow->scopeImage->GetCanvas().SetPixel(0, 0, 0x0000FF);
    // The handler runs while the preview window is shown modally.
    p.backend().QueueModal("printPreviewWindow", [](ui::Form& f) {
        auto& w = static_cast<PrintPreviewWindow&>(f);
        EXPECT_EQ(w.pageCaptionLabel->Caption(), w.captionEdit->Text());
        // 43 is the preview picture's left edge from the ScopePortraitLetter case and 81 is that
        // page's margin.
        EXPECT_EQ(w.pageCaptionLabel->Left(), 43 + 81);
        w.captionEdit->SetText("Test bench 3");
        EXPECT_EQ(w.pageCaptionLabel->Caption(), "Test bench 3");
        // The picture's corner on the preview page.
        EXPECT_EQ(w.pageImage->Picture().At(43 + 81, 55 + 10), 0x0000FFu);
        // (82, 11) lies inside the margin but outside the picture, so it stays white.
        EXPECT_EQ(w.pageImage->Picture().At(81 + 1, 10 + 1), ui::colors::White);
        w.printButton->UserClick();
        w.closeButton->UserClick();
    });
    mainWindow->printMenuItem->Click();
    ASSERT_EQ(p.backend().printer.pages.size(), 1u);
    const ui::Bitmap& page = p.backend().printer.pages[0];
    // Picture area (85, 110) .. (765, 413) on the 850 x 1100 page.
    EXPECT_EQ(page.At(85, 110), 0x0000FFu);
    EXPECT_EQ(page.At(84, 110), ui::colors::White);
    // The paper pixel maps back to the source by 672 / 680 and 299 / 303: (300 − 85) × 672 / 680 →
    // 212 and (300 − 110) × 299 / 303 → 187.
    EXPECT_EQ(page.At(300, 300), Picture().At(int((300 - 85) * 672 / 680), int((300 - 110) * 299 / 303)));
    // The caption is printed 37 pixels below the picture's bottom edge at 413.
    const ui::TextRecord* caption = page.GetCanvas().LastTextAt(85, 413 + 37);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "Test bench 3");
    EXPECT_EQ(caption->fontName, "Arial");
    // Line 1 of the parameter text: label, CH1 and CH2 columns 170 apart.
    const int y = 413 + 37 + 22 * 2;
    ASSERT_NE(page.GetCanvas().LastTextAt(85, y), nullptr);
    EXPECT_EQ(page.GetCanvas().LastTextAt(85, y)->text, "Max:");
    ASSERT_NE(page.GetCanvas().LastTextAt(85 + 170, y), nullptr);
    EXPECT_EQ(page.GetCanvas().LastTextAt(85 + 170, y)->text, "2.03 V");
    ASSERT_NE(page.GetCanvas().LastTextAt(85 + 340, y), nullptr);
    EXPECT_EQ(page.GetCanvas().LastTextAt(85 + 340, y)->text, "1.50 V");
}

TEST_F(PictureCommands, PrintSetupAndAFailingPrinter) {
    p.backend().QueuePrinterSetup(ui::PrinterOrientation::Landscape);
    mainWindow->printSetupMenuItem->Click();
    // The orientation picked in the queued setup dialog is applied to the printer.
    EXPECT_EQ(p.backend().printer.Orientation(), ui::PrinterOrientation::Landscape);
    p.backend().printer.fails = true;
    p.backend().QueueAnswer(ui::mrOk, "The printer is not ready.");
    p.backend().QueueModal("printPreviewWindow", [](ui::Form& f) {
        static_cast<PrintPreviewWindow&>(f).printButton->UserClick();
        // Escape closes the preview in place of the Close button.
        f.UserKeyDown(ui::vk::Escape, {});
    });
    mainWindow->printMenuItem->Click();
    // A failed print leaves no page, and the queued "not ready" message must have been answered.
    EXPECT_TRUE(p.backend().printer.pages.empty());
    EXPECT_TRUE(p.backend().AllAnswersUsed());
}

}  // namespace
