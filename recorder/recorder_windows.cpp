/*
 * Holds the recorder's about box pointer and builds that box, captioned "Transient Recorder", from
 * its form.
 */
#include "recorder/recorder_windows.h"

#include "common/module_state.h"

RecorderAboutDialog* recorderAboutDialog = nullptr;
const bool kRecorderAboutDialogKept = module_state::Keep(recorderAboutDialog);

RecorderAboutDialog::RecorderAboutDialog(ui::Component* owner) : ui::Form(owner, "recorderAboutDialog") {
    SetCaption("Transient Recorder");
}
