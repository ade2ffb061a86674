// The horizontal position bar under the scope image with its "Find"
// preset, and the bar's settings on the main window and the Big Screen.
// The time/div buttons and S/L are the horizontal panel's
// (horizontal_panel.cpp).
#include <algorithm>

#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/horizontal_position_bar.h"
#include "scope/windows/big_screen_window.h"
#include "scope/display/persistence_state.h"
#include "scope/panel/persistence.h"
#include "scope/display/trace_render.h"
#include "scope/display/view_state.h"

// ---- horizontal position ----

void MainWindow::OnHorizontalPositionChange(ui::Object*) {
    // Moving the view releases persistence and restarts the noise-reject count before the traces
    // are erased and redrawn.
    if (PersistenceMode.Down) ReleasePersist();
    RecordPipeline.NoiseReject.Count = 0;
    ::ClearScreenIfRequested(MainPicture);
    HideFftFrequencyMarker(MainPicture);
    EraseTraces(MainPicture);
    const int position = horizontalPositionBar->Position();
    // In the spectrum view the unit is 1.0, so the bar position maps to the start without the
    // timebase's scaling.
    const double u = RecordPipeline.FftMode ? 1.0 : CurrentHorizontalUnit();
    // The start is never below 1, whatever the bar position.
    int start = std::max(DisplayStartFor(position, u), 1);
    // With the digital grabber on, the bar moves DigitalStart, capped at kDigitalDisplayStartMax,
    // and the display start stays at the centre.
    if (RecordPipeline.DigitalGrabberOn) {
        ScopeView.Horizontal.DigitalStart = std::min(start, kDigitalDisplayStartMax);
        start = kDisplayStartCentre;
    } else {
        start = std::min(start, kDisplayStartMax);
    }
    ScopeView.Horizontal.Start = start;
    DrawTracesAndNotes(MainPicture);
    ShowFftFrequencyMarker(MainPicture);
    // The Big Screen bar is moved to the same position.
    SetBigScreenHorizontalPosition(position);
}

void MainWindow::OnFindClick(ui::Object*) {
    // Presets checked in order: the spectrum view first (0), then the four fastest time/div
    // buttons (22, 19, 11, 0); any other setting gives 24.
    int position = 24;
    if (RecordPipeline.FftMode)
        position = 0;
    else if (horizontalPanel.timeDiv1usButton->Down())
        position = 22;
    else if (horizontalPanel.timeDiv500nsButton->Down())
        position = 19;
    else if (horizontalPanel.timeDiv200nsButton->Down())
        position = 11;
    else if (horizontalPanel.timeDiv100nsButton->Down())
        position = 0;
    horizontalPositionBar->SetPosition(position);
    SetBigScreenHorizontalPosition(position);
    // The handler is called directly so the view start is recomputed from the new position.
    OnHorizontalPositionChange(horizontalPositionBar);
}

// ---- the bar as other features reach it ----

int HorizontalSliderPosition() { return mainWindow ? mainWindow->horizontalPositionBar->Position() : 0; }

void SetHorizontalSliders(int min, int max, int position) {
    if (!mainWindow) return;
    // The range is set before the position so the position is applied within the new limits.
    mainWindow->horizontalPositionBar->SetRange(min, max);
    mainWindow->horizontalPositionBar->SetPosition(position);
    SetBigScreenHorizontalRange(min, max);
    SetBigScreenHorizontalPosition(position);
}

void SetHorizontalSliderMax(int max) {
    if (!mainWindow) return;
    mainWindow->horizontalPositionBar->SetMax(max);
    // Only the maximum changes; the Big Screen gets the main bar's current minimum with it.
    SetBigScreenHorizontalRange(mainWindow->horizontalPositionBar->Min(), max);
}

void SetHorizontalSliderPosition(int position) {
    if (!mainWindow) return;
    mainWindow->horizontalPositionBar->SetPosition(position);
    SetBigScreenHorizontalPosition(position);
}
