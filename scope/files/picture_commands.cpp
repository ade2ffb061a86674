// The scope picture's file, clipboard and print commands of the main
// window's File and Edit menus.
#include "common/data_folder.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/picture_commands.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialogs.h"
#include "scope/display/display.h"
#include "scope/files/picture_commands.h"
#include "scope/windows/print_preview.h"
#include "scope/windows/scope_windows.h"

namespace {


void Report(const std::string& text) { MainWindowMessage(text, ui::MsgDlgType::Error, ui::mbOK, kScopeMessageDx); }

// Run and Single stop, their buttons released through their handlers, and
// the picture stays until the next acquisition clears the screen.
void StopForPicture(TForm1& f) {
    if (f.SpeedButtonRun->Down() || f.SpeedButtonSingle->Down()) f.StopAcquisition(true);
    ScopeClearRequest = 1;
    RunStopRequest = 1;
    SingleStopRequest = 1;
}

}  // namespace

void TForm1::BuildPictureDialogs() {
    SaveDialog1 = Make<ui::SaveDialog>("SaveDialog1");
    SaveDialog1->SetFilter("PNG (*.PNG)|*.png|Bitmap file (*.bmp)|*.bmp");
    SaveDialog1->SetFileName("Image1");
    OpenPictureDialog1 = Make<ui::OpenDialog>("OpenPictureDialog1");
    OpenPictureDialog1->SetFilter("PNG (*.PNG)|*.png|Bitmap (*.BMP)|*.bmp");
}

void SavePictureWithDialog(TForm1& f, ui::Image& image) {
    SaveImageThroughDialog(*f.SaveDialog1, DataFolderForWriting(), image, Report);
}

void OpenPictureWithDialog(TForm1& f, ui::Image& image) {
    if (f.SpeedButtonRun->Down()) f.StopAcquisition(true);
    if (!OpenImageThroughDialog(*f.OpenPictureDialog1, DataFolder, image, Report)) return;
    ScopeClearRequest = 1;
    RunStopRequest = 1;
    SingleStopRequest = 1;
}

void PastePicture(TForm1& f, ui::Image& image) {
    PasteClipboardImage(image);
    StopForPicture(f);
}

void TForm1::SaveClick(ui::Object*) { SavePictureWithDialog(*this, *Image1); }
void TForm1::OpenClick(ui::Object*) { OpenPictureWithDialog(*this, *Image1); }
void TForm1::Copy1Click(ui::Object*) { CopyPicture(*Image1); }
void TForm1::Paste1Click(ui::Object*) { PastePicture(*this, *Image1); }

void TForm1::Edit2Click(ui::Object*) { Paste1->SetEnabled(ClipboardHasPicture()); }

void TForm1::Print1Click(ui::Object*) {
    const ui::Bitmap& source = TPreviewForm::Source();
    if (source.Width() == 0 || source.Height() == 0) return;
    PreviewForm->Prepare();
    PreviewForm->ShowModal();
}

void TForm1::PrintSetup1Click(ui::Object*) { ui::App().GetBackend().ShowPrinterSetup(); }
