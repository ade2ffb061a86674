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

void TBode_plot::SaveImage1Click(ui::Object*) {
    SaveDialog1->SetInitialDir(DataFolderForWriting());
    SaveDialog1->SetFilterIndex(1);
    if (!SaveDialog1->Execute()) return;
    std::string error;
    if (!SavePicture(Image1->Picture(), SaveDialog1->FileName(), error))
        ui::MessageDlg(error, ui::MsgDlgType::Error, ui::mbOK);
}

// A picture over the plot from its top-left corner; the plot keeps its
// size, and the markers stay off until the next redraw.
void TBode_plot::ShowPicture(const ui::Bitmap& picture) {
    Image1->GetCanvas().Draw(0, 0, picture);
    Image1->Picture().Touch();
    BodeImageLoaded = 1;
}

void TBode_plot::OpenImage1Click(ui::Object*) {
    OpenPictureDialog1->SetInitialDir(DataFolder);
    OpenPictureDialog1->SetFilterIndex(1);
    if (!OpenPictureDialog1->Execute()) return;
    const std::string path = OpenPictureDialog1->FileName();
    ui::Bitmap picture;
    std::string error;
    if (!LoadPicture(path, picture, error)) {
        ui::MessageDlg(error, ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    ShowPicture(picture);
    SetCaption("Bode Plotter - " + os::ExtractFileName(path));
}

void TBode_plot::Edit1Click(ui::Object*) { Paste1->SetEnabled(ui::App().GetBackend().ClipboardHasBitmap()); }

void TBode_plot::Copy1Click(ui::Object*) { ui::App().GetBackend().SetClipboardBitmap(Image1->Picture()); }

void TBode_plot::Paste1Click(ui::Object*) {
    ui::Backend& be = ui::App().GetBackend();
    ui::Bitmap picture;
    if (be.ClipboardHasBitmap() && be.ClipboardBitmap(picture))
        ShowPicture(picture);
    else
        BodeImageLoaded = 1;
}
