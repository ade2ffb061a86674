// A picture's print preview window: "Print", "Close", the caption line the
// user edits, and the page with the picture and the caption under it.
// The scope's and the recorder's previews differ in their sizes, their
// picture, the lines printed under the caption and how a failed print is
// reported (the hooks below).
#pragma once
#include <string>
#include <vector>

#include "common/print_layout.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

struct PrintPreviewSetup {
    const char* formName = "";
    const char* captionLabelName = "";
    int width = 0;  // of the window; the scroll box fills it under the button row
    int height = 0;
    int imageWidth = 0;  // the preview image before the first page is drawn
    int imageHeight = 0;
    const PreviewLayoutParams* layout = nullptr;
};

class PrintPreviewBase : public ui::Form {
public:
    ui::Panel* buttonPanel;
    ui::SpeedButton* printButton;   // "Print"
    ui::SpeedButton* closeButton;  // "Close"
    ui::Label* captionPromptLabel;                // "Caption:"
    ui::Edit* captionEdit;
    ui::ScrollBox* pageScrollBox;
    ui::Image* pageImage;

    // Computes the page, draws the preview and starts a fresh caption.
    void Prepare();
    void OnPrintClick(ui::Object* Sender);
    void OnCloseClick(ui::Object* Sender);
    void OnCaptionKeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);

protected:
    PrintPreviewBase(ui::Component* owner, const PrintPreviewSetup& setup);

    // The picture printed; null when there is none.
    virtual const ui::Bitmap* PrintedPicture() = 0;
    // Lines printed under the caption (in portrait only).
    virtual std::vector<std::string> PrintedLines(bool landscape);
    virtual void ReportPrintFailure(const std::string& text) = 0;
    // Runs once the page is drawn and the caption placed at (x, y).
    virtual void PagePrepared(const PreviewPage& page, bool landscape, int x, int y);

    ui::Label* captionLabel_;  // the caption under the picture

private:
    void CaptionToLabel();

    const PreviewLayoutParams& layout_;
};
