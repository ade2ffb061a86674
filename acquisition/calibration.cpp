// The self-calibration run: with both inputs grounded it centres each
// channel at 3 V/div, finds the correction each needs at 1 V/div and
// measures three points of each channel's position DAC against the row it
// shows. The run presses the front panel's own handlers, so every change
// reaches the instrument as a user's press would.
//
// Every capture and every 32-pair reading is checked: when the instrument
// is lost or stops answering, or a close request arrives, the run stops at
// once, restores the front panel, keeps the previous calibration and
// leaves the calibration due for the next start.
#include "acquisition/acquisition_controller.h"
#include "acquisition/calibration.h"

#include "acquisition/calibration_windows.h"
#include "acquisition/engines.h"
#include "acquisition/record_sequence.h"
#include "acquisition/sample_buffers.h"
#include "common/data_folder.h"
#include "scope/windows/main_form.h"
#include "device/scope_commands.h"
#include "device/usb_link.h"
#include "platform/os/folders.h"
#include "scope/display/display.h"
#include "scope/panel/math_menu.h"
#include "scope/windows/scope_windows.h"
#include "scope/display/view_state.h"

// Both channels get the same three points: DAC positions 128, 32 and 224 with expected converter
// codes 128, 62 and 192.
void SetDefaultPositionPoints(CalibrationTableT& c) {
    // DAC position and expected converter code of the middle, low and high
    // points.
    struct Point {
        int pos;
        int ad;
    };
    constexpr Point kMid{128, 128}, kLow{32, 62}, kHigh{224, 192};
    c.Ch1PositionMid = c.Ch2PositionMid = kMid.pos;
    c.Ch1PositionLow = c.Ch2PositionLow = kLow.pos;
    c.Ch1PositionHigh = c.Ch2PositionHigh = kHigh.pos;
    c.Ch1AdcMid = c.Ch2AdcMid = kMid.ad;
    c.Ch1AdcLow = c.Ch2AdcLow = kLow.ad;
    c.Ch1AdcHigh = c.Ch2AdcHigh = kHigh.ad;
}

namespace {

// Upper bounds only: both searches end earlier once their result stops changing.
constexpr int kOffsetPasses = 51;
constexpr int kRangePasses = 101;
// The 3 V/div offset is right while CH samples 100..199 sum to 12500..12700.
constexpr int kSumFirst = 100;
constexpr int kSumCount = 100;
constexpr int kSumHigh = 12700;
constexpr int kSumLow = 12500;
// ResetTable puts both 3 V/div offsets here, so each channel's search starts from the same value.
constexpr int kStartOffset = 110;
constexpr byte kStatusCaptured = 0x44;  // "D"
// The limit of each one-byte status read in ReadBytes; CaptureWaitLimitMs bounds the whole wait.
constexpr std::uint32_t kStatusPollMs = 20;
// The limit of the single read that must return all 64 bytes of the 32 pairs.
constexpr std::uint32_t kPairBlockMs = 200;
constexpr int kPairs = 32;

// Why a run stopped early.
enum class CalibrationEnd { Closing, NoAnswer, Disconnected };
// Capture and Read throw this and only Execute catches it, so any step can end the run at once.
struct Stopped {};

bool ProgramClosing() { return ProgramLife.ShutdownStarted || ui::App().Terminated(); }
// Checked after every capture and pair reading, and again by Execute to tell a close from a lost
// or silent instrument.
bool StopWanted() { return SelfCalibration.StopRequest || ProgramClosing(); }

void ShowProgress(const char* text) {
    mainWindow->calibrationProgressLabel->SetCaption(text);
    if (bigScreenWindow) bigScreenWindow->calibrationProgressLabel->SetCaption(text);
}

// The panel's title and its progress text on both windows.
void SetCalibratingTextColour(ui::Color colour) {
    for (ui::Label* l : {mainWindow->calibratingLabel, mainWindow->calibrationProgressLabel, bigScreenWindow ? bigScreenWindow->calibratingLabel : nullptr,
                         bigScreenWindow ? bigScreenWindow->calibrationProgressLabel : nullptr}) {
        if (!l) continue;
        ui::Font f = l->GetFont();
        f.color = colour;
        l->SetFont(f);
    }
}

void TriggerOffCh1Rising() {
    TriggerPanel& trigger = mainWindow->triggerPanel;
    trigger.SetOn(false);
    trigger.PressSource(scope_settings::TriggerSource::Ch1);
    trigger.PressEdge(scope_settings::TriggerEdge::Rising);
}

void TriggerOffRising() {
    mainWindow->triggerPanel.SetOn(false);
    mainWindow->triggerPanel.PressEdge(scope_settings::TriggerEdge::Rising);
}

// With secondReading set, each step of MeasurePoint takes two readings and keeps only the second.
struct PositionSearch {
    int channel;
    PositionPoint point;
    int climbTarget;  // climb until the row reaches this
    int downTarget;   // then step down while the row is above this
    bool secondReading;
};

// The new table goes into the instrument settings ini at once, so a
// program that does not end normally keeps it too.
void StoreCalibrationKeys() {
    // Without an ini file the table stays only in memory; a failed batch write shows the file name
    // and its error.
    os::IniFile* ini = mainWindow->Ini();
    if (!ini) return;
    ini->BeginBatch();
    WriteCalibrationKeys(*ini);
    if (!ini->EndBatch())
        MainWindowMessage("The calibration could not be saved to " + ini->FileName() + ":\r" + ini->LastError(),
                          ui::MsgDlgType::Error, ui::mbOK, 200);
}

class CalibrationRun {
public:
    bool Execute();

private:
    void Prepare();
    void ResetTable();
    void CentreAt3V(int channel);
    void CorrectAt1V();
    void PositionPoints(int channel);
    void MeasurePoint(const PositionSearch& s);
    void Restore(bool completed);
    void Finish(bool completed, CalibrationEnd reason);

    void Capture();
    std::uint16_t Read();
    int Row(int channel);
    void Log(const std::string& line) { calibrationResultsDialog->logMemo->AddLine(line); }
    // Failure only accumulates: once any check fails, failed_ stays set for the rest of the run.
    void Judge(bool ok) { failed_ = failed_ || !ok; }

    CalibrationTableT previous_;
    // PositionPoints(1) zeroes the 3 V/div offsets and a completed Restore puts these back; a
    // stopped run leaves them unused because Restore then takes previous_.
    int savedCh1Offset_ = 0, savedCh2Offset_ = 0;  // remembered before the position points
    bool failed_ = false;
};

void CalibrationRun::Capture() {
    // A record that did arrive still ends the run when a stop or a close was raised while the
    // capture waited.
    if (!mainWindow->CaptureSingleRecord(CaptureKind::Calibration) || StopWanted()) throw Stopped{};
}

std::uint16_t CalibrationRun::Read() {
    const auto r = calibrationDialog->ReadBytes();
    if (!r || StopWanted()) throw Stopped{};
    return *r;
}

int CalibrationRun::Row(int channel) {
    const std::uint16_t r = Read();
    // Channel 1's row is the low byte of the reading and channel 2's row is the high byte.
    return channel == 1 ? (r & 0xFF) : (r >> 8);
}

void CalibrationRun::Prepare() {
    SetCalibratingTextColour(kCalibratingTextRunning);
    ShowProgress("0% Complete");
    SelfCalibration.Running = 1;
    calibrationResultsDialog->logMemo->Clear();
    Log("Calibration results:");
    Log("");
    ReleaseRunButtons(*mainWindow);
    ReleaseSingleButtons(*mainWindow);
    // Ends any Run or Single before the run takes its own captures; the main window is then
    // disabled so nothing else changes the panel meanwhile.
    Acquisition().RequestStop(StopReason::Calibration);
    ScopeView.Math.Add = ScopeView.Math.Subtract = ScopeView.Math.InvertCh2 = ScopeView.Math.XyPlot = 0;
    UntickMathMenuItems();
    HideMathResultButton();
    if (RecordPipeline.FftMode) mainWindow->displayPanel.ShowOscilloscope();
    TriggerOffCh1Rising();
    mainWindow->ch1Panel.ShowOnOff(true);
    mainWindow->ch2Panel.ShowOnOff(true);
    mainWindow->ch1Panel.ApplyInScopeView();
    mainWindow->ch2Panel.ApplyInScopeView();
    mainWindow->calibratingPanel->SetVisible(true);
    if (bigScreenWindow) bigScreenWindow->calibratingPanel->SetVisible(true);
    mainWindow->SetEnabled(false);
    instrument.SetTriggerMode(0x40);
    mainWindow->ch1Panel.PressCoupling(scope_settings::Coupling::Gnd);
    // The inputs are grounded through the panel so that the panel and the instrument agree;
    // ResetTable also sets the instrument's coupling directly.
    mainWindow->ch2Panel.PressCoupling(scope_settings::Coupling::Gnd);
}

void CalibrationRun::ResetTable() {
    // Works on a copy and pushes it whole: default position points, both 1 V/div offsets at 0,
    // both 3 V/div offsets at kStartOffset, and the offset terms cleared.
    CalibrationTableT c = instrument.calibration;
    SetDefaultPositionPoints(c);
    instrument.SetCoupling(1, scope_settings::Coupling::Gnd);
    instrument.SetCoupling(2, scope_settings::Coupling::Gnd);
    c.Ch1OffsetAt1V = c.Ch2OffsetAt1V = 0;
    instrument.ClearOffsetTerms();
    c.Ch1OffsetAt3V = c.Ch2OffsetAt3V = kStartOffset;
    instrument.SetCalibration(c);
}

void CalibrationRun::CentreAt3V(int channel) {
    const auto offset = [channel] {
        return channel == 1 ? instrument.calibration.Ch1OffsetAt3V : instrument.calibration.Ch2OffsetAt3V;
    };
    // Channel 1's samples start at kChannelSamples and channel 2's at 0; the sum covers 100
    // samples from index 100 of the channel.
    const int first = (channel == 1 ? kChannelSamples : 0) + kSumFirst;
    int unchanged = 0;
    // The loop ends after 51 passes, or after two passes in a row leave the offset unchanged.
    // Example: a sum of 12800 raises the offset by 1, while a sum of 12600 keeps it.
    for (int pass = 0; pass < kOffsetPasses && unchanged < 2; ++pass) {
        const int before = offset();
        Capture();
        int sum = 0;
        for (int i = first; i < first + kSumCount; ++i) sum += RecordBuffers.Samples[std::size_t(i)];
        int offs = offset();
        if (sum > kSumHigh) ++offs;
        if (sum < kSumLow) --offs;
        instrument.SetCalibratedOffset(channel, offs);
        unchanged = offs == before ? unchanged + 1 : 0;
    }
}

void CalibrationRun::CorrectAt1V() {
    mainWindow->ch1Panel.PressVoltsDiv("1V");
    mainWindow->ch2Panel.PressVoltsDiv("1V");
    // t is a reference, so the end check compares the terms as they stand after SetRangeTerms with
    // those before the pass. A row above 128 lowers its channel's term by 1 and a row below 128
    // raises it by 1.
    const OffsetDacTermsT& t = instrument.offsetTerms;
    instrument.SetRangeTerms(0, 0);
    for (int pass = 0; pass < kRangePasses; ++pass) {
        const int ch1RangeBefore = t.Ch1Range, ch2RangeBefore = t.Ch2Range;
        Set_DACs();
        const std::uint16_t r = Read();
        const int ch1Row = r & 0xFF, ch2Row = r >> 8;
        std::int32_t ch1Range = t.Ch1Range, ch2Range = t.Ch2Range;
        if (ch1Row > 128) --ch1Range;
        if (ch1Row < 128) ++ch1Range;
        if (ch2Row > 128) --ch2Range;
        if (ch2Row < 128) ++ch2Range;
        instrument.SetRangeTerms(ch1Range, ch2Range);
        if (t.Ch1Range == ch1RangeBefore && t.Ch2Range == ch2RangeBefore) break;
    }
    ShowProgress("30% Complete");
    // The terms are logged and judged first, and SetRangeCorrections then takes them whatever the
    // verdict.
    Log(RangeCorrectionLogLine(1, t.Ch1Range));
    Log(RangeCorrectionLogLine(2, t.Ch2Range));
    Judge(RangeCorrectionWithinLimits(t.Ch1Range) && RangeCorrectionWithinLimits(t.Ch2Range));
    instrument.SetRangeCorrections(t.Ch1Range, t.Ch2Range);
}

// One point: climb from where the previous point ended until the row
// reaches its target (or the DAC reaches 255), then step down while the
// row is above the lower target (never past DAC 0).
void CalibrationRun::MeasurePoint(const PositionSearch& s) {
    // dac is a reference to the instrument's position term, so the loop conditions read its value
    // after each step.
    const std::int32_t& dac = s.channel == 1 ? instrument.offsetTerms.Ch1Position : instrument.offsetTerms.Ch2Position;
    auto step = [&](int delta) {
        instrument.SetPositionTerm(s.channel, (dac + delta + 256) % 256);
        Set_DACs();
        if (s.secondReading) Row(s.channel);
        return Row(s.channel);
    };
    int row = 0;
    do {
        row = step(+1);
    } while (row < s.climbTarget && dac != 255);
    // The climb failed if it stopped at DAC 255 with the row still below climbTarget. Example, the
    // high point: climb to the first row of 223 or more, then step down while the row is above
    // 224.
    bool failed = row < s.climbTarget;
    while (row > s.downTarget && dac != 255 && dac != 0) row = step(-1);
    // Stepping down also stops at 255 or 0; ending at 0 with the row still above downTarget counts
    // as a failure.
    failed = failed || (dac == 0 && row > s.downTarget);

    // The row reached goes into the point's Position field and the DAC value into its Adc field,
    // on a copy that SetCalibration then pushes.
    CalibrationTableT c = instrument.calibration;
    const bool ch1 = s.channel == 1;
    int* pos = nullptr;
    int* ad = nullptr;
    switch (s.point) {
        case PositionPoint::Low: pos = ch1 ? &c.Ch1PositionLow : &c.Ch2PositionLow; ad = ch1 ? &c.Ch1AdcLow : &c.Ch2AdcLow; break;
        case PositionPoint::Mid: pos = ch1 ? &c.Ch1PositionMid : &c.Ch2PositionMid; ad = ch1 ? &c.Ch1AdcMid : &c.Ch2AdcMid; break;
        case PositionPoint::High: pos = ch1 ? &c.Ch1PositionHigh : &c.Ch2PositionHigh; ad = ch1 ? &c.Ch1AdcHigh : &c.Ch2AdcHigh; break;
    }
    *pos = row;
    *ad = dac;
    instrument.SetCalibration(c);
    // The earlier points of this run on the channel: a repeated DAC value
    // gives two equal points, which the position mapping cannot use.
    if (s.point == PositionPoint::Mid) failed = failed || *ad == (ch1 ? c.Ch1AdcLow : c.Ch2AdcLow);
    // The high point is measured last, so it is compared with both the low point and the mid point
    // of this run.
    if (s.point == PositionPoint::High)
        failed = failed || *ad == (ch1 ? c.Ch1AdcLow : c.Ch2AdcLow) || *ad == (ch1 ? c.Ch1AdcMid : c.Ch2AdcMid);
    Judge(!failed);
    // Every point is logged, failed or not; dac stays where this search ended, and the next
    // point's climb starts from there.
    Log(PositionLogLine(s.channel, s.point, row, failed));
}

void CalibrationRun::PositionPoints(int channel) {
    const bool ch1 = channel == 1;
    // Only channel 1 sets up the shared state: 3 V/div on both channels, 10 us/div, the offsets
    // saved and then zeroed, and two readings dropped. Channel 2 keeps that state and only
    // switches the trigger source.
    if (ch1) {
        mainWindow->ch1Panel.PressVoltsDiv("3V");
        mainWindow->ch2Panel.PressVoltsDiv("3V");
        mainWindow->horizontalPanel.PressTimeDiv("10us");
        savedCh1Offset_ = instrument.calibration.Ch1OffsetAt3V;
        savedCh2Offset_ = instrument.calibration.Ch2OffsetAt3V;
        instrument.SetCalibratedOffsets(0, 0);
        instrument.SetRangeTerms(0, 0);
        instrument.UseFastTimebaseTerms(false);
        TriggerOffCh1Rising();
        instrument.SetPositionTerm(1, 0);
        Set_DACs();
        Read();
        Read();
    } else {
        mainWindow->triggerPanel.PressSource(scope_settings::TriggerSource::Ch2);
        TriggerOffRising();
        instrument.SetPositionTerm(2, 0);
        Set_DACs();
    }
    calibrationDialog->ResetAndArm();
    // Each point is armed anew. The targets are low 32/32, mid 128/128 (double reading only for
    // channel 1) and high 223/224.
    MeasurePoint({channel, PositionPoint::Low, 32, 32, false});
    if (!ch1) ShowProgress("70% Complete");
    TriggerOffRising();
    calibrationDialog->ResetAndArm();
    MeasurePoint({channel, PositionPoint::Mid, 128, 128, ch1});
    if (!ch1) ShowProgress("90% Complete");
    TriggerOffRising();
    calibrationDialog->ResetAndArm();
    MeasurePoint({channel, PositionPoint::High, 223, 224, false});
    // Channel 1 ends at 50% and channel 2 at 100%; the 70% and 90% marks appear only during
    // channel 2.
    ShowProgress(ch1 ? "50% Complete" : "100% Complete");
}

void CalibrationRun::Restore(bool completed) {
    Set_DACs();
    TriggerOffCh1Rising();
    // A completed run keeps its measured table and restores only the saved 3 V/div offsets; a
    // stopped run returns to the whole table from before the run.
    if (completed) {
        instrument.SetCalibratedOffsets(savedCh1Offset_, savedCh2Offset_);
    } else {
        instrument.SetCalibration(previous_);
    }
    if (bigScreenWindow) bigScreenWindow->calibratingPanel->SetVisible(false);
    mainWindow->SetEnabled(true);
    mainWindow->triggerPanel.ApplyLevel();
    // The panel ends at DC coupling, 1 V/div and 1 ms/div, whatever it showed before the run.
    mainWindow->ch1Panel.PressCoupling(scope_settings::Coupling::Dc);
    mainWindow->ch2Panel.PressCoupling(scope_settings::Coupling::Dc);
    mainWindow->ch1Panel.PressVoltsDiv("1V");
    mainWindow->ch2Panel.PressVoltsDiv("1V");
    mainWindow->horizontalPanel.PressTimeDiv("1ms");
}

// The log, the stored table and the message. A completed run stores its
// table whatever its results; a stopped one stores nothing.
void CalibrationRun::Finish(bool completed, CalibrationEnd reason) {
    // During a close no message is shown, not even for an unsaved log.
    const bool closing = !completed && reason == CalibrationEnd::Closing;
    const char* why = reason == CalibrationEnd::Closing    ? "the program is closing."
                      : reason == CalibrationEnd::Disconnected ? "the oscilloscope was disconnected."
                                                           : "the oscilloscope did not answer.";
    if (!completed) Log(std::string("Calibration stopped: ") + why);

    std::string error;
    const std::vector<std::string>& lines = calibrationResultsDialog->logMemo->Lines();
    const bool logSaved = SaveCalibrationLog(lines, DataFolderForWriting(), error);
    SelfCalibration.Running = 0;
    // The panel goes before the messages: the run is over, and its texts
    // turn navy on the navy panel.
    mainWindow->calibratingPanel->SetVisible(false);
    SetCalibratingTextColour(kCalibratingTextIdle);
    // Only a completed run writes the ini keys, even when failed_ is set.
    if (completed) StoreCalibrationKeys();

    if (!logSaved && !closing)
        MainWindowMessage("The calibration log could not be saved to " + os::JoinPath(Folders.Data, kCalibrationLogName) +
                              ":\r" + error,
                          ui::MsgDlgType::Error, ui::mbOK, 200);
    if (!completed) {
        if (!closing)
            MainWindowMessage(std::string("CALIBRATION NOT COMPLETED: ") + why +
                                  "\rThe previous calibration is kept.\rThe oscilloscope will be "
                                  "calibrated again at the next start.",
                              ui::MsgDlgType::Warning, ui::mbOK, 200);
    } else if (failed_) {
        MainWindowMessage("CALIBRATION FAILED.\rPlease check 'Calibration.log' file for more details",
                          ui::MsgDlgType::Warning, ui::mbOK, 200);
    } else {
        MainWindowMessage("Calibration completed successfully.", ui::MsgDlgType::Information, ui::mbOK, 225);
    }
    ScopeScreen.ClearRequest = 1;
    ClearScreenIfRequested(MainPicture);
}

bool CalibrationRun::Execute() {
    // Taken before anything changes, so Restore can put it back after a stopped run.
    previous_ = instrument.calibration;
    // Cleared at the start and again at the end, so a stop raised during one run cannot end the
    // next.
    SelfCalibration.StopRequest = 0;
    bool completed = true;
    try {
        Prepare();
        ResetTable();
        mainWindow->horizontalPanel.PressTimeDiv("1ms");
        mainWindow->ch1Panel.PressVoltsDiv("3V");
        mainWindow->ch2Panel.PressVoltsDiv("3V");
        CentreAt3V(1);
        ShowProgress("10% Complete");
        CentreAt3V(2);
        const auto& c = instrument.calibration;
        Log(OffsetLogLine(1, c.Ch1OffsetAt3V));
        Log(OffsetLogLine(2, c.Ch2OffsetAt3V));
        Judge(OffsetWithinLimits(c.Ch1OffsetAt3V) && OffsetWithinLimits(c.Ch2OffsetAt3V));
        ShowProgress("20% Complete");
        CorrectAt1V();
        PositionPoints(1);
        PositionPoints(2);
    } catch (const Stopped&) {
        completed = false;
    }
    // Whether the instrument is still there shows once the restore has
    // tried to reach it.
    const bool closing = StopWanted();
    Restore(completed);
    // A close takes precedence; otherwise a link still open means the instrument stopped
    // answering, and a closed link means it was disconnected.
    const CalibrationEnd reason = closing ? CalibrationEnd::Closing
                              : DeviceLink.Open ? CalibrationEnd::NoAnswer
                                           : CalibrationEnd::Disconnected;
    Finish(completed, reason);
    SelfCalibration.StopRequest = 0;
    return completed;
}

}  // namespace

bool CalibrationDialog::calibrate() {
    // Refuses to start while a run is on or while the main or results window is missing, returning
    // false as an incomplete run does.
    if (SelfCalibration.Running || !mainWindow || !calibrationResultsDialog) return false;
    return CalibrationRun().Execute();
}

void CalibrationDialog::ResetAndArm() { ArmCapture(); }

std::optional<std::uint16_t> CalibrationDialog::ReadBytes() {
    // Arms, then polls one byte at a time for kStatusCaptured; a stop, a close, a closed link or
    // CaptureWaitLimitMs without that byte returns nullopt.
    ArmCapture();
    // Zeroing the status byte keeps a value left from an earlier read from counting as the
    // captured status.
    RecordBuffers.DeviceFrame[0] = 0;
    const std::int64_t start = ui::App().NowMs();
    const std::int64_t limit = CaptureWaitLimitMs();
    for (;;) {
        ui::App().ProcessPending();
        if (StopWanted() || !DeviceLink.Open) return std::nullopt;
        const std::uint32_t got = ReadFromDevice(RecordBuffers.DeviceFrame.data(), 1, kStatusPollMs);
        if (got == 1 && RecordBuffers.DeviceFrame[0] == kStatusCaptured) break;
        if (ui::App().NowMs() - start >= limit) return std::nullopt;
        ui::App().Sleep(1);
    }
    instrument.SetHandshake(3, 0);
    SendAcquisitionCommand(3, 0);
    // All 64 bytes must arrive in this one read within kPairBlockMs, or the reading fails.
    if (ReadFromDevice(RecordBuffers.DeviceFrame.data(), 2 * kPairs, kPairBlockMs) != std::uint32_t(2 * kPairs))
        return std::nullopt;
    int ch1Sum = 0, ch2Sum = 0;
    // Even bytes belong to CH2 and odd bytes to CH1; they are summed and also copied into the
    // sample buffers, with channel 1 at kChannelSamples.
    for (int i = 0; i < kPairs; ++i) {
        RecordBuffers.Samples[std::size_t(i)] = RecordBuffers.DeviceFrame[std::size_t(2 * i)];
        RecordBuffers.Samples[std::size_t(kChannelSamples + i)] = RecordBuffers.DeviceFrame[std::size_t(2 * i + 1)];
        ch2Sum += RecordBuffers.DeviceFrame[std::size_t(2 * i)];
        ch1Sum += RecordBuffers.DeviceFrame[std::size_t(2 * i + 1)];
    }
    // Each average is truncated and then subtracted from 255. Example: averages of 100 for CH1 and
    // 55 for CH2 give (255-55)*256 + (255-100) = 51355, so Row(1) is 155 and Row(2) is 200.
    return std::uint16_t((255 - ch2Sum / kPairs) * 256 + (255 - ch1Sum / kPairs));
}
