// Markers and cursors are not built yet: each does nothing.
#include "scope/cursors.h"

void viiva() {}
void t_viiva() {}
void kursorit() {}
void fft_viiva_on() {}
void fft_kursorit() {}
