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

// Null until the preview window is made; OnPrintClick and the print commands check it before use.
RecorderPrintPreviewWindow* recorderPrintPreviewWindow = nullptr;
const bool kRecorderPrintPreviewWindowKept = module_state::Keep(recorderPrintPreviewWindow);

namespace {

// Every picture-command failure of the recorder is shown the same way, as a modal error box with
// only an OK button.
void ReportRecorderPictureError(const std::string& text) { ui::MessageDlg(text, ui::MsgDlgType::Error, ui::mbOK); }

}  // namespace

// ---- File and Edit menus ----

void RecorderWindow::OnSaveImageClick(ui::Object*) {
    // Saving starts in the folder DataFolderForWriting() gives, while opening starts in
    // Folders.Data.
    SaveImageThroughDialog(*savePictureDialog, DataFolderForWriting(), *recordImage, ReportRecorderPictureError);
}

// A picture from a file or the clipboard stays over the recorder's until
// the next redraw replaces it.
void RecorderWindow::OnOpenImageClick(ui::Object*) {
    // Only a true result raises ClearRequest, so a cancelled or failed open leaves any pending
    // clear as it was.
    if (OpenImageThroughDialog(*openPictureDialog, Folders.Data, *recordImage, ReportRecorderPictureError)) Recorder.Run.ClearRequest = 1;
}

void RecorderWindow::OnCopyClick(ui::Object*) { CopyPicture(*recordImage); }

void RecorderWindow::OnPasteClick(ui::Object*) {
    // As with Open Image, ClearRequest is raised only when the paste succeeded.
    if (PasteClipboardImage(*recordImage)) Recorder.Run.ClearRequest = 1;
}

// Paste is enabled afresh each time the Edit menu opens, from what the clipboard holds at that
// moment.
void RecorderWindow::OnEditMenuClick(ui::Object*) { pasteMenuItem->SetEnabled(ClipboardHasPicture()); }

void RecorderWindow::OnPrintClick(ui::Object*) {
    const ui::Bitmap& picture = recordImage->Picture();
    // An empty picture (zero width or height) or a missing preview window opens nothing.
    if (picture.Width() == 0 || picture.Height() == 0 || !recorderPrintPreviewWindow) return;
    // Prepare runs before ShowModal so the preview is ready when the modal window appears.
    recorderPrintPreviewWindow->Prepare();
    recorderPrintPreviewWindow->ShowModal();
}

void RecorderWindow::OnPrintSetupClick(ui::Object*) { ui::App().GetBackend().ShowPrinterSetup(); }

// ---- Help menu ----

void RecorderWindow::OnRecorderHelpClick(ui::Object*) { OpenHelpFile("Hasbeck.chm"); }

// The about box is optional; with no dialog the command does nothing.
void RecorderWindow::OnAboutClick(ui::Object*) {
    if (aboutDialog) aboutDialog->ShowModal();
}

// ---- print preview ----

namespace {

// The preview window is 560 by 640 and its picture area 500 by 700.
constexpr PrintPreviewSetup kSetup{.formName = "recorderPrintPreviewWindow",
                                   .captionLabelName = "pictureCaptionLabel",
                                   .width = 560,
                                   .height = 640,
                                   .imageWidth = 500,
                                   .imageHeight = 700,
                                   .layout = &kRecorderPreviewLayout};

}  // namespace

RecorderPrintPreviewWindow::RecorderPrintPreviewWindow(ui::Component* owner) : PrintPreviewBase(owner, kSetup) {}

// With no recorder window there is nothing to print, and null is returned.
const ui::Bitmap* RecorderPrintPreviewWindow::PrintedPicture() { return recorderWindow ? &recorderWindow->recordImage->Picture() : nullptr; }

void RecorderPrintPreviewWindow::ReportPrintFailure(const std::string& text) { ReportRecorderPictureError(text); }
