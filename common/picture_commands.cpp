// Picture commands shared by the windows that show a picture.
#include "common/picture_commands.h"

#include "common/picture_files.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"

namespace {

// Save and open share this setup: the given start folder, the first filter and "png" as the
// default extension. The result is false when the user cancels.
bool ChoosePictureFile(ui::FileDialog& dialog, const std::string& folder) {
    dialog.SetInitialDir(folder);
    dialog.SetFilterIndex(1);
    dialog.SetDefaultExt("png");
    return dialog.Execute();
}

// The picture is drawn at the image's top-left corner without resizing the image; Open and Paste
// both end here.
void DrawOver(ui::Image& image, const ui::Bitmap& picture) {
    image.GetCanvas().Draw(0, 0, picture);
    image.Picture().Touch();
}

}  // namespace

void SaveImageThroughDialog(ui::SaveDialog& dialog, const std::string& folder, ui::Image& image,
                            PictureReport report) {
    // A cancelled dialog returns quietly. Only a failed save reaches report, with SavePicture's
    // message naming the file.
    if (!ChoosePictureFile(dialog, folder)) return;
    std::string error;
    if (!SavePicture(image.Picture(), dialog.FileName(), error)) report(error);
}

bool OpenImageThroughDialog(ui::OpenDialog& dialog, const std::string& folder, ui::Image& image,
                            PictureReport report) {
    if (!ChoosePictureFile(dialog, folder)) return false;
    ui::Bitmap picture;
    std::string error;
    if (!LoadPicture(dialog.FileName(), picture, error)) {
        report(error);
        return false;
    }
    DrawOver(image, picture);
    return true;
}

void CopyPicture(ui::Image& image) { ui::App().GetBackend().SetClipboardBitmap(image.Picture()); }

bool PasteClipboardImage(ui::Image& image) {
    ui::Backend& be = ui::App().GetBackend();
    ui::Bitmap picture;
    // ClipboardBitmap is tried only when the clipboard reports a bitmap. If either step fails, the
    // image is left untouched and false is returned.
    if (!be.ClipboardHasBitmap() || !be.ClipboardBitmap(picture)) return false;
    DrawOver(image, picture);
    return true;
}

bool ClipboardHasPicture() { return ui::App().GetBackend().ClipboardHasBitmap(); }
