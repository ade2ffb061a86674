// The View items that show the cursors and markers: "Markers (DSO) " in
// the scope view and the three spectrum marker modes, which exclude each
// other and are usable only in the spectrum view. Each item's check mark
// is copied to its twin on the Big Screen control panel.
#include "scope/windows/main_form.h"
#include "scope/windows/control_panel.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/windows/menu_twins.h"
#include "scope/panel/view_options.h"
#include "scope/display/view_state.h"

namespace {

enum class FftMarkerMode { Level, LevelDifference, SpectralDensity };

void FftMarkerItemClicked(MainWindow& f, ui::MenuItem* pressed, FftMarkerMode mode) {
    for (ui::MenuItem* item : {f.fftLevelMarkersMenuItem, f.fftLevelDifferenceMarkersMenuItem, f.fftSpectralDensityMarkersMenuItem})
        if (item != pressed) SetMenuItemChecked(item, false);
    SetMenuItemChecked(pressed, !pressed->Checked());
    ScopeView.Markers.Spectrum = pressed->Checked() ? 1 : 0;
    // Each picture takes the bin under its own frequency marker.
    for (ScopePicture* pic : {&MainPicture, &BigPicture})
        pic->MarkerBin = ScopeView.Horizontal.Start + (pic->Cursors.FftFreqX - pic->Origin.X) * 8 * ScopeView.Horizontal.FftZoomStep / 16;
    ScopeScreen.ClearRequest = 1;
    if (ScopeView.Markers.Spectrum) {
        // One level marker reads a level, two read their difference; the
        // second marker starts near each picture's graticule bottom.
        const bool two = mode == FftMarkerMode::LevelDifference;
        MainPicture.Cursors.FftLevelBY = two ? MainPicture.Origin.Y + 240 : kHiddenMarkerY;
        BigPicture.Cursors.FftLevelBY = two ? BigPicture.Origin.Y + 496 : kHiddenMarkerY;
        ClearScreenIfRequested(MainPicture);
        DrawLevelMarkerReadout(MainPicture);
        DrawFrequencyMarkerReadout(MainPicture);
        DrawTracesAndNotes(MainPicture);
    } else {
        ClearScreenIfRequested(MainPicture);
        DrawTracesAndNotes(MainPicture);
        DrawStatusTexts(MainPicture);
    }
}

}  // namespace

void MainWindow::BuildCursorMenu() {
    dsoMarkersMenuItem = mainMenu->Add("dsoMarkersMenuItem", "Markers (DSO) ", viewMenu, ui::Bind(this, &MainWindow::OnDsoMarkersClick));
    fftLevelMarkersMenuItem =
        mainMenu->Add("fftLevelMarkersMenuItem", "Markers (FFT)  f && V", viewMenu, ui::Bind(this, &MainWindow::OnFftLevelMarkersClick));
    fftLevelDifferenceMarkersMenuItem = mainMenu->Add("fftLevelDifferenceMarkersMenuItem", "Markers (FFT)  f && dV", viewMenu,
                                    ui::Bind(this, &MainWindow::OnFftLevelDifferenceMarkersClick));
    fftSpectralDensityMarkersMenuItem =
        mainMenu->Add("fftSpectralDensityMarkersMenuItem", "Markers (FFT)  f && Spectral Density  dBV/sqrt(Hz)", viewMenu,
                       ui::Bind(this, &MainWindow::OnFftSpectralDensityMarkersClick));
    // The spectrum markers wait for the spectrum view (the control panel,
    // created later, starts its twins disabled too).
    for (ui::MenuItem* item : {fftLevelMarkersMenuItem, fftLevelDifferenceMarkersMenuItem, fftSpectralDensityMarkersMenuItem}) item->SetEnabled(false);
    scopeImage->OnMouseDown = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        OnScopeImageMouseDown(s, b, sh, x, y);
    };
    scopeImage->OnMouseMove = [this](ui::Object* s, ui::ShiftState sh, int x, int y) { OnScopeImageMouseMove(s, sh, x, y); };
    scopeImage->OnMouseUp = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        OnScopeImageMouseUp(s, b, sh, x, y);
    };
}

void MainWindow::OnDsoMarkersClick(ui::Object*) {
    SetMenuItemChecked(dsoMarkersMenuItem, !dsoMarkersMenuItem->Checked());
    if (dsoMarkersMenuItem->Checked()) {
        ScopeView.Markers.Scope = 1;
        DrawCursors(MainPicture);
        DrawVoltCursorReadout(MainPicture);
        DrawTimeCursorReadout(MainPicture);
        return;
    }
    // The lines and texts go while the routines still draw them.
    ScopeView.Markers.Scope = 1;
    DrawCursors(MainPicture);
    EraseStatusTexts(MainPicture);
    ScopeView.Markers.Scope = 0;
    DrawStatusTexts(MainPicture);
}

void MainWindow::OnFftLevelMarkersClick(ui::Object*) { FftMarkerItemClicked(*this, fftLevelMarkersMenuItem, FftMarkerMode::Level); }

void MainWindow::OnFftLevelDifferenceMarkersClick(ui::Object*) {
    FftMarkerItemClicked(*this, fftLevelDifferenceMarkersMenuItem, FftMarkerMode::LevelDifference);
}

void MainWindow::OnFftSpectralDensityMarkersClick(ui::Object*) {
    FftMarkerItemClicked(*this, fftSpectralDensityMarkersMenuItem, FftMarkerMode::SpectralDensity);
}

bool SpectralDensityMarkerTicked() {
    return mainWindow && mainWindow->fftSpectralDensityMarkersMenuItem && mainWindow->fftSpectralDensityMarkersMenuItem->Checked();
}

void SetScopeOnlyItemsEnabled(bool scopeView) {
    if (mainWindow) {
        SetMenuItemEnabled(mainWindow->dsoMarkersMenuItem, scopeView);
        for (ui::MenuItem* item : {mainWindow->fftLevelMarkersMenuItem, mainWindow->fftLevelDifferenceMarkersMenuItem, mainWindow->fftSpectralDensityMarkersMenuItem})
            SetMenuItemEnabled(item, !scopeView);
    }
    SetOtherScopeOnlyItemsEnabled(scopeView);
}
