// Features the spectrum view and the measurements call that are not built
// yet: each does nothing.
#include "scope/spectrum_pending.h"

void MirrorFftWindowToControlPanel(FftWindowKind) {}
void MirrorSpectrumViewToControlPanel(bool) {}
void MirrorSpectrumButtonToControlPanel(const std::string&, bool) {}
