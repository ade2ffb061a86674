// The Big Screen's copy of the display is not built yet: its twins do nothing.
#include "common/pending_calls.h"
#include "scope/scope_windows.h"

// Each drawing twin returns at once without touching any picture.
void TForm10::putsataanko() {}
void TForm10::poisto() {}
void TForm10::piirrot() {}
// Only tekstit and TulostaNote record their calls through NotePendingCall; the other twins leave
// no trace.
void TForm10::tekstit() { NotePendingCall("BigScreen.tekstit"); }
void TForm10::tekstit_pois() {}
void TForm10::TulostaTekstix(const std::string&, int, int, ui::Color) {}
void TForm10::y_viivat() {}
void TForm10::y1_viiva() {}
void TForm10::y2_viiva() {}
void TForm10::kursorit() {}
void TForm10::fft_kursorit() {}
void TForm10::viiva() {}
void TForm10::t_viiva() {}
void TForm10::fft_viiva_on() {}
void TForm10::fft_viiva_off() {}
void TForm10::kursoriaika() {}
void TForm10::kursorivoltit() {}
void TForm10::kursoridb() {}
void TForm10::kursoritaajuus() {}
void TForm10::LinKursLog() {}
void TForm10::LogKursLin() {}
void TForm10::ClearPersistencePictures() {}
void TForm10::PaintPersistenceColourBar() {}
void TForm10::TulostaNote(const std::string& text, int x, int y, ui::Color, bool) {
    // The record carries the place and text, e.g. x 10, y 20, text Hi gives
    // BigScreen.note(10,20,Hi); the colour and transparency are dropped.
    NotePendingCall("BigScreen.note(" + std::to_string(x) + "," + std::to_string(y) + "," + text + ")");
}
void TForm10::SetHistoryBarPosition(int) {}
void TForm10::SetHistoryBarEnabled(bool) {}
void TForm10::ShowHistoryBar() {}
void TForm10::SetHistoryBarHint(bool) {}
// Returns null, so callers get no Big Screen picture to draw on.
ui::Bitmap* TForm10::Picture() { return nullptr; }
