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

void ReportWaveFileProblem(const std::string& text) { ui::MessageDlg(text, ui::MsgDlgType::Warning, ui::mbOK); }

}  // namespace

void WaveEditorWindow::TakeName(const std::string& path) {
    fileName_ = path;
    SetCaption("Wave Editor " + os::ExtractFileName(path));
}

bool WaveEditorWindow::WriteText(const std::string& path) {
    std::string error;
    if (!os::WriteFileReplacing(path, libraryTextMemo->Text(), error)) {
        ReportWaveFileProblem("The file \"" + path + "\" could not be saved:\r" + error);
        return false;
    }
    libraryTextMemo->SetModified(false);
    return true;
}

void WaveEditorWindow::OnOpenClick(ui::Object*) {
    openLibraryDialog->SetInitialDir(LibDialogFolder());
    if (!openLibraryDialog->Execute()) return;
    const std::string path = openLibraryDialog->FileName();
    std::string text;
    // A file of a library's size only, and text: the memo keeps what it
    // holds when the file is refused.
    const TextFileRead read = ReadTextFile(path, genlib::kMaxFileBytes, text);
    if (read != TextFileRead::Ok) {
        ReportWaveFileProblem(TextFileReadMessage(read, path));
        return;
    }
    libraryTextMemo->SetText(text);
    libraryTextMemo->SetModified(false);
    OnPreviewClick(this);
    TakeName(path);
    previewCaptionLabel->SetVisible(true);
}

void WaveEditorWindow::OnSaveClick(ui::Object*) {
    if (fileName_.empty())
        SaveAsDialog();
    else
        WriteText(fileName_);
}

void WaveEditorWindow::OnSaveAsClick(ui::Object*) { SaveAsDialog(); }

bool WaveEditorWindow::SaveAsDialog() {
    saveLibraryDialog->SetInitialDir(fileName_.empty() ? LibDialogFolder() : os::ExtractFilePath(fileName_));
    saveLibraryDialog->SetFileName(fileName_.empty() ? std::string("*.lib") : os::ExtractFileName(fileName_));
    if (!saveLibraryDialog->Execute()) return false;
    const std::string path = saveLibraryDialog->FileName();
    if (!WriteText(path)) return false;
    TakeName(path);
    return true;
}

void WaveEditorWindow::OnSaveAsBitmapClick(ui::Object*) {
    saveBitmapDialog->SetInitialDir(DataFolderForWriting());
    if (!saveBitmapDialog->Execute()) return;
    const std::string path = saveBitmapDialog->FileName();
    std::string error;
    if (!os::WriteFileReplacing(path, EncodeBmp(previewImage->Picture()), error))
        ReportWaveFileProblem("The picture could not be saved as \"" + path + "\":\r" + error);
}
