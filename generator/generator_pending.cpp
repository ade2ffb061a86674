// Generator features not built yet: each does nothing.
#include "generator/gen_panel.h"
#include "generator/generator_windows.h"

// Output preview plots of the main and recorder panels.
void TForm1_fgen::Curve() {}
void TForm1_fgen::curve_rec() {}

// The Wave Editor's preview plot.
void TWave_editor1::curve_1() {}
