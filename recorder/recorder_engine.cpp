// The recording engine: one sample pair per tick of FastTimer1, from the
// instrument's newest-sample query or from the demo tables, stored in
// RecorderRecord.Samples, drawn live on the overlay liveOverlayBox and optionally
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

std::int32_t& Ch1Slot(int i) { return RecorderRecord.Samples[std::size_t(kRecorderCh1Base + i)]; }
std::int32_t& Ch2Slot(int i) { return RecorderRecord.Samples[std::size_t(i)]; }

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
    MPUSBRead(UsbHandles.Read, UsbFrameBuffer.data(), kRecorderReplyBytes, got, kRecorderReadTimeoutMs);
    // Only a whole reply is a sample: a failed or short read never stores
    // what an earlier reply left in the buffer.
    if (got != std::uint32_t(kRecorderReplyBytes)) return false;
    Ch2Slot(RecorderRecord.WriteIndex) = 255 - UsbFrameBuffer[kRecorderReplyCh2];
    Ch1Slot(RecorderRecord.WriteIndex) = 255 - UsbFrameBuffer[kRecorderReplyCh1];
    return true;
}

void RecorderWindow::ReadDemoSample() {
    int p = RecorderDemo.Pos;
    while (p >= 600) p -= 600;
    Ch2Slot(RecorderRecord.WriteIndex) = RecorderDemo.Tables[std::size_t(kRecorderDemoCh2 + p / 2)] & 0xFF;
    Ch1Slot(RecorderRecord.WriteIndex) = RecorderDemo.Tables[std::size_t(kRecorderDemoCh1 + p / 2)] & 0xFF;
    RecorderDemo.Pos = std::uint16_t(p + 2 * RecorderDemo.Step);
}

bool RecorderWindow::PollReady(bool& missLimit) {
    missLimit = false;
    for (int reads = 0; reads < kRecorderPollLimit; ++reads) {
        std::uint32_t got = 0;
        MPUSBRead(UsbHandles.Read, UsbFrameBuffer.data(), 1, got, kRecorderReadTimeoutMs);
        if (got > 0 && UsbFrameBuffer[0] == kStatusReady) return true;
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
        RecorderRun.ClearRequest = 1;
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
    const std::int32_t freshCh1 = Ch1Slot(RecorderRecord.WriteIndex);
    const std::int32_t freshCh2 = Ch2Slot(RecorderRecord.WriteIndex);
    const int before = RecorderRecord.WriteIndex - 1;
    const std::int32_t heldCh1 = before >= 0 ? Ch1Slot(before) : freshCh1;
    const std::int32_t heldCh2 = before >= 0 ? Ch2Slot(before) : freshCh2;
    for (std::uint32_t k = 0; k < periods && Acquisition().RecorderHoldsInstrument(); ++k) {
        const bool last = k + 1 == periods;
        if (DeviceLink.Demo) {
            if (k > 0) ReadDemoSample();
        } else {
            Ch1Slot(RecorderRecord.WriteIndex) = last ? freshCh1 : heldCh1;
            Ch2Slot(RecorderRecord.WriteIndex) = last ? freshCh2 : heldCh2;
        }
        StoreSlot();
    }
}

void RecorderWindow::StoreSlot() {
    // A failing AutoSave file never holds up the recording: the stream
    // keeps the row until it can be written.
    if (RecorderRun.AutoSave == 1) {
        AutoSaveSample(255 - Ch1Slot(RecorderRecord.WriteIndex), 255 - Ch2Slot(RecorderRecord.WriteIndex));
        ++RecorderRun.AutoSaveRow;
    }
    if (RecorderRecord.WriteIndex == kRecorderLastSlot) {
        Ch2Slot(0) = Ch2Slot(kRecorderLastSlot);
        Ch1Slot(0) = Ch1Slot(kRecorderLastSlot);
        ShowLiveOverlay();
        RecorderRecord.WriteIndex = 0;
        RecorderLive.Column = 0;
        RecorderLive.Ch1Count = RecorderLive.Ch2Count = 0;
    }
    LivePoint();
    ++RecorderRecord.WriteIndex;
    if (RecorderRun.Single == 1 && RecorderRecord.WriteIndex == kRecorderLastSlot) StopRecording();
}

void RecorderWindow::LivePoint() {
    const int i = RecorderRecord.WriteIndex;
    const int L = RecorderScreen.View.GridLeft, T = RecorderScreen.View.GridTop;
    if (i == 0) return;
    if (i == 1) {
        RecorderLive.Point = {std::uint16_t(L + 1), std::uint16_t(Ch2Slot(1) + T), std::uint16_t(Ch1Slot(1) + T)};
        return;
    }
    const int c = int(std::nearbyint(i / 6.25));
    if (c <= RecorderLive.Column) return;
    const int x = L + 2 * c;
    ui::Canvas& cv = liveOverlayBox->GetCanvas();
    RecorderLivePointT& p = RecorderLive.Point;
    if (instrument.recorderChannelsOn.Ch2) {
        const int y = Ch2Slot(i) + T;
        cv.pen.color = RecorderColors.Ch2;
        cv.MoveTo(p.X, p.Ch2Y);
        cv.LineTo(x, y);
        AppendPoint(RecorderLive.Ch2Points, RecorderLive.Ch2Count, p.X, p.Ch2Y);
        p.Ch2Y = std::uint16_t(y);
    }
    if (instrument.recorderChannelsOn.Ch1) {
        const int y = Ch1Slot(i) + T;
        cv.pen.color = RecorderColors.Ch1;
        cv.MoveTo(p.X, p.Ch1Y);
        cv.LineTo(x, y);
        AppendPoint(RecorderLive.Ch1Points, RecorderLive.Ch1Count, p.X, p.Ch1Y);
        p.Ch1Y = std::uint16_t(y);
    }
    p.X = std::uint16_t(x);
    RecorderLive.Column = std::uint16_t(c);
    // The lines told the overlay the parts they changed: only those are
    // shown again, not the whole overlay.
}

// ---- the live overlay ----

void RecorderWindow::ShowLiveOverlay() {
    RecorderRun.LiveOverlay = 1;
    liveOverlayBox->SetEnabled(true);
    liveOverlayBox->SetVisible(true);
    liveOverlayBox->GetCanvas().Draw(0, 0, recordImage->Picture());
    liveOverlayBox->Surface().Touch();
}

void RecorderWindow::HideLiveOverlay() {
    RecorderRun.LiveOverlay = 0;
    liveOverlayBox->SetEnabled(false);
    liveOverlayBox->SetVisible(false);
}

void RecorderWindow::OnOverlayRepairTimer(ui::Object*) {
    if (RecorderRun.LiveOverlay) {
        ShowLiveOverlay();
        ui::Canvas& cv = liveOverlayBox->GetCanvas();
        auto draw = [&cv](const std::array<std::int32_t, kRecorderLivePoints>& pts, int count, ui::Color colour) {
            std::vector<ui::Point> line;
            for (int k = 0; k + 1 < count; k += 2) line.push_back({pts[std::size_t(k)], pts[std::size_t(k + 1)]});
            cv.pen.color = colour;
            if (!line.empty()) cv.Polyline(line);
        };
        if (instrument.recorderChannelsOn.Ch1) draw(RecorderLive.Ch1Points, RecorderLive.Ch1Count, RecorderColors.Ch1);
        if (instrument.recorderChannelsOn.Ch2) draw(RecorderLive.Ch2Points, RecorderLive.Ch2Count, RecorderColors.Ch2);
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
    const int x = RecorderScreen.View.GridLeft + 151;
    r.DrawScreenText(erase, x, 3, RecorderColors.Background);
    r.DrawScreenText(draw, x, 3, RecorderColors.TimeMarker);
}

}  // namespace

void RecorderWindow::StartRecording() {
    Acquisition().BeginRecording();
    RecorderRun.ClearRequest = 1;
    ClearScreenIfRequested();
    OnCh1PositionChange(ch1PositionSlider);
    OnCh2PositionChange(ch2PositionSlider);
    instrument.UseRecorderTimebaseTerms();
    instrument.SetTriggerMode(0x40);
    instrument.SetTimebaseCode(32);
    ApplyChannelSettings("", 0);

    RecorderDemo.Pos = 0;
    RecorderScreen.Text.CaptureTimeDiv = RecorderScreen.Text.TimeDiv;
    RecorderScreen.Text.CaptureCh1Range = RecorderScreen.Text.Ch1Range;
    RecorderScreen.Text.CaptureCh2Range = RecorderScreen.Text.Ch2Range;
    RecorderScreen.View.StartStamp = NowStamp();
    RecorderRun.AutoSaveRow = 0;
    liveOverlayBox->GetCanvas().pen.mode = ui::PenMode::Copy;

    ui::SpeedButton* pressed = RecorderRun.Single ? singleButton : runButton;
    // From here until the timer starts, a release of Run or Single is left
    // to this sequence (messages are processed meanwhile).
    g_startWaiting = RecorderRun.LoadingPage == 0;
    LockWindow(true, pressed);
    ui::App().ProcessMessages();

    Acquisition().BeginRecording();
    RecorderLive.Ch1Count = RecorderLive.Ch2Count = 0;
    RecorderRecord.WriteIndex = 0;
    RecorderLive.Column = 0;
    instrument.SetTimebaseCode(153);
    ApplyChannelSettings("", 0);
    // At 10 ms the live display spans 20 s, whatever the zoom.
    if (RecorderRun.IntervalCode == 500) SwapTimeDivLabel(*this, RecorderScreen.Text.TimeDiv, "1s");
    EraseTraces();
    note();
    ShowLiveOverlay();

    if (RecorderRun.LoadingPage == 1) {
        SetCaption("Transient Recorder - " + os::ExtractFileName(RecorderRecord.DataFileName));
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
    RecorderRecord.FileRow = 2000;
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
    if (RecorderRun.AutoSave == 1) {
        AutoSaveHeader();
        DrawScreenText("SAVING DATA TO FILE: " + RecorderAutoSaveFile().Path(), RecorderScreen.View.GridLeft,
                      RecorderScreen.View.TextRow, RecorderColors.Ch1);
    }
    overlayRepairTimer->SetEnabled(false);
}

void RecorderWindow::StopRecording() {
    sampleTimer->SetEnabled(false);
    if (RecorderRun.LoadingPage == 0 && !startAborted_) ReadSample();
    RecorderScreen.View.StopStamp = NowStamp();
    // Only a recording that started ends the AutoSave file: a page loaded
    // or a start that found nothing leaves it armed for the next one.
    if (RecorderRun.AutoSave == 1 && RecorderRun.LoadingPage == 0 && !startAborted_) {
        const std::string target = RecorderAutoSaveFile().Path();
        AutoSaveTrailer();
        RecorderAutoSaveFile().Close();
        ui::Canvas& c = recordImage->GetCanvas();
        const bool bold = c.font.bold;
        c.font.bold = true;
        DrawScreenText("AUTOSAVE ON", RecorderScreen.View.GridLeft + 450, 3, RecorderColors.Background);
        c.font.bold = bold;
        DrawScreenText("SAVING DATA TO FILE: " + target, RecorderScreen.View.GridLeft, RecorderScreen.View.TextRow,
                      RecorderColors.Background);
        DrawStatusTexts();
        RecorderRun.AutoSave = 0;
    }
    const int n = RecorderRecord.WriteIndex;
    if (n > 1) RecorderScreen.View.RecordLength = n - 1;
    // A record taken from the instrument (however the recording ended)
    // follows the position sliders while stopped.
    if (n > 1 && RecorderRun.LoadingPage == 0 && !startAborted_) LiveDataFlags |= kRecorderLiveRecord;
    if (n > 1 && n <= kRecorderTailEnd)
        for (int i = n; i <= kRecorderTailEnd; ++i) Ch1Slot(i) = Ch2Slot(i) = kRecorderEmpty;
    HideLiveOverlay();
    if (!RecorderRun.KeepStep) {
        RecorderScreen.View.DisplayStep = RecorderScreen.View.BaseStep;
        RecorderRecord.IntervalCode = RecorderRun.IntervalCode;
    }
    DrawTraces();
    LockWindow(false, nullptr);
    RecorderRun.Single = 0;
    Acquisition().EndRecording();
    if (horizontalPositionBar->Position() != 0)
        horizontalPositionBar->SetPosition(0);
    else
        OnHorizontalPositionChange(horizontalPositionBar);
    RecorderScreen.Scroll = 0;
    if (RecorderRun.IntervalCode == 500) SwapTimeDivLabel(*this, "1s", RecorderScreen.Text.TimeDiv);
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
    RecorderScreen.TraceShift = {};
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
    RecorderScreen.TraceShift = {};
    if (singleButton->Down()) {
        StopScopeLoops();
        RecorderRun.Single = 1;
        StartRecording();
        return;
    }
    if (g_startWaiting || !Acquisition().RecorderHoldsInstrument()) return;
    StopRecording();
}
