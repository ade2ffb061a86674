// DSO data files: "Save DSO Data..." writes the record on screen with its
// time base, ranges, zero levels and note; "Open DSO Data..." reads one
// back through the "File Error" window and replays it through Single as if
// it had just been acquired. A file is read and checked whole before
// anything of the scope changes, so a bad file leaves record, settings,
// note and captions as they were.
#include <filesystem>

#include "common/file_error_width.h"
#include "acquisition/engines.h"
#include "acquisition/sample_buffers.h"
#include "common/data_folder.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "platform/os/file_read.h"
#include "platform/os/folders.h"
#include "scope/files/data_file_format.h"
#include "scope/display/display.h"
#include "scope/files/dso_files.h"
#include "scope/panel/front_panel_controls.h"
#include "scope/windows/note_window.h"
#include "scope/display/notes.h"
#include "scope/panel/front_panel.h"
#include "scope/display/view_state.h"

DsoFileErrorDialog* dsoFileErrorDialog = nullptr;
const bool kDsoFileErrorDialogKept = module_state::Keep(dsoFileErrorDialog);

namespace {

// Bit of RecordPipeline.LiveDataFlags set while the record on screen came from the instrument.
constexpr int kLiveRecordFlag = 4;

void ReportError(const std::string& text) { MainWindowMessage(text, ui::MsgDlgType::Error, ui::mbOK, kScopeMessageDx); }

// The speed button of `box` with this caption, or nullptr.
ui::SpeedButton* ButtonInBox(MainWindow& f, const ui::Control* box, const std::string& caption) {
    for (const auto& c : f.Components()) {
        auto* b = dynamic_cast<ui::SpeedButton*>(c.get());
        if (b && b->Parent() == box && b->Caption() == caption) return b;
    }
    return nullptr;
}

void PressFileProbe(MainWindow& f, int ch, bool x10) {
    f.ChannelPanel(ch).PressProbe(x10 ? scope_settings::Probe::X10 : scope_settings::Probe::X1);
}

ui::SpeedButton* VoltsButton(MainWindow& f, int ch, int row) { return f.ChannelPanel(ch).voltsButtons[std::size_t(row)]; }

// Time/div, volts/div and frequency-range buttons of the file, then their
// handlers: time/div first, then CH1's and CH2's range.
void ApplyRanges(MainWindow& f, const datafile::DsoData& d) {
    const datafile::TimebaseKeyword& tb = datafile::kTimebaseKeywords[std::size_t(d.timebase)];
    if (ui::SpeedButton* b = ButtonInBox(f, f.horizontalPanel.groupBox, tb.timeDivCaption)) b->SetDown(true);
    VoltsButton(f, 1, d.ch1Volts)->SetDown(true);
    VoltsButton(f, 2, d.ch2Volts)->SetDown(true);
    f.horizontalPanel.ReapplyTimeDiv();
    if (ui::SpeedButton* b = ButtonInBox(f, f.Freq_Range, tb.freqRangeCaption)) b->SetDown(true);
    for (int ch = 1; ch <= 2; ++ch) {
        VerticalPanel& p = f.ChannelPanel(ch);
        p.PressVoltsRow(p.DownVoltsRow());
    }
}

// The note of the file: hidden when the file ends after its data, left
// alone without a block, else placed and shown with the file's lines.
void ApplyNote(const datafile::NoteRead& note) {
    using datafile::NoteOutcome;
    if (note.outcome == NoteOutcome::FileEnded) {
        if (ScopeScreen.Note.Shown) {
            ScopeScreen.Note.Shown = 0;
            ScopeScreen.ClearRequest = 1;
            ClearScreenIfRequested(MainPicture);
        }
        return;
    }
    if (note.outcome != NoteOutcome::Block) return;
    ScopeScreen.Note.X = std::int16_t(std::clamp(note.x, -32768, 32767));
    ScopeScreen.Note.Y = std::int16_t(std::clamp(note.y, -32768, 32767));
    if (note.transparent) {
        ScopeScreen.Note.Transparent = *note.transparent ? 1 : 0;
        if (noteWindow) noteWindow->transparentCheckBox->SetChecked(*note.transparent);
    }
    if (noteWindow) noteWindow->noteMemo->SetLines(note.lines);
    ScopeScreen.Note.Shown = 1;
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
    if (noteWindow) {
        noteWindow->removeButton->SetEnabled(true);
        noteWindow->hintLabel->SetVisible(true);
    }
}

// Puts an accepted file's record on the scope and replays it.
void ApplyDsoData(MainWindow& f, const datafile::DsoData& d) {
    PressFileProbe(f, 1, d.ch1X10);
    PressFileProbe(f, 2, d.ch2X10);
    EraseTraces(MainPicture);
    if (RecordPipeline.FftMode) {
        f.displayPanel.ShowOscilloscope();
        EraseTraces(MainPicture);
    }
    if (d.groundFromFile) {
        instrument.SetGroundLevelsFromFile(d.groundFromFile->first, d.groundFromFile->second);
    }
    for (int i = 0; i < datafile::kRecordSamples; ++i) {
        RecordBuffers.Samples[std::size_t(kChannelSamples + i)] = d.ch1[std::size_t(i)];
        RecordBuffers.Samples[std::size_t(i)] = d.ch2[std::size_t(i)];
    }
    RecordPipeline.OnScreen.Savable = 1;
    const byte normalView = ScopeView.Math.NormalView;
    ScopeView.Math.NormalView = 1;
    ApplyRanges(f, d);
    std::copy(RecordBuffers.Samples.begin(), RecordBuffers.Samples.begin() + kFrameBytes, RecordBuffers.FftInput.begin());
    std::copy(RecordBuffers.Samples.begin(), RecordBuffers.Samples.begin() + kFrameBytes, RecordBuffers.RawFrameCopy.begin());
    ApplyNote(d.note);

    RecordPipeline.ReplayingLoadedRecord = 1;
    RecordPipeline.LiveDataFlags &= ~kLiveRecordFlag;
    f.CaptureSingleRecord(CaptureKind::FileReplay);
    f.displayPanel.ShowSpectrum();
    f.CaptureSingleRecord(CaptureKind::FileReplay);
    f.displayPanel.ShowOscilloscope();
    f.DrawRmsReadout();
    RecordPipeline.ReplayingLoadedRecord = 0;
    ScopeView.Math.NormalView = normalView;
    f.MeasureWaveformParameters();
}

}  // namespace

DsoFileErrorDialog::DsoFileErrorDialog(ui::Component* owner) : ui::Form(owner, "dsoFileErrorDialog") {
    SetCaption("File Error");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(0, 0, kFileErrorWindowWidth, 110);
    messageLabel = Make<ui::Label>("messageLabel");
    messageLabel->SetParent(this);
    messageLabel->SetBounds(16, 20, 388, 16);
    closeButton = Make<ui::Button>("closeButton");
    closeButton->SetParent(this);
    closeButton->SetBounds(172, 64, 75, 25);
    closeButton->SetCaption("Close");
    closeButton->SetDefault(true);
    closeButton->SetCancel(true);
    closeButton->OnClick = ui::Bind(this, &DsoFileErrorDialog::OnCloseClick);
    openDataFileDialog = Make<ui::OpenDialog>("openDataFileDialog");
    openDataFileDialog->SetFilter("Text file (*.txt)|*.txt");
    openDataFileDialog->SetDefaultExt("txt");
}

void DsoFileErrorDialog::OnCloseClick(ui::Object*) { Close(); }

void DsoFileErrorDialog::ReadDsoDataFile() {
    if (!mainWindow) return;
    MainWindow& f = *mainWindow;
    openDataFileDialog->SetInitialDir(Folders.Data);
    if (!openDataFileDialog->Execute()) return;
    const std::string path = openDataFileDialog->FileName();
    const std::string name = os::ExtractFileName(path);

    // Only a regular file of a data file's size is read: a folder, a pipe,
    // a device or a huge file is ignored like a file that cannot be opened.
    os::InputFile in;
    if (in.Open(path, datafile::kDsoFileMaxBytes) != os::ReadStatus::Ok) {
        RecordPipeline.OnScreen.FileName.clear();
        return;
    }
    const datafile::DsoParse parse = datafile::ParseDsoDataFile(in, MainPicture.Origin.X, MainPicture.Origin.Y);
    in.Close();
    if (parse.status == datafile::DsoStatus::NotRecognised) {
        const std::string text = name + "  is not a valid Ferolin data file.";
        messageLabel->SetCaption(text);
        // Wide enough for a long name, centred on the main window.
        const int width = FileErrorWindowWidth(text);
        messageLabel->SetWidth(width - 32);
        closeButton->SetLeft((width - closeButton->Width()) / 2);
        SetBounds(f.Left() + (f.Width() - width) / 2, f.Top() + (f.Height() - Height()) / 2, width, Height());
        ShowModal();
        RecordPipeline.OnScreen.FileName.clear();
        return;
    }
    if (parse.status == datafile::DsoStatus::ConversionError) {
        RecordPipeline.OnScreen.FileName.clear();
        ReportError("The data file " + path + " cannot be loaded:\r" + parse.error + ".");
        return;
    }

    const bool grabberWasOn = f.levelGrabberButton->Down();
    if (grabberWasOn) {
        f.levelGrabberButton->SetDown(false);
        f.OnLevelGrabberClick(f.levelGrabberButton);
    }
    RecordPipeline.OnScreen.FileName = path;
    ApplyDsoData(f, parse.data);
    if (grabberWasOn) {
        f.levelGrabberButton->SetDown(true);
        f.OnLevelGrabberClick(f.levelGrabberButton);
    }
}

void MainWindow::OnOpenDsoDataClick(ui::Object*) {
    if (runButton->Down()) {
        runButton->SetDown(false);
        OnRunClick(runButton);
        WaitStopHandshake();
    } else if (singleButton->Down()) {
        // A waiting Single would take its record over the loaded one.
        StopAcquisition(true);
    }
    const bool mathWasDown = displayPanel.mathResultButton->Visible() && displayPanel.mathResultButton->Down();
    if (mathWasDown) displayPanel.ShowMathResult(false);
    if (dsoFileErrorDialog) dsoFileErrorDialog->ReadDsoDataFile();
    if (mathWasDown) {
        displayPanel.ShowMathResult(true);
        OnHorizontalPositionChange(horizontalPositionBar);
    }
    OnHorizontalPositionChange(horizontalPositionBar);
}

void MainWindow::OnSaveDsoDataClick(ui::Object*) {
    saveDataFileDialog->SetInitialDir(DataFolderForWriting());
    saveDataFileDialog->SetFilter("Text file (*.txt)|*.txt|All files (*.*)|*.*");
    saveDataFileDialog->SetDefaultExt("txt");
    if (!saveDataFileDialog->Execute()) return;
    const std::string path = saveDataFileDialog->FileName();

    datafile::DsoRecord r;
    r.timeDiv = ScopeScreen.Texts.CaptureTimeDiv;
    r.ch1Range = ScopeScreen.Texts.CaptureCh1Range;
    r.ch2Range = ScopeScreen.Texts.CaptureCh2Range;
    r.ch1Ground = 255 - instrument.groundLevel.Ch1;
    r.ch2Ground = 255 - instrument.groundLevel.Ch2;
    const std::int32_t* source = RecordPipeline.DigitalGrabberOn ? RecordBuffers.RawFrameCopy.data() : RecordBuffers.Samples.data();
    for (int i = 0; i < datafile::kRecordSamples; ++i) {
        r.ch1[std::size_t(i)] = source[kChannelSamples + i];
        r.ch2[std::size_t(i)] = source[i];
    }
    if (ScopeScreen.Note.Shown && noteWindow && !noteWindow->noteMemo->Lines().empty())
        r.note = datafile::NoteBlock{ScopeScreen.Note.X, ScopeScreen.Note.Y, ScopeScreen.Note.Transparent != 0, noteWindow->noteMemo->Lines()};
    WriteDataFileReporting(path, datafile::WriteDsoDataFile(r));
}

void MainWindow::OnFileMenuClick(ui::Object*) {
    saveFftDataMenuItem->SetEnabled(RecordPipeline.FftMode == 1);
    saveDsoDataMenuItem->SetEnabled(RecordPipeline.FftMode != 1 && RecordPipeline.OnScreen.Savable != 0);
}

bool WriteDataFileReporting(const std::string& path, const std::string& bytes) {
    std::string error;
    if (datafile::WriteFileReplacing(path, bytes, error)) return true;
    ReportError(error);
    return false;
}

bool ConfirmReplaceFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    return ui::MessageDlg(path + " already exists.\rDo you want to replace it?", ui::MsgDlgType::Warning,
                          ui::mbYes | ui::mbNo) == ui::mrYes;
}
