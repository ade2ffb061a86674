// Acquisition engines and the panel handlers they own, not built yet: each
// does nothing.
#include "app/main_form.h"

void TForm1::SpeedButtonRunClick(ui::Object*) {}
void TForm1::SpeedButtonSingleClick(ui::Object*) {}
void TForm1::FastTimer1Timer(ui::Object*) {}
void TForm1::FastTimer2Timer(ui::Object*) {}
