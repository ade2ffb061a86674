// The channels' "On" buttons are not built yet: their handlers do nothing.
#include "app/main_form.h"

void TForm1::CH1onClick(ui::Object*) {}
void TForm1::CH2onClick(ui::Object*) {}
