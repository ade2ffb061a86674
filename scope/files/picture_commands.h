// The picture commands of the File and Edit menus on any scope picture: the
// main window's image or the Big Screen's, with the main window's dialogs.
#pragma once
#include "common/picture_commands.h"
#include "platform/ui/stdctrls.h"

class MainWindow;

// "Save Image...": PNG or BMP by the chosen file's type.
void SavePictureWithDialog(MainWindow& f, ui::Image& image);
// "Open Image...": stops Run, draws the picture and asks for a clean screen
// at the next acquisition.
void OpenPictureWithDialog(MainWindow& f, ui::Image& image);
// "Paste" of a bitmap (CopyPicture copies): stops Run and Single and asks
// for a clean screen.
void PastePicture(MainWindow& f, ui::Image& image);
