// The Persist button and the three persistence mode items: clearing the
// hit counters and point-list rings, the colour ramps sampled from a walk
// of the channel colour, and the colour bar that shows the ramps above and
// below the graticule.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/display/display_view.h"
#include "scope/panel/panel_startup.h"
#include "scope/panel/persistence.h"
#include "scope/display/persistence_state.h"
#include "scope/windows/scope_windows.h"

namespace {

// A 24-bit colour as its three bytes (TColor order: red low, blue high).
struct Rgb {
    int r, g, b;
    // Value packs the three fields back unmasked, so each must stay within 0..255.
    static Rgb Of(ui::Color c) { return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)}; }
    ui::Color Value() const { return ui::Color(r | (g << 8) | (b << 16)); }
};

// One step toward white, raising the first byte of `order` below 255.
bool StepTowardWhite(Rgb& c, int Rgb::*const order[3]) {
    // Raises by one only the first byte in order that is below 255, and returns false once all
    // three are 255. With channel 1's order b, r, g, a start of red 254, green 0, blue 0 makes
    // blue climb 255 steps, then red 1, then green 255: a walk of 511 colours.
    for (int i = 0; i < 3; ++i)
        if (c.*order[i] < 255) {
            ++(c.*order[i]);
            return true;
        }
    return false;
}

}  // namespace

// The colour bar: stripes 2 px wide and 4 px high, 3 px apart.
void PaintPersistenceColourBar(ScopePicture& pic) {
    ui::Canvas& cv = pic.Bitmap().GetCanvas();
    const DisplayPolicy& v = pic.View();
    const int X = pic.Origin.X + v.colourBarLeft, Y = pic.Origin.Y + v.colourBarTop;
    // The bar shows at most 201 stripes whatever RampTop is. Stripe k starts 3k px to the right,
    // so stripe 200 covers x offsets 600 and 601.
    const int top = std::min(PersistenceSettings.RampTop, 200);
    for (int k = 0; k <= top; ++k)
        for (int i = 0; i < 2; ++i)
            for (int d = 3; d <= 6; ++d) {
                // CH1's ramp fills rows 3 to 6 px above the bar top, and CH2's fills rows 13 to 16
                // px below the text row.
                cv.SetPixel(X + 3 * k + i, Y - d, PersistenceBlocks.Ramp.Ch1[std::size_t(k)]);
                cv.SetPixel(X + 3 * k + i, pic.TextRow + 10 + d, PersistenceBlocks.Ramp.Ch2[std::size_t(k)]);
            }
}

namespace {

void BuildRamps() {
    auto& s = PersistenceSettings;
    const ui::Color background = UserColors.Scope.Background;
    // RampTop is the graded span HighColor − LowColor in mode 2 and VariableDuration otherwise. It
    // is stored unclamped for the colour bar, while sampling uses the clamped top.
    s.RampTop = s.Mode == 2 ? s.HighColor - s.LowColor : s.VariableDuration;
    const int top = std::clamp(s.RampTop, 0, kPersistenceRampSize - 1);
    // The ramps start from the colour XorPenFor gives for each channel pen on the current
    // background.
    const ui::Color c1 = XorPenFor(ScopeScreen.Pens.Ch1, background);
    const ui::Color c2 = XorPenFor(ScopeScreen.Pens.Ch2, background);
    SampleColourWalk(PersistenceColourWalk(c1, s.Mode, 1, background), top, background,
                     PersistenceBlocks.Ramp.Ch1.data(), kPersistenceRampSize);
    SampleColourWalk(PersistenceColourWalk(c2, s.Mode, 2, background), top, background,
                     PersistenceBlocks.Ramp.Ch2.data(), kPersistenceRampSize);
}

void ClearPersistencePictures() {
    // Resets the ring index, zeroes both channels' hit counters and point-list rings, then clears
    // the Big Screen's copies, so a new picture starts empty.
    PersistenceBlocks.Main.RingIndex = PersistenceRingIndexT{};
    std::memset(PersistenceBlocks.Main.Counters.Ch1.data(), 0, sizeof PersistenceBlocks.Main.Counters.Ch1);
    std::memset(PersistenceBlocks.Main.Counters.Ch2.data(), 0, sizeof PersistenceBlocks.Main.Counters.Ch2);
    std::memset(PersistenceBlocks.Main.Ring.Ch1.data(), 0, sizeof PersistenceBlocks.Main.Ring.Ch1);
    std::memset(PersistenceBlocks.Main.Ring.Ch2.data(), 0, sizeof PersistenceBlocks.Main.Ring.Ch2);
    if (bigScreenWindow) bigScreenWindow->ClearPersistencePictures();
}

void CheckModeItem(int mode) {
    // Modes 1 to 3 tick exactly one item on each window; any other mode unticks all three.
    const bool infinite = mode == 1, graded = mode == 2, variable = mode == 3;
    mainWindow->infinitePersistenceMenuItem->SetChecked(infinite);
    mainWindow->colorGradedPersistenceMenuItem->SetChecked(graded);
    mainWindow->variablePersistenceMenuItem->SetChecked(variable);
    if (bigScreenPanel) {
        bigScreenPanel->infinitePersistenceMenuItem->SetChecked(infinite);
        bigScreenPanel->colorGradedPersistenceMenuItem->SetChecked(graded);
        bigScreenPanel->variablePersistenceMenuItem->SetChecked(variable);
    }
}

void EnableDialogControlsFor(int mode) {
    PersistenceOptionsDialog* d = persistenceOptionsDialog;
    // Without the dialog there is nothing to enable.
    if (!d) return;
    const bool graded = mode == 2, variable = mode == 3;
    // Graded controls are enabled only in mode 2 and the variable radio buttons only in mode 3, so
    // mode 1 disables both groups.
    for (ui::Control* c : {static_cast<ui::Control*>(d->gradedDuration32RadioButton), static_cast<ui::Control*>(d->gradedDuration64RadioButton),
                           static_cast<ui::Control*>(d->gradedDuration128RadioButton), static_cast<ui::Control*>(d->gradedDuration256RadioButton),
                           static_cast<ui::Control*>(d->acquisitionsEdit), static_cast<ui::Control*>(d->lowColorEdit),
                           static_cast<ui::Control*>(d->highColorEdit)})
        c->SetEnabled(graded);
    for (ui::RadioButton* r : {d->variableDuration8RadioButton, d->variableDuration16RadioButton, d->variableDuration32RadioButton}) r->SetEnabled(variable);
}

void SelectMode(int mode) {
    CheckModeItem(mode);
    EnableDialogControlsFor(mode);
    PersistenceSettings.Mode = mode;
    // Only infinite persistence re-enables Persist here; the other modes keep its enabled state.
    if (mode == 1) SetPersistButtonEnabled(true);
    // A pressed Persist is released, clearing the picture built in the old mode; it is not pressed
    // again here.
    if (mainWindow->displayPanel.persistButton->Down()) ReleasePersist();
}

}  // namespace

std::vector<ui::Color> PersistenceColourWalk(ui::Color base, int mode, int channel, ui::Color background) {
    std::vector<ui::Color> walk;
    Rgb c = Rgb::Of(base);
    // Graded mode steps until all three bytes are 255, so the walk's length is the sum of the
    // three distances to 255, and a white base gives an empty walk.
    if (mode == 2) {
        static int Rgb::*const ch1Order[3] = {&Rgb::b, &Rgb::r, &Rgb::g};
        static int Rgb::*const ch2Order[3] = {&Rgb::r, &Rgb::g, &Rgb::b};
        while (StepTowardWhite(c, channel == 1 ? ch1Order : ch2Order)) walk.push_back(c.Value());
        return walk;
    }
    // Variable: every byte together, toward white on a light background.
    const bool light = std::int32_t(background) > std::int32_t(0x808080);
    const int end = light ? 255 : 0;
    // Every byte not yet at the end moves one step together, so the walk is as long as the largest
    // byte distance. For example, base (10, 200, 50) on a dark background gives 200 colours.
    while (c.r != end || c.g != end || c.b != end) {
        for (int* byte : {&c.r, &c.g, &c.b})
            if (*byte != end) *byte += light ? 1 : -1;
        walk.push_back(c.Value());
    }
    return walk;
}

void SampleColourWalk(const std::vector<ui::Color>& walk, int top, ui::Color background, ui::Color* ramp,
                      int rampSize) {
    // The whole ramp, not just 0..top, is reset to the background first, so entries past top never
    // keep an older colour.
    std::fill(ramp, ramp + rampSize, background);
    const std::int64_t n = std::int64_t(walk.size());
    if (n < 2) return;
    top = std::clamp(top, 0, rampSize - 1);
    // A top of 0 would divide by zero below, so it gets the walk's first colour alone.
    if (top == 0) {
        ramp[0] = walk[0];
        return;
    }
    // Spreads the walk evenly from its first to its last entry. With n = 511 and top = 10, k = 1
    // takes walk[51], k = 5 takes walk[255] and k = 10 takes walk[510].
    for (std::int64_t k = 0; k <= top; ++k) ramp[k] = walk[std::size_t(k * (n - 1) / top)];
}

void DisplayPanel::OnPersistClick(ui::Object*) {
    const bool down = persistButton->Down();
    // PersistenceMode.Down mirrors the button, and the Big Screen's button is set to match.
    PersistenceMode.Down = down ? 1 : 0;
    if (bigScreenPanel) bigScreenPanel->persistButton->SetDown(down);
    auto& s = PersistenceSettings;
    const bool picture = s.Mode == 2 || s.Mode == 3;
    // Graded and variable pictures are cleared on both press and release; infinite persistence
    // changes only the flags here.
    if (picture) ClearPersistencePictures();
    if (down && picture) {
        ScopeScreen.ClearRequest = 1;
        ::ClearScreenIfRequested(MainPicture);
        // PlainTraces is 0 while a graded or variable picture is pressed; the ramps and colour bar
        // are rebuilt and painted before the image is shown.
        PersistenceMode.PlainTraces = 0;
        BuildRamps();
        PaintPersistenceColourBar(MainPicture);
        if (bigScreenWindow) bigScreenWindow->PaintPersistenceColourBar();
        ShowScopeImage(MainPicture);
    }
    if (!down) {
        PersistenceMode.PlainTraces = 1;
        // Release refills the acquisition count, clears the screen and redraws the traces and
        // notes with PlainTraces back at 1.
        s.AcquisitionsLeft = s.NumberOfAcquisitions;
        ScopeScreen.ClearRequest = 1;
        ::ClearScreenIfRequested(MainPicture);
        DrawTracesAndNotes(MainPicture);
    }
}

void MainWindow::OnInfinitePersistenceClick(ui::Object*) { SelectMode(1); }
void MainWindow::OnColorGradedPersistenceClick(ui::Object*) { SelectMode(2); }
void MainWindow::OnVariablePersistenceClick(ui::Object*) { SelectMode(3); }

void MainWindow::OnPersistenceOptionsClick(ui::Object*) {
    // Nothing opens while the dialog does not exist.
    if (!persistenceOptionsDialog) return;
    // It stays on top while the user watches the picture: opened over the
    // middle of the main window, it leaves the menu bar free.
    persistenceOptionsDialog->SetCentredOn(this);
    persistenceOptionsDialog->Show();
}

void ReleasePersist() {
    if (!mainWindow) return;
    mainWindow->displayPanel.SetPersist(false);
}

void RepressPersist() {
    // Acts only while Persist is down: the release clears the old picture, and the new press
    // starts again from the current options.
    if (!mainWindow || !mainWindow->displayPanel.persistButton->Down()) return;
    ReleasePersist();
    mainWindow->displayPanel.SetPersist(true);
}

void SetPersistButtonEnabled(bool enabled) {
    // Expects mainWindow to exist; the Big Screen panel is touched only when present.
    mainWindow->displayPanel.persistButton->SetEnabled(enabled);
    if (bigScreenPanel) bigScreenPanel->persistButton->SetEnabled(enabled);
}

void SetGradedPersistenceItemsEnabled(bool enabled) {
    // Same precondition as SetPersistButtonEnabled: mainWindow must exist.
    mainWindow->colorGradedPersistenceMenuItem->SetEnabled(enabled);
    mainWindow->variablePersistenceMenuItem->SetEnabled(enabled);
    if (bigScreenPanel) {
        bigScreenPanel->colorGradedPersistenceMenuItem->SetEnabled(enabled);
        bigScreenPanel->variablePersistenceMenuItem->SetEnabled(enabled);
    }
}

void RunTickedPersistenceItem() {
    // Runs the first ticked item in the order graded, variable, infinite, and does nothing when
    // none is ticked.
    if (mainWindow->colorGradedPersistenceMenuItem->Checked())
        mainWindow->OnColorGradedPersistenceClick(mainWindow);
    else if (mainWindow->variablePersistenceMenuItem->Checked())
        mainWindow->OnVariablePersistenceClick(mainWindow);
    else if (mainWindow->infinitePersistenceMenuItem->Checked())
        mainWindow->OnInfinitePersistenceClick(mainWindow);
}
