// The picture commands of the File and Edit menus on any scope picture: the
// main window's image or the Big Screen's, with the main window's dialogs.
#pragma once
#include "common/picture_commands.h"
#include "platform/ui/stdctrls.h"

class TForm1;

// "Save Image...": PNG or BMP by the chosen file's type.
void SavePictureWithDialog(TForm1& f, ui::Image& image);
// "Open Image...": stops Run, draws the picture and asks for a clean screen
// at the next acquisition.
void OpenPictureWithDialog(TForm1& f, ui::Image& image);
// "Paste" of a bitmap (CopyPicture copies): stops Run and Single and asks
// for a clean screen.
void PastePicture(TForm1& f, ui::Image& image);
