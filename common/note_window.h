// The "Add Text" window the scope, the recorder and the Bode plotter each
// have: a memo for the note, "Add Text on Screen", "Remove" and "Close",
// the "Transparent text" box, the hint on moving the note, and a hidden
// Edit menu whose Copy, Paste and Select All work through their shortcuts.
// Each window keeps its own note state and redraw (the hooks below).
#pragma once
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

// What differs between the windows' controls.
struct NoteWindowLayout {
    const char* formName = "";
    const char* addButtonName = "";  // the "Add Text on Screen" button
    int height = 230;
    // A button under the first row, left, before the check box (none when
    // unnamed).
    const char* extraButtonName = nullptr;
    const char* extraButtonCaption = "";
    int extraButtonWidth = 0;
    int checkBoxLeft = 8;
    int checkBoxTop = 178;
    int hintTop = 204;
};

class NoteWindowBase : public ui::Form {
public:
    ui::Memo* noteMemo;
    ui::Button* removeButton;      // "Remove"
    ui::Button* closeButton;      // "Close"
    ui::CheckBox* transparentCheckBox;  // "Transparent text"
    ui::Label* hintLabel;        // where to click for another place
    // Hidden Edit menu: its items work through their shortcuts.
    ui::MainMenu* mainMenu;
    ui::MenuItem *editMenu, *copyMenuItem, *pasteMenuItem, *selectAllMenuItem;

    // An empty memo, the note hidden and drawn on an opaque background.
    virtual void FormCreate(ui::Object* Sender);
    // Shows the note ("Add Text on Screen").
    void OnAddTextClick(ui::Object* Sender);
    // Hides it ("Remove").
    void OnRemoveClick(ui::Object* Sender);
    void OnCloseClick(ui::Object* Sender);
    void OnTransparentClick(ui::Object* Sender);
    // Paste is offered only while the clipboard holds text.
    void OnEditMenuClick(ui::Object* Sender);
    void OnCopyClick(ui::Object* Sender);
    // Text only: a picture on the clipboard pastes nothing.
    void OnPasteClick(ui::Object* Sender);
    void OnSelectAllClick(ui::Object* Sender);
    // The note's place shown as active: "Remove" enabled, hint shown.
    void ShowActive(bool active);

protected:
    NoteWindowBase(ui::Component* owner, const NoteWindowLayout& layout);

    // A button of the window's row height.
    ui::Button* MakeButton(const char* name, const char* caption, int left, int top, int width);
    // Sets the "Transparent text" box from a file without running its click.
    void SetTransparentBox(bool checked);

    // The window's own note state and picture.
    virtual void SetNoteShown(bool shown) = 0;
    virtual void SetNoteTransparent(bool transparent) = 0;
    virtual void RedrawNote() = 0;

    ui::Button* addButton_;    // "Add Text on Screen", named by each window
    ui::Button* extraButton_;  // the layout's extra button, or null
};
