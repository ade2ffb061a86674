/*
 * Fills in the scope's side of the shared print preview: which picture is printed, which text
 * lines go with it, and how a print failure is reported. It also shows those lines on the preview
 * page as labels placed on pageScrollBox. The window pointer is registered with
 * module_state::Keep.
 */
#include "scope/windows/print_preview.h"

#include "scope/windows/main_form.h"
#include "common/module_state.h"
#include "common/print_page.h"
#include "scope/windows/measure_window.h"
#include "scope/windows/scope_windows.h"

PrintPreviewWindow* printPreviewWindow = nullptr;
const bool kPrintPreviewWindowKept = module_state::Keep(printPreviewWindow);

namespace {

constexpr int kParameterFontSize = 6;

constexpr PrintPreviewSetup kSetup{.formName = "printPreviewWindow",
                                   .captionLabelName = "pageCaptionLabel",
                                   .width = 660,
                                   .height = 700,
                                   .imageWidth = 590,
                                   .imageHeight = 780,
                                   .layout = &kScopePreviewLayout};

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(ui::Component* owner) : PrintPreviewBase(owner, kSetup) {}

// The Big Screen's picture is used only while that window is visible and returns a picture;
// otherwise the main window's scope image is used.
ui::Bitmap& PrintPreviewWindow::Source() {
    if (bigScreenWindow && bigScreenWindow->Visible())
        if (ui::Bitmap* big = bigScreenWindow->Picture()) return *big;
    return mainWindow->scopeImage->Picture();
}

const ui::Bitmap* PrintPreviewWindow::PrintedPicture() { return &Source(); }

std::vector<std::string> PrintPreviewWindow::PrintedLines(bool landscape) {
    // No lines in landscape, or while the Waveform Parameters window does not exist.
    if (landscape || !measurementsWindow) return {};
    return measurementsWindow->TickedParameterLines();
}

void PrintPreviewWindow::ReportPrintFailure(const std::string& text) {
    MainWindowMessage(text, ui::MsgDlgType::Error, ui::mbOK, kScopeMessageDx);
}

void PrintPreviewWindow::PagePrepared(const PreviewPage& page, bool landscape, int x, int y) {
    // Every label is hidden first, so lines from a previous page never linger when there are fewer
    // lines, or none.
    for (ui::Label* l : ParameterLabels) l->SetVisible(false);
    const std::vector<std::string> lines = PrintedLines(landscape);
    if (lines.empty()) return;
    std::size_t used = 0;
    LayOutParameterLines(lines, x, y, RoundEven(page.Height / 50.0), RoundEven(page.Width / 5.0),
                         [this, &used](int lx, int ly, const std::string& text) {
                             // Labels are pooled. A new one, named Parameter0, Parameter1 and so
                             // on, is created only when all existing ones are in use, and the pool
                             // never shrinks. Each call reuses the labels from the start.
                             if (used == ParameterLabels.size()) {
                                 ui::Label* l = Make<ui::Label>("Parameter" + std::to_string(used));
                                 l->SetParent(pageScrollBox);
                                 ui::Font f = l->GetFont();
                                 f.name = "Arial";
                                 f.size = kParameterFontSize;
                                 l->SetFont(f);
                                 ParameterLabels.push_back(l);
                             }
                             ui::Label* l = ParameterLabels[used++];
                             l->SetBounds(lx, ly, 80, 9);
                             l->SetCaption(text);
                             l->SetVisible(true);
                         });
}
