// The Bode plotter's buttons and dialogs the main window reaches are not
// built yet: each does nothing but note the call.
#include "bode/bode_entry.h"
#include "common/pending_calls.h"

void BodePressStop() { NotePendingCall("Bode.PressStop"); }
void BodeShowPlotHelp() { NotePendingCall("Bode.ShowPlotHelp"); }
