// Loading waveform library files is not built yet.
#include "generator/fgen_window.h"
#include "generator/gen_panel_pending.h"

bool TForm1_fgen::file3_count() {
    NoteGenPanelPendingCall("file3_count");
    // Nothing is loaded: the caller keeps the settings it has.
    return false;
}
