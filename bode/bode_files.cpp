// The Bode data text in files and on the clipboard, and clearing all of it
// or its last trace.
#include "common/data_folder.h"
#include "common/scope_state.h"
#include "bode/bode_data.h"
#include "bode/bode_data_file.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "platform/os/file_read.h"
#include "platform/os/folders.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace {

void ReportBodeFileError(const std::string& text) { ui::MessageDlg(text, ui::MsgDlgType::Error, ui::mbOK); }

// The file's text, or a message naming the file when it cannot be read,
// is too large or is not text.
bool ReadTextFile(const std::string& path, std::string& text) {
    std::string bytes;
    // At most kDataFileMaxBytes are read, so an oversized file is refused without loading it
    // whole.
    switch (os::ReadFileBounded(path, bode::kDataFileMaxBytes, bytes)) {
        case os::ReadStatus::Ok:
            break;
        case os::ReadStatus::TooLarge:
            // The shift turns bytes into MB: 16 << 20 reports as 16.
            ReportBodeFileError("The file " + path + " is larger than " + std::to_string(bode::kDataFileMaxBytes >> 20) +
                   " MB: it is not a Bode data file.");
            return false;
        case os::ReadStatus::CannotOpen:
        case os::ReadStatus::ReadError:
            ReportBodeFileError("The file " + path + " cannot be read.");
            return false;
    }
    // The binary check runs before any parsing, so a non-text file leaves the memo and note
    // untouched.
    if (bode::LooksBinary(bytes)) {
        ReportBodeFileError("The file " + path + " is not a text file.");
        return false;
    }
    text = std::move(bytes);
    return true;
}

}  // namespace

void BodeWindow::OnSaveDataClick(ui::Object*) {
    saveDataDialog->SetInitialDir(DataFolderForWriting());
    if (!Bode.Plot.DataFileName.empty()) saveDataDialog->SetFileName(Bode.Plot.DataFileName);
    if (!saveDataDialog->Execute()) return;
    const std::string path = saveDataDialog->FileName();
    std::vector<std::string> noteLines;
    // Without a note window there are no note lines, and the plain memo text is saved.
    if (bodeNoteWindow) noteLines = bodeNoteWindow->noteMemo->Lines();
    std::string text;
    // The note block is written only when the note is shown and has lines. The text is built in
    // saveDataMemo and read back from it.
    if (Bode.Plot.Note.Shown && !noteLines.empty()) {
        saveDataMemo->SetText(bode::DataFileText(dataMemo->Lines(), {Bode.Plot.Note.X, Bode.Plot.Note.Y, Bode.Plot.Note.Transparent, noteLines}));
        text = saveDataMemo->Text();
    } else {
        text = dataMemo->Text();
    }
    std::string error;
    if (!os::WriteFileReplacing(path, text, error)) {
        ReportBodeFileError("The Bode data could not be saved to " + path + ": " + error);
        return;
    }
    // The file name and caption change only after a successful write.
    Bode.Plot.DataFileName = path;
    SetCaption("Bode Plotter - " + os::ExtractFileName(path));
}

void BodeWindow::OnOpenDataClick(ui::Object*) {
    openDataDialog->SetInitialDir(Folders.Data);
    if (!openDataDialog->Execute()) return;
    const std::string path = openDataDialog->FileName();
    std::string text;
    if (!ReadTextFile(path, text)) return;
    bode::DataFileRead file = bode::ReadDataFileText(text);
    // The text is released once parsed, since `file.lines` holds its own copy.
    text = std::string();

    if (file.hideNote) Bode.Plot.Note.Shown = false;
    // Both Note and ConversionError clear the note memo, so a bad note block leaves it empty.
    if (file.outcome != bode::DataFileOutcome::Data && bodeNoteWindow) bodeNoteWindow->noteMemo->Clear();
    // The data lines are loaded even on a conversion error. The file name is then not kept.
    dataMemo->SetLines(std::move(file.lines));
    if (file.outcome == bode::DataFileOutcome::ConversionError) {
        ReportBodeFileError("Error in the note of the data file " + path + ": " + file.error + ".");
        return;
    }
    Bode.Plot.DataFileName = path;
    if (file.outcome == bode::DataFileOutcome::Note) {
        Bode.Plot.Note.X = file.note.x;
        Bode.Plot.Note.Y = file.note.y;
        Bode.Plot.Note.Transparent = file.note.transparent;
        Bode.Plot.Note.Shown = true;
        if (bodeNoteWindow) {
            bodeNoteWindow->noteMemo->SetLines(std::move(file.note.lines));
            bodeNoteWindow->ShowActive(true);
            // The box shows the file's background; its click only redraws.
            bodeNoteWindow->transparentCheckBox->SetChecked(Bode.Plot.Note.Transparent);
        }
    }
    draw();
}

void BodeWindow::OnCopyDataClick(ui::Object*) {
    // The whole text is selected, so the user sees what was copied.
    dataMemo->SelectAll();
    ui::App().GetBackend().SetClipboardText(dataMemo->Text());
}

void BodeWindow::OnClearAllClick(ui::Object*) {
    dataMemo->Clear();
    // Trace numbering starts over; OnColorsClick uses TraceIndex to pick the trace's colour slot.
    Bode.Plot.TraceIndex = 0;
    DrawEmptyPlot();
    DrawScaleLegends();
}

void BodeWindow::OnClearLastClick(ui::Object*) {
    std::vector<std::string> lines = dataMemo->Lines();
    if (lines.empty()) return;
    // Back to the header of the last trace, the header included.
    size_t keep = 0;
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].rfind(bode::kHeaderField, 0) == 0) {
            keep = i;
            break;
        }
    lines.resize(keep);
    dataMemo->SetLines(std::move(lines));
    draw();
}
