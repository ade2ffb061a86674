// The Bode plotter's dialogs the main window reaches that are not built
// yet: each does nothing but note the call.
#include "bode/bode_entry.h"
#include "common/pending_calls.h"

void BodeShowPlotHelp() { NotePendingCall("Bode.ShowPlotHelp"); }
