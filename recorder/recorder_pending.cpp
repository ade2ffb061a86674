// Recorder features not built yet: each does nothing but note the call.
#include "common/pending_calls.h"
#include "recorder/recorder_windows.h"

void TForm1_rec::putsataanko() { NotePendingCall(ClearRequest ? "Recorder.putsataanko(clear)" : "Recorder.putsataanko"); }
