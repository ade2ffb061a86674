#include "platform/ui/dialogs.h"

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
}  // namespace

int MessageDlgPos(const std::string& text, MsgDlgType type, MsgDlgButtons buttons, int x, int y) {
    MessageRequest r;
    r.text = text;
    r.caption = DefaultCaption(type);
    r.type = type;
    r.buttons = buttons;
    r.positioned = true;
    r.x = x;
    r.y = y;
    return App().GetBackend().ShowMessage(r);
}

int MessageDlg(const std::string& text, MsgDlgType type, MsgDlgButtons buttons) {
    MessageRequest r;
    r.text = text;
    r.caption = DefaultCaption(type);
    r.type = type;
    r.buttons = buttons;
    return App().GetBackend().ShowMessage(r);
}

void ShowMessage(const std::string& text) {
    MessageRequest r;
    r.text = text;
    r.caption = App().Title();
    r.type = MsgDlgType::Custom;
    r.buttons = mbOK;
    App().GetBackend().ShowMessage(r);
}

int MessageBox(const std::string& text, const std::string& caption, MsgDlgType type,
               MsgDlgButtons buttons) {
    MessageRequest r;
    r.text = text;
    r.caption = caption;
    r.type = type;
    r.buttons = buttons;
    return App().GetBackend().ShowMessage(r);
}

bool FileDialog::Execute() { return App().GetBackend().ShowFileDialog(req_); }

bool ColorDialog::Execute() { return App().GetBackend().ShowColorDialog(color_); }

}  // namespace ui
