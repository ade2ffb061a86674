// The history bar: moving it while acquisition is stopped copies one
// stored record into the sample store and shows and measures it as if it
// had just arrived. Its pop-up menu clears, saves and opens the history,
// hides the bar and switches its hint; the "History" panel shows it.
#include <algorithm>
#include <string>

#include "acquisition/engine_calls.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "platform/ui/accessible_name.h"
#include "scope/windows/control_panel.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/panel/history.h"
#include "scope/windows/scope_windows.h"

namespace {

// Shown over the bar; ShowHistoryHintState switches whether it appears on both windows.
constexpr const char* kHistoryHint = "Right-Click for History Menu";

// Needs mainWindow to exist; the Big Screen panel gets the same text only when it exists.
void SetStatusText(const std::string& text) {
    mainWindow->statusLabel->SetCaption(text);
    if (bigScreenPanel) bigScreenPanel->statusLabel->SetCaption(text);
}

}  // namespace

void MainWindow::BuildHistoryControls() {
    using panel::Place;
    // Sits beside the horizontal position bar, which is narrowed when this bar is shown
    // (OnHistoryClick).
    historyBar = Place<ui::TrackBar>(*this, "historyBar", this, 565, 309, 115, 20);
    // Range 0..Length with the position at Length, the end that HistoryColumnAt maps to the newest
    // record.
    historyBar->SetRange(0, RecordPipeline.History.Length);
    historyBar->SetPosition(RecordPipeline.History.Length);
    historyBar->SetPageSize(10);
    historyBar->SetFrequency(100);
    historyBar->SetHint(kHistoryHint);
    historyBar->SetShowHint(true);
    // Hidden until the display panel's History button shows it.
    historyBar->SetVisible(false);
    historyBar->OnChange = ui::Bind(this, &MainWindow::OnHistoryBarChange);
    ui::SetAccessibleName(*historyBar, "History bar");

    // The History button that swaps itself for this bar belongs to the display panel.
    displayPanel.BuildHistoryButton();

    historyPopupMenu = Make<ui::PopupMenu>("historyPopupMenu");
    clearHistoryMenuItem = historyPopupMenu->Add("clearHistoryMenuItem", "Clear History", nullptr,
                                    ui::Bind(this, &MainWindow::OnClearHistoryClick));
    // "N4" and "N5" are separator items that split the menu into clearing, file and bar groups.
    historyPopupMenu->Add("N4", "-");
    saveHistoryMenuItem = historyPopupMenu->Add("saveHistoryMenuItem", "Save History", nullptr, ui::Bind(this, &MainWindow::OnSaveHistoryClick));
    openHistoryMenuItem = historyPopupMenu->Add("openHistoryMenuItem", "Open History", nullptr, ui::Bind(this, &MainWindow::OnOpenHistoryClick));
    historyPopupMenu->Add("N5", "-");
    hideHistoryBarMenuItem = historyPopupMenu->Add("hideHistoryBarMenuItem", "Hide History Bar", nullptr,
                                      ui::Bind(this, &MainWindow::OnHideHistoryBarClick));
    showHistoryHintMenuItem = historyPopupMenu->Add("showHistoryHintMenuItem", "Show Hint", nullptr, ui::Bind(this, &MainWindow::OnShowHistoryHintClick));
    showHistoryHintMenuItem->SetChecked(true);
    // The menu is attached to the bar, so right-clicking the bar opens it, as the hint says.
    historyBar->SetPopupMenu(historyPopupMenu);

    const char* filter = "History file (*.hst)|*.hst|All files (*.*)|*.*";
    SaveDialogHistory = Make<ui::SaveDialog>("saveDataFileDialog");
    SaveDialogHistory->SetFilter(filter);
    SaveDialogHistory->SetDefaultExt("hst");
    // Default name proposed the first time the history is saved.
    SaveDialogHistory->SetFileName("history1.hst");
    OpenDialogHistory = Make<ui::OpenDialog>("OpenDialogHistory");
    OpenDialogHistory->SetFilter(filter);
}

void MainWindow::OnHistoryBarChange(ui::Object*) {
    // Position changes made while BarLive is zero are ignored, which lets code move the bars
    // without replaying a record.
    if (!RecordPipeline.History.BarLive) return;
    EraseTraces(MainPicture);
    const int p = historyBar->Position();
    RecordPipeline.History.ShownIndex = HistoryColumnAt(p, RecordPipeline.History.WriteIndex, RecordPipeline.History.Length);
    // The column is clamped into the ring so an out-of-range ShownIndex cannot index past the
    // stored records.
    const int column = std::clamp(RecordPipeline.History.ShownIndex, 0, kHistoryColumns - 1);
    // Each stored code goes to both the sample store and the FFT input, so the scope and spectrum
    // views both show the replayed record.
    for (int i = 0; i < kSampleStoreSize; ++i) {
        const std::int32_t code = RecordBuffers.HistoryRecord(column)[i];
        RecordBuffers.Samples[std::size_t(i)] = code;
        RecordBuffers.FftInput[std::size_t(i)] = code;
    }
    // With the digital grabber on, the first kFrameBytes samples are also copied to the raw frame
    // copy the grabber works from.
    if (RecordPipeline.DigitalGrabberOn) std::copy(RecordBuffers.Samples.begin(), RecordBuffers.Samples.begin() + kFrameBytes, RecordBuffers.RawFrameCopy.begin());
    // Shows the offset from the newest record: with Length 1000, position 1000 gives "Trace: 0"
    // and position 990 gives "Trace: -10".
    SetStatusText("Trace: " + std::to_string(p - RecordPipeline.History.Length));
    if (bigScreenWindow) bigScreenWindow->SetHistoryBarPosition(p);
    DrawTracesAndNotes(MainPicture);
    DrawRmsReadout();
    MeasureWaveformParameters();
    // Reapplies the horizontal position so the replayed record is placed and redrawn at the bar's
    // current start.
    OnHorizontalPositionChange(horizontalPositionBar);
}

void ShowNewestHistoryRecord() {
    // BarLive is saved and cleared so moving the bars does not replay through OnChange, then
    // restored; the replay is then called directly, so it runs once even when the bar was already
    // at Length, and not at all if BarLive was zero.
    const byte live = RecordPipeline.History.BarLive;
    RecordPipeline.History.BarLive = 0;
    SetHistoryBarPositions(RecordPipeline.History.Length);
    RecordPipeline.History.BarLive = live;
    mainWindow->OnHistoryBarChange(mainWindow->historyBar);
}

void MainWindow::OnClearHistoryClick(ui::Object*) {
    RecordPipeline.History.WriteIndex = 0;
    RecordPipeline.History.ShownIndex = 0;
    // Every byte of the ring is zeroed, then the newest position is replayed so the screen no
    // longer shows a record from before the clear.
    std::fill(RecordBuffers.HistoryRing.begin(), RecordBuffers.HistoryRing.end(), byte(0));
    ShowNewestHistoryRecord();
}

void DisplayPanel::OnHistoryClick(ui::Object*) {
    MainWindow& f = *window_;
    // The History panel and the bar take turns: the panel hides, the bar appears and the position
    // bar narrows to make room.
    historyPanel->SetVisible(false);
    f.historyBar->SetVisible(true);
    f.horizontalPositionBar->SetWidth(panel::kHorizontalBarWidthBesideHistory);
    if (bigScreenWindow) bigScreenWindow->ShowHistoryBar();
    // The bar takes the keys at once, unless acquisition has it disabled.
    if (f.historyBar->Enabled()) f.historyBar->SetFocus();
}

// Undoes OnHistoryClick: the position bar gets its full width back and the History panel returns.
void MainWindow::OnHideHistoryBarClick(ui::Object*) {
    historyBar->SetVisible(false);
    horizontalPositionBar->SetWidth(panel::kHorizontalBarWidth);
    displayPanel.historyPanel->SetVisible(true);
}

void MainWindow::OnShowHistoryHintClick(ui::Object*) {
    showHistoryHintMenuItem->SetChecked(!showHistoryHintMenuItem->Checked());
    // The option is stored from the toggled check mark, then ShowHistoryHintState applies it to
    // the menu and both windows.
    ScopeOptions.ShowHistoryHint = showHistoryHintMenuItem->Checked() ? 1 : 0;
    ShowHistoryHintState();
}

void ShowHistoryHintState() {
    // ScopeOptions is the source of the state, so this also restores the check mark and hints from
    // a stored option.
    const bool shown = ScopeOptions.ShowHistoryHint != 0;
    mainWindow->showHistoryHintMenuItem->SetChecked(shown);
    mainWindow->historyBar->SetShowHint(shown);
    if (bigScreenWindow) bigScreenWindow->SetHistoryBarHint(shown);
}

void SetHistoryBarPositions(int position) {
    // Does nothing before the main window exists; the Big Screen bar follows only when that window
    // exists.
    if (!mainWindow) return;
    mainWindow->historyBar->SetPosition(position);
    if (bigScreenWindow) bigScreenWindow->SetHistoryBarPosition(position);
}

void SetHistoryBarsEnabled(bool enabled) {
    if (!mainWindow) return;
    mainWindow->historyBar->SetEnabled(enabled);
    if (bigScreenWindow) bigScreenWindow->SetHistoryBarEnabled(enabled);
}
