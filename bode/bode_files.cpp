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

void Report(const std::string& text) { ui::MessageDlg(text, ui::MsgDlgType::Error, ui::mbOK); }

// The file's text, or a message naming the file when it cannot be read,
// is too large or is not text.
bool ReadTextFile(const std::string& path, std::string& text) {
    std::string bytes;
    switch (os::ReadFileBounded(path, bode::kDataFileMaxBytes, bytes)) {
        case os::ReadStatus::Ok:
            break;
        case os::ReadStatus::TooLarge:
            Report("The file " + path + " is larger than " + std::to_string(bode::kDataFileMaxBytes >> 20) +
                   " MB: it is not a Bode data file.");
            return false;
        case os::ReadStatus::CannotOpen:
        case os::ReadStatus::ReadError:
            Report("The file " + path + " cannot be read.");
            return false;
    }
    if (bode::LooksBinary(bytes)) {
        Report("The file " + path + " is not a text file.");
        return false;
    }
    text = std::move(bytes);
    return true;
}

}  // namespace

void TBode_plot::SaveData1Click(ui::Object*) {
    SaveDialog2->SetInitialDir(DataFolderForWriting());
    if (!BodeDataFileName.empty()) SaveDialog2->SetFileName(BodeDataFileName);
    if (!SaveDialog2->Execute()) return;
    const std::string path = SaveDialog2->FileName();
    std::vector<std::string> noteLines;
    if (form_9bode) noteLines = form_9bode->Memo1->Lines();
    std::string text;
    if (BodeNote.Shown && !noteLines.empty()) {
        Memo2->SetText(bode::DataFileText(Memo1->Lines(), {BodeNote.X, BodeNote.Y, BodeNote.Transparent, noteLines}));
        text = Memo2->Text();
    } else {
        text = Memo1->Text();
    }
    std::string error;
    if (!os::WriteFileReplacing(path, text, error)) {
        Report("The Bode data could not be saved to " + path + ": " + error);
        return;
    }
    BodeDataFileName = path;
    SetCaption("Bode Plotter - " + os::ExtractFileName(path));
}

void TBode_plot::OpenData1Click(ui::Object*) {
    OpenDialog2->SetInitialDir(DataFolder);
    if (!OpenDialog2->Execute()) return;
    const std::string path = OpenDialog2->FileName();
    std::string text;
    if (!ReadTextFile(path, text)) return;
    bode::DataFileRead file = bode::ReadDataFileText(text);
    text = std::string();

    if (file.hideNote) BodeNote.Shown = false;
    if (file.outcome != bode::DataFileOutcome::Data && form_9bode) form_9bode->Memo1->Clear();
    Memo1->SetLines(std::move(file.lines));
    if (file.outcome == bode::DataFileOutcome::ConversionError) {
        Report("Error in the note of the data file " + path + ": " + file.error + ".");
        return;
    }
    BodeDataFileName = path;
    if (file.outcome == bode::DataFileOutcome::Note) {
        BodeNote.X = file.note.x;
        BodeNote.Y = file.note.y;
        BodeNote.Transparent = file.note.transparent;
        BodeNote.Shown = true;
        if (form_9bode) {
            form_9bode->Memo1->SetLines(std::move(file.note.lines));
            form_9bode->ShowActive(true);
            // The box shows the file's background; its click only redraws.
            form_9bode->CheckBox1->SetChecked(BodeNote.Transparent);
        }
    }
    draw();
}

void TBode_plot::CopyData1Click(ui::Object*) { ui::App().GetBackend().SetClipboardText(Memo1->Text()); }

void TBode_plot::SpeedButton4Click(ui::Object*) {
    Memo1->Clear();
    BodeTraceIndex = 0;
    curve_0();
    tekstit();
}

void TBode_plot::SpeedButton5Click(ui::Object*) {
    std::vector<std::string> lines = Memo1->Lines();
    if (lines.empty()) return;
    // Back to the header of the last trace, the header included.
    size_t keep = 0;
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].rfind(bode::kHeaderField, 0) == 0) {
            keep = i;
            break;
        }
    lines.resize(keep);
    Memo1->SetLines(std::move(lines));
    draw();
}
