#include "platform/ui/dialogs.h"

#include <filesystem>

#include "platform/ui/application.h"

namespace ui {

namespace {
std::string DefaultCaption(MsgDlgType type) {
    switch (type) {
        case MsgDlgType::Warning: return "Warning";
        case MsgDlgType::Error: return "Error";
        case MsgDlgType::Information: return "Information";
        case MsgDlgType::Confirmation: return "Confirm";
        case MsgDlgType::Custom: break;
    }
    return App().Title();
}

int Show(const MessageRequest& r) {
    if (App().TerminationRequested()) return QuietMessageAnswer(r.buttons);
    return App().GetBackend().ShowMessage(r);
}

// `folder` when it exists, else the nearest folder above it that does;
// empty when none of them exists (an empty or relative name that leads
// nowhere).
std::string ExistingFolderAtOrAbove(const std::string& folder) {
    if (folder.empty()) return folder;
    std::error_code ec;
    std::filesystem::path p(folder);
    while (!std::filesystem::is_directory(p, ec)) {
        if (!p.has_relative_path()) return std::string();
        p = p.parent_path();
    }
    return p.string();
}
}  // namespace

int QuietMessageAnswer(MsgDlgButtons buttons) {
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    if (buttons & mbOK) return mrOk;
    return mrCancel;
}

int MessageDlgPos(const std::string& text, MsgDlgType type, MsgDlgButtons buttons, int x, int y) {
    MessageRequest r;
    r.text = text;
    r.caption = DefaultCaption(type);
    r.type = type;
    r.buttons = buttons;
    r.positioned = true;
    r.x = x;
    r.y = y;
    return Show(r);
}

int MessageDlg(const std::string& text, MsgDlgType type, MsgDlgButtons buttons) {
    MessageRequest r;
    r.text = text;
    r.caption = DefaultCaption(type);
    r.type = type;
    r.buttons = buttons;
    return Show(r);
}

void ShowMessage(const std::string& text) {
    MessageRequest r;
    r.text = text;
    r.caption = App().Title();
    r.type = MsgDlgType::Custom;
    r.buttons = mbOK;
    Show(r);
}

int MessageBox(const std::string& text, const std::string& caption, MsgDlgType type,
               MsgDlgButtons buttons) {
    MessageRequest r;
    r.text = text;
    r.caption = caption;
    r.type = type;
    r.buttons = buttons;
    return Show(r);
}

bool FileDialog::Execute() {
    for (;;) {
        if (App().TerminationRequested()) return false;
        // A start folder that is not there would leave the native dialog in
        // whatever folder is current: it starts in the nearest folder above
        // that exists instead.
        const std::string wanted = req_.initialDir;
        req_.initialDir = ExistingFolderAtOrAbove(wanted);
        const bool chosen = App().GetBackend().ShowFileDialog(req_);
        req_.initialDir = wanted;
        if (!chosen) return false;
        // A save over an existing file is confirmed first; No goes back to
        // the dialog.
        std::error_code ec;
        if (!overwritePrompt_ || req_.kind != FileDialogKind::Save || !std::filesystem::exists(req_.fileName, ec))
            return true;
        const std::string name = std::filesystem::path(req_.fileName).filename().string();
        const int answer = MessageDlg(name + " already exists.\rDo you want to replace it?", MsgDlgType::Warning,
                                      mbYes | mbNo);
        if (answer == mrYes) return true;
        if (answer != mrNo) return false;
    }
}

bool ColorDialog::Execute() {
    return !App().TerminationRequested() && App().GetBackend().ShowColorDialog(color_);
}

}  // namespace ui
