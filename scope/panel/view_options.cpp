// The option items of the main window's Options and View menus: waveform
// averaging, noise reject, the spectrum's accumulation options, the RMS,
// dBm and sample-rate readouts, dot join and the Waveform Parameters
// window. Each item's mark is copied to its twin on the Big Screen control
// panel; the processing itself is done by the frame decoder, the spectrum
// code and the readouts.
#include "scope/panel/view_options.h"

#include <array>

#include "acquisition/frame_decode.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/windows/measure_window.h"
#include "scope/windows/menu_twins.h"
#include "scope/display/notes.h"
#include "scope/panel/panel_startup.h"
#include "scope/panel/shortcut_targets.h"
#include "scope/panel/math_menu.h"
#include "scope/panel/spectrum_state.h"

namespace {

// The trigger's free-run mode byte.
constexpr byte kTriggerOff = 0x40;

// Shown by OnFftVectorAverageClick only when a click has just checked Vector Average while the
// trigger is in free-run mode.
constexpr const char* kVectorAverageNote =
    "Vector Averaging mode:\r\r- Triggering must ne set ON.\r\r- Vector Averaging eliminates random and "
    "uncorrelated noise from synchronous signals.\r- The signal of interest must be both periodic and phase "
    "synchronous with the trigger.";

// One row of the Average menu: the item, its caption and what it sets.
struct AverageRow {
    // A member pointer into MainWindow, so one table serves CheckAverageRow (applied to
    // mainWindow) and BuildViewOptionsMenus (which assigns the new item through this->*).
    ui::MenuItem* MainWindow::*item;
    // The control panel's twin item is added under this same name.
    const char* name;
    const char* caption;
    // Written to RecordPipeline.Averaging.Depth. The Off row writes a depth too (4), but it clears
    // On.
    int depth;
    bool on;
};
// A row's index is its position here. AverageChosen, CheckAverageRow and kHandlers in
// BuildViewOptionsMenus all depend on this order, and the Off row must stay at index 0 because
// OnAverageOffClick and CheckAverageMenuOff pass 0.
constexpr std::array<AverageRow, 8> kAverageRows{{
    {&MainWindow::averageOffMenuItem, "averageOffMenuItem", "Off", 4, false},
    {&MainWindow::average2MenuItem, "average2MenuItem", "2", 2, true},
    {&MainWindow::average4MenuItem, "average4MenuItem", "4", 4, true},
    {&MainWindow::average8MenuItem, "average8MenuItem", "8", 8, true},
    {&MainWindow::average16MenuItem, "average16MenuItem", "16", 16, true},
    {&MainWindow::average32MenuItem, "average32MenuItem", "32", 32, true},
    {&MainWindow::average64MenuItem, "average64MenuItem", "64", 64, true},
    {&MainWindow::average128MenuItem, "average128MenuItem", "128", 128, true},
}};

// Checks the Average item of row `row` and unchecks the others, on both windows.
void CheckAverageRow(std::size_t row) {
    // Before the main window exists there are no items to mark, so nothing happens.
    if (!mainWindow) return;
    // Only the given row ends checked. For example, row 3 checks "8" and unchecks the other seven.
    for (std::size_t r = 0; r < kAverageRows.size(); ++r) SetMenuItemChecked(mainWindow->*kAverageRows[r].item, r == row);
}

// `row` must be below 8; std::array's [] does no range check.
void AverageChosen(std::size_t row) {
    const AverageRow& r = kAverageRows[row];
    // Every choice rewrites all four fields. For row 3 ("8") that gives Depth 8, On 1, Primed 1,
    // Column 0; for Off it gives Depth 4, On 0, Primed 0, Column 0.
    RecordPipeline.Averaging.Depth = r.depth;
    RecordPipeline.Averaging.On = r.on ? 1 : 0;
    RecordPipeline.Averaging.Primed = r.on ? 1 : 0;
    RecordPipeline.Averaging.Column = 0;
    // The ring starts empty even when the next column happens to be 0.
    RestartAveraging();
    CheckAverageRow(row);
}

// The three spectrum options exclude each other; any choice restarts the
// accumulation with the next record.
void FftOptionChosen(MainWindow& f, ui::MenuItem* chosen) {
    // Clicking the checked item unchecks it and leaves all three off. Clicking another item checks
    // it, and the loop clears the other two.
    SetMenuItemChecked(chosen, !chosen->Checked());
    for (ui::MenuItem* item : {f.fftMaximumMenuItem, f.fftRmsAverageMenuItem, f.fftVectorAverageMenuItem})
        if (item != chosen) SetMenuItemChecked(item, false);
    // The flags are read back from the marks, so at most one of the three is 1.
    SpectrumState.Options.Maximum = f.fftMaximumMenuItem->Checked() ? 1 : 0;
    SpectrumState.Options.RmsAverage = f.fftRmsAverageMenuItem->Checked() ? 1 : 0;
    SpectrumState.Options.VectorAverage = f.fftVectorAverageMenuItem->Checked() ? 1 : 0;
    ProgramLife.LastSettings.Changed = 1;
}

// Flips the mark and returns the new state as read back from the item; callers store it as their
// 0/1 flag.
bool Toggle(ui::MenuItem* item) {
    SetMenuItemChecked(item, !item->Checked());
    return item->Checked();
}

// A readout switched off is erased at once; switched on it appears with
// the next readout.
void ReadoutToggled(ui::MenuItem* item, byte& flag, const std::string& text, int x) {
    ClearScreenIfRequested(MainPicture);
    flag = Toggle(item) ? 1 : 0;
    // Erasing redraws the stored text in the background colour, so the stored text must be the one
    // last drawn at that place.
    if (!flag) DrawScreenText(MainPicture, text, MainPicture.Origin.X + x, MainPicture.TextRow, UserColors.Scope.Background);
}

}  // namespace

// ---- building ----

void MainWindow::BuildViewOptionsMenus() {
    ui::MainMenu* m = mainMenu;
    // Creates a child item whose click runs handler h on this window; each clickable item below is
    // made this way.
    auto add = [&](const char* name, const char* caption, ui::MenuItem* parent, void (MainWindow::*h)(ui::Object*)) {
        return m->Add(name, caption, parent, ui::Bind(this, h));
    };
    // Submenus get no handler; only the leaf items, plus the View and Options menus' OnClick,
    // respond to clicks.
    averageMenu = m->Add("averageMenu", "Average...", optionsMenu);
    for (const AverageRow& r : kAverageRows) {
        // Kept in the same order as kAverageRows; a row's index, its address minus the table
        // start, picks its handler.
        static constexpr std::array<void (MainWindow::*)(ui::Object*), 8> kHandlers{
            &MainWindow::OnAverageOffClick,  &MainWindow::OnAverage2Click,  &MainWindow::OnAverage4Click,  &MainWindow::OnAverage8Click,
            &MainWindow::OnAverage16Click, &MainWindow::OnAverage32Click, &MainWindow::OnAverage64Click, &MainWindow::OnAverage128Click};
        // For example, the fourth row, "8", has index 3 and gets OnAverage8Click.
        this->*r.item = add(r.name, r.caption, averageMenu, kHandlers[std::size_t(&r - kAverageRows.data())]);
    }
    // Off starts checked; BuildControlPanelViewOptions does the same on the panel.
    averageOffMenuItem->SetChecked(true);
    triggerOptionsMenu = m->Add("triggerOptionsMenu", "Trigger Options", optionsMenu);
    noiseRejectMenuItem = add("noiseRejectMenuItem", "Noise Reject", triggerOptionsMenu, &MainWindow::OnNoiseRejectClick);
    fftOptionsMenu = m->Add("fftOptionsMenu", "FFT Options", optionsMenu);
    fftMaximumMenuItem = add("fftMaximumMenuItem", "&Maximum", fftOptionsMenu, &MainWindow::OnFftMaximumClick);
    fftRmsAverageMenuItem = add("fftRmsAverageMenuItem", "RMS &Average", fftOptionsMenu, &MainWindow::OnFftRmsAverageClick);
    fftVectorAverageMenuItem = add("fftVectorAverageMenuItem", "Vector Average", fftOptionsMenu, &MainWindow::OnFftVectorAverageClick);

    rmsValueMenuItem = add("rmsValueMenuItem", "RMS Value", viewMenu, &MainWindow::OnRmsValueClick);
    dbmValueMenuItem = add("dbmValueMenuItem", "dBm Value", viewMenu, &MainWindow::OnDbmValueClick);
    sampleRateMenuItem = add("sampleRateMenuItem", "Sample Rate", viewMenu, &MainWindow::OnSampleRateClick);
    dotJoinMenuItem = add("dotJoinMenuItem", "Dot Join", viewMenu, &MainWindow::OnDotJoinClick);
    waveformParametersMenuItem = add("waveformParametersMenuItem", "Waveform Parameters...", viewMenu, &MainWindow::OnWaveformParametersClick);
    // These run as the menus open and refresh which items are enabled or checked.
    viewMenu->OnClick = ui::Bind(this, &MainWindow::OnViewMenuClick);
    optionsMenu->OnClick = ui::Bind(this, &MainWindow::OnOptionsMenuClick);
    // The first ticks come from ScopeOptions, so those flags must already hold their values.
    CheckReadoutItems(*m);
}

// The panel's items get no handlers; only their names and captions tie them to the main window's
// items.
void BuildControlPanelViewOptions(BigScreenPanel& panel) {
    ui::MainMenu* m = panel.mainMenu;
    // Reuses an Options menu the panel already has, else creates one.
    ui::MenuItem* options = m->Find("optionsMenu");
    if (!options) options = m->Add("optionsMenu", "&Options");
    ui::MenuItem* average = m->Add("averageMenu", "Average...", options);
    for (const AverageRow& r : kAverageRows) m->Add(r.name, r.caption, average);
    // The loop above has just added this name, so Find returns it.
    m->Find("averageOffMenuItem")->SetChecked(true);
    m->Add("noiseRejectMenuItem", "Noise Reject", m->Add("triggerOptionsMenu", "Trigger Options", options));
    ui::MenuItem* fft = m->Add("fftOptionsMenu", "FFT Options", options);
    m->Add("fftMaximumMenuItem", "&Maximum", fft);
    m->Add("fftRmsAverageMenuItem", "RMS &Average", fft);
    m->Add("fftVectorAverageMenuItem", "Vector Average", fft);
    // These go into panel.viewMenu, which must exist before this runs.
    for (auto [name, caption] : {std::pair{"rmsValueMenuItem", "RMS Value"}, std::pair{"dbmValueMenuItem", "dBm Value"},
                                 std::pair{"sampleRateMenuItem", "Sample Rate"}, std::pair{"dotJoinMenuItem", "Dot Join"},
                                 std::pair{"waveformParametersMenuItem", "Waveform Parameters..."}})
        m->Add(name, caption, panel.viewMenu);
    CheckReadoutItems(*m);
}

void CheckReadoutItems(const ui::Menu& menu) {
    // Names missing from the menu are skipped, so the call leaves a menu that lacks some items
    // unchanged for those names.
    for (auto [name, flag] : {std::pair{"rmsValueMenuItem", ScopeOptions.RmsReadoutOn}, std::pair{"dbmValueMenuItem", ScopeOptions.DbmReadoutOn},
                              std::pair{"sampleRateMenuItem", ScopeOptions.SampleRateReadoutOn}, std::pair{"dotJoinMenuItem", ScopeOptions.DotJoin}})
        if (ui::MenuItem* item = menu.Find(name)) item->SetChecked(flag != 0);
}

// ---- averaging ----

void MainWindow::OnAverageOffClick(ui::Object*) { AverageChosen(0); }
// Each index follows kAverageRows, from 1 for "2" up to 7 for "128"; the sender is not used.
void MainWindow::OnAverage2Click(ui::Object*) { AverageChosen(1); }
void MainWindow::OnAverage4Click(ui::Object*) { AverageChosen(2); }
void MainWindow::OnAverage8Click(ui::Object*) { AverageChosen(3); }
void MainWindow::OnAverage16Click(ui::Object*) { AverageChosen(4); }
void MainWindow::OnAverage32Click(ui::Object*) { AverageChosen(5); }
void MainWindow::OnAverage64Click(ui::Object*) { AverageChosen(6); }
void MainWindow::OnAverage128Click(ui::Object*) { AverageChosen(7); }

// Goes through the Off handler, so the state and the marks change together; nothing happens before
// the main window exists.
void AveragingOff() {
    if (mainWindow) mainWindow->OnAverageOffClick(mainWindow->averageOffMenuItem);
}

// Changes only the marks; the averaging state is left as it is.
void CheckAverageMenuOff() { CheckAverageRow(0); }

void SetAverageMenuEnabled(bool enabled) {
    // Skipped until the Average submenu has been built.
    if (mainWindow && mainWindow->averageMenu) SetMenuItemEnabled(mainWindow->averageMenu, enabled);
}

// ---- noise reject and spectrum options ----

void MainWindow::OnNoiseRejectClick(ui::Object*) {
    // The count restarts on every click, on or off.
    RecordPipeline.NoiseReject.Count = 0;
    RecordPipeline.NoiseReject.On = Toggle(noiseRejectMenuItem) ? 1 : 0;
}

void MainWindow::OnFftMaximumClick(ui::Object*) { FftOptionChosen(*this, fftMaximumMenuItem); }
void MainWindow::OnFftRmsAverageClick(ui::Object*) { FftOptionChosen(*this, fftRmsAverageMenuItem); }

void MainWindow::OnFftVectorAverageClick(ui::Object*) {
    FftOptionChosen(*this, fftVectorAverageMenuItem);
    // Checked after the choice is applied, so the note appears only when this click left Vector
    // Average checked and the trigger mode is free-run; unchecking never shows it.
    if (SpectrumState.Options.VectorAverage && instrument.settings.TriggerMode == kTriggerOff)
        ui::MessageDlgPos(kVectorAverageNote, ui::MsgDlgType::Information, ui::mbOK, Left() + 111, Top() + 160);
}

// ---- readouts ----

void MainWindow::OnRmsValueClick(ui::Object*) { ReadoutToggled(rmsValueMenuItem, ScopeOptions.RmsReadoutOn, ScopeScreen.Texts.Rms, kRmsX); }
// The x offsets are relative to MainPicture.Origin.X; ReadoutToggled adds the origin.
void MainWindow::OnDbmValueClick(ui::Object*) { ReadoutToggled(dbmValueMenuItem, ScopeOptions.DbmReadoutOn, ScopeScreen.Texts.Dbm, kDbmX); }

void MainWindow::OnSampleRateClick(ui::Object*) {
    ScopeOptions.SampleRateReadoutOn = Toggle(sampleRateMenuItem) ? 1 : 0;
    const int x = MainPicture.Origin.X + kSampleRateX;
    if (ScopeOptions.SampleRateReadoutOn) {
        DrawScreenText(MainPicture, ScopeScreen.Texts.PendingSampleRate, x, kTopTextRow, UserColors.Scope.TimeMarker);
        // Kept in the slot so that switching off erases exactly what was drawn.
        StoreScreenText(ScopeScreen.Texts.SampleRate, ScopeScreen.Texts.PendingSampleRate);
    } else {
        // Erases with the stored slot rather than the pending text, because the pending text may
        // have changed since the readout was drawn.
        DrawScreenText(MainPicture, ScopeScreen.Texts.SampleRate, x, kTopTextRow, UserColors.Scope.Background);
    }
}

void MainWindow::OnDotJoinClick(ui::Object*) {
    // The traces are erased while the old join setting is still in force and redrawn after the
    // flip, so the erase matches what is on screen.
    EraseTraces(MainPicture);
    ScopeOptions.DotJoin = Toggle(dotJoinMenuItem) ? 1 : 0;
    DrawTracesAndNotes(MainPicture);
}

void SetOtherScopeOnlyItemsEnabled(bool scopeView) {
    // Both items are created together in BuildViewOptionsMenus, so checking one pointer covers
    // both.
    if (mainWindow && mainWindow->rmsValueMenuItem) {
        SetMenuItemEnabled(mainWindow->rmsValueMenuItem, scopeView);
        SetMenuItemEnabled(mainWindow->dbmValueMenuItem, scopeView);
    }
    // Runs even when the main window's items are absent, so the math items are still set.
    SetMathScopeOnlyItemsEnabled(scopeView);
}

// ---- Waveform Parameters window ----

void MainWindow::OnWaveformParametersClick(ui::Object*) {
    if (measurementsWindow->Visible())
        measurementsWindow->Hide();
    else
        measurementsWindow->Show();
    // The note's Parameters button is enabled only while the window is shown.
    SetNoteParametersButtonEnabled(measurementsWindow->Visible());
}

void ClickWaveformParametersItem() {
    // Takes the same path as a click on the item.
    if (mainWindow) mainWindow->OnWaveformParametersClick(mainWindow->waveformParametersMenuItem);
}

void SetWaveformParametersItemChecked(bool checked) {
    if (mainWindow && mainWindow->waveformParametersMenuItem) SetMenuItemChecked(mainWindow->waveformParametersMenuItem, checked);
}

// ---- menus opening ----

void MainWindow::OnViewMenuClick(ui::Object*) {
    // Sample Rate is usable only when FftMode is 0. The Waveform Parameters mark is refreshed from
    // the window's visibility each time the menu opens.
    SetMenuItemEnabled(sampleRateMenuItem, RecordPipeline.FftMode == 0);
    SetMenuItemChecked(waveformParametersMenuItem, measurementsWindow && measurementsWindow->Visible());
}

void MainWindow::OnOptionsMenuClick(ui::Object*) {
    // The FFT window and FFT options menus are usable only when FftMode is 1.
    SetMenuItemEnabled(fftWindowMenu, RecordPipeline.FftMode == 1);
    SetMenuItemEnabled(fftOptionsMenu, RecordPipeline.FftMode == 1);
}
