#include "recorder/recorder_windows.h"

#include "common/module_state.h"

TForm5_rec* Form5_rec = nullptr;
const bool kForm5_recKept = module_state::Keep(Form5_rec);

TForm5_rec::TForm5_rec(ui::Component* owner) : ui::Form(owner, "Form5_rec") {
    SetCaption("File Error");
}

TPreviewForm_rec* PreviewForm_rec = nullptr;
const bool kPreviewForm_recKept = module_state::Keep(PreviewForm_rec);

TPreviewForm_rec::TPreviewForm_rec(ui::Component* owner) : ui::Form(owner, "PreviewForm_rec") {
    SetCaption("Print Preview");
}

TAboutBox_rec* AboutBox_rec = nullptr;
const bool kAboutBox_recKept = module_state::Keep(AboutBox_rec);

TAboutBox_rec::TAboutBox_rec(ui::Component* owner) : ui::Form(owner, "AboutBox_rec") {
    SetCaption("Transient Recorder");
}

Tform_9rec* form_9rec = nullptr;
const bool kForm_9recKept = module_state::Keep(form_9rec);

Tform_9rec::Tform_9rec(ui::Component* owner) : ui::Form(owner, "form_9rec") {
    SetCaption("Add Text");
}
