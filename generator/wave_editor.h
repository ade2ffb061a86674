// The "Wave Editor" window: a waveform library file as text in a memo,
// a preview of two periods of the waveform it describes (without touching
// the generator's output), and the file commands. Its close question also
// decides whether the program may end (WaveEditorCloseOk).
#pragma once
#include <string>

#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

class TWave_editor1 : public ui::Form {
public:
    explicit TWave_editor1(ui::Component* owner);

    ui::Memo* Memo1;
    ui::Panel* Panel1;
    ui::Image* Image1;          // preview
    ui::Label* Label4;          // "Two cycles of the wave "
    ui::Label* Label5;          // "Data points max. 512"
    ui::SpeedButton* SpeedButton1;  // "Open..."
    ui::SpeedButton* SpeedButton4;  // "Preview"
    ui::SpeedButton* SpeedButton2;  // "Save"
    ui::SpeedButton* SpeedButton3;  // "Save As..."
    ui::SpeedButton* SpeedButton5;  // "Close"
    ui::MainMenu* MainMenu2;
    ui::MenuItem* File1;
    ui::MenuItem* New1;
    ui::MenuItem* Open1;
    ui::MenuItem* Save1;
    ui::MenuItem* SaveAs1;
    ui::MenuItem* SaveAsBitmap1;
    ui::MenuItem* Exit1;
    ui::MenuItem* Edit1;
    ui::MenuItem* Undo1;
    ui::MenuItem* Cut1;
    ui::MenuItem* Copy1;
    ui::MenuItem* Paste1;
    ui::MenuItem* SelectAll1;
    ui::MenuItem* Help1;
    ui::OpenDialog* OpenDialog1;
    ui::SaveDialog* SaveDialog1;  // library files
    ui::SaveDialog* SaveDialog2;  // bitmaps

    void FormCreate(ui::Object* Sender);
    void FormCloseQuery(ui::Object* Sender, bool& CanClose);
    // A new document: memo, name and preview emptied.
    void curve_0();
    // Draws the preview of EditorPreviewTable.
    void curve_1();

    void SpeedButton1Click(ui::Object* Sender = nullptr);  // Open...
    void SpeedButton4Click(ui::Object* Sender = nullptr);  // Preview
    void SpeedButton2Click(ui::Object* Sender = nullptr);  // Save
    void SpeedButton3Click(ui::Object* Sender = nullptr);  // Save As...
    void SpeedButton5Click(ui::Object* Sender = nullptr);  // Close
    void SaveAsBitmap1Click(ui::Object* Sender = nullptr);
    void New1Click(ui::Object* Sender = nullptr);
    void Edit1Click(ui::Object* Sender = nullptr);
    void Undo1Click(ui::Object* Sender = nullptr);
    void Cut1Click(ui::Object* Sender = nullptr);
    void Copy1Click(ui::Object* Sender = nullptr);
    void Paste1Click(ui::Object* Sender = nullptr);
    void SelectAll1Click(ui::Object* Sender = nullptr);
    void Help1Click(ui::Object* Sender = nullptr);

    // The file being edited (empty: none yet).
    const std::string& FileName() const { return fileName_; }

private:
    // The preview picture without a trace: white, grid, centre line, frame.
    void DrawEmptyPreview();
    // Shows SaveDialog1 preset with the current name; writes the memo to
    // the chosen file, which becomes the current one. True when written.
    bool SaveAsDialog();
    // Writes the memo's text to `path`; a failure is reported naming the
    // file. True when written (the modified mark is then cleared).
    bool WriteText(const std::string& path);
    void TakeName(const std::string& path);

    std::string fileName_;
};
extern TWave_editor1* Wave_editor1;
