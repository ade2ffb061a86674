// The recording engine: one sample pair per tick of FastTimer1, from the
// instrument's newest-sample query or from the demo tables, stored in
// Recorder.Record.Samples, drawn live on the overlay liveOverlayBox and optionally
// streamed into the AutoSave file. Run repeats 2000-interval sweeps until
// stopped; Single records one sweep.
#include <cmath>
#include <ctime>

#include "acquisition/acquisition_controller.h"
#include "acquisition/engine_calls.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "device/usb_link.h"
#include "generator/gen_panel.h"
#include "platform/os/folders.h"
#include "platform/ui/application.h"
#include "recorder/autosave_stream.h"
#include "recorder/recorder_form.h"
#include "recorder/recorder_windows.h"

namespace {

constexpr byte kStatusReady = 0x44;  // "D"
constexpr ui::Color kRecordingPanelColour = 0x0000FF;
// Set while the start sequence waits for the instrument's first frame: a
// Run or Single released meanwhile is seen by the start sequence itself.
bool g_startWaiting = false;
const bool kStartKept = module_state::Keep(g_startWaiting);

std::string NowStamp() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[128];
    const std::size_t n = std::strftime(buf, sizeof buf, "%x\t%X", &local);
    return std::string(buf, n);
}

std::int32_t& Ch1Slot(int i) { return Recorder.Record.Samples[std::size_t(kRecorderCh1Base + i)]; }
std::int32_t& Ch2Slot(int i) { return Recorder.Record.Samples[std::size_t(i)]; }

void AppendPoint(std::array<std::int32_t, kRecorderLivePoints>& points, std::uint16_t& count, int x, int y) {
    if (count + 2 > kRecorderLivePoints) return;
    points[count++] = x;
    points[count++] = y;
}

}  // namespace

// ---- one sample ----

bool RecorderWindow::ReadSample() {
    if (DeviceLink.Demo) return false;
    instrument.SetHandshake(2, 0);
    SendAcquisitionCommand(2, 0);
    std::uint32_t got = 0;
    MPUSBRead(UsbHandles.Read, RecordBuffers.DeviceFrame.data(), kRecorderReplyBytes, got, kRecorderReadTimeoutMs);
    // Only a whole reply is a sample: a failed or short read never stores
    // what an earlier reply left in the buffer.
    if (got != std::uint32_t(kRecorderReplyBytes)) return false;
    Ch2Slot(Recorder.Record.WriteIndex) = 255 - RecordBuffers.DeviceFrame[kRecorderReplyCh2];
    Ch1Slot(Recorder.Record.WriteIndex) = 255 - RecordBuffers.DeviceFrame[kRecorderReplyCh1];
    return true;
}

void RecorderWindow::ReadDemoSample() {
    int p = Recorder.Demo.Pos;
    while (p >= 600) p -= 600;
    Ch2Slot(Recorder.Record.WriteIndex) = Recorder.Demo.Tables[std::size_t(kRecorderDemoCh2 + p / 2)] & 0xFF;
    Ch1Slot(Recorder.Record.WriteIndex) = Recorder.Demo.Tables[std::size_t(kRecorderDemoCh1 + p / 2)] & 0xFF;
    Recorder.Demo.Pos = std::uint16_t(p + 2 * Recorder.Demo.Step);
}

bool RecorderWindow::PollReady(bool& missLimit) {
    missLimit = false;
    for (int reads = 0; reads < kRecorderPollLimit; ++reads) {
        std::uint32_t got = 0;
        MPUSBRead(UsbHandles.Read, RecordBuffers.DeviceFrame.data(), 1, got, kRecorderReadTimeoutMs);
        if (got > 0 && RecordBuffers.DeviceFrame[0] == kStatusReady) return true;
        // A vanished instrument closes the link (and says so) here.
        if (got == 0 && DeviceLink.Open && !DeviceLink.UsingInterfaceApi) CheckInvalidHandle();
        if (!DeviceLink.Open) return false;
    }
    missLimit = true;
    return false;
}

// ---- the tick ----

void RecorderWindow::OnSampleTimer(ui::Object*) {
    // The intervals this tick stands for: more than one when the GUI thread
    // was held up past whole intervals and their ticks were merged into
    // this one.
    const std::uint32_t periods = sampleTimer->Periods();
    bool took = false;
    bool missLimit = false;
    if (DeviceLink.Demo) {
        if (!Acquisition().RecorderHoldsInstrument()) {
            sampleTimer->SetEnabled(false);
            return;
        }
        ReadDemoSample();
        took = true;
    } else {
        const bool ready = PollReady(missLimit);
        // A tick that arrives after a stop turns the timer off.
        if (!Acquisition().RecorderHoldsInstrument()) {
            sampleTimer->SetEnabled(false);
            return;
        }
        if (!DeviceLink.Open) {
            EndRecordingAtCurrentIndex();
            return;
        }
        if (ready) took = ReadSample();
    }
    if (missLimit) {
        sampleTimer->SetEnabled(false);
        ui::MessageDlg("NO DATA - CHECK OSCILLOSCOPE CONNECTION!", ui::MsgDlgType::Warning, ui::mbOK);
        Recorder.Run.ClearRequest = 1;
        EndRecordingAtCurrentIndex();
        return;
    }
    // A tick without a sample writes, draws and advances nothing.
    if (!took) return;

    // Every interval gets its slot and AutoSave row, so slot and row
    // numbers stay counts of intervals since the start: intervals that had
    // no tick of their own come first, the demo source giving each its own
    // sample and the instrument's slots holding the last sample taken
    // before them; the sample just taken goes into the slot of this tick's
    // time.
    const std::int32_t freshCh1 = Ch1Slot(Recorder.Record.WriteIndex);
    const std::int32_t freshCh2 = Ch2Slot(Recorder.Record.WriteIndex);
    const int before = Recorder.Record.WriteIndex - 1;
    const std::int32_t heldCh1 = before >= 0 ? Ch1Slot(before) : freshCh1;
    const std::int32_t heldCh2 = before >= 0 ? Ch2Slot(before) : freshCh2;
    for (std::uint32_t k = 0; k < periods && Acquisition().RecorderHoldsInstrument(); ++k) {
        const bool last = k + 1 == periods;
        if (DeviceLink.Demo) {
            if (k > 0) ReadDemoSample();
        } else {
            Ch1Slot(Recorder.Record.WriteIndex) = last ? freshCh1 : heldCh1;
            Ch2Slot(Recorder.Record.WriteIndex) = last ? freshCh2 : heldCh2;
        }
        StoreSlot();
    }
}

void RecorderWindow::StoreSlot() {
    // A failing AutoSave file never holds up the recording: the stream
    // keeps the row until it can be written.
    if (Recorder.Run.AutoSave == 1) {
        AutoSaveSample(255 - Ch1Slot(Recorder.Record.WriteIndex), 255 - Ch2Slot(Recorder.Record.WriteIndex));
        ++Recorder.Run.AutoSaveRow;
    }
    if (Recorder.Record.WriteIndex == kRecorderLastSlot) {
        Ch2Slot(0) = Ch2Slot(kRecorderLastSlot);
        Ch1Slot(0) = Ch1Slot(kRecorderLastSlot);
        ShowLiveOverlay();
        Recorder.Record.WriteIndex = 0;
        Recorder.Live.Column = 0;
        Recorder.Live.Ch1Count = Recorder.Live.Ch2Count = 0;
    }
    LivePoint();
    ++Recorder.Record.WriteIndex;
    if (Recorder.Run.Single == 1 && Recorder.Record.WriteIndex == kRecorderLastSlot) StopRecording();
}

void RecorderWindow::LivePoint() {
    const int i = Recorder.Record.WriteIndex;
    const int L = Recorder.Screen.View.GridLeft, T = Recorder.Screen.View.GridTop;
    if (i == 0) return;
    if (i == 1) {
        Recorder.Live.Point = {std::uint16_t(L + 1), std::uint16_t(Ch2Slot(1) + T), std::uint16_t(Ch1Slot(1) + T)};
        return;
    }
    const int c = int(std::nearbyint(i / 6.25));
    if (c <= Recorder.Live.Column) return;
    const int x = L + 2 * c;
    ui::Canvas& cv = liveOverlayBox->GetCanvas();
    RecorderLivePointT& p = Recorder.Live.Point;
    if (instrument.recorderChannelsOn.Ch2) {
        const int y = Ch2Slot(i) + T;
        cv.pen.color = UserColors.Recorder.Ch2;
        cv.MoveTo(p.X, p.Ch2Y);
        cv.LineTo(x, y);
        AppendPoint(Recorder.Live.Ch2Points, Recorder.Live.Ch2Count, p.X, p.Ch2Y);
        p.Ch2Y = std::uint16_t(y);
    }
    if (instrument.recorderChannelsOn.Ch1) {
        const int y = Ch1Slot(i) + T;
        cv.pen.color = UserColors.Recorder.Ch1;
        cv.MoveTo(p.X, p.Ch1Y);
        cv.LineTo(x, y);
        AppendPoint(Recorder.Live.Ch1Points, Recorder.Live.Ch1Count, p.X, p.Ch1Y);
        p.Ch1Y = std::uint16_t(y);
    }
    p.X = std::uint16_t(x);
    Recorder.Live.Column = std::uint16_t(c);
    // The lines told the overlay the parts they changed: only those are
    // shown again, not the whole overlay.
}

// ---- the live overlay ----

void RecorderWindow::ShowLiveOverlay() {
    Recorder.Run.LiveOverlay = 1;
    liveOverlayBox->SetEnabled(true);
    liveOverlayBox->SetVisible(true);
    liveOverlayBox->GetCanvas().Draw(0, 0, recordImage->Picture());
    liveOverlayBox->Surface().Touch();
}

void RecorderWindow::HideLiveOverlay() {
    Recorder.Run.LiveOverlay = 0;
    liveOverlayBox->SetEnabled(false);
    liveOverlayBox->SetVisible(false);
}

void RecorderWindow::OnOverlayRepairTimer(ui::Object*) {
    if (Recorder.Run.LiveOverlay) {
        ShowLiveOverlay();
        ui::Canvas& cv = liveOverlayBox->GetCanvas();
        auto draw = [&cv](const std::array<std::int32_t, kRecorderLivePoints>& pts, int count, ui::Color colour) {
            std::vector<ui::Point> line;
            for (int k = 0; k + 1 < count; k += 2) line.push_back({pts[std::size_t(k)], pts[std::size_t(k + 1)]});
            cv.pen.color = colour;
            if (!line.empty()) cv.Polyline(line);
        };
        if (instrument.recorderChannelsOn.Ch1) draw(Recorder.Live.Ch1Points, Recorder.Live.Ch1Count, UserColors.Recorder.Ch1);
        if (instrument.recorderChannelsOn.Ch2) draw(Recorder.Live.Ch2Points, Recorder.Live.Ch2Count, UserColors.Recorder.Ch2);
        liveOverlayBox->Surface().Touch();
    }
    overlayRepairTimer->SetEnabled(false);
}

// ---- start and stop ----

void RecorderWindow::LockWindow(bool locked, ui::SpeedButton* pressed) {
    timeDivGroupBox->SetEnabled(!locked);
    for (ui::SpeedButton* b : {circuitAnalyzerButton, oscilloscopeButton, transientRecorderButton, spectrumAnalyzerButton}) b->SetEnabled(!locked);
    for (ui::MenuItem* m :
         {editMenu, optionsMenu, toolsMenu, generatorOptionsMenu, helpMenu, openImageMenuItem, openDataMenuItem, saveImageMenuItem, printMenuItem, printSetupMenuItem, viewMenu, saveDataMenuItem, autoSaveMenuItem})
        m->SetEnabled(!locked);
    ch1OnButton->SetEnabled(!locked);
    ch2OnButton->SetEnabled(!locked);
    horizontalPositionBar->SetEnabled(!locked);
    // While recording the pointer says the window is busy, except over the
    // button that stops the recording and the generator's waveform buttons.
    const ui::Cursor busy = locked ? ui::Cursor::HourGlass : ui::Cursor::Default;
    for (ui::Control* c : std::initializer_list<ui::Control*>{this, statusPanel, picturePanel, liveOverlayBox}) c->SetCursor(busy);
    const GenPanel& gen = RecorderGenCopy();
    for (ui::SpeedButton* b : {runButton, singleButton, gen.sineButton, gen.squareButton, gen.triangleButton, gen.moreWaveformsButton})
        if (b) b->SetCursor(locked && (b == pressed || (b != runButton && b != singleButton)) ? ui::Cursor::Arrow : ui::Cursor::Default);
    statusPanel->SetColor(locked ? kRecordingPanelColour : ui::colors::BtnFace);
    ui::Font f = statusLabel->GetFont();
    f.bold = locked;
    statusLabel->SetFont(f);
    if (locked) {
        if (recorderNoteWindow) recorderNoteWindow->Hide();
        (pressed == runButton ? singleButton : runButton)->SetEnabled(false);
        statusLabel->SetCaption("Recording");
        return;
    }
    voltsDivGroupBox->SetEnabled(true);
    runButton->SetDown(false);
    singleButton->SetDown(false);
    runButton->SetEnabled(true);
    singleButton->SetEnabled(true);
    statusLabel->SetCaption("    Stopped");
}

namespace {

// Replaces the time/div label on the picture by `text`.
void SwapTimeDivLabel(RecorderWindow& r, const std::string& erase, const std::string& draw) {
    const int x = Recorder.Screen.View.GridLeft + 151;
    r.DrawScreenText(erase, x, 3, UserColors.Recorder.Background);
    r.DrawScreenText(draw, x, 3, UserColors.Recorder.TimeMarker);
}

}  // namespace

void RecorderWindow::StartRecording() {
    Acquisition().BeginRecording();
    Recorder.Run.ClearRequest = 1;
    ClearScreenIfRequested();
    OnCh1PositionChange(ch1PositionSlider);
    OnCh2PositionChange(ch2PositionSlider);
    instrument.UseRecorderTimebaseTerms();
    instrument.SetTriggerMode(0x40);
    instrument.SetTimebaseCode(32);
    ApplyChannelSettings("", 0);

    Recorder.Demo.Pos = 0;
    Recorder.Screen.Text.CaptureTimeDiv = Recorder.Screen.Text.TimeDiv;
    Recorder.Screen.Text.CaptureCh1Range = Recorder.Screen.Text.Ch1Range;
    Recorder.Screen.Text.CaptureCh2Range = Recorder.Screen.Text.Ch2Range;
    Recorder.Screen.View.StartStamp = NowStamp();
    Recorder.Run.AutoSaveRow = 0;
    liveOverlayBox->GetCanvas().pen.mode = ui::PenMode::Copy;

    ui::SpeedButton* pressed = Recorder.Run.Single ? singleButton : runButton;
    // From here until the timer starts, a release of Run or Single is left
    // to this sequence (messages are processed meanwhile).
    g_startWaiting = Recorder.Run.LoadingPage == 0;
    LockWindow(true, pressed);
    ui::App().ProcessMessages();

    Acquisition().BeginRecording();
    Recorder.Live.Ch1Count = Recorder.Live.Ch2Count = 0;
    Recorder.Record.WriteIndex = 0;
    Recorder.Live.Column = 0;
    instrument.SetTimebaseCode(153);
    ApplyChannelSettings("", 0);
    // At 10 ms the live display spans 20 s, whatever the zoom.
    if (Recorder.Run.IntervalCode == 500) SwapTimeDivLabel(*this, Recorder.Screen.Text.TimeDiv, "1s");
    EraseTraces();
    note();
    ShowLiveOverlay();

    if (Recorder.Run.LoadingPage == 1) {
        SetCaption("Transient Recorder - " + os::ExtractFileName(Recorder.Record.DataFileName));
        return;
    }
    const bool frame = DeviceLink.Demo || (mainWindow && mainWindow->CaptureRawFrame());
    g_startWaiting = false;
    // No frame, or Run/Single released meanwhile: nothing is started.
    if (!frame || !pressed->Down() || !Acquisition().RecorderHoldsInstrument()) {
        startAborted_ = true;
        StopRecording();
        startAborted_ = false;
        return;
    }
    SetCaption("Transient Recorder");
    previousPageButton->SetEnabled(false);
    nextPageButton->SetEnabled(false);
    Recorder.Record.FileRow = 2000;
    DrawTimeReadout();
    if (!DeviceLink.Demo) {
        // Its sample lands in slot 0 and is overwritten by the first tick.
        ReadSample();
        instrument.SetHandshake(0, 0);
        SendAcquisitionCommand(0, 0);
        instrument.SetHandshake(1, 1);
        SendAcquisitionCommand(1, 1);
    }
    sampleTimer->SetEnabled(true);
    if (Recorder.Run.AutoSave == 1) {
        AutoSaveHeader();
        DrawScreenText("SAVING DATA TO FILE: " + RecorderAutoSaveFile().Path(), Recorder.Screen.View.GridLeft,
                      Recorder.Screen.View.TextRow, UserColors.Recorder.Ch1);
    }
    overlayRepairTimer->SetEnabled(false);
}

void RecorderWindow::StopRecording() {
    sampleTimer->SetEnabled(false);
    if (Recorder.Run.LoadingPage == 0 && !startAborted_) ReadSample();
    Recorder.Screen.View.StopStamp = NowStamp();
    // Only a recording that started ends the AutoSave file: a page loaded
    // or a start that found nothing leaves it armed for the next one.
    if (Recorder.Run.AutoSave == 1 && Recorder.Run.LoadingPage == 0 && !startAborted_) {
        const std::string target = RecorderAutoSaveFile().Path();
        AutoSaveTrailer();
        RecorderAutoSaveFile().Close();
        ui::Canvas& c = recordImage->GetCanvas();
        const bool bold = c.font.bold;
        c.font.bold = true;
        DrawScreenText("AUTOSAVE ON", Recorder.Screen.View.GridLeft + 450, 3, UserColors.Recorder.Background);
        c.font.bold = bold;
        DrawScreenText("SAVING DATA TO FILE: " + target, Recorder.Screen.View.GridLeft, Recorder.Screen.View.TextRow,
                      UserColors.Recorder.Background);
        DrawStatusTexts();
        Recorder.Run.AutoSave = 0;
    }
    const int n = Recorder.Record.WriteIndex;
    if (n > 1) Recorder.Screen.View.RecordLength = n - 1;
    // A record taken from the instrument (however the recording ended)
    // follows the position sliders while stopped.
    if (n > 1 && Recorder.Run.LoadingPage == 0 && !startAborted_) RecordPipeline.LiveDataFlags |= kRecorderLiveRecord;
    if (n > 1 && n <= kRecorderTailEnd)
        for (int i = n; i <= kRecorderTailEnd; ++i) Ch1Slot(i) = Ch2Slot(i) = kRecorderEmpty;
    HideLiveOverlay();
    if (!Recorder.Run.KeepStep) {
        Recorder.Screen.View.DisplayStep = Recorder.Screen.View.BaseStep;
        Recorder.Record.IntervalCode = Recorder.Run.IntervalCode;
    }
    DrawTraces();
    LockWindow(false, nullptr);
    Recorder.Run.Single = 0;
    Acquisition().EndRecording();
    if (horizontalPositionBar->Position() != 0)
        horizontalPositionBar->SetPosition(0);
    else
        OnHorizontalPositionChange(horizontalPositionBar);
    Recorder.Screen.Scroll = 0;
    if (Recorder.Run.IntervalCode == 500) SwapTimeDivLabel(*this, "1s", Recorder.Screen.Text.TimeDiv);
    ShowPicture();
}

void RecorderWindow::EndRecordingAtCurrentIndex() {
    sampleTimer->SetEnabled(false);
    StopRecording();
}

// ---- Run and Single ----

namespace {

void StopScopeLoops() {
    if (!mainWindow) return;
    mainWindow->runButton->SetDown(false);
    ControlPanelSetRunDown(false);
    mainWindow->singleButton->SetDown(false);
    ControlPanelSetSingleDown(false);
    Acquisition().RequestStop(StopReason::RecorderStarts);
}

}  // namespace

void RecorderWindow::OnRunClick(ui::Object*) {
    Recorder.Screen.TraceShift = {};
    if (runButton->Down()) {
        StopScopeLoops();
        StartRecording();
        return;
    }
    // Released while the start waits for the instrument: the start sequence
    // ends itself.
    if (g_startWaiting || !Acquisition().RecorderHoldsInstrument()) return;
    StopRecording();
}

void RecorderWindow::OnSingleClick(ui::Object*) {
    Recorder.Screen.TraceShift = {};
    if (singleButton->Down()) {
        StopScopeLoops();
        Recorder.Run.Single = 1;
        StartRecording();
        return;
    }
    if (g_startWaiting || !Acquisition().RecorderHoldsInstrument()) return;
    StopRecording();
}
