// The Big Screen's copy of the display is not built yet: its twins do nothing.
#include "common/pending_calls.h"
#include "scope/scope_windows.h"

void TForm10::putsataanko() {}
void TForm10::poisto() {}
void TForm10::piirrot() {}
void TForm10::tekstit() { NotePendingCall("BigScreen.tekstit"); }
void TForm10::tekstit_pois() {}
void TForm10::TulostaTekstix(const std::string&, int, int, ui::Color) {}
