// The "Add Text" window: a free note or the waveform parameters written on
// the scope image and the Big Screen.
#pragma once
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

class TForm_9 : public ui::Form {
public:
    explicit TForm_9(ui::Component* owner);

    ui::Memo* Memo1;
    ui::Button* Button1;     // "Add Text on Screen"
    ui::Button* Button2;     // "Remove"
    ui::Button* Button3;     // "Close"
    ui::Button* Parameters;  // "Get Waveform Parameters"
    ui::CheckBox* CheckBox1; // "Transparent text"
    ui::Label* Label1;       // where to click for another place
    // Hidden Edit menu: its items work through their shortcuts.
    ui::MainMenu* MainMenu1;
    ui::MenuItem *Edit1, *Copy1, *Paste1, *SelectAll1;

    void FormCreate(ui::Object* Sender);
    void Button1Click(ui::Object* Sender);
    void Button2Click(ui::Object* Sender);
    void Button3Click(ui::Object* Sender);
    void ParametersClick(ui::Object* Sender);
    void CheckBox1Click(ui::Object* Sender);
    void Edit1Click(ui::Object* Sender);
    void Copy1Click(ui::Object* Sender);
    void Paste1Click(ui::Object* Sender);
    void SelectAll1Click(ui::Object* Sender);

    // Draws the note on the scope image and the Big Screen.
    void note();
};
extern TForm_9* Form_9;
