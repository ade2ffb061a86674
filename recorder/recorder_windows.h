// Windows of the transient recorder beside its main window: the data
// file reader with its "File Error" message, the print preview, the about
// box and the "Add Text" note window.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/module_state.h"
#include "common/note_window.h"
#include "common/print_preview_window.h"
#include "common/types.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "recorder/recorder_form.h"
#include "scope/files/data_file_format.h"

// Reads recorder data files onto the recorder's picture, a page at a time
// (recorder_file_window.cpp); its own window shows why a file was refused.
class RecorderDataFileWindow : public ui::Form {
public:
    explicit RecorderDataFileWindow(ui::Component* owner);

    ui::Label* refusedFileLabel;                // the refused file
    ui::SpeedButton* closeButton;  // "Close"
    ui::OpenDialog* openDataDialog;

    void OpenDataFile();
    // Names the refused file and sizes the window so the whole text shows.
    void ShowRefusedFile(const std::string& fileName);
    void ReadNextPage();
    void ReadPreviousPage();
    void OnCloseClick(ui::Object* Sender);
};
extern RecorderDataFileWindow* recorderDataFileWindow;

// The recorder picture's print preview (recorder_picture.cpp).
class RecorderPrintPreviewWindow : public PrintPreviewBase {
public:
    explicit RecorderPrintPreviewWindow(ui::Component* owner);

    ui::Label* pictureCaptionLabel = captionLabel_;  // the caption under the picture

protected:
    const ui::Bitmap* PrintedPicture() override;
    void ReportPrintFailure(const std::string& text) override;
};
extern RecorderPrintPreviewWindow* recorderPrintPreviewWindow;

class RecorderAboutDialog : public ui::Form {
public:
    explicit RecorderAboutDialog(ui::Component* owner);
};
extern RecorderAboutDialog* recorderAboutDialog;


// The recorder's "Add Text" window (recorder_note.cpp).
class RecorderNoteWindow : public NoteWindowBase {
public:
    explicit RecorderNoteWindow(ui::Component* owner);

    ui::Button* addTextButton = addButton_;  // "Add Text on Screen"

    // Draws the note on the recorder's picture when it is shown.
    void note();
    // A note read from a data file: shown with its text, place and
    // background, or hidden when the file has none.
    void ApplyFromFile(const datafile::NoteRead& read);

protected:
    void SetNoteShown(bool shown) override;
    void SetNoteTransparent(bool transparent) override;
    void RedrawNote() override;
};
extern RecorderNoteWindow* recorderNoteWindow;

// The note block the data files carry: the shown note with at least one
// line, else none.
std::optional<datafile::NoteBlock> RecorderNoteBlock();
