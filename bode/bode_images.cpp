// The Bode plot as a picture: saved to and opened from PNG and BMP files,
// copied to and pasted from the clipboard.
#include "common/data_folder.h"
#include "common/scope_state.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "common/picture_files.h"
#include "platform/os/folders.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialogs.h"

void BodeWindow::OnSaveImageClick(ui::Object*) {
    savePictureDialog->SetInitialDir(DataFolderForWriting());
    savePictureDialog->SetFilterIndex(1);
    if (!savePictureDialog->Execute()) return;
    std::string error;
    if (!SavePicture(plotImage->Picture(), savePictureDialog->FileName(), error))
        ui::MessageDlg(error, ui::MsgDlgType::Error, ui::mbOK);
}

// A picture over the plot from its top-left corner; the plot keeps its
// size, and the markers stay off until the next redraw.
void BodeWindow::ShowPicture(const ui::Bitmap& picture) {
    plotImage->GetCanvas().Draw(0, 0, picture);
    plotImage->Picture().Touch();
    Bode.Plot.ImageLoaded = 1;
}

void BodeWindow::OnOpenImageClick(ui::Object*) {
    openPictureDialog->SetInitialDir(Folders.Data);
    openPictureDialog->SetFilterIndex(1);
    if (!openPictureDialog->Execute()) return;
    const std::string path = openPictureDialog->FileName();
    ui::Bitmap picture;
    std::string error;
    if (!LoadPicture(path, picture, error)) {
        ui::MessageDlg(error, ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    ShowPicture(picture);
    SetCaption("Bode Plotter - " + os::ExtractFileName(path));
}

void BodeWindow::OnEditMenuClick(ui::Object*) { pasteImageMenuItem->SetEnabled(ui::App().GetBackend().ClipboardHasBitmap()); }

void BodeWindow::OnCopyImageClick(ui::Object*) { ui::App().GetBackend().SetClipboardBitmap(plotImage->Picture()); }

void BodeWindow::OnPasteImageClick(ui::Object*) {
    ui::Backend& be = ui::App().GetBackend();
    ui::Bitmap picture;
    if (be.ClipboardHasBitmap() && be.ClipboardBitmap(picture))
        ShowPicture(picture);
    else
        Bode.Plot.ImageLoaded = 1;
}
