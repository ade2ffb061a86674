// Generator features not built yet: each does nothing.
#include "generator/generator_windows.h"

void TForm1_fgen::Disable() {}
