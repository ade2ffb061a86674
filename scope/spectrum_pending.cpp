// Features the spectrum view and the measurements call that are not built
// yet: each does nothing.
#include "scope/spectrum_pending.h"

void fft_viiva_off() {}
void kursoritaajuus() {}
void kursoridb() {}
void LinKursLog() {}
void LogKursLin() {}
bool SpectralDensityMarkerTicked() { return false; }

void SetMathViewButtonEnabled(bool) {}
void ReturnToPlainChannelView() {}
void SetAverageMenuEnabled(bool) {}
void SetHistoryBarsEnabled(bool) {}
void ReleasePersist() {}
void ShowChannelOnOffButtons(int, bool) {}
void SetScopeOnlyItemsEnabled(bool) {}
std::string LoadedDataFileName() { return {}; }

void MirrorFftWindowToControlPanel(FftWindowKind) {}
void MirrorSpectrumViewToControlPanel(bool) {}
void MirrorSpectrumButtonToControlPanel(const std::string&, bool) {}

void EnableBigScreenFocusTimer() {}
void note_1() {}
