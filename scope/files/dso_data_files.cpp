// DSO data files: "Save DSO Data..." writes the record on screen with its
// time base, ranges, zero levels and note; "Open DSO Data..." reads one
// back through the "File Error" window and replays it through Single as if
// it had just been acquired. A file is read and checked whole before
// anything of the scope changes, so a bad file leaves record, settings,
// note and captions as they were.
#include <filesystem>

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
#include "scope/panel/panel_handler_tables.h"
#include "scope/panel/timebase_handlers.h"
#include "scope/display/view_state.h"

TForm5* Form5 = nullptr;
const bool kForm5Kept = module_state::Keep(Form5);

namespace {

constexpr int kFileErrorWidth = 420;
// Bit of LiveDataFlags set while the record on screen came from the instrument.
constexpr int kLiveRecordFlag = 4;

void ReportError(const std::string& text) { MainWindowMessage(text, ui::MsgDlgType::Error, ui::mbOK, kScopeMessageDx); }

// The speed button of `box` with this caption, or nullptr.
ui::SpeedButton* ButtonInBox(TForm1& f, const ui::Control* box, const std::string& caption) {
    for (const auto& c : f.Components()) {
        auto* b = dynamic_cast<ui::SpeedButton*>(c.get());
        if (b && b->Parent() == box && b->Caption() == caption) return b;
    }
    return nullptr;
}

void PressProbe(TForm1& f, int ch, bool x10) {
    const auto m = panel::ChannelOf<TForm1>(ch);
    ui::SpeedButton* b = f.*(x10 ? m.x10 : m.x1);
    b->SetDown(true);
    if (ch == 1)
        x10 ? f.x101Click(b) : f.x11Click(b);
    else
        x10 ? f.x102Click(b) : f.x12Click(b);
}

ui::SpeedButton* VoltsButton(TForm1& f, int ch, int row) { return f.*panel::ChannelOf<TForm1>(ch).volts[std::size_t(row)]; }

// Time/div, volts/div and frequency-range buttons of the file, then their
// handlers: time/div first, then CH1's and CH2's range.
void ApplyRanges(TForm1& f, const datafile::DsoData& d) {
    const datafile::TimebaseKeyword& tb = datafile::kTimebaseKeywords[std::size_t(d.timebase)];
    if (ui::SpeedButton* b = ButtonInBox(f, f.GroupBoxTime, tb.timeDivCaption)) b->SetDown(true);
    VoltsButton(f, 1, d.ch1Volts)->SetDown(true);
    VoltsButton(f, 2, d.ch2Volts)->SetDown(true);
    RunDownTimeDivHandler();
    if (ui::SpeedButton* b = ButtonInBox(f, f.Freq_Range, tb.freqRangeCaption)) b->SetDown(true);
    for (int ch = 1; ch <= 2; ++ch) {
        const auto handlers = panel::VoltsHandlersOf(ch);
        for (int r = 0; r < kVoltsPerDivRows; ++r)
            if (VoltsButton(f, ch, r)->Down()) {
                (f.*handlers[std::size_t(r)])(VoltsButton(f, ch, r));
                break;
            }
    }
}

// The note of the file: hidden when the file ends after its data, left
// alone without a block, else placed and shown with the file's lines.
void ApplyNote(const datafile::NoteRead& note) {
    using datafile::NoteOutcome;
    if (note.outcome == NoteOutcome::FileEnded) {
        if (ScopeNote.Shown) {
            ScopeNote.Shown = 0;
            ScopeClearRequest = 1;
            putsataanko();
        }
        return;
    }
    if (note.outcome != NoteOutcome::Block) return;
    ScopeNote.X = std::int16_t(std::clamp(note.x, -32768, 32767));
    ScopeNote.Y = std::int16_t(std::clamp(note.y, -32768, 32767));
    if (note.transparent) {
        ScopeNote.Transparent = *note.transparent ? 1 : 0;
        if (Form_9) Form_9->CheckBox1->SetChecked(*note.transparent);
    }
    if (Form_9) Form_9->Memo1->SetLines(note.lines);
    ScopeNote.Shown = 1;
    ScopeClearRequest = 1;
    putsataanko();
    if (Form_9) {
        Form_9->Button2->SetEnabled(true);
        Form_9->Label1->SetVisible(true);
    }
}

// Puts an accepted file's record on the scope and replays it.
void ApplyDsoData(TForm1& f, const datafile::DsoData& d) {
    PressProbe(f, 1, d.ch1X10);
    PressProbe(f, 2, d.ch2X10);
    poisto();
    if (FftMode) {
        f.SpeedButton22->SetDown(true);
        f.SpeedButton22Click(f.SpeedButton22);
        poisto();
    }
    if (d.groundFromFile) {
        GroundLevel.Ch1FromFile = d.groundFromFile->first;
        GroundLevel.Ch2FromFile = d.groundFromFile->second;
    }
    for (int i = 0; i < datafile::kRecordSamples; ++i) {
        SampleStore[std::size_t(kChannelSamples + i)] = d.ch1[std::size_t(i)];
        SampleStore[std::size_t(i)] = d.ch2[std::size_t(i)];
    }
    DsoDataSavable = 1;
    const byte normalView = MathMode.NormalView;
    MathMode.NormalView = 1;
    ApplyRanges(f, d);
    std::copy(SampleStore.begin(), SampleStore.begin() + kFrameBytes, FftInputStore.begin());
    std::copy(SampleStore.begin(), SampleStore.begin() + kFrameBytes, RawFrameCopy.begin());
    ApplyNote(d.note);

    ReplayingLoadedRecord = 1;
    LiveDataFlags &= ~kLiveRecordFlag;
    f.SingleClick();
    f.fft1->SetDown(true);
    f.fft1Click(f.fft1);
    f.SingleClick();
    f.SpeedButton22->SetDown(true);
    f.SpeedButton22Click(f.SpeedButton22);
    f.rms_out();
    ReplayingLoadedRecord = 0;
    MathMode.NormalView = normalView;
    f.measure();
}

}  // namespace

TForm5::TForm5(ui::Component* owner) : ui::Form(owner, "Form5") {
    SetCaption("File Error");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(0, 0, kFileErrorWidth, 110);
    Label1 = Make<ui::Label>("Label1");
    Label1->SetParent(this);
    Label1->SetBounds(16, 20, 388, 16);
    BitBtn1 = Make<ui::Button>("BitBtn1");
    BitBtn1->SetParent(this);
    BitBtn1->SetBounds(172, 64, 75, 25);
    BitBtn1->SetCaption("Close");
    BitBtn1->SetDefault(true);
    BitBtn1->SetCancel(true);
    BitBtn1->OnClick = ui::Bind(this, &TForm5::BitBtn1Click);
    OpenDialog2 = Make<ui::OpenDialog>("OpenDialog2");
    OpenDialog2->SetFilter("Text file (*.txt)|*.txt");
    OpenDialog2->SetDefaultExt("txt");
}

void TForm5::BitBtn1Click(ui::Object*) { Close(); }

void TForm5::ReadDsoDataFile() {
    if (!Form1) return;
    TForm1& f = *Form1;
    OpenDialog2->SetInitialDir(DataFolder);
    if (!OpenDialog2->Execute()) return;
    const std::string path = OpenDialog2->FileName();
    const std::string name = os::ExtractFileName(path);

    // Only a regular file of a data file's size is read: a folder, a pipe,
    // a device or a huge file is ignored like a file that cannot be opened.
    os::InputFile in;
    if (in.Open(path, datafile::kDsoFileMaxBytes) != os::ReadStatus::Ok) {
        LoadedDsoFileName.clear();
        return;
    }
    const datafile::DsoParse parse = datafile::ParseDsoDataFile(in, GraticuleOrigin.X, GraticuleOrigin.Y);
    in.Close();
    if (parse.status == datafile::DsoStatus::NotRecognised) {
        const std::string text = name + "  is not a valid Ferolin data file.";
        Label1->SetCaption(text);
        // Wide enough for a long name, centred on the main window.
        const int width = std::max(kFileErrorWidth, int(text.size()) * 7 + 32);
        Label1->SetWidth(width - 32);
        BitBtn1->SetLeft((width - BitBtn1->Width()) / 2);
        SetBounds(f.Left() + (f.Width() - width) / 2, f.Top() + (f.Height() - Height()) / 2, width, Height());
        ShowModal();
        LoadedDsoFileName.clear();
        return;
    }
    if (parse.status == datafile::DsoStatus::ConversionError) {
        LoadedDsoFileName.clear();
        ReportError("The data file " + path + " cannot be loaded:\r" + parse.error + ".");
        return;
    }

    const bool grabberWasOn = f.GrSpeedButton15->Down();
    if (grabberWasOn) {
        f.GrSpeedButton15->SetDown(false);
        f.GrSpeedButton15Click(f.GrSpeedButton15);
    }
    LoadedDsoFileName = path;
    ApplyDsoData(f, parse.data);
    if (grabberWasOn) {
        f.GrSpeedButton15->SetDown(true);
        f.GrSpeedButton15Click(f.GrSpeedButton15);
    }
}

void TForm1::OpenData1Click(ui::Object*) {
    if (SpeedButtonRun->Down()) {
        SpeedButtonRun->SetDown(false);
        SpeedButtonRunClick(SpeedButtonRun);
        WaitStopHandshake();
    } else if (SpeedButtonSingle->Down()) {
        // A waiting Single would take its record over the loaded one.
        StopAcquisition(true);
    }
    const bool mathWasDown = SpeedButton21->Visible() && SpeedButton21->Down();
    if (mathWasDown) {
        SpeedButton21->SetDown(false);
        SpeedButton21Click(SpeedButton21);
    }
    if (Form5) Form5->ReadDsoDataFile();
    if (mathWasDown) {
        SpeedButton21->SetDown(true);
        SpeedButton21Click(SpeedButton21);
        ScrollBar2Change(ScrollBar2);
    }
    ScrollBar2Change(ScrollBar2);
}

void TForm1::SaveDSOData1Click(ui::Object*) {
    SaveDialog2->SetInitialDir(DataFolderForWriting());
    SaveDialog2->SetFilter("Text file (*.txt)|*.txt|All files (*.*)|*.*");
    SaveDialog2->SetDefaultExt("txt");
    if (!SaveDialog2->Execute()) return;
    const std::string path = SaveDialog2->FileName();
    if (!ConfirmReplaceFile(path)) return;

    datafile::DsoRecord r;
    r.timeDiv = ScreenText.CaptureTimeDiv;
    r.ch1Range = ScreenText.CaptureCh1Range;
    r.ch2Range = ScreenText.CaptureCh2Range;
    r.ch1Ground = 255 - GroundLevel.Ch1;
    r.ch2Ground = 255 - GroundLevel.Ch2;
    const std::int32_t* source = DigitalGrabberOn ? RawFrameCopy.data() : SampleStore.data();
    for (int i = 0; i < datafile::kRecordSamples; ++i) {
        r.ch1[std::size_t(i)] = source[kChannelSamples + i];
        r.ch2[std::size_t(i)] = source[i];
    }
    if (ScopeNote.Shown && Form_9 && !Form_9->Memo1->Lines().empty())
        r.note = datafile::NoteBlock{ScopeNote.X, ScopeNote.Y, ScopeNote.Transparent != 0, Form_9->Memo1->Lines()};
    WriteDataFileReporting(path, datafile::WriteDsoDataFile(r));
}

void TForm1::File1Click(ui::Object*) {
    SaveDataAs1->SetEnabled(FftMode == 1);
    SaveDSOData1->SetEnabled(FftMode != 1 && DsoDataSavable != 0);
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
