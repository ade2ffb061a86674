// Generator features not built yet: each does nothing.
#include "generator/gen_panel.h"
#include "generator/generator_windows.h"

// The Wave Editor's preview plot.
void TWave_editor1::curve_1() {}
