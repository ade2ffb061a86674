// Loading waveform library files is not built yet.
#include "common/pending_calls.h"
#include "generator/fgen_window.h"

bool TForm1_fgen::file3_count() {
    NotePendingCall("file3_count");
    // Nothing is loaded: the caller keeps the settings it has.
    return false;
}
