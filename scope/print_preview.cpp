/*
 * Builds the print-preview window and fills it. The constructor only lays out the controls;
 * Prepare does the work: it computes the page from the printer's size and orientation and the
 * source picture, draws the scaled picture, puts the caption under it and, in portrait with the
 * Waveform Parameters window present, adds one label per parameter line. Typing in the caption
 * edit updates the label. Print reads the orientation and the source again and prints through
 * PrintPicture with the typed caption and, in portrait, the parameter lines; a failure is reported
 * in a message.
 */
#include "scope/print_preview.h"

#include "app/main_form.h"
#include "common/module_state.h"
#include "common/print_page.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/printer.h"
#include "scope/measure_window.h"
#include "scope/scope_windows.h"

TPreviewForm* PreviewForm = nullptr;
const bool kPreviewFormKept = module_state::Keep(PreviewForm);

namespace {

constexpr int kCaptionFontSize = 5;
constexpr int kParameterFontSize = 6;

// Prepare and Print each ask the printer again, so each uses the orientation current at that
// moment.
bool Landscape() {
    return ui::App().GetBackend().GetPrinter().Orientation() == ui::PrinterOrientation::Landscape;
}

}  // namespace

TPreviewForm::TPreviewForm(ui::Component* owner) : ui::Form(owner, "PreviewForm") {
    SetCaption("Print Preview");
    SetBounds(100, 40, 660, 700);
    Panel1 = Make<ui::Panel>("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 0, 660, 40);
    SpeedButton29 = Make<ui::SpeedButton>("SpeedButton29");
    SpeedButton29->SetParent(Panel1);
    SpeedButton29->SetBounds(8, 8, 70, 25);
    SpeedButton29->SetCaption("Print");
    SpeedButton29->OnClick = ui::Bind(this, &TPreviewForm::Button1Click);
    GrSpeedButton1 = Make<ui::SpeedButton>("GrSpeedButton1");
    GrSpeedButton1->SetParent(Panel1);
    GrSpeedButton1->SetBounds(84, 8, 70, 25);
    GrSpeedButton1->SetCaption("Close");
    GrSpeedButton1->SetCancel(true);
    GrSpeedButton1->OnClick = ui::Bind(this, &TPreviewForm::Button2Click);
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
    ScrollBox1->SetBounds(0, 40, 660, 660);
    Image1 = Make<ui::Image>("Image1");
    Image1->SetParent(ScrollBox1);
    // Initial size only; Prepare sets the bounds again from the picture it draws.
    Image1->SetBounds(0, 0, 590, 780);
    Label3 = Make<ui::Label>("Label3");
    Label3->SetParent(ScrollBox1);
    Label3->SetColor(ui::colors::White);
    Label3->SetTransparent(false);
    ui::Font f = Label3->GetFont();
    f.name = "Arial";
    f.size = kCaptionFontSize;
    f.color = ui::colors::Black;
    Label3->SetFont(f);
}

ui::Bitmap& TPreviewForm::Source() {
    // Falls back to the main window's image when the Big Screen is hidden and also when it is
    // visible but Picture() gives null.
    if (Form10 && Form10->Visible())
        if (ui::Bitmap* big = Form10->Picture()) return *big;
    return Form1->Image1->Picture();
}

void TPreviewForm::Prepare() {
    const ui::Bitmap& source = Source();
    ui::Printer& printer = ui::App().GetBackend().GetPrinter();
    const bool landscape = Landscape();
    PreviewPage& page = PreviewPageState;
    // Overwrites the shared PreviewPageState; the picture area below is computed from this page.
    page = PreparePreviewPage(kScopePreviewLayout, printer.PageWidth(), printer.PageHeight(), landscape,
                              source.Width(), source.Height());
    const ui::Rect area =
        PictureArea(page.Width, page.Height, landscape, kScopePreviewLayout.previewLandscapeDivisor,
                    page.SourceWidth, page.SourceHeight);
    DrawPreviewPicture(Image1->Picture(), page, area, source);
    Image1->SetBounds(0, 0, Image1->Picture().Width(), Image1->Picture().Height());

    // Each Prepare replaces any caption typed earlier with PrintCaptionNow().
    Edit1->SetText(PrintCaptionNow());
    const int x = area.left + page.Margin;
    // The caption goes below the picture: for a page height of 900, 900 / 30 gives 30, which is
    // added to area.bottom and kPreviewPageTop.
    const int y = RoundEven(page.Height / 30.0) + area.bottom + kPreviewPageTop;
    Label3->SetBounds(x, y, area.Width(), 10);
    CaptionToLabel();

    // Labels from an earlier Prepare are hidden first and then reused, so the list only grows.
    for (ui::Label* l : ParameterLabels) l->SetVisible(false);
    // Landscape pages get no parameter lines, and neither does a page when the Waveform Parameters
    // window doesn't exist.
    if (landscape || !Form_99) return;
    std::size_t used = 0;
    LayOutParameterLines(Form_99->CopyClick(), x, y, RoundEven(page.Height / 50.0), RoundEven(page.Width / 5.0),
                         [this, &used](int lx, int ly, const std::string& text) {
                             // `used` counts the labels placed in this call, and a label is made
                             // only when it reaches the list size. For example, with 3 labels
                             // already made and 5 lines, Parameter3 and Parameter4 are created.
                             if (used == ParameterLabels.size()) {
                                 ui::Label* l = Make<ui::Label>("Parameter" + std::to_string(used));
                                 l->SetParent(ScrollBox1);
                                 ui::Font f = l->GetFont();
                                 f.name = "Arial";
                                 f.size = kParameterFontSize;
                                 l->SetFont(f);
                                 ParameterLabels.push_back(l);
                             }
                             ui::Label* l = ParameterLabels[used++];
                             l->SetBounds(lx, ly, 80, 9);
                             l->SetCaption(text);
                             l->SetVisible(true);
                         });
}

void TPreviewForm::CaptionToLabel() { Label3->SetCaption(Edit1->Text()); }

void TPreviewForm::Edit1KeyDown(ui::Object*, int&, ui::ShiftState) { CaptionToLabel(); }

void TPreviewForm::Edit1KeyUp(ui::Object*, int&, ui::ShiftState) { CaptionToLabel(); }

void TPreviewForm::Button1Click(ui::Object*) {
    const bool landscape = Landscape();
    std::vector<std::string> lines;
    // Uses the same rule as the preview: lines are added only in portrait and only when the window
    // exists.
    if (!landscape && Form_99) lines = Form_99->CopyClick();
    std::string error;
    // Source() is read again here, so if the Big Screen has been shown or hidden since Prepare,
    // the picture printed is the current one.
    if (!PrintPicture(Source(), kScopePreviewLayout.printLandscapeDivisor, Edit1->Text(), lines, error))
        MainWindowMessage("Printing failed: " + error, ui::MsgDlgType::Error, ui::mbOK, 163);
}

void TPreviewForm::Button2Click(ui::Object*) { Close(); }
