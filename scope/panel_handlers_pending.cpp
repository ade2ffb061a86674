// Front-panel handlers not built yet: each does nothing.
#include "app/main_form.h"

void TForm1::SpeedButton15v1Click(ui::Object*) {}
void TForm1::SpeedButton15v2Click(ui::Object*) {}
void TForm1::SpeedButton2msClick(ui::Object*) {}
void TForm1::TrackBar1Change(ui::Object*) {}
void TForm1::TrackBar2Change(ui::Object*) {}
void TForm1::TrackBar3Change(ui::Object*) {}
void TForm1::asetus(const std::string&, int) {}
