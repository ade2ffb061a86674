// Features the spectrum view and the measurements call that are not built
// yet: each does nothing.
#include "scope/spectrum_pending.h"

std::string LoadedDataFileName() { return {}; }

void MirrorFftWindowToControlPanel(FftWindowKind) {}
void MirrorSpectrumViewToControlPanel(bool) {}
void MirrorSpectrumButtonToControlPanel(const std::string&, bool) {}
