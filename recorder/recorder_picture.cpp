// The recorder picture's file, clipboard and print commands, its print
// preview window, and the recorder's help and about commands.
#include "app/scope_state.h"
#include "common/module_state.h"
#include "common/picture_files.h"
#include "common/print_page.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/printer.h"
#include "recorder/recorder_windows.h"
#include "scope/help_links.h"
#include "scope/scope_windows.h"

TPreviewForm_rec* PreviewForm_rec = nullptr;
const bool kPreviewForm_recKept = module_state::Keep(PreviewForm_rec);

namespace {

constexpr int kCaptionFontSize = 5;

void Report(const std::string& text) { ui::MessageDlg(text, ui::MsgDlgType::Error, ui::mbOK); }

bool Landscape() {
    return ui::App().GetBackend().GetPrinter().Orientation() == ui::PrinterOrientation::Landscape;
}

// Draws a picture from a file or the clipboard over the recorder's; the
// next redraw replaces it.
void DrawOver(TForm1_rec& r, const ui::Bitmap& picture) {
    r.Image1->GetCanvas().Draw(0, 0, picture);
    r.ShowPicture();
    RecorderClearRequest = 1;
}

}  // namespace

// ---- File and Edit menus ----

void TForm1_rec::SaveClick(ui::Object*) {
    SaveDialog1->SetInitialDir(DataFolder);
    SaveDialog1->SetFilterIndex(1);
    SaveDialog1->SetDefaultExt("png");
    if (!SaveDialog1->Execute()) return;
    std::string error;
    if (!SavePicture(Image1->Picture(), SaveDialog1->FileName(), error)) Report(error);
}

void TForm1_rec::OpenClick(ui::Object*) {
    OpenPictureDialog1->SetInitialDir(DataFolder);
    OpenPictureDialog1->SetFilterIndex(1);
    OpenPictureDialog1->SetDefaultExt("png");
    if (!OpenPictureDialog1->Execute()) return;
    ui::Bitmap picture;
    std::string error;
    if (!LoadPicture(OpenPictureDialog1->FileName(), picture, error)) {
        Report(error);
        return;
    }
    DrawOver(*this, picture);
}

void TForm1_rec::Copy1Click(ui::Object*) { ui::App().GetBackend().SetClipboardBitmap(Image1->Picture()); }

void TForm1_rec::Paste1Click(ui::Object*) {
    ui::Backend& be = ui::App().GetBackend();
    ui::Bitmap picture;
    if (be.ClipboardHasBitmap() && be.ClipboardBitmap(picture)) DrawOver(*this, picture);
}

void TForm1_rec::Edit2Click(ui::Object*) { Paste1->SetEnabled(ui::App().GetBackend().ClipboardHasBitmap()); }

void TForm1_rec::Print1Click(ui::Object*) {
    const ui::Bitmap& picture = Image1->Picture();
    if (picture.Width() == 0 || picture.Height() == 0 || !PreviewForm_rec) return;
    PreviewForm_rec->Prepare();
    PreviewForm_rec->ShowModal();
}

void TForm1_rec::PrintSetup1Click(ui::Object*) { ui::App().GetBackend().ShowPrinterSetup(); }

// ---- Help menu ----

void TForm1_rec::Help2Click(ui::Object*) { OpenHelpFile("Hasbeck.chm"); }

void TForm1_rec::About2Click(ui::Object*) {
    if (AboutBox) AboutBox->ShowModal();
}

// ---- print preview ----

TPreviewForm_rec::TPreviewForm_rec(ui::Component* owner) : ui::Form(owner, "PreviewForm_rec") {
    SetCaption("Print Preview");
    SetBounds(100, 40, 560, 640);
    Panel1 = Make<ui::Panel>("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 0, 560, 40);
    SpeedButton29 = Make<ui::SpeedButton>("SpeedButton29");
    SpeedButton29->SetParent(Panel1);
    SpeedButton29->SetBounds(8, 8, 70, 25);
    SpeedButton29->SetCaption("Print");
    SpeedButton29->OnClick = ui::Bind(this, &TPreviewForm_rec::Button1Click);
    GrSpeedButton1 = Make<ui::SpeedButton>("GrSpeedButton1");
    GrSpeedButton1->SetParent(Panel1);
    GrSpeedButton1->SetBounds(84, 8, 70, 25);
    GrSpeedButton1->SetCaption("Close");
    GrSpeedButton1->SetCancel(true);
    GrSpeedButton1->OnClick = ui::Bind(this, &TPreviewForm_rec::Button2Click);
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
    ScrollBox1->SetBounds(0, 40, 560, 600);
    Image1 = Make<ui::Image>("Image1");
    Image1->SetParent(ScrollBox1);
    Image1->SetBounds(0, 0, 500, 700);
    Label2 = Make<ui::Label>("Label2");
    Label2->SetParent(ScrollBox1);
    Label2->SetColor(ui::colors::White);
    Label2->SetTransparent(false);
    ui::Font f = Label2->GetFont();
    f.name = "Arial";
    f.size = kCaptionFontSize;
    f.color = ui::colors::Black;
    Label2->SetFont(f);
}

void TPreviewForm_rec::Prepare() {
    if (!Form1_rec) return;
    const ui::Bitmap& source = Form1_rec->Image1->Picture();
    ui::Printer& printer = ui::App().GetBackend().GetPrinter();
    const bool landscape = Landscape();
    const PreviewPage page = PreparePreviewPage(kRecorderPreviewLayout, printer.PageWidth(), printer.PageHeight(),
                                                landscape, source.Width(), source.Height());
    const ui::Rect area = PictureArea(page.Width, page.Height, landscape,
                                      kRecorderPreviewLayout.previewLandscapeDivisor, page.SourceWidth,
                                      page.SourceHeight);
    DrawPreviewPicture(Image1->Picture(), page, area, source);
    Image1->SetBounds(0, 0, Image1->Picture().Width(), Image1->Picture().Height());
    Edit1->SetText(PrintCaptionNow());
    Label2->SetBounds(area.left + page.Margin, RoundEven(page.Height / 30.0) + area.bottom + kPreviewPageTop,
                      area.Width(), 10);
    CaptionToLabel();
}

void TPreviewForm_rec::CaptionToLabel() { Label2->SetCaption(Edit1->Text()); }

void TPreviewForm_rec::Edit1KeyDown(ui::Object*, int&, ui::ShiftState) { CaptionToLabel(); }

void TPreviewForm_rec::Edit1KeyUp(ui::Object*, int&, ui::ShiftState) { CaptionToLabel(); }

void TPreviewForm_rec::Button1Click(ui::Object*) {
    if (!Form1_rec) return;
    std::string error;
    if (!PrintPicture(Form1_rec->Image1->Picture(), kRecorderPreviewLayout.printLandscapeDivisor, Edit1->Text(), {},
                      error))
        Report("Printing failed: " + error);
}

void TPreviewForm_rec::Button2Click(ui::Object*) { Close(); }
