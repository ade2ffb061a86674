// The recorder picture's file, clipboard and print commands, its print
// preview window, and the recorder's help and about commands.
#include "common/data_folder.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "common/picture_commands.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "recorder/recorder_windows.h"
#include "scope/panel/help_links.h"
#include "scope/windows/scope_windows.h"

TPreviewForm_rec* PreviewForm_rec = nullptr;
const bool kPreviewForm_recKept = module_state::Keep(PreviewForm_rec);

namespace {

void Report(const std::string& text) { ui::MessageDlg(text, ui::MsgDlgType::Error, ui::mbOK); }

}  // namespace

// ---- File and Edit menus ----

void TForm1_rec::SaveClick(ui::Object*) {
    SaveImageThroughDialog(*SaveDialog1, DataFolderForWriting(), *Image1, Report);
}

// A picture from a file or the clipboard stays over the recorder's until
// the next redraw replaces it.
void TForm1_rec::OpenClick(ui::Object*) {
    if (OpenImageThroughDialog(*OpenPictureDialog1, DataFolder, *Image1, Report)) RecorderClearRequest = 1;
}

void TForm1_rec::Copy1Click(ui::Object*) { CopyPicture(*Image1); }

void TForm1_rec::Paste1Click(ui::Object*) {
    if (PasteClipboardImage(*Image1)) RecorderClearRequest = 1;
}

void TForm1_rec::Edit2Click(ui::Object*) { Paste1->SetEnabled(ClipboardHasPicture()); }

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

namespace {

constexpr PrintPreviewSetup kSetup{.formName = "PreviewForm_rec",
                                   .captionLabelName = "Label2",
                                   .width = 560,
                                   .height = 640,
                                   .imageWidth = 500,
                                   .imageHeight = 700,
                                   .layout = &kRecorderPreviewLayout};

}  // namespace

TPreviewForm_rec::TPreviewForm_rec(ui::Component* owner) : PrintPreviewBase(owner, kSetup) {}

const ui::Bitmap* TPreviewForm_rec::PrintedPicture() { return Form1_rec ? &Form1_rec->Image1->Picture() : nullptr; }

void TPreviewForm_rec::ReportPrintFailure(const std::string& text) { Report(text); }
