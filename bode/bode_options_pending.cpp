// Bode plotter features not built yet: the plot images (save, open, copy
// and paste, with the Edit menu's Paste state), the data files and the
// "Add Text" memo's clipboard items. Each does nothing yet but note its call.
#include "bode/bode_pending.h"
#include "bode/bode_windows.h"
#include "common/pending_calls.h"

void TBode_plot::OpenImage1Click(ui::Object*) { NotePendingCall("Bode.OpenImage"); }
void TBode_plot::SaveImage1Click(ui::Object*) { NotePendingCall("Bode.SaveImage"); }
void TBode_plot::Edit1Click(ui::Object*) { NotePendingCall("Bode.EditMenu"); }
void TBode_plot::Copy1Click(ui::Object*) { NotePendingCall("Bode.CopyImage"); }
void TBode_plot::Paste1Click(ui::Object*) { NotePendingCall("Bode.PasteImage"); }
void TBode_plot::OpenData1Click(ui::Object*) { NotePendingCall("Bode.OpenData"); }
void TBode_plot::SaveData1Click(ui::Object*) { NotePendingCall("Bode.SaveData"); }

void BodeNoteMemoCopy() { NotePendingCall("Bode.NoteMemoCopy"); }
void BodeNoteMemoPaste() { NotePendingCall("Bode.NoteMemoPaste"); }
void BodeNoteMemoSelectAll() { NotePendingCall("Bode.NoteMemoSelectAll"); }
