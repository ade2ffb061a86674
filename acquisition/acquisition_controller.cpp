/*
 * Keeps the acquisition state as flags and derives the reported state from them. While busy_ is
 * set it reports the holder, or Stopping once a stop or a deferred end is pending; otherwise a
 * recording or a sweep reports Capture. EnterTick, MarkIdle and LeaveTick work as a set: busy_
 * clears only when the outermost tick has left.
 */
#include "acquisition/acquisition_controller.h"

#include "common/module_state.h"

namespace {
AcquisitionController g_acquisition;
// The registered reset replaces the shared controller with a default one, zeroing its tick count
// and flags.
const bool kAcquisitionKept = module_state::Register([] { g_acquisition = AcquisitionController{}; });
}  // namespace

AcquisitionController& Acquisition() { return g_acquisition; }

AcquisitionState AcquisitionController::State() const {
    if (busy_) return stop_ || idlePending_ ? AcquisitionState::Stopping : holder_;
    if (sweeping_ || recording_) return AcquisitionState::Capture;
    return AcquisitionState::Idle;
}

CaptureKind AcquisitionController::Kind() const {
    if (State() != AcquisitionState::Capture) return CaptureKind::None;
    if (busy_) return kind_;
    return sweeping_ ? CaptureKind::Bode : CaptureKind::Recorder;
}

bool AcquisitionController::MustStop(AcquisitionState engine) const {
    if (stop_) return true;
    // Run ends when anything else began after it; Single and a blocking
    // capture end only when Run began after them.
    if (engine == AcquisitionState::Run) return holder_ != AcquisitionState::Run;
    return holder_ == AcquisitionState::Run;
}

void AcquisitionController::Begin(AcquisitionState engine, CaptureKind kind) {
    holder_ = engine;
    kind_ = engine == AcquisitionState::Capture ? kind : CaptureKind::None;
    busy_ = true;
    idlePending_ = false;
    stop_ = false;
}

void AcquisitionController::MarkIdle() {
    if (ticksOnStack_ > 0) {
        idlePending_ = true;
        return;
    }
    busy_ = false;
}

void AcquisitionController::LeaveTick() {
    // Example: MarkIdle inside one tick (count 1) only sets idlePending_; when that tick leaves,
    // the count reaches 0 and busy_ clears.
    if (--ticksOnStack_ == 0 && idlePending_) {
        idlePending_ = false;
        busy_ = false;
    }
}

void AcquisitionController::RequestStop(StopReason reason) {
    lastReason_ = reason;
    // SweepStopped raises only the sweep stop, Closing raises both stops, and every other reason
    // raises only the record stop.
    if (reason != StopReason::SweepStopped) stop_ = true;
    if (reason == StopReason::SweepStopped || reason == StopReason::Closing) sweepStop_ = true;
}

void AcquisitionController::BeginSweep() {
    sweeping_ = true;
    sweepStop_ = false;
}
