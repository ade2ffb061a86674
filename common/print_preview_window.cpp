// The shared print preview window.
#include "common/print_preview_window.h"

#include "common/print_page.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/printer.h"

namespace {

// Height of the button panel across the top; the scroll box starts at this offset and gets the
// rest of the window, so a setup.height of 400 leaves it 360 high.
constexpr int kButtonRowHeight = 40;
constexpr int kCaptionFontSize = 5;

// Asks the printer for its orientation on each call, so Prepare and OnPrintClick each use the
// orientation in force when they run.
bool Landscape() {
    return ui::App().GetBackend().GetPrinter().Orientation() == ui::PrinterOrientation::Landscape;
}

}  // namespace

// Only a reference to *setup.layout is kept, so setup.layout must be non-null and point to
// parameters that outlive the window.
PrintPreviewBase::PrintPreviewBase(ui::Component* owner, const PrintPreviewSetup& setup)
    : ui::Form(owner, setup.formName), layout_(*setup.layout) {
    SetCaption("Print Preview");
    SetBounds(100, 40, setup.width, setup.height);
    buttonPanel = Make<ui::Panel>("buttonPanel");
    buttonPanel->SetParent(this);
    buttonPanel->SetBounds(0, 0, setup.width, kButtonRowHeight);
    printButton = Make<ui::SpeedButton>("printButton");
    printButton->SetParent(buttonPanel);
    printButton->SetBounds(8, 8, 70, 25);
    printButton->SetCaption("Print");
    printButton->OnClick = ui::Bind(this, &PrintPreviewBase::OnPrintClick);
    closeButton = Make<ui::SpeedButton>("closeButton");
    closeButton->SetParent(buttonPanel);
    closeButton->SetBounds(84, 8, 70, 25);
    closeButton->SetCaption("Close");
    closeButton->SetCancel(true);
    closeButton->OnClick = ui::Bind(this, &PrintPreviewBase::OnCloseClick);
    captionPromptLabel = Make<ui::Label>("captionPromptLabel");
    captionPromptLabel->SetParent(buttonPanel);
    captionPromptLabel->SetBounds(170, 12, 50, 16);
    captionPromptLabel->SetCaption("Caption:");
    captionEdit = Make<ui::Edit>("captionEdit");
    captionEdit->SetParent(buttonPanel);
    captionEdit->SetBounds(224, 8, 300, 23);
    // Each key press copies the edit's text to the label; the key itself is passed on unchanged.
    captionEdit->OnKeyDown = [this](ui::Object* s, int& k, ui::ShiftState sh) { OnCaptionKeyDown(s, k, sh); };
    // Text typed or pasted reaches the label as it changes.
    captionEdit->OnChange = [this](ui::Object*) { CaptionToLabel(); };

    pageScrollBox = Make<ui::ScrollBox>("pageScrollBox");
    pageScrollBox->SetParent(this);
    pageScrollBox->SetBounds(0, kButtonRowHeight, setup.width, setup.height - kButtonRowHeight);
    pageImage = Make<ui::Image>("pageImage");
    pageImage->SetParent(pageScrollBox);
    pageImage->SetBounds(0, 0, setup.imageWidth, setup.imageHeight);
    // The caption label sits in the scroll box with the page image, so it scrolls with the page;
    // its opaque white background covers what lies under it.
    captionLabel_ = Make<ui::Label>(setup.captionLabelName);
    captionLabel_->SetParent(pageScrollBox);
    captionLabel_->SetColor(ui::colors::White);
    captionLabel_->SetTransparent(false);
    ui::Font f = captionLabel_->GetFont();
    f.name = "Arial";
    f.size = kCaptionFontSize;
    f.color = ui::colors::Black;
    captionLabel_->SetFont(f);
}

// By default no lines are printed under the caption.
std::vector<std::string> PrintPreviewBase::PrintedLines(bool) { return {}; }

// By default nothing follows the drawing; a derived window can place more on the page from (x, y).
void PrintPreviewBase::PagePrepared(const PreviewPage&, bool, int, int) {}

// With no picture, nothing is drawn and the caption is left as it was. The page size comes from
// the printer's page and orientation and the picture's size, and the picture area from the page,
// so a preview follows the printer chosen at the time.
void PrintPreviewBase::Prepare() {
    const ui::Bitmap* source = PrintedPicture();
    if (!source) return;
    ui::Printer& printer = ui::App().GetBackend().GetPrinter();
    const bool landscape = Landscape();
    const PreviewPage page = PreparePreviewPage(layout_, printer.PageWidth(), printer.PageHeight(), landscape,
                                                source->Width(), source->Height());
    const ui::Rect area = PictureArea(page.Width, page.Height, landscape, layout_.previewLandscapeDivisor,
                                      page.SourceWidth, page.SourceHeight);
    DrawPreviewPicture(pageImage->Picture(), page, area, *source);
    // The image takes the size of the picture just drawn instead of setup.imageWidth/Height, so
    // the scroll box can reach the whole page.
    pageImage->SetBounds(0, 0, pageImage->Picture().Width(), pageImage->Picture().Height());

    captionEdit->SetText(PrintCaptionNow());
    const int x = area.left + page.Margin;
    // The caption goes below the picture area, under a gap that is page.Height / 30.0 passed
    // through RoundEven (20.0 for a 600-high page), plus kPreviewPageTop.
    const int y = RoundEven(page.Height / 30.0) + area.bottom + kPreviewPageTop;
    captionLabel_->SetBounds(x, y, area.Width(), 10);
    // The label is filled explicitly once it is placed, so the new caption shows even without an
    // edit event.
    CaptionToLabel();
    PagePrepared(page, landscape, x, y);
}

void PrintPreviewBase::CaptionToLabel() { captionLabel_->SetCaption(captionEdit->Text()); }

void PrintPreviewBase::OnCaptionKeyDown(ui::Object*, int&, ui::ShiftState) { CaptionToLabel(); }

// The print uses the caption in the edit and the lines for the orientation at the moment of the
// click, with printLandscapeDivisor rather than the preview's divisor; a failure is passed to
// ReportPrintFailure with the error text.
void PrintPreviewBase::OnPrintClick(ui::Object*) {
    const ui::Bitmap* source = PrintedPicture();
    if (!source) return;
    const std::vector<std::string> lines = PrintedLines(Landscape());
    std::string error;
    if (!PrintPicture(*source, layout_.printLandscapeDivisor, captionEdit->Text(), lines, error))
        ReportPrintFailure("Printing failed: " + error);
}

void PrintPreviewBase::OnCloseClick(ui::Object*) { Close(); }
