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

class BigScreenWindow : public ui::Form {
public:
    explicit BigScreenWindow(ui::Component* owner);
    // Later start-up code tests bigScreenWindow before the window exists again.
    ~BigScreenWindow() override;

    ui::Image* scopeImage;       // 982 x 555
    ui::ScrollBar* horizontalPositionBar;  // horizontal position, 0..127
    ui::TrackBar* historyBar;   // history bar, 0..1000, hidden at start
    ui::Panel* History;         // "History": shows the history bars
    ui::Timer* focusTimer;          // one shot: the focus back to this window
    ui::Panel* loadingPanel;  // "Loading, please wait..."
    ui::Panel* autosetPanel;  // "AUTOSET - Please wait..."
    // Shown while calibrating: "Calibrating - Please wait..." and the
    // progress text.
    ui::Panel* calibratingPanel;
    ui::Label *calibratingLabel, *calibrationProgressLabel;

    void FormCreate(ui::Object* Sender);
    // Keys go to the main window's shortcuts; closing puts "Big Screen" up.
    void FormKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void FormClose(ui::Object* Sender, ui::CloseAction& Action);
    void OnFocusTimer(ui::Object* Sender);
    void OnHistoryBarChange(ui::Object* Sender);
    void OnHorizontalPositionChange(ui::Object* Sender);
    void HistoryClick(ui::Object* Sender);
    // Its own cursors with the left button; the Add Text note's place with
    // the right one.
    void OnScopeImageMouseDown(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void OnScopeImageMouseMove(ui::Object* Sender, ui::ShiftState Shift, int X, int Y);
    void OnScopeImageMouseUp(ui::Object* Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);

    // Twins of the main window's display routines, run while this window is visible.
    void ClearScreenIfRequested();
    void EraseTraces();
    void DrawTracesAndNotes();
    void DrawStatusTexts();
    void EraseStatusTexts();
    // Mirror of a main-window text, moved to this window's positions.
    void DrawMirroredText(const std::string& text, int x, int y, ui::Color colour);
    // A text at (x, y) on this window's image only.
    void DrawScreenText(const std::string& text, int x, int y, ui::Color colour);
    // The Big Screen's picture (scopeImage).
    ui::Bitmap* Picture();
    // A piece of the note or the parameter table at this window's place.
    void DrawNoteText(const std::string& text, int x, int y, ui::Color colour, bool transparent);
    // Ground markers, cursors, markers and their readouts on this window's image.
    void UpdateGroundMarkers();
    void UpdateCh1GroundMarker();
    void UpdateCh2GroundMarker();
    void DrawCursors();
    void DrawFftLevelMarkers();
    void DrawTriggerTick();
    void DrawTriggerLevelMark();
    void ShowFftFrequencyMarker();
    void HideFftFrequencyMarker();
    void DrawTimeCursorReadout();
    void DrawVoltCursorReadout();
    void DrawLevelMarkerReadout();
    void DrawFrequencyMarkerReadout();
    void MarkerBinLinearToLog();
    void MarkerBinLogToLinear();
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
extern BigScreenWindow* bigScreenWindow;

// Set by the main window's controls (big_screen_twins.cpp).
// Pen colour of the Big Screen's image (the main image's is set directly).
void SetBigScreenPen(ui::Color colour);
// The Big Screen's horizontal bar: its range, its position (no handler runs).
void SetBigScreenHorizontalRange(int min, int max);
void SetBigScreenHorizontalPosition(int position);
// Starts the Big Screen's one-shot timer that gives it the focus back.
void EnableBigScreenFocusTimer();
