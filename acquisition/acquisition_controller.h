// The acquisition controller: who holds the instrument's record capture,
// whether it was asked to stop and why, and whether an acquisition is on.
//
// Holders:
//   Run      the Run engine, from its first tick until it is released;
//   Single   the Single engine, from the press until its record is in;
//   Capture  a blocking capture of a kind (calibration, Autoset, file
//            replay, a Bode sweep's records), for one record; a Bode sweep
//            and a recording of the recorder hold the instrument for their
//            whole length (State() says Capture between their records too).
// The newest acquisition takes the instrument over: Run's first tick ends a
// Single or a blocking capture, a Single press or a blocking capture ends
// Run. Single and a blocking capture share the one-record path: one
// starting does not end the other.
//
// Transitions (engine calls in brackets):
//   Idle --[Begin(Run / Single / Capture)]--> that holder, busy
//   holder --[RequestStop(reason)]--> Stopping (busy until the engine returns)
//   holder / Stopping --[MarkIdle()]--> Idle; from inside an engine tick or
//       a blocking capture (they process messages, so handlers run inside
//       them) Stopping lasts until the outermost one returns: a close
//       allowed meanwhile would free the link and the work blocks under it
//   any --[BeginRecording()]--> Capture (recorder) until EndRecording()
//   any --[BeginSweep()]--> Capture (Bode) until EndSweep()
// BeginAutoset() / EndAutoset() bracket an Autoset without a state of their
// own: the decoder leaves averaging out and the external control finds the
// program busy while AutosetRunning().
//
// Orders the engines keep:
//   * the Run and Single ticks process no messages: a stop raised since the
//     last tick ends the next one before it touches the link;
//   * a stop raised while an engine tick or a blocking capture ran (a
//     release, a close, the device found gone by a transfer of the tick, a
//     handler run inside a blocking capture's wait) drops the record that
//     tick or capture brought;
//   * while the recorder records it has the instrument and the frame
//     buffer: Run and Single refuse to start (RecorderHoldsInstrument());
//   * a stop request stays raised after the acquisition has ended
//     (StopRequested() still says so) until the next Begin clears it;
//   * the Bode sweep's own stop (Stop, a close) outlasts its single records:
//     each record's Begin clears only the record stop, so the sweep sees
//     its stop between records; only the next sweep's start clears it.
#pragma once

enum class AcquisitionState { Idle, Run, Single, Capture, Stopping };

enum class CaptureKind { None, Calibration, Autoset, FileReplay, Bode, Recorder };

enum class StopReason {
    None,
    RunReleased,       // Run released through its handler
    SingleReleased,    // Single released through its handler
    SingleTakesOver,   // Single or a blocking capture starts: Run ends
    ModalWork,         // calibration, Autoset, files, an instrument switch
    Calibration,       // the calibration's start and the extended calibration's end
    DeviceLost,        // a transfer found the instrument gone
    HardwareSetup,     // the Hardware Setup dialog takes the link
    ModeChosen,        // Hardware Setup: the instrument or demo mode chosen
    PictureFile,       // a picture opened or saved from the File menu
    RecorderStarts,    // the recorder takes the instrument
    Shutdown,          // the program ends (calibration dialog at shut-down)
    Closing,           // the main window closes: ends the Bode sweep too
    SweepStopped,      // the Bode sweep's Stop: ends only the sweep
};

class AcquisitionController {
public:
    // ---- queries ----
    // The holder, Stopping while a holder still runs after a stop or its
    // end waits for the outermost tick, or Capture for a recording or a
    // sweep between records.
    AcquisitionState State() const;
    // The kind of the blocking capture State() reports (None otherwise).
    CaptureKind Kind() const;
    // No engine tick or record capture of the scope is on (the recorder's
    // recording does not count: it does not take records for the scope's
    // display).
    bool Idle() const { return !busy_; }
    // A stop was requested since the last acquisition began.
    bool StopRequested() const { return stop_; }
    // The reason of the last stop requested.
    StopReason LastStopReason() const { return lastReason_; }
    // `engine` (Run, Single or Capture) must end now: a stop was requested
    // or another acquisition took the instrument over.
    bool MustStop(AcquisitionState engine) const;
    // The engine whose acquisition began last, whether or not it was asked
    // to stop since (Idle before the first one).
    AcquisitionState Holder() const { return holder_; }
    // The recorder is recording: it has the instrument and the frame buffer.
    bool RecorderHoldsInstrument() const { return recording_; }
    bool SweepRunning() const { return sweeping_; }
    // The Bode sweep's stop (Stop or a close) since the sweep began.
    bool SweepStopRequested() const { return sweepStop_; }
    // An Autoset runs, from its start to its end (its records are blocking
    // captures of their own).
    bool AutosetRunning() const { return autoset_; }

    // ---- the engines ----
    // `engine` takes the instrument; the record stop is cleared. A capture
    // names its kind.
    void Begin(AcquisitionState engine, CaptureKind kind = CaptureKind::None);
    // No acquisition is on any more (deferred while a tick is on the stack).
    void MarkIdle();
    void RequestStop(StopReason reason);
    // An engine tick or blocking capture enters and leaves the stack.
    void EnterTick() { ++ticksOnStack_; }
    void LeaveTick();

    // ---- the long holders ----
    void BeginRecording() { recording_ = true; }
    void EndRecording() { recording_ = false; }
    // The sweep's start clears its stop; a stop requested before a sweep
    // stays raised until then.
    void BeginSweep();
    void EndSweep() { sweeping_ = false; }
    // The sweep's stop cleared without a sweep (the Bode window's creation).
    void ClearSweepStop() { sweepStop_ = false; }
    void BeginAutoset() { autoset_ = true; }
    void EndAutoset() { autoset_ = false; }

private:
    AcquisitionState holder_ = AcquisitionState::Idle;
    CaptureKind kind_ = CaptureKind::None;
    bool busy_ = false;
    bool stop_ = false;
    StopReason lastReason_ = StopReason::None;
    int ticksOnStack_ = 0;
    bool idlePending_ = false;
    bool recording_ = false;
    bool sweeping_ = false;
    bool sweepStop_ = false;
    bool autoset_ = false;
};

// The acquisition layer's one controller.
AcquisitionController& Acquisition();

// Counts an engine tick or blocking capture while it is on the stack.
class EngineFrame {
public:
    EngineFrame() { Acquisition().EnterTick(); }
    ~EngineFrame() { Acquisition().LeaveTick(); }
    EngineFrame(const EngineFrame&) = delete;
    EngineFrame& operator=(const EngineFrame&) = delete;
};
