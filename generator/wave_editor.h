// The "Wave Editor" window: a waveform library file as text in a memo,
// a preview of two periods of the waveform it describes (without touching
// the generator's output), and the file commands. Its close question also
// decides whether the program may end (AgreedToClose).
#pragma once
#include <string>

#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

class WaveEditorWindow : public ui::Form {
public:
    explicit WaveEditorWindow(ui::Component* owner);

    ui::Memo* libraryTextMemo;
    ui::Panel* previewPanel;
    ui::Image* previewImage;          // preview
    ui::Label* previewCaptionLabel;          // "Two cycles of the wave "
    ui::Label* pointLimitLabel;          // "Data points max. 512"
    ui::SpeedButton* openButton;  // "Open..."
    ui::SpeedButton* previewButton;  // "Preview"
    ui::SpeedButton* saveButton;  // "Save"
    ui::SpeedButton* saveAsButton;  // "Save As..."
    ui::SpeedButton* closeButton;  // "Close"
    ui::MainMenu* mainMenu;
    ui::MenuItem* fileMenu;
    ui::MenuItem* newMenuItem;
    ui::MenuItem* openMenuItem;
    ui::MenuItem* saveMenuItem;
    ui::MenuItem* saveAsMenuItem;
    ui::MenuItem* saveAsBitmapMenuItem;
    ui::MenuItem* exitMenuItem;
    ui::MenuItem* editMenu;
    ui::MenuItem* undoMenuItem;
    ui::MenuItem* cutMenuItem;
    ui::MenuItem* copyMenuItem;
    ui::MenuItem* pasteMenuItem;
    ui::MenuItem* selectAllMenuItem;
    ui::MenuItem* helpMenu;
    ui::OpenDialog* openLibraryDialog;
    ui::SaveDialog* saveLibraryDialog;  // library files
    ui::SaveDialog* saveBitmapDialog;  // bitmaps

    void FormCreate(ui::Object* Sender);
    void FormCloseQuery(ui::Object* Sender, bool& CanClose);
    // A new document: memo, name and preview emptied.
    void NewDocument();
    // Draws the preview of GeneratorTables.EditorPreview.
    void DrawPreview();

    void OnOpenClick(ui::Object* Sender = nullptr);  // Open...
    void OnPreviewClick(ui::Object* Sender = nullptr);  // Preview
    void OnSaveClick(ui::Object* Sender = nullptr);  // Save
    void OnSaveAsClick(ui::Object* Sender = nullptr);  // Save As...
    void OnCloseClick(ui::Object* Sender = nullptr);  // Close
    void OnSaveAsBitmapClick(ui::Object* Sender = nullptr);
    void OnNewClick(ui::Object* Sender = nullptr);
    void OnEditMenuClick(ui::Object* Sender = nullptr);
    void OnUndoClick(ui::Object* Sender = nullptr);
    void OnCutClick(ui::Object* Sender = nullptr);
    void OnCopyClick(ui::Object* Sender = nullptr);
    void OnPasteClick(ui::Object* Sender = nullptr);
    void OnSelectAllClick(ui::Object* Sender = nullptr);
    void OnHelpClick(ui::Object* Sender = nullptr);

    // The file being edited (empty: none yet).
    const std::string& FileName() const { return fileName_; }
    // The last close question let the window close (it may ask to save
    // first); true until one refuses.
    bool AgreedToClose() const { return agreedToClose_; }

private:
    bool agreedToClose_ = true;
    // The preview picture without a trace: white, grid, centre line, frame.
    void DrawEmptyPreview();
    // Shows saveLibraryDialog preset with the current name; writes the memo to
    // the chosen file, which becomes the current one. True when written.
    bool SaveAsDialog();
    // Writes the memo's text to `path`; a failure is reported naming the
    // file. True when written (the modified mark is then cleared).
    bool WriteText(const std::string& path);
    void TakeName(const std::string& path);

    std::string fileName_;
};
extern WaveEditorWindow* waveEditorWindow;
