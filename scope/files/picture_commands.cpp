// The scope picture's file, clipboard and print commands of the main
// window's File and Edit menus.
#include "acquisition/acquisition_controller.h"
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


// Picture file errors appear as an error box with only an OK button, placed at the scope's message
// offset.
void ReportPictureFileError(const std::string& text) { MainWindowMessage(text, ui::MsgDlgType::Error, ui::mbOK, kScopeMessageDx); }

// Run and Single stop, their buttons released through their handlers, and
// the picture stays until the next acquisition clears the screen.
void StopForPicture(MainWindow& f) {
    // The stop goes through StopAcquisition only when Run or Single is down; the clear request and
    // the acquisition stop request are made every time.
    if (f.runButton->Down() || f.singleButton->Down()) f.StopAcquisition(true);
    ScopeScreen.ClearRequest = 1;
    Acquisition().RequestStop(StopReason::PictureFile);
}

}  // namespace

// Must run before the Save and Open picture commands, which dereference both dialog pointers.
void MainWindow::BuildPictureDialogs() {
    savePictureDialog = Make<ui::SaveDialog>("savePictureDialog");
    savePictureDialog->SetFilter("PNG (*.PNG)|*.png|Bitmap file (*.bmp)|*.bmp");
    savePictureDialog->SetFileName("Image1");
    savePictureDialog->SetOverwritePrompt(true);
    openPictureDialog = Make<ui::OpenDialog>("openPictureDialog");
    openPictureDialog->SetFilter("PNG (*.PNG)|*.png|Bitmap (*.BMP)|*.bmp");
}

void SavePictureWithDialog(MainWindow& f, ui::Image& image) {
    SaveImageThroughDialog(*f.savePictureDialog, DataFolderForWriting(), image, ReportPictureFileError);
}

void OpenPictureWithDialog(MainWindow& f, ui::Image& image) {
    // Only Run is stopped, and it happens before the dialog opens, so it stays stopped even when
    // the dialog is cancelled or the image fails to load; the clear and stop requests follow only
    // a successful load.
    if (f.runButton->Down()) f.StopAcquisition(true);
    if (!OpenImageThroughDialog(*f.openPictureDialog, Folders.Data, image, ReportPictureFileError)) return;
    ScopeScreen.ClearRequest = 1;
    Acquisition().RequestStop(StopReason::PictureFile);
}

void PastePicture(MainWindow& f, ui::Image& image) {
    PasteClipboardImage(image);
    StopForPicture(f);
}

void MainWindow::OnSaveImageClick(ui::Object*) { SavePictureWithDialog(*this, *scopeImage); }
void MainWindow::OnOpenImageClick(ui::Object*) { OpenPictureWithDialog(*this, *scopeImage); }
void MainWindow::OnCopyClick(ui::Object*) { CopyPicture(*scopeImage); }
void MainWindow::OnPasteClick(ui::Object*) { PastePicture(*this, *scopeImage); }

// The Paste item is re-enabled or disabled each time the Edit menu opens, according to whether the
// clipboard holds a picture.
void MainWindow::OnEditMenuClick(ui::Object*) { pasteMenuItem->SetEnabled(ClipboardHasPicture()); }

void MainWindow::OnPrintClick(ui::Object*) {
    const ui::Bitmap& source = PrintPreviewWindow::Source();
    // With an empty source bitmap (zero width or height), nothing is prepared and the preview
    // never opens.
    if (source.Width() == 0 || source.Height() == 0) return;
    printPreviewWindow->Prepare();
    printPreviewWindow->ShowModal();
}

void MainWindow::OnPrintSetupClick(ui::Object*) { ui::App().GetBackend().ShowPrinterSetup(); }
