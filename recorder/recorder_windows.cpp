#include "recorder/recorder_windows.h"

#include "common/module_state.h"

TAboutBox_rec* AboutBox_rec = nullptr;
const bool kAboutBox_recKept = module_state::Keep(AboutBox_rec);

TAboutBox_rec::TAboutBox_rec(ui::Component* owner) : ui::Form(owner, "AboutBox_rec") {
    SetCaption("Transient Recorder");
}
