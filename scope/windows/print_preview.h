// The scope's print preview: the page with the picture, the caption line
// and, in portrait, the Waveform Parameters lines; "Print" prints it.
#pragma once
#include "common/print_layout.h"
#include "common/print_preview_window.h"

class PrintPreviewWindow : public PrintPreviewBase {
public:
    explicit PrintPreviewWindow(ui::Component* owner);

    ui::Label* pageCaptionLabel = captionLabel_;  // the caption over the page
    // Parameter lines drawn under the caption in portrait.
    std::vector<ui::Label*> ParameterLabels;

    // The picture printed: the Big Screen's while it is shown, else the
    // main window's.
    static ui::Bitmap& Source();

protected:
    const ui::Bitmap* PrintedPicture() override;
    // The Waveform Parameters lines, in portrait.
    std::vector<std::string> PrintedLines(bool landscape) override;
    void ReportPrintFailure(const std::string& text) override;
    void PagePrepared(const PreviewPage& page, bool landscape, int x, int y) override;
};
extern PrintPreviewWindow* printPreviewWindow;
