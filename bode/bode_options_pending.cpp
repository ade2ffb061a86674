// Bode plotter features not built yet: the data files, images and
// clipboard, the option dialogs and toggles of the Options menu, the
// Clear buttons, the help and the note. Each does nothing yet; the calls
// from the plot are noted.
#include "bode/bode_pending.h"
#include "bode/bode_windows.h"
#include "common/pending_calls.h"

void TBode_plot::OpenImage1Click(ui::Object*) {}
void TBode_plot::OpenData1Click(ui::Object*) {}
void TBode_plot::SaveImage1Click(ui::Object*) {}
void TBode_plot::SaveData1Click(ui::Object*) {}
void TBode_plot::Copy1Click(ui::Object*) {}
void TBode_plot::Paste1Click(ui::Object*) {}
void TBode_plot::CopyData1Click(ui::Object*) {}
void TBode_plot::AutomaticVoltageScale1Click(ui::Object*) {}
void TBode_plot::NormalizeOutputbyInput1Click(ui::Object*) {}
void TBode_plot::DontClearTraces1Click(ui::Object*) {}
void TBode_plot::AllowAveraging1Click(ui::Object*) {}
void TBode_plot::FrequencyStep1Click(ui::Object*) {}
void TBode_plot::WaitTime1Click(ui::Object*) {}
void TBode_plot::Colors1Click(ui::Object*) {}
void TBode_plot::ColorsofTraces1Click(ui::Object*) {}
void TBode_plot::AudioRange30kHz1Click(ui::Object*) {}
void TBode_plot::Help1Click(ui::Object*) {}
void TBode_plot::SpeedButton4Click(ui::Object*) {}
void TBode_plot::SpeedButton5Click(ui::Object*) {}
void TBode_plot::note() {}

void ShowPhasePlotHelp() { NotePendingCall("Bode.ShowPhasePlotHelp"); }
void ShowBodeNoteWindow() { NotePendingCall("Bode.ShowNoteWindow"); }
bool BodeNoteWindowVisible() { return false; }
