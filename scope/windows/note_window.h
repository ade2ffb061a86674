// The "Add Text" window: a free note or the waveform parameters written on
// the scope image and the Big Screen.
#pragma once
#include "common/note_window.h"

class NoteWindow : public NoteWindowBase {
public:
    explicit NoteWindow(ui::Component* owner);

    ui::Button* addTextButton = addButton_;        // "Add Text on Screen"
    ui::Button* Parameters = extraButton_;  // "Get Waveform Parameters"

    void ParametersClick(ui::Object* Sender);

    // Draws the note on the scope image and the Big Screen.
    void DrawNote();

protected:
    void SetNoteShown(bool shown) override;
    void SetNoteTransparent(bool transparent) override;
    void RedrawNote() override;
};
extern NoteWindow* noteWindow;
