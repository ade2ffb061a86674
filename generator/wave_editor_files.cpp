// The Wave Editor's file commands: Open, Save, Save As and Save As Bitmap.
// Library files start in the user's lib folder, bitmaps in the data folder;
// every file is written through a temporary file renamed over the old one.
#include "common/data_folder.h"
#include "common/scope_state.h"
#include "common/picture_files.h"
#include "common/text_files.h"
#include "generator/lib_folders.h"
#include "generator/wave_editor.h"
#include "generator/waveform_library.h"
#include "platform/os/folders.h"

namespace {

void Report(const std::string& text) { ui::MessageDlg(text, ui::MsgDlgType::Warning, ui::mbOK); }

}  // namespace

void TWave_editor1::TakeName(const std::string& path) {
    fileName_ = path;
    SetCaption("Wave Editor " + os::ExtractFileName(path));
}

bool TWave_editor1::WriteText(const std::string& path) {
    std::string error;
    if (!os::WriteFileReplacing(path, Memo1->Text(), error)) {
        Report("The file \"" + path + "\" could not be saved:\r" + error);
        return false;
    }
    Memo1->SetModified(false);
    return true;
}

void TWave_editor1::SpeedButton1Click(ui::Object*) {
    OpenDialog1->SetInitialDir(LibDialogFolder());
    if (!OpenDialog1->Execute()) return;
    const std::string path = OpenDialog1->FileName();
    std::string text;
    // A file of a library's size only, and text: the memo keeps what it
    // holds when the file is refused.
    const TextFileRead read = ReadTextFile(path, genlib::kMaxFileBytes, text);
    if (read != TextFileRead::Ok) {
        Report(TextFileReadMessage(read, path));
        return;
    }
    Memo1->SetText(text);
    Memo1->SetModified(false);
    SpeedButton4Click(this);
    TakeName(path);
    Label4->SetVisible(true);
}

void TWave_editor1::SpeedButton2Click(ui::Object*) {
    if (fileName_.empty())
        SaveAsDialog();
    else
        WriteText(fileName_);
}

void TWave_editor1::SpeedButton3Click(ui::Object*) { SaveAsDialog(); }

bool TWave_editor1::SaveAsDialog() {
    SaveDialog1->SetInitialDir(fileName_.empty() ? LibDialogFolder() : os::ExtractFilePath(fileName_));
    SaveDialog1->SetFileName(fileName_.empty() ? std::string("*.lib") : os::ExtractFileName(fileName_));
    if (!SaveDialog1->Execute()) return false;
    const std::string path = SaveDialog1->FileName();
    if (!WriteText(path)) return false;
    TakeName(path);
    return true;
}

void TWave_editor1::SaveAsBitmap1Click(ui::Object*) {
    SaveDialog2->SetInitialDir(DataFolderForWriting());
    if (!SaveDialog2->Execute()) return;
    const std::string path = SaveDialog2->FileName();
    std::string error;
    if (!os::WriteFileReplacing(path, EncodeBmp(Image1->Picture()), error))
        Report("The picture could not be saved as \"" + path + "\":\r" + error);
}
