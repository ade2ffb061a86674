// The recorder window's data file commands: "Save Data..." writes the
// record on display, "AutoSave Data..." arms the AutoSave stream for the
// next recording (its header, rows and trailer come from the recording
// engine through the functions here), "Open Data..." and the page buttons
// go through the file reader window.
#include "common/data_folder.h"
#include "common/scope_state.h"
#include "platform/os/folders.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "recorder/autosave_stream.h"
#include "recorder/recorder_data_format.h"
#include "recorder/recorder_form.h"
#include "recorder/recorder_windows.h"

namespace {

constexpr const char* kTextFilter = "Text file (*.txt)|*.txt|All files (*.*)|*.*";
// How often the AutoSave file is looked for while recording.
constexpr std::int64_t kPresenceCheckMs = 2000;

// The AutoSave fault of this recording was told to the user.
bool g_autoSaveFaultTold = false;
std::int64_t g_lastPresenceCheck = 0;
const bool kAutoSaveChecksKept = module_state::Keep(g_autoSaveFaultTold, g_lastPresenceCheck);

std::int64_t NowMs() { return ui::Application::Instance() ? ui::App().GetBackend().NowMs() : 0; }

void ReportRecorderFileError(const std::string& text) { ui::MessageDlg(text, ui::MsgDlgType::Error, ui::mbOK); }

recfile::HeaderTexts CaptureTexts() {
    return {Recorder.Screen.View.StartStamp, Recorder.Screen.View.StopStamp, Recorder.Screen.Text.CaptureTimeDiv,
            Recorder.Screen.Text.CaptureCh1Range, Recorder.Screen.Text.CaptureCh2Range};
}

bool RunTextDialog(ui::SaveDialog& d) {
    d.SetInitialDir(DataFolderForWriting());
    d.SetFilter(kTextFilter);
    d.SetDefaultExt("txt");
    d.SetOverwritePrompt(true);
    return d.Execute();
}

// Tells the user once per recording that AutoSave has trouble; the box is
// posted so the recording's ticks go on meanwhile.
void TellAutoSaveFault() {
    RecorderAutoSaveStream& s = RecorderAutoSaveFile();
    if (g_autoSaveFaultTold || !s.Faulted()) return;
    g_autoSaveFaultTold = true;
    const std::string text = "AutoSave cannot write to file \"" + s.Path() +
                             "\". The recording goes on and its data are kept; at the stop you can choose "
                             "another file for them.";
    if (ui::Application::Instance()) ui::App().Post([text] { ReportRecorderFileError(text); });
}

}  // namespace

void RecorderWindow::OnSaveDataClick(ui::Object*) {
    if (!RunTextDialog(*saveDataDialog) || Recorder.Record.WriteIndex <= 1) return;
    const std::string path = saveDataDialog->FileName();
    const std::string bytes =
        recfile::SaveDataFile(CaptureTexts(), &Recorder.Record.Samples[kRecorderCh1Base], &Recorder.Record.Samples[0],
                              Recorder.Record.WriteIndex, RecorderNoteBlock());
    std::string error;
    if (!datafile::WriteFileReplacing(path, bytes, error)) ReportRecorderFileError(error);
}

void RecorderWindow::OnAutoSaveClick(ui::Object*) {
    if (!RunTextDialog(*autoSaveDialog)) return;
    const std::string path = autoSaveDialog->FileName();
    if (!RecorderAutoSaveFile().Open(path)) {
        Recorder.Run.AutoSave = 0;
        ReportRecorderFileError("Cannot create file \"" + path + "\".");
        return;
    }
    Recorder.Run.AutoSave = 1;
    ui::Canvas& c = recordImage->GetCanvas();
    const bool bold = c.font.bold;
    c.font.bold = true;
    DrawScreenText("AUTOSAVE ON", Recorder.Screen.View.GridLeft + 450, 3, UserColors.Recorder.Ch1);
    c.font.bold = bold;
}

void RecorderWindow::AutoSaveHeader() {
    g_autoSaveFaultTold = false;
    g_lastPresenceCheck = NowMs();
    RecorderAutoSaveFile().Begin(recfile::AutoSaveHeader(CaptureTexts()));
    TellAutoSaveFault();
}

void RecorderWindow::AutoSaveSample(int ch1Code, int ch2Code) {
    RecorderAutoSaveStream& s = RecorderAutoSaveFile();
    s.AddRow(ch1Code, ch2Code);
    const std::int64_t now = NowMs();
    if (now - g_lastPresenceCheck >= kPresenceCheckMs) {
        g_lastPresenceCheck = now;
        s.CheckPresent();
    }
    TellAutoSaveFault();
}

void RecorderWindow::AutoSaveTrailer() {
    RecorderAutoSaveStream& s = RecorderAutoSaveFile();
    if (s.Finish(recfile::AutoSaveTrailer(Recorder.Screen.View.StopStamp, RecorderNoteBlock()))) return;
    // The file could not be completed: the whole recording goes elsewhere.
    std::string text = "The AutoSave file \"" + s.Path() + "\" could not be completed. Choose another file for the recording.";
    for (;;) {
        ui::MessageDlg(text, ui::MsgDlgType::Warning, ui::mbOK);
        if (!RunTextDialog(*autoSaveDialog)) return;
        std::string error;
        if (s.WriteAllTo(autoSaveDialog->FileName(), error)) return;
        text = error + " Choose another file for the recording.";
    }
}

void RecorderWindow::OnOpenDataClick(ui::Object*) {
    if (recorderDataFileWindow) recorderDataFileWindow->OpenDataFile();
    DrawTimeReadout();
}

void RecorderWindow::OnPreviousPageClick(ui::Object*) {
    if (recorderDataFileWindow) recorderDataFileWindow->ReadPreviousPage();
    DrawTimeReadout();
}

void RecorderWindow::OnNextPageClick(ui::Object*) {
    if (recorderDataFileWindow) recorderDataFileWindow->ReadNextPage();
    DrawTimeReadout();
}
