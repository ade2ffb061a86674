// Message boxes and common dialogs, shown through the backend: real dialogs
// in the window system, queued answers in the headless tests.
#pragma once
#include <string>

#include "platform/ui/backend.h"
#include "platform/ui/component.h"

namespace ui {

// A message box at screen position (x, y); returns the ModalResult pressed.
int MessageDlgPos(const std::string& text, MsgDlgType type, MsgDlgButtons buttons, int x, int y);
// A message box centred on the screen.
int MessageDlg(const std::string& text, MsgDlgType type, MsgDlgButtons buttons);
// Plain OK box (class library's ShowMessage).
void ShowMessage(const std::string& text);
// Box with a caption of its own (the platform's MessageBox).
int MessageBox(const std::string& text, const std::string& caption, MsgDlgType type,
               MsgDlgButtons buttons);
// While the program is asked to end by a signal no box is shown: each one
// answers at once with its least committing button (Cancel, else No, else
// OK). File and colour dialogs answer Cancel.
int QuietMessageAnswer(MsgDlgButtons buttons);

class FileDialog : public Component {
public:
    FileDialog(Component* owner, std::string name, FileDialogKind kind)
        : Component(owner, std::move(name)) {
        req_.kind = kind;
    }
    std::string FileName() const { return req_.fileName; }
    void SetFileName(const std::string& f) { req_.fileName = f; }
    std::string InitialDir() const { return req_.initialDir; }
    void SetInitialDir(const std::string& d) { req_.initialDir = d; }
    std::string Filter() const { return req_.filter; }
    void SetFilter(const std::string& f) { req_.filter = f; }
    int FilterIndex() const { return req_.filterIndex; }
    void SetFilterIndex(int i) { req_.filterIndex = i; }
    std::string DefaultExt() const { return req_.defaultExt; }
    void SetDefaultExt(const std::string& e) { req_.defaultExt = e; }
    std::string Title() const { return req_.title; }
    void SetTitle(const std::string& t) { req_.title = t; }
    // A save dialog that asks before an existing file is replaced.
    bool OverwritePrompt() const { return overwritePrompt_; }
    void SetOverwritePrompt(bool p) { overwritePrompt_ = p; }
    // True when the user chose a file (FileName then holds it).
    bool Execute();

private:
    FileDialogRequest req_;
    bool overwritePrompt_ = false;
};

class OpenDialog : public FileDialog {
public:
    OpenDialog(Component* owner, std::string name)
        : FileDialog(owner, std::move(name), FileDialogKind::Open) {}
};

class SaveDialog : public FileDialog {
public:
    SaveDialog(Component* owner, std::string name)
        : FileDialog(owner, std::move(name), FileDialogKind::Save) {}
};

class ColorDialog : public Component {
public:
    ColorDialog(Component* owner, std::string name) : Component(owner, std::move(name)) {}
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool Execute();

private:
    Color color_ = 0;
};

}  // namespace ui
