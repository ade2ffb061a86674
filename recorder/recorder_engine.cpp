// The recording engine: one sample pair per tick of FastTimer1, from the
// instrument's newest-sample query or from the demo tables, stored in
// RecorderSamples, drawn live on the overlay PaintBox1 and optionally
// streamed into the AutoSave file. Run repeats 2000-interval sweeps until
// stopped; Single records one sweep.
#include <cmath>
#include <ctime>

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

std::int32_t& Ch1Slot(int i) { return RecorderSamples[std::size_t(kRecorderCh1Base + i)]; }
std::int32_t& Ch2Slot(int i) { return RecorderSamples[std::size_t(i)]; }

void AppendPoint(std::array<std::int32_t, kRecorderLivePoints>& points, std::uint16_t& count, int x, int y) {
    if (count + 2 > kRecorderLivePoints) return;
    points[count++] = x;
    points[count++] = y;
}

}  // namespace

// ---- one sample ----

bool TForm1_rec::LueData() {
    if (DemoMode) return false;
    AcqHandshake = {2, 0};
    Reset_Kora(2, 0);
    std::uint32_t got = 0;
    MPUSBRead(UsbReadHandle, UsbFrameBuffer.data(), kRecorderReplyBytes, got, kRecorderReadTimeoutMs);
    // Only a whole reply is a sample: a failed or short read never stores
    // what an earlier reply left in the buffer.
    if (got != std::uint32_t(kRecorderReplyBytes)) return false;
    Ch2Slot(RecorderWriteIndex) = 255 - UsbFrameBuffer[kRecorderReplyCh2];
    Ch1Slot(RecorderWriteIndex) = 255 - UsbFrameBuffer[kRecorderReplyCh1];
    return true;
}

void TForm1_rec::LueDemo() {
    int p = RecorderDemoPos;
    while (p >= 600) p -= 600;
    Ch2Slot(RecorderWriteIndex) = RecorderDemoTables[std::size_t(kRecorderDemoCh2 + p / 2)] & 0xFF;
    Ch1Slot(RecorderWriteIndex) = RecorderDemoTables[std::size_t(kRecorderDemoCh1 + p / 2)] & 0xFF;
    RecorderDemoPos = std::uint16_t(p + 2 * RecorderDemoStep);
}

bool TForm1_rec::PollReady(bool& missLimit) {
    missLimit = false;
    for (int reads = 0; reads < kRecorderPollLimit; ++reads) {
        std::uint32_t got = 0;
        MPUSBRead(UsbReadHandle, UsbFrameBuffer.data(), 1, got, kRecorderReadTimeoutMs);
        if (got > 0 && UsbFrameBuffer[0] == kStatusReady) return true;
        // A vanished instrument closes the link (and says so) here.
        if (got == 0 && DeviceOpen && !UsingWinUsb) CheckInvalidHandle();
        if (!DeviceOpen) return false;
    }
    missLimit = true;
    return false;
}

// ---- the tick ----

void TForm1_rec::FastTimer1Timer(ui::Object*) {
    // The intervals this tick stands for: more than one when the GUI thread
    // was held up past whole intervals and their ticks were merged into
    // this one.
    const std::uint32_t periods = FastTimer1->Periods();
    bool took = false;
    bool missLimit = false;
    if (DemoMode) {
        if (RecorderIdle) {
            FastTimer1->SetEnabled(false);
            return;
        }
        LueDemo();
        took = true;
    } else {
        const bool ready = PollReady(missLimit);
        // A tick that arrives after a stop turns the timer off.
        if (RecorderIdle) {
            FastTimer1->SetEnabled(false);
            return;
        }
        if (!DeviceOpen) {
            EndRecordingAtCurrentIndex();
            return;
        }
        if (ready) took = LueData();
    }
    if (missLimit) {
        FastTimer1->SetEnabled(false);
        ui::MessageDlg("NO DATA - CHECK OSCILLOSCOPE CONNECTION!", ui::MsgDlgType::Warning, ui::mbOK);
        RecorderClearRequest = 1;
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
    const std::int32_t freshCh1 = Ch1Slot(RecorderWriteIndex);
    const std::int32_t freshCh2 = Ch2Slot(RecorderWriteIndex);
    const int before = RecorderWriteIndex - 1;
    const std::int32_t heldCh1 = before >= 0 ? Ch1Slot(before) : freshCh1;
    const std::int32_t heldCh2 = before >= 0 ? Ch2Slot(before) : freshCh2;
    for (std::uint32_t k = 0; k < periods && RecorderIdle == 0; ++k) {
        const bool last = k + 1 == periods;
        if (DemoMode) {
            if (k > 0) LueDemo();
        } else {
            Ch1Slot(RecorderWriteIndex) = last ? freshCh1 : heldCh1;
            Ch2Slot(RecorderWriteIndex) = last ? freshCh2 : heldCh2;
        }
        StoreSlot();
    }
}

void TForm1_rec::StoreSlot() {
    // A failing AutoSave file never holds up the recording: the stream
    // keeps the row until it can be written.
    if (RecorderAutoSave == 1) {
        AutoSaveSample(255 - Ch1Slot(RecorderWriteIndex), 255 - Ch2Slot(RecorderWriteIndex));
        ++RecorderAutoSaveRow;
    }
    if (RecorderWriteIndex == kRecorderLastSlot) {
        Ch2Slot(0) = Ch2Slot(kRecorderLastSlot);
        Ch1Slot(0) = Ch1Slot(kRecorderLastSlot);
        paintbox_1();
        RecorderWriteIndex = 0;
        RecorderLiveColumn = 0;
        RecorderLiveCh1Count = RecorderLiveCh2Count = 0;
    }
    LivePoint();
    ++RecorderWriteIndex;
    if (RecorderSingle == 1 && RecorderWriteIndex == kRecorderLastSlot) lopetus();
}

void TForm1_rec::LivePoint() {
    const int i = RecorderWriteIndex;
    const int L = RecorderView.GridLeft, T = RecorderView.GridTop;
    if (i == 0) return;
    if (i == 1) {
        RecorderLivePoint = {std::uint16_t(L + 1), std::uint16_t(Ch2Slot(1) + T), std::uint16_t(Ch1Slot(1) + T)};
        return;
    }
    const int c = int(std::nearbyint(i / 6.25));
    if (c <= RecorderLiveColumn) return;
    const int x = L + 2 * c;
    ui::Canvas& cv = PaintBox1->GetCanvas();
    RecorderLivePointT& p = RecorderLivePoint;
    if (RecorderCh2On) {
        const int y = Ch2Slot(i) + T;
        cv.pen.color = RecorderColors.Ch2;
        cv.MoveTo(p.X, p.Ch2Y);
        cv.LineTo(x, y);
        AppendPoint(RecorderLiveCh2Points, RecorderLiveCh2Count, p.X, p.Ch2Y);
        p.Ch2Y = std::uint16_t(y);
    }
    if (RecorderCh1On) {
        const int y = Ch1Slot(i) + T;
        cv.pen.color = RecorderColors.Ch1;
        cv.MoveTo(p.X, p.Ch1Y);
        cv.LineTo(x, y);
        AppendPoint(RecorderLiveCh1Points, RecorderLiveCh1Count, p.X, p.Ch1Y);
        p.Ch1Y = std::uint16_t(y);
    }
    p.X = std::uint16_t(x);
    RecorderLiveColumn = std::uint16_t(c);
    PaintBox1->Surface().Touch();
}

// ---- the live overlay ----

void TForm1_rec::paintbox_1() {
    RecorderLiveOverlay = 1;
    PaintBox1->SetEnabled(true);
    PaintBox1->SetVisible(true);
    PaintBox1->GetCanvas().Draw(0, 0, Image1->Picture());
    PaintBox1->Surface().Touch();
}

void TForm1_rec::paintbox_0() {
    RecorderLiveOverlay = 0;
    PaintBox1->SetEnabled(false);
    PaintBox1->SetVisible(false);
}

void TForm1_rec::Timer2Timer(ui::Object*) {
    if (RecorderLiveOverlay) {
        paintbox_1();
        ui::Canvas& cv = PaintBox1->GetCanvas();
        auto draw = [&cv](const std::array<std::int32_t, kRecorderLivePoints>& pts, int count, ui::Color colour) {
            std::vector<ui::Point> line;
            for (int k = 0; k + 1 < count; k += 2) line.push_back({pts[std::size_t(k)], pts[std::size_t(k + 1)]});
            cv.pen.color = colour;
            if (!line.empty()) cv.Polyline(line);
        };
        if (RecorderCh1On) draw(RecorderLiveCh1Points, RecorderLiveCh1Count, RecorderColors.Ch1);
        if (RecorderCh2On) draw(RecorderLiveCh2Points, RecorderLiveCh2Count, RecorderColors.Ch2);
        PaintBox1->Surface().Touch();
    }
    Timer2->SetEnabled(false);
}

// ---- start and stop ----

void TForm1_rec::LockWindow(bool locked, ui::SpeedButton* pressed) {
    GroupBox2->SetEnabled(!locked);
    for (ui::SpeedButton* b : {SpeedButton3, SpeedButton5, SpeedButton6, SpeedButton7}) b->SetEnabled(!locked);
    for (ui::MenuItem* m :
         {Edit2, Options1, Tools1, Options2, Help1, Open, OpenData1, Save, Print1, PrintSetup1, View1, N1, N2})
        m->SetEnabled(!locked);
    CH1on->SetEnabled(!locked);
    CH2on->SetEnabled(!locked);
    ScrollBar2->SetEnabled(!locked);
    Panel2->SetColor(locked ? kRecordingPanelColour : ui::colors::BtnFace);
    ui::Font f = Label3->GetFont();
    f.bold = locked;
    Label3->SetFont(f);
    if (locked) {
        if (form_9rec) form_9rec->Hide();
        (pressed == SpeedButtonRun ? SpeedButtonSingle : SpeedButtonRun)->SetEnabled(false);
        Label3->SetCaption("Recording");
        return;
    }
    GroupBox1->SetEnabled(true);
    SpeedButtonRun->SetDown(false);
    SpeedButtonSingle->SetDown(false);
    SpeedButtonRun->SetEnabled(true);
    SpeedButtonSingle->SetEnabled(true);
    Label3->SetCaption("    Stopped");
}

namespace {

// Replaces the time/div label on the picture by `text`.
void SwapTimeDivLabel(TForm1_rec& r, const std::string& erase, const std::string& draw) {
    const int x = RecorderView.GridLeft + 151;
    r.TulostaTeksti(erase, x, 3, RecorderColors.Background);
    r.TulostaTeksti(draw, x, 3, RecorderColors.TimeMarker);
}

}  // namespace

void TForm1_rec::aloitus() {
    RecorderIdle = 0;
    RecorderClearRequest = 1;
    putsataanko();
    TrackBar1Change(TrackBar1);
    TrackBar2Change(TrackBar2);
    OffsetDacTerms.Ch1Timebase = OffsetDacTerms.Ch1TimebaseRec;
    OffsetDacTerms.Ch2Timebase = OffsetDacTerms.Ch2TimebaseRec;
    ScopeState.TriggerMode = 0x40;
    ScopeState.TimebaseCode = 32;
    asetus("", 0);

    RecorderDemoPos = 0;
    RecorderText.CaptureTimeDiv = RecorderText.TimeDiv;
    RecorderText.CaptureCh1Range = RecorderText.Ch1Range;
    RecorderText.CaptureCh2Range = RecorderText.Ch2Range;
    RecorderView.StartStamp = NowStamp();
    RecorderAutoSaveRow = 0;
    PaintBox1->GetCanvas().pen.mode = ui::PenMode::Copy;

    ui::SpeedButton* pressed = RecorderSingle ? SpeedButtonSingle : SpeedButtonRun;
    // From here until the timer starts, a release of Run or Single is left
    // to this sequence (messages are processed meanwhile).
    g_startWaiting = RecorderLoadingPage == 0;
    LockWindow(true, pressed);
    ui::App().ProcessMessages();

    RecorderIdle = 0;
    RecorderLiveCh1Count = RecorderLiveCh2Count = 0;
    RecorderWriteIndex = 0;
    RecorderLiveColumn = 0;
    ScopeState.TimebaseCode = 153;
    asetus("", 0);
    // At 10 ms the live display spans 20 s, whatever the zoom.
    if (RecorderIntervalCode == 500) SwapTimeDivLabel(*this, RecorderText.TimeDiv, "1s");
    poisto();
    note();
    paintbox_1();

    if (RecorderLoadingPage == 1) {
        SetCaption("Transient Recorder - " + os::ExtractFileName(RecorderDataFileName));
        return;
    }
    const bool frame = DemoMode || (Form1 && Form1->SingleClick0());
    g_startWaiting = false;
    // No frame, or Run/Single released meanwhile: nothing is started.
    if (!frame || !pressed->Down() || RecorderIdle) {
        startAborted_ = true;
        lopetus();
        startAborted_ = false;
        return;
    }
    SetCaption("Transient Recorder");
    SpeedButton1->SetEnabled(false);
    SpeedButton2->SetEnabled(false);
    RecorderFileRow = 2000;
    kursoriaika();
    if (!DemoMode) {
        // Its sample lands in slot 0 and is overwritten by the first tick.
        LueData();
        AcqHandshake = {0, 0};
        Reset_Kora(0, 0);
        AcqHandshake = {1, 1};
        Reset_Kora(1, 1);
    }
    FastTimer1->SetEnabled(true);
    if (RecorderAutoSave == 1) {
        AutoSaveHeader();
        TulostaTeksti("SAVING DATA TO FILE: " + RecorderAutoSaveFile().Path(), RecorderView.GridLeft,
                      RecorderView.TextRow, RecorderColors.Ch1);
    }
    Timer2->SetEnabled(false);
}

void TForm1_rec::lopetus() {
    FastTimer1->SetEnabled(false);
    if (RecorderLoadingPage == 0 && !startAborted_) LueData();
    RecorderView.StopStamp = NowStamp();
    // Only a recording that started ends the AutoSave file: a page loaded
    // or a start that found nothing leaves it armed for the next one.
    if (RecorderAutoSave == 1 && RecorderLoadingPage == 0 && !startAborted_) {
        const std::string target = RecorderAutoSaveFile().Path();
        AutoSaveTrailer();
        RecorderAutoSaveFile().Close();
        ui::Canvas& c = Image1->GetCanvas();
        const bool bold = c.font.bold;
        c.font.bold = true;
        TulostaTeksti("AUTOSAVE ON", RecorderView.GridLeft + 450, 3, RecorderColors.Background);
        c.font.bold = bold;
        TulostaTeksti("SAVING DATA TO FILE: " + target, RecorderView.GridLeft, RecorderView.TextRow,
                      RecorderColors.Background);
        tekstit();
        RecorderAutoSave = 0;
    }
    const int n = RecorderWriteIndex;
    if (n > 1) RecorderView.RecordLength = n - 1;
    // A record taken from the instrument (however the recording ended)
    // follows the position sliders while stopped.
    if (n > 1 && RecorderLoadingPage == 0 && !startAborted_) LiveDataFlags |= kRecorderLiveRecord;
    if (n > 1 && n <= kRecorderTailEnd)
        for (int i = n; i <= kRecorderTailEnd; ++i) Ch1Slot(i) = Ch2Slot(i) = kRecorderEmpty;
    paintbox_0();
    if (!RecorderKeepStep) {
        RecorderView.DisplayStep = RecorderView.BaseStep;
        RecordedIntervalCode = RecorderIntervalCode;
    }
    piirrot();
    LockWindow(false, nullptr);
    RecorderSingle = 0;
    RecorderIdle = 1;
    if (ScrollBar2->Position() != 0)
        ScrollBar2->SetPosition(0);
    else
        ScrollBar2Change(ScrollBar2);
    RecorderScroll = 0;
    if (RecorderIntervalCode == 500) SwapTimeDivLabel(*this, "1s", RecorderText.TimeDiv);
    ShowPicture();
}

void TForm1_rec::EndRecordingAtCurrentIndex() {
    FastTimer1->SetEnabled(false);
    lopetus();
}

// ---- Run and Single ----

namespace {

void StopScopeLoops() {
    if (!Form1) return;
    Form1->SpeedButtonRun->SetDown(false);
    ControlPanelSetRunDown(false);
    RunStopRequest = 1;
    Form1->SpeedButtonSingle->SetDown(false);
    ControlPanelSetSingleDown(false);
    SingleStopRequest = 1;
}

}  // namespace

void TForm1_rec::SpeedButtonRunClick(ui::Object*) {
    RecorderTraceShift = {};
    if (SpeedButtonRun->Down()) {
        StopScopeLoops();
        aloitus();
        return;
    }
    // Released while the start waits for the instrument: the start sequence
    // ends itself.
    if (g_startWaiting || RecorderIdle) return;
    lopetus();
}

void TForm1_rec::SpeedButtonSingleClick(ui::Object*) {
    RecorderTraceShift = {};
    if (SpeedButtonSingle->Down()) {
        StopScopeLoops();
        RecorderSingle = 1;
        aloitus();
        return;
    }
    if (g_startWaiting || RecorderIdle) return;
    lopetus();
}
