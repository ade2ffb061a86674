// The picture commands of a window's File and Edit menus, on any image:
// save and open through the window's file dialogs, copy and paste through
// the clipboard. Each window says how it reports a failure and what it
// does once a picture is drawn over its image.
#pragma once
#include <string>

#include "platform/ui/dialogs.h"
#include "platform/ui/stdctrls.h"

// Shows a failed command's message.
using PictureReport = void (*)(const std::string& text);

// "Save Image...": the dialog starts in `folder` with PNG offered first;
// the picture is written as PNG or BMP by the chosen file's type.
void SaveImageThroughDialog(ui::SaveDialog& dialog, const std::string& folder, ui::Image& image,
                            PictureReport report);
// "Open Image...": the chosen picture drawn over the image; true when it
// was (false when cancelled or the file was refused and reported).
bool OpenImageThroughDialog(ui::OpenDialog& dialog, const std::string& folder, ui::Image& image,
                            PictureReport report);
// "Copy": the image to the clipboard as a bitmap.
void CopyPicture(ui::Image& image);
// "Paste": the clipboard's bitmap drawn over the image; true when it held
// one.
bool PasteClipboardImage(ui::Image& image);
// Paste is offered only while the clipboard holds a bitmap.
bool ClipboardHasPicture();
