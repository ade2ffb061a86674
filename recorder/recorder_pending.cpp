// Recorder features of later work: the data files, AutoSave and paging,
// images, printing, the clipboard, help and the note. Each does nothing yet.
#include "recorder/recorder_form.h"

void TForm1_rec::OpenClick(ui::Object*) {}
void TForm1_rec::OpenData1Click(ui::Object*) {}
void TForm1_rec::SaveClick(ui::Object*) {}
void TForm1_rec::N1Click(ui::Object*) {}
void TForm1_rec::N2Click(ui::Object*) {}
void TForm1_rec::Print1Click(ui::Object*) {}
void TForm1_rec::PrintSetup1Click(ui::Object*) {}
void TForm1_rec::Edit2Click(ui::Object*) {}
void TForm1_rec::Copy1Click(ui::Object*) {}
void TForm1_rec::Paste1Click(ui::Object*) {}
void TForm1_rec::Help2Click(ui::Object*) {}
void TForm1_rec::About2Click(ui::Object*) {}
void TForm1_rec::SpeedButton1Click(ui::Object*) {}
void TForm1_rec::SpeedButton2Click(ui::Object*) {}
void TForm1_rec::AutoSaveHeader() {}
void TForm1_rec::AutoSaveTrailer() {}
void TForm1_rec::note() {}
void TForm1_rec::PlaceNote(int, int) {}
