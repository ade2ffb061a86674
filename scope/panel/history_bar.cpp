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

constexpr const char* kHistoryHint = "Right-Click for History Menu";

void SetStatusText(const std::string& text) {
    Form1->Label3->SetCaption(text);
    if (Form11) Form11->Label3->SetCaption(text);
}

}  // namespace

void TForm1::BuildHistoryControls() {
    using panel::Place;
    ScrollBar1 = Place<ui::TrackBar>(*this, "ScrollBar1", this, 565, 309, 115, 20);
    ScrollBar1->SetRange(0, HistoryLength);
    ScrollBar1->SetPosition(HistoryLength);
    ScrollBar1->SetPageSize(10);
    ScrollBar1->SetFrequency(100);
    ScrollBar1->SetHint(kHistoryHint);
    ScrollBar1->SetShowHint(true);
    ScrollBar1->SetVisible(false);
    ScrollBar1->OnChange = ui::Bind(this, &TForm1::ScrollBar1Change);
    ui::SetAccessibleName(*ScrollBar1, "History bar");

    History = Place<ui::Panel>(*this, "History", GroupBoxDisplay, 8, 46, 80, 24, "History");
    History->OnClick = ui::Bind(this, &TForm1::HistoryClick);

    PopupMenu1 = Make<ui::PopupMenu>("PopupMenu1");
    ClearHistory1 = PopupMenu1->Add("ClearHistory1", "Clear History", nullptr,
                                    ui::Bind(this, &TForm1::ClearHistory1Click));
    PopupMenu1->Add("N4", "-");
    SaveHistory2 = PopupMenu1->Add("SaveHistory2", "Save History", nullptr, ui::Bind(this, &TForm1::SaveHistory1Click));
    OpenHistory2 = PopupMenu1->Add("OpenHistory2", "Open History", nullptr, ui::Bind(this, &TForm1::OpenHistory1Click));
    PopupMenu1->Add("N5", "-");
    HideHistoryBar1 = PopupMenu1->Add("HideHistoryBar1", "Hide History Bar", nullptr,
                                      ui::Bind(this, &TForm1::HideHistoryBar1Click));
    ShowHint1 = PopupMenu1->Add("ShowHint1", "Show Hint", nullptr, ui::Bind(this, &TForm1::ShowHint1Click));
    ShowHint1->SetChecked(true);
    ScrollBar1->SetPopupMenu(PopupMenu1);

    const char* filter = "History file (*.hst)|*.hst|All files (*.*)|*.*";
    SaveDialogHistory = Make<ui::SaveDialog>("SaveDialog2");
    SaveDialogHistory->SetFilter(filter);
    SaveDialogHistory->SetDefaultExt("hst");
    SaveDialogHistory->SetFileName("history1.hst");
    OpenDialogHistory = Make<ui::OpenDialog>("OpenDialogHistory");
    OpenDialogHistory->SetFilter(filter);
}

void TForm1::ScrollBar1Change(ui::Object*) {
    if (!HistoryBarLive) return;
    poisto();
    const int p = ScrollBar1->Position();
    HistoryShownIndex = HistoryColumnAt(p, HistoryWriteIndex, HistoryLength);
    const int column = std::clamp(HistoryShownIndex, 0, kHistoryColumns - 1);
    for (int i = 0; i < kSampleStoreSize; ++i) {
        const std::int32_t code = HistoryStore[std::size_t(i) * kHistoryColumns + std::size_t(column)];
        SampleStore[std::size_t(i)] = code;
        FftInputStore[std::size_t(i)] = code;
    }
    if (DigitalGrabberOn) std::copy(SampleStore.begin(), SampleStore.begin() + kFrameBytes, RawFrameCopy.begin());
    SetStatusText("Trace: " + std::to_string(p - HistoryLength));
    if (Form10) Form10->SetHistoryBarPosition(p);
    piirrot();
    rms_out();
    measure();
    ScrollBar2Change(ScrollBar2);
}

void ShowNewestHistoryRecord() {
    const byte live = HistoryBarLive;
    HistoryBarLive = 0;
    SetHistoryBarPositions(HistoryLength);
    HistoryBarLive = live;
    Form1->ScrollBar1Change(Form1->ScrollBar1);
}

void TForm1::ClearHistory1Click(ui::Object*) {
    HistoryWriteIndex = 0;
    HistoryShownIndex = 0;
    std::fill(HistoryStore.begin(), HistoryStore.end(), byte(0));
    ShowNewestHistoryRecord();
}

void TForm1::HistoryClick(ui::Object*) {
    History->SetVisible(false);
    ScrollBar1->SetVisible(true);
    ScrollBar2->SetWidth(panel::kHorizontalBarWidthBesideHistory);
    if (Form10) Form10->ShowHistoryBar();
    // The bar takes the keys at once, unless acquisition has it disabled.
    if (ScrollBar1->Enabled()) ScrollBar1->SetFocus();
}

void TForm1::HideHistoryBar1Click(ui::Object*) {
    ScrollBar1->SetVisible(false);
    ScrollBar2->SetWidth(panel::kHorizontalBarWidth);
    History->SetVisible(true);
}

void TForm1::ShowHint1Click(ui::Object*) {
    ShowHint1->SetChecked(!ShowHint1->Checked());
    ShowHistoryHint = ShowHint1->Checked() ? 1 : 0;
    ShowHistoryHintState();
}

void ShowHistoryHintState() {
    const bool shown = ShowHistoryHint != 0;
    Form1->ShowHint1->SetChecked(shown);
    Form1->ScrollBar1->SetShowHint(shown);
    if (Form10) Form10->SetHistoryBarHint(shown);
}

void SetHistoryBarPositions(int position) {
    if (!Form1) return;
    Form1->ScrollBar1->SetPosition(position);
    if (Form10) Form10->SetHistoryBarPosition(position);
}

void SetHistoryBarsEnabled(bool enabled) {
    if (!Form1) return;
    Form1->ScrollBar1->SetEnabled(enabled);
    if (Form10) Form10->SetHistoryBarEnabled(enabled);
}
