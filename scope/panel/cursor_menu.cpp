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

void FftMarkerItemClicked(TForm1& f, ui::MenuItem* pressed, FftMarkerMode mode) {
    for (ui::MenuItem* item : {f.MarkersFFT1, f.MarkersFFTdBf1, f.MarkersFFTSpectralDensity1})
        if (item != pressed) SetMenuItemChecked(item, false);
    SetMenuItemChecked(pressed, !pressed->Checked());
    FftMarkersOn = pressed->Checked() ? 1 : 0;
    FftMarkerBin = DisplayStart + (CursorState.FftFreqX - GraticuleOrigin.X) * 8 * FftZoomStep / 16;
    ScopeClearRequest = 1;
    if (FftMarkersOn) {
        // One level marker reads a level, two read their difference.
        CursorState.FftLevelBY =
            mode == FftMarkerMode::LevelDifference ? GraticuleOrigin.Y + 240 : kHiddenMarkerY;
        putsataanko();
        kursoridb();
        kursoritaajuus();
        piirrot();
    } else {
        putsataanko();
        piirrot();
        tekstit();
    }
}

}  // namespace

void TForm1::BuildCursorMenu() {
    Markers1 = MainMenu1->Add("Markers1", "Markers (DSO) ", View1, ui::Bind(this, &TForm1::Markers1Click));
    MarkersFFT1 =
        MainMenu1->Add("MarkersFFT1", "Markers (FFT)  f && V", View1, ui::Bind(this, &TForm1::MarkersFFT1Click));
    MarkersFFTdBf1 = MainMenu1->Add("MarkersFFTdBf1", "Markers (FFT)  f && dV", View1,
                                    ui::Bind(this, &TForm1::MarkersFFTdBf1Click));
    MarkersFFTSpectralDensity1 =
        MainMenu1->Add("MarkersFFTSpectralDensity1", "Markers (FFT)  f && Spectral Density  dBV/sqrt(Hz)", View1,
                       ui::Bind(this, &TForm1::MarkersFFTSpectralDensity1Click));
    // The spectrum markers wait for the spectrum view (the control panel,
    // created later, starts its twins disabled too).
    for (ui::MenuItem* item : {MarkersFFT1, MarkersFFTdBf1, MarkersFFTSpectralDensity1}) item->SetEnabled(false);
    Image1->OnMouseDown = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        Image1MouseDown(s, b, sh, x, y);
    };
    Image1->OnMouseMove = [this](ui::Object* s, ui::ShiftState sh, int x, int y) { Image1MouseMove(s, sh, x, y); };
    Image1->OnMouseUp = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        Image1MouseUp(s, b, sh, x, y);
    };
}

void TForm1::Markers1Click(ui::Object*) {
    SetMenuItemChecked(Markers1, !Markers1->Checked());
    if (Markers1->Checked()) {
        DsoMarkersOn = 1;
        kursorit();
        kursorivoltit();
        kursoriaika();
        return;
    }
    // The lines and texts go while the routines still draw them.
    DsoMarkersOn = 1;
    kursorit();
    tekstit_pois();
    DsoMarkersOn = 0;
    tekstit();
}

void TForm1::MarkersFFT1Click(ui::Object*) { FftMarkerItemClicked(*this, MarkersFFT1, FftMarkerMode::Level); }

void TForm1::MarkersFFTdBf1Click(ui::Object*) {
    FftMarkerItemClicked(*this, MarkersFFTdBf1, FftMarkerMode::LevelDifference);
}

void TForm1::MarkersFFTSpectralDensity1Click(ui::Object*) {
    FftMarkerItemClicked(*this, MarkersFFTSpectralDensity1, FftMarkerMode::SpectralDensity);
}

bool SpectralDensityMarkerTicked() {
    return Form1 && Form1->MarkersFFTSpectralDensity1 && Form1->MarkersFFTSpectralDensity1->Checked();
}

void SetScopeOnlyItemsEnabled(bool scopeView) {
    if (Form1) {
        SetMenuItemEnabled(Form1->Markers1, scopeView);
        for (ui::MenuItem* item : {Form1->MarkersFFT1, Form1->MarkersFFTdBf1, Form1->MarkersFFTSpectralDensity1})
            SetMenuItemEnabled(item, !scopeView);
    }
    SetOtherScopeOnlyItemsEnabled(scopeView);
}
