// The Big Screen's twins of the main picture's drawing routines: each runs
// the same routine of the display engine on the Big Screen's picture, with
// its own state and geometry (BigScreenDrawing), and the links the other
// windows use to reach the Big Screen.
#include <cstring>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/note_painter.h"
#include "scope/windows/big_screen_window.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/display/ground_markers.h"
#include "scope/display/notes.h"
#include "scope/panel/persistence.h"

namespace {

// Runs a routine of the engine on the Big Screen's picture.
template <class Routine>
void OnBigScreen(Routine&& routine) {
    if (!BigScreenBitmap()) return;
    BigScreenDrawing big;
    routine();
}

}  // namespace

void TForm10::putsataanko() { OnBigScreen([] { ::putsataanko(); }); }
void TForm10::poisto() { OnBigScreen([] { ::poisto(); }); }
void TForm10::piirrot() {
    OnBigScreen([] { ::piirrot(); });
    DrawFirstScopeNote();
}
void TForm10::tekstit() { OnBigScreen([] { ::tekstit(); }); }
void TForm10::tekstit_pois() { OnBigScreen([] { ::tekstit_pois(); }); }
void TForm10::y_viivat() { OnBigScreen([] { ::y_viivat(); }); }
void TForm10::y1_viiva() { OnBigScreen([] { ::y1_viiva(); }); }
void TForm10::y2_viiva() { OnBigScreen([] { ::y2_viiva(); }); }
void TForm10::kursorit() { OnBigScreen([] { ::kursorit(); }); }
void TForm10::fft_kursorit() { OnBigScreen([] { ::fft_kursorit(); }); }
void TForm10::viiva() { OnBigScreen([] { ::viiva(); }); }
void TForm10::t_viiva() { OnBigScreen([] { ::t_viiva(); }); }
void TForm10::fft_viiva_on() { OnBigScreen([] { ::fft_viiva_on(); }); }
void TForm10::fft_viiva_off() { OnBigScreen([] { ::fft_viiva_off(); }); }
void TForm10::kursoriaika() { OnBigScreen([] { ::kursoriaika(); }); }
void TForm10::kursorivoltit() { OnBigScreen([] { ::kursorivoltit(); }); }
void TForm10::kursoridb() { OnBigScreen([] { ::kursoridb(); }); }
void TForm10::kursoritaajuus() { OnBigScreen([] { ::kursoritaajuus(); }); }
void TForm10::LinKursLog() { OnBigScreen([] { ::LinKursLog(); }); }
void TForm10::LogKursLin() { OnBigScreen([] { ::LogKursLin(); }); }
void TForm10::PaintPersistenceColourBar() { OnBigScreen([] { ::PaintPersistenceColourBar(); }); }

void TForm10::TulostaTeksti(const std::string& text, int x, int y, ui::Color colour) {
    OnBigScreen([&] { ::TulostaTeksti(text, x, y, colour); });
}

void TForm10::TulostaTekstix(const std::string& text, int x, int y, ui::Color colour) {
    const ui::Point at = MirroredTextPlace(x, y);
    TulostaTeksti(text, at.x, at.y, colour);
}

void TForm10::TulostaNote(const std::string& text, int x, int y, ui::Color colour, bool transparent) {
    // The text told the picture the part it covers.
    PaintNoteText(Image10->GetCanvas(), x, y, text, colour, ScopeColors.Background, transparent);
    Image10->Picture().Touch(ui::Rect{});
}

void TForm10::ClearPersistencePictures() {
    BigScreenPersistenceRingIndex = PersistenceRingIndexT{};
    std::memset(BigScreenHitCounterGrid.Ch1.data(), 0, sizeof BigScreenHitCounterGrid.Ch1);
    std::memset(BigScreenHitCounterGrid.Ch2.data(), 0, sizeof BigScreenHitCounterGrid.Ch2);
    std::memset(BigScreenPersistenceRing.Ch1.data(), 0, sizeof BigScreenPersistenceRing.Ch1);
    std::memset(BigScreenPersistenceRing.Ch2.data(), 0, sizeof BigScreenPersistenceRing.Ch2);
}

void TForm10::RedrawAll() {
    ScopeClearRequest = 1;
    putsataanko();
    ScopeClearRequest = 0;
    piirrot();
    tekstit();
    // The notes are drawn on both pictures at their own places.
    DrawScopeNotes();
}

// ---- links of the other windows ----

void SetBigScreenPen(ui::Color colour) {
    if (ui::Bitmap* b = BigScreenBitmap()) b->GetCanvas().pen.color = colour;
}

void SetBigScreenHorizontalRange(int min, int max) {
    if (Form10) Form10->SetHorizontalRange(min, max);
}

void SetBigScreenHorizontalPosition(int position) {
    if (Form10) Form10->SetHorizontalPosition(position);
}

void EnableBigScreenFocusTimer() {
    if (Form10) Form10->Timer1->SetEnabled(true);
}
