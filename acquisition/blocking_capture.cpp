// The blocking captures: CaptureSingleRecord takes and processes one record for
// calibration, Autoset, the Bode sweep and the data loader; CaptureRawFrame
// takes one raw frame for the recorder. Both process messages while they
// wait and sleep a millisecond between polls, so they never spin; both end
// when the device is gone, when the program is closing or when no record
// came within CaptureWaitLimitMs, and tell the caller whether one came.
#include "acquisition/acquisition_controller.h"
#include "acquisition/demo.h"
#include "acquisition/engines.h"
#include "acquisition/record_sequence.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "scope/display/display.h"

namespace {

bool Closing() { return ProgramLife.ShutdownStarted || ui::App().Terminated(); }

// A stop of the capture (or Run taking over), or of the Bode sweep waiting
// for this record.
bool StopRequested() {
    const AcquisitionController& a = Acquisition();
    return a.MustStop(AcquisitionState::Capture) || (a.SweepRunning() && a.SweepStopRequested());
}

enum class WaitFor { Record, RawFrame };

bool WaitForCapture(WaitFor what) {
    const bool record = what == WaitFor::Record;
    const std::int64_t start = ui::App().NowMs();
    const std::int64_t limit = CaptureWaitLimitMs();
    for (;;) {
        ui::App().ProcessPending();
        if (Closing()) return false;
        if (record && StopRequested()) return false;
        const bool demo = record && DeviceLink.Demo;
        if (!demo && (DeviceLink.Demo || !DeviceLink.Open)) return false;
        bool haveFrame;
        if (demo) {
            FindDemoTrigger();
            haveFrame = DemoSource.TriggerFound == 1;
        } else {
            haveFrame = DeviceStep(record ? kBlockingRead : kRawRead);
        }
        if (haveFrame) return true;
        if (record && StopRequested()) return false;
        if (ui::App().NowMs() - start >= limit) return false;
        ui::App().Sleep(1);
    }
}

}  // namespace

bool MainWindow::CaptureSingleRecord(CaptureKind kind) {
    EngineFrame frame;
    UndoTraceShift();
    LeaveLoadedRecordForSingle(*this);
    SendSettingsForSingle(*this);
    Acquisition().Begin(AcquisitionState::Capture, kind);
    bool haveFrame = false;
    if (!RecordPipeline.ReplayingLoadedRecord) {
        SetAcquisitionStatus(TriggerOn() ? kTextWaitingForTrigger : kTextAcquiringData);
        if (!DeviceLink.Demo) ArmCapture();
        haveFrame = WaitForCapture(WaitFor::Record);
    }
    const bool processed = haveFrame || RecordPipeline.ReplayingLoadedRecord;
    if (processed) RunRecordSequence(*this, Engine::Blocking);
    ReleaseSingleButtons(*this);
    Acquisition().MarkIdle();
    return processed;
}

bool MainWindow::CaptureRawFrame() {
    // The recorder's raw frames come only from the instrument.
    if (DeviceLink.Demo || !DeviceLink.Open) return false;
    EngineFrame frame;
    ArmCapture();
    return WaitForCapture(WaitFor::RawFrame);
}
