// The shared print preview window.
#include "common/print_preview_window.h"

#include "common/print_page.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/printer.h"

namespace {

constexpr int kButtonRowHeight = 40;
constexpr int kCaptionFontSize = 5;

bool Landscape() {
    return ui::App().GetBackend().GetPrinter().Orientation() == ui::PrinterOrientation::Landscape;
}

}  // namespace

PrintPreviewBase::PrintPreviewBase(ui::Component* owner, const PrintPreviewSetup& setup)
    : ui::Form(owner, setup.formName), layout_(*setup.layout) {
    SetCaption("Print Preview");
    SetBounds(100, 40, setup.width, setup.height);
    Panel1 = Make<ui::Panel>("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 0, setup.width, kButtonRowHeight);
    SpeedButton29 = Make<ui::SpeedButton>("SpeedButton29");
    SpeedButton29->SetParent(Panel1);
    SpeedButton29->SetBounds(8, 8, 70, 25);
    SpeedButton29->SetCaption("Print");
    SpeedButton29->OnClick = ui::Bind(this, &PrintPreviewBase::Button1Click);
    GrSpeedButton1 = Make<ui::SpeedButton>("GrSpeedButton1");
    GrSpeedButton1->SetParent(Panel1);
    GrSpeedButton1->SetBounds(84, 8, 70, 25);
    GrSpeedButton1->SetCaption("Close");
    GrSpeedButton1->SetCancel(true);
    GrSpeedButton1->OnClick = ui::Bind(this, &PrintPreviewBase::Button2Click);
    Label1 = Make<ui::Label>("Label1");
    Label1->SetParent(Panel1);
    Label1->SetBounds(170, 12, 50, 16);
    Label1->SetCaption("Caption:");
    Edit1 = Make<ui::Edit>("Edit1");
    Edit1->SetParent(Panel1);
    Edit1->SetBounds(224, 8, 300, 23);
    Edit1->OnKeyDown = [this](ui::Object* s, int& k, ui::ShiftState sh) { Edit1KeyDown(s, k, sh); };
    // Text typed or pasted reaches the label as it changes.
    Edit1->OnChange = [this](ui::Object*) { CaptionToLabel(); };

    ScrollBox1 = Make<ui::ScrollBox>("ScrollBox1");
    ScrollBox1->SetParent(this);
    ScrollBox1->SetBounds(0, kButtonRowHeight, setup.width, setup.height - kButtonRowHeight);
    Image1 = Make<ui::Image>("Image1");
    Image1->SetParent(ScrollBox1);
    Image1->SetBounds(0, 0, setup.imageWidth, setup.imageHeight);
    captionLabel_ = Make<ui::Label>(setup.captionLabelName);
    captionLabel_->SetParent(ScrollBox1);
    captionLabel_->SetColor(ui::colors::White);
    captionLabel_->SetTransparent(false);
    ui::Font f = captionLabel_->GetFont();
    f.name = "Arial";
    f.size = kCaptionFontSize;
    f.color = ui::colors::Black;
    captionLabel_->SetFont(f);
}

std::vector<std::string> PrintPreviewBase::PrintedLines(bool) { return {}; }

void PrintPreviewBase::PagePrepared(const PreviewPage&, bool, int, int) {}

void PrintPreviewBase::Prepare() {
    const ui::Bitmap* source = PrintedPicture();
    if (!source) return;
    ui::Printer& printer = ui::App().GetBackend().GetPrinter();
    const bool landscape = Landscape();
    const PreviewPage page = PreparePreviewPage(layout_, printer.PageWidth(), printer.PageHeight(), landscape,
                                                source->Width(), source->Height());
    const ui::Rect area = PictureArea(page.Width, page.Height, landscape, layout_.previewLandscapeDivisor,
                                      page.SourceWidth, page.SourceHeight);
    DrawPreviewPicture(Image1->Picture(), page, area, *source);
    Image1->SetBounds(0, 0, Image1->Picture().Width(), Image1->Picture().Height());

    Edit1->SetText(PrintCaptionNow());
    const int x = area.left + page.Margin;
    const int y = RoundEven(page.Height / 30.0) + area.bottom + kPreviewPageTop;
    captionLabel_->SetBounds(x, y, area.Width(), 10);
    CaptionToLabel();
    PagePrepared(page, landscape, x, y);
}

void PrintPreviewBase::CaptionToLabel() { captionLabel_->SetCaption(Edit1->Text()); }

void PrintPreviewBase::Edit1KeyDown(ui::Object*, int&, ui::ShiftState) { CaptionToLabel(); }

void PrintPreviewBase::Button1Click(ui::Object*) {
    const ui::Bitmap* source = PrintedPicture();
    if (!source) return;
    const std::vector<std::string> lines = PrintedLines(Landscape());
    std::string error;
    if (!PrintPicture(*source, layout_.printLandscapeDivisor, Edit1->Text(), lines, error))
        ReportPrintFailure("Printing failed: " + error);
}

void PrintPreviewBase::Button2Click(ui::Object*) { Close(); }
