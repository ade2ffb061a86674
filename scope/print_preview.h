// The scope's print preview: the page with the picture, the caption line
// and, in portrait, the Waveform Parameters lines; "Print" prints it.
#pragma once
#include "common/module_state.h"
#include "common/print_layout.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

// The page of the last "Print...", in preview pixels.
inline PreviewPage PreviewPageState;
inline const bool kPreviewPageStateKept = module_state::Keep(PreviewPageState);

class TPreviewForm : public ui::Form {
public:
    explicit TPreviewForm(ui::Component* owner);

    ui::Panel* Panel1;
    ui::SpeedButton* SpeedButton29;  // "Print"
    ui::SpeedButton* GrSpeedButton1; // "Close"
    ui::Label* Label1;               // "Caption:"
    ui::Edit* Edit1;
    ui::ScrollBox* ScrollBox1;
    ui::Image* Image1;
    ui::Label* Label3;  // the caption over the page
    // Parameter lines drawn under the caption in portrait.
    std::vector<ui::Label*> ParameterLabels;

    // The picture printed: the Big Screen's while it is shown, else the
    // main window's.
    static ui::Bitmap& Source();
    // Computes the page and draws the preview with a fresh caption.
    void Prepare();
    void Button1Click(ui::Object* Sender);
    void Button2Click(ui::Object* Sender);
    void Edit1KeyDown(ui::Object* Sender, int& Key, ui::ShiftState Shift);
    void Edit1KeyUp(ui::Object* Sender, int& Key, ui::ShiftState Shift);

private:
    void CaptionToLabel();
};
extern TPreviewForm* PreviewForm;
