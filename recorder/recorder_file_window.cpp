// Opening a recorder data file and turning its pages: the note pass, the
// header that sets the time base, ranges and probes, then 2000 rows a page
// through the recorder's start and stop sequences in loading mode. The
// small "File Error" window names a file that is not a recorder data file.
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "common/file_error_width.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "platform/os/folders.h"
#include "platform/ui/application.h"
#include "recorder/recorder_file_reader.h"
#include "recorder/recorder_windows.h"
#include "scope/display/display.h"

RecorderDataFileWindow* recorderDataFileWindow = nullptr;
const bool kRecorderDataFileWindowKept = module_state::Keep(recorderDataFileWindow);

namespace {

RecorderFileReader g_file;
const bool kFileKept = module_state::Register([] { g_file.Close(); });

std::int32_t AddRows(std::int32_t row, std::int32_t n) {
    return std::int32_t(std::min<std::int64_t>(std::int64_t(row) + n, INT32_MAX));
}

void ReportConversionError(int row) {
    std::string text = "Error reading file \"" + Recorder.Record.DataFileName + "\": ";
    text += row >= 0 ? "row " + std::to_string(row + 1) + " of the page is not a pair of integers."
                     : "a row number is not an integer.";
    ui::MessageDlg(text, ui::MsgDlgType::Error, ui::mbOK);
}

// Set while a file is scanned: the commands that read the file wait for
// the scan to end.
bool g_scanning = false;
const bool kScanningKept = module_state::Keep(g_scanning);

// Opens (or reopens) the data file. A long file is scanned with the
// recorder and main windows disabled while the windows keep painting and
// the caption shows how far the scan has come; ending the program gives
// the scan up, and the file is then not opened.
bool OpenScanning(RecorderWindow& r, const std::string& path, bool reopen) {
    const std::string caption = r.Caption();
    const std::string name = os::ExtractFileName(path);
    std::vector<std::pair<ui::Form*, bool>> disabled;
    g_scanning = true;
    g_file.SetProgress([&](std::uint64_t done, std::uint64_t size) {
        if (disabled.empty())
            for (ui::Form* f : {static_cast<ui::Form*>(&r), static_cast<ui::Form*>(mainWindow)})
                if (f) {
                    disabled.emplace_back(f, f->Enabled());
                    f->SetEnabled(false);
                }
        const std::uint64_t percent = size > 0 ? std::min<std::uint64_t>(done * 100 / size, 100) : 100;
        r.SetCaption("Transient Recorder - Reading " + name + " (" + std::to_string(percent) + "%)");
        ui::App().ProcessPending();
        return !ui::App().Terminated() && !ui::App().TerminationRequested();
    });
    const bool opened = reopen ? g_file.Reopen(path) : g_file.Open(path);
    g_file.SetProgress(nullptr);
    for (const auto& [f, enabled] : disabled) f->SetEnabled(enabled);
    if (!disabled.empty()) r.SetCaption(caption);
    g_scanning = false;
    return opened;
}

// Presses the button (of its group) and runs its handler.
void Press(ui::SpeedButton* b) {
    b->SetDown(true);
    if (b->OnClick) b->OnClick(b);
}

// The page's rows into the record, drawn through the stop sequence in
// loading mode, which leaves the window unlocked and idle.
void ShowPage(RecorderWindow& r, const RecorderPage& page) {
    for (int k = 0; k < recfile::kPageRows; ++k) {
        Recorder.Record.Samples[std::size_t(kRecorderCh1Base + k)] = page.ch1[std::size_t(k)];
        Recorder.Record.Samples[std::size_t(k)] = page.ch2[std::size_t(k)];
    }
    Recorder.Screen.View.RecordLength = recfile::kPageRows;
    r.StopRecording();
    Recorder.Run.LoadingPage = 0;
    Recorder.Run.KeepStep = 0;
}

}  // namespace

RecorderDataFileWindow::RecorderDataFileWindow(ui::Component* owner) : ui::Form(owner, "recorderDataFileWindow") {
    SetCaption("File Error");
    SetBounds(300, 300, kFileErrorWindowWidth, 110);
    refusedFileLabel = Make<ui::Label>("refusedFileLabel");
    refusedFileLabel->SetParent(this);
    refusedFileLabel->SetBounds(12, 16, 396, 32);
    closeButton = Make<ui::SpeedButton>("closeButton");
    closeButton->SetParent(this);
    closeButton->SetBounds(170, 64, 80, 26);
    closeButton->SetCaption("Close");
    closeButton->SetCancel(true);
    closeButton->SetDefault(true);
    closeButton->OnClick = ui::Bind(this, &RecorderDataFileWindow::OnCloseClick);
    openDataDialog = Make<ui::OpenDialog>("openDataDialog");
    openDataDialog->SetFilter("Text file (*.txt)|*.txt|All files (*.*)|*.*");
    openDataDialog->SetDefaultExt("txt");
}

void RecorderDataFileWindow::OnCloseClick(ui::Object*) { Close(); }

void RecorderDataFileWindow::ShowRefusedFile(const std::string& fileName) {
    const std::string text = fileName + "  is not a valid Tavlik data file.";
    refusedFileLabel->SetCaption(text);
    // Wide enough for a long name (as the scope's file error window), centred
    // over the recorder and no larger than the screen.
    const int width = FileErrorWindowWidth(text);
    const ui::Form* r = recorderWindow;
    const int left = r ? r->Left() + (r->Width() - width) / 2 : Left();
    const int top = r ? r->Top() + (r->Height() - Height()) / 2 : Top();
    RestoreBounds(left, top, width, Height());
    refusedFileLabel->SetWidth(Width() - 24);
    closeButton->SetLeft((Width() - closeButton->Width()) / 2);
}

void RecorderDataFileWindow::OpenDataFile() {
    RecorderWindow* r = recorderWindow;
    if (!r || g_scanning) return;
    openDataDialog->SetInitialDir(Folders.Data);
    if (!openDataDialog->Execute()) return;
    Recorder.Record.DataFileName = openDataDialog->FileName();
    if (!OpenScanning(*r, Recorder.Record.DataFileName, false)) return;

    // The note block is read whole before anything changes.
    datafile::NoteRead note;
    if (!g_file.ReadNote(MainPicture.Origin.X, MainPicture.Origin.Y, note)) {
        g_file.Close();
        ReportConversionError(-1);
        return;
    }
    if (recorderNoteWindow) recorderNoteWindow->ApplyFromFile(note);

    const recfile::HeaderIndexes h = recfile::ReadHeaderIndexes(g_file.Line(5), g_file.Line(8), g_file.Line(9));
    if (!h.Valid()) {
        ShowRefusedFile(os::ExtractFileName(Recorder.Record.DataFileName));
        g_file.Close();
        ShowModal();
        Recorder.Record.DataFileName.clear();
        return;
    }
    // The probes only for a file that is taken.
    if (mainWindow) {
        mainWindow->ch1Panel.PressProbe(h.ch1X10 ? scope_settings::Probe::X10 : scope_settings::Probe::X1);
        mainWindow->ch2Panel.PressProbe(h.ch2X10 ? scope_settings::Probe::X10 : scope_settings::Probe::X1);
    }
    ui::SpeedButton* const time[] = {
        r->timeDiv2000sButton, r->timeDiv1000sButton, r->timeDiv500sButton, r->timeDiv200sButton, r->timeDiv100sButton,
        r->timeDiv50sButton, r->timeDiv20sButton,  r->timeDiv10sButton, r->timeDiv5sButton, r->timeDiv2sButton,
        r->timeDiv1sButton, r->timeDiv500msButton, r->timeDiv200msButton, r->timeDiv100msButton, r->timeDiv50msButton,
        r->timeDiv20msButton};
    ui::SpeedButton* const volts[2][6] = {
        {r->ch1Volts3VButton, r->ch1Volts1VButton, r->ch1Volts300mVButton, r->ch1Volts100mVButton, r->ch1Volts30mVButton,
         r->ch1Volts10mVButton},
        {r->ch2Volts3VButton, r->ch2Volts1VButton, r->ch2Volts300mVButton, r->ch2Volts100mVButton, r->ch2Volts30mVButton,
         r->ch2Volts10mVButton}};
    time[h.time - 1]->SetDown(true);
    volts[0][h.ch1 - 1]->SetDown(true);
    volts[1][h.ch2 - 1]->SetDown(true);
    for (ui::SpeedButton* b : time)
        if (b->Down()) Press(b);
    for (const auto& channel : volts)
        for (ui::SpeedButton* b : channel)
            if (b->Down()) Press(b);

    Recorder.Run.LoadingPage = 1;
    r->StartRecording();
    const RecorderPage page = ReadRecorderPage(g_file, recfile::kHeaderLines + 1, false);
    g_file.Release();
    Recorder.Screen.TraceShift = {};
    RecordPipeline.LiveDataFlags &= ~kRecorderLiveRecord;
    ShowPage(*r, page);
    r->previousPageButton->SetEnabled(false);
    r->nextPageButton->SetEnabled(false);
    Recorder.Record.FileRow = recfile::kPageRows;
    if (page.conversionError) {
        ReportConversionError(page.errorRow);
        return;
    }
    if (page.follow.kind == recfile::FollowKind::NumberedRow) {
        Recorder.Record.FileRow = page.follow.n;
        r->nextPageButton->SetEnabled(true);
    }
}

void RecorderDataFileWindow::ReadNextPage() {
    RecorderWindow* r = recorderWindow;
    if (!r || g_scanning || !OpenScanning(*r, Recorder.Record.DataFileName, true)) return;
    Recorder.Run.LoadingPage = 1;
    Recorder.Run.KeepStep = 1;
    r->StartRecording();
    const RecorderPage page =
        ReadRecorderPage(g_file, std::int64_t(Recorder.Record.FileRow) + recfile::kHeaderLines + 1, false);
    g_file.Release();
    ShowPage(*r, page);
    r->previousPageButton->SetEnabled(true);
    r->nextPageButton->SetEnabled(false);
    if (page.conversionError) {
        // "<<" still goes back to the page before this one.
        Recorder.Record.FileRow = AddRows(Recorder.Record.FileRow, recfile::kPageRows);
        ReportConversionError(page.errorRow);
        return;
    }
    switch (page.follow.kind) {
        case recfile::FollowKind::NumberedRow:
            Recorder.Record.FileRow = page.follow.n;
            r->nextPageButton->SetEnabled(true);
            break;
        case recfile::FollowKind::TabNoDigit: break;
        default: Recorder.Record.FileRow = AddRows(Recorder.Record.FileRow, recfile::kPageRows); break;
    }
}

void RecorderDataFileWindow::ReadPreviousPage() {
    RecorderWindow* r = recorderWindow;
    if (!r || g_scanning || !OpenScanning(*r, Recorder.Record.DataFileName, true)) return;
    Recorder.Run.LoadingPage = 1;
    Recorder.Run.KeepStep = 1;
    r->StartRecording();
    const std::int64_t skip = std::int64_t(Recorder.Record.FileRow) + recfile::kHeaderLines - 2 * recfile::kPageRows;
    const RecorderPage page = ReadRecorderPage(g_file, std::max<std::int64_t>(skip, 0) + 1, true);
    g_file.Release();
    ShowPage(*r, page);
    r->previousPageButton->SetEnabled(false);
    r->nextPageButton->SetEnabled(false);
    if (page.conversionError) {
        ReportConversionError(page.errorRow);
        return;
    }
    if (page.follow.kind == recfile::FollowKind::NumberedRow) {
        Recorder.Record.FileRow = page.follow.n;
        r->previousPageButton->SetEnabled(Recorder.Record.FileRow >= 2 * recfile::kPageRows);
        r->nextPageButton->SetEnabled(true);
    }
}
