// State and shared steps of the acquisition engines: the Run engine
// (runEngineTimer), the Single engine (singleEngineTimer), the blocking captures
// CaptureSingleRecord and CaptureRawFrame, and the stop handshake. Who holds
// the instrument and the stop requests are the AcquisitionController's
// (acquisition_controller.h). The handlers
// themselves are MainWindow's (run_engine.cpp, single_engine.cpp,
// blocking_capture.cpp, stop_handshake.cpp).
//
// A capture: arm (0x09, then 0x0B), poll the status until the device
// answers "D", start the readout (0x0A) and read the 8192-byte frame in
// eight blocks of 1024 into RecordBuffers.DeviceFrame. instrument.handshake holds where the
// capture stands: (1, 1) armed, (1, 0) readout started, (0, 0) reset.
#pragma once
#include <cstdint>
#include <string>

#include "acquisition/acquisition_controller.h"
#include "common/scope_state.h"
#include "common/module_state.h"

// ---- engine state ----
// The engines' tick phases: 0 pressed, 1 the first tick or the one after a
// record, 2 polling; 5 = the engine's timer is off for good.
constexpr std::int32_t kTickStopped = 5;
// 0x10 while a frame read from the device is in RecordBuffers.DeviceFrame.
constexpr byte kRecordInHand = 0x10;
// The engines' progress between their timer ticks.
struct EngineProgressT {
    std::int32_t RunTickState = kTickStopped;
    std::int32_t SingleTickState = kTickStopped;
    byte RecordReady = 0;       // kRecordInHand or 0
    byte FrameBlockIndex = 0;   // block of the frame being read (0..7)
    // "Running" was written since the last "Waiting for trigger".
    byte RunningTextShown = 0;
    // Seconds counted by the trigger-wait timer while Run waits with the trigger on.
    byte TriggerWaitTicks = 0;
};
inline EngineProgressT EngineProgress;

// Bit of RecordPipeline.LiveDataFlags: a live record is on screen.
constexpr int kLiveRecordOnScreen = 4;

// ---- status texts ----
inline constexpr const char* kTextRunning = "Running";
inline constexpr const char* kTextWaitingForTrigger = "Waiting for trigger";
inline constexpr const char* kTextAcquiringData = "Acquiring data";
inline constexpr const char* kTextTrigged = "Trigged";
inline constexpr const char* kTextReady = "Ready";
inline constexpr const char* kTextStopped = "Stopped";

// ---- frame geometry and read time-outs ----
constexpr int kFrameBlocks = 8;
constexpr int kFrameBlockBytes = 1024;
constexpr std::uint32_t kStatusTimeoutMs = 200;
constexpr std::uint32_t kBlockTimeoutMs = 200;
constexpr std::uint32_t kRawBlockTimeoutMs = 20;
// The blocking record capture polls the status with a short time-out, so a
// stop request is seen within one poll even while the instrument does not
// answer.
constexpr std::uint32_t kBlockingStatusTimeoutMs = 20;

// ---- the blocking captures' wait ----
// CaptureSingleRecord and CaptureRawFrame give up when no record came within twice
// the time one record takes at the current timebase plus this margin
// (the slowest timebase takes about 16 s per record).
constexpr std::int64_t kCaptureWaitMarginMs = 5000;
inline const bool kEngineStateKept = module_state::Keep(EngineProgress);

// The wait limit for the current timebase, in ms.
std::int64_t CaptureWaitLimitMs();

// The trigger is on (instrument.settings.TriggerMode 0x00).
inline bool TriggerOn() { return instrument.settings.TriggerMode == 0x00; }

// ---- shared steps ----
// Arms a capture: 0x09 then 0x0B, instrument.handshake (0, 0) then (1, 1). Never
// in demo mode (the caller checks).
void ArmCapture();

// How one engine reads the device.
struct DeviceReadMode {
    std::uint32_t statusBytes = 1;
    std::uint32_t blockTimeoutMs = kBlockTimeoutMs;
    bool flushBlocks = false;  // second path: flush the IN pipe after each block
    std::uint32_t statusTimeoutMs = kStatusTimeoutMs;
};
constexpr DeviceReadMode kRunRead{1, kBlockTimeoutMs, true};
constexpr DeviceReadMode kSingleRead{1, kBlockTimeoutMs, false};
constexpr DeviceReadMode kBlockingRead{4, kBlockTimeoutMs, false, kBlockingStatusTimeoutMs};
constexpr DeviceReadMode kRawRead{4, kRawBlockTimeoutMs, false};

// The device step: with instrument.handshake (1, 1) reads the status and on "D"
// starts the readout; with (1, 0) reads the eight blocks. True when a
// whole frame is in RecordBuffers.DeviceFrame (RecordReady 0x10). A status read that
// brought nothing never counts as "D"; a readout that did not bring all
// 8192 bytes is not a frame: the capture is armed again, so an old or
// partial frame is never decoded.
bool DeviceStep(const DeviceReadMode& mode);

// Label3 of the main window and of the Big Screen control panel.
void SetAcquisitionStatus(const std::string& text);
