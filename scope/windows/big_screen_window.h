// The Big Screen: a second, larger picture of the oscilloscope and the
// spectrum (19 divisions of 50 px by 8 of 64 px), drawn by the display
// engine on its own geometry (display_view.h). It follows the main picture
// while it is visible: every drawing routine of the main picture ends in
// its twin here. Its keys go to the main window's shortcuts; its cursors
// are its own; its horizontal and history bars move the main window's.
#pragma once
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "platform/ui/types.h"

class TForm10 : public ui::Form {
public:
    explicit TForm10(ui::Component* owner);
    // Later start-up code tests Form10 before the window exists again.
    ~TForm10() override;

    ui::Image* Image10;       // 982 x 555
    ui::ScrollBar* ScrollBar2;  // horizontal position, 0..127
    ui::TrackBar* ScrollBar1;   // history bar, 0..1000, hidden at start
    ui::Panel* History;         // "History": shows the history bars
    ui::Timer* Timer1;          // one shot: the focus back to this window
    ui::Panel* Panel4;  // "Loading, please wait..."
    ui::Panel* Panel2;  // "AUTOSET - Please wait..."
    // Shown while calibrating: "Calibrating - Please wait..." and the
    // progress text.
    ui::Panel* Panel5;
    ui::Label *Label1, *Label7;

    void FormCreate(ui::Object* Sender);
    // Keys go to the main window's shortcuts; closing puts "Big Screen" up.
    void FormKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);
    void Timer1Timer(ui::Object* Sender);
    void ScrollBar1Change(ui::Object* Sender);
    void ScrollBar2Change(ui::Object* Sender);
    void HistoryClick(ui::Object* Sender);
    // Its own cursors with the left button; the Add Text note's place with
    // the right one.
    void Image10MouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void Image10MouseMove(ui::Object* Sender, ui::ShiftState Shift, int X, int Y);
    void Image10MouseUp(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);

    // Twins of the main window's display routines, run while this window is visible.
    void putsataanko();
    void poisto();
    void piirrot();
    void tekstit();
    void tekstit_pois();
    // Mirror of a main-window text, moved to this window's positions.
    void TulostaTekstix(const std::string& text, int x, int y, ui::Color colour);
    // A text at (x, y) on this window's image only.
    void TulostaTeksti(const std::string& text, int x, int y, ui::Color colour);
    // The Big Screen's picture (Image10).
    ui::Bitmap* Picture();
    // A piece of the note or the parameter table at this window's place.
    void TulostaNote(const std::string& text, int x, int y, ui::Color colour, bool transparent);
    // Ground markers, cursors, markers and their readouts on this window's image.
    void y_viivat();
    void y1_viiva();
    void y2_viiva();
    void kursorit();
    void fft_kursorit();
    void viiva();
    void t_viiva();
    void fft_viiva_on();
    void fft_viiva_off();
    void kursoriaika();
    void kursorivoltit();
    void kursoridb();
    void kursoritaajuus();
    void LinKursLog();
    void LogKursLin();
    // Persistence: its hit counters and point-list rings cleared (ring
    // indexes to 0), and the colour bar of the ramps on its image.
    void ClearPersistencePictures();
    void PaintPersistenceColourBar();
    // Its history bar: position (no replay), enabled state, shown (its
    // "History" panel hidden, its horizontal bar 729 px wide) and hint.
    void SetHistoryBarPosition(int position);
    void SetHistoryBarEnabled(bool enabled);
    void ShowHistoryBar();
    void SetHistoryBarHint(bool shown);
    // Its horizontal bar set from the main window's (no handler runs).
    void SetHorizontalRange(int min, int max);
    void SetHorizontalPosition(int position);
    // Clears the picture and draws the current record, notes and texts.
    void RedrawAll();

private:
    // While a bar is set from the main window, its change is no user's.
    bool settingBars_ = false;
};
extern TForm10* Form10;

// Set by the main window's controls (big_screen_twins.cpp).
// Pen colour of the Big Screen's image (the main image's is set directly).
void SetBigScreenPen(ui::Color colour);
// The Big Screen's horizontal bar: its range, its position (no handler runs).
void SetBigScreenHorizontalRange(int min, int max);
void SetBigScreenHorizontalPosition(int position);
// Starts the Big Screen's one-shot timer that gives it the focus back.
void EnableBigScreenFocusTimer();
