// Steps shared by every acquisition engine: arming, the device step and the
// status texts.
#include "acquisition/engine_calls.h"
#include "acquisition/engines.h"
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "device/scope_commands.h"
#include "device/usb_link.h"

namespace {
constexpr byte kStatusCaptured = 0x44;  // "D"
}  // namespace

std::int64_t CaptureWaitLimitMs() {
    // The slowest rate in the table stands in for the recorder's code and
    // any code outside the table.
    const double rate = TimebaseSampleRate(instrument.settings.TimebaseCode).value_or(250.0);
    const double recordMs = 1000.0 * kChannelSamples / rate;
    return std::int64_t(2 * recordMs) + kCaptureWaitMarginMs;
}

void ArmCapture() {
    instrument.SetHandshake(0, 0);
    SendAcquisitionCommand(0, 0);
    instrument.SetHandshake(1, 1);
    SendAcquisitionCommand(1, 1);
}

bool DeviceStep(const DeviceReadMode& mode) {
    EngineProgress.RecordReady = 0;
    if (instrument.handshake.Step == 1 && instrument.handshake.Armed == 1) {
        // A read that brings nothing leaves zeros, never an earlier "D".
        const std::uint32_t got = ReadFromDevice(RecordBuffers.DeviceFrame.data(), mode.statusBytes, mode.statusTimeoutMs);
        if (got > 0 && RecordBuffers.DeviceFrame[0] == kStatusCaptured) {
            instrument.SetHandshake(1, 0);
            SendAcquisitionCommand(1, 0);
        }
    }
    if (instrument.handshake.Step == 1 && instrument.handshake.Armed == 0) {
        bool whole = DeviceLink.Open != 0;
        for (EngineProgress.FrameBlockIndex = 0; EngineProgress.FrameBlockIndex < kFrameBlocks; ++EngineProgress.FrameBlockIndex) {
            const std::uint32_t got = ReadFromDevice(RecordBuffers.DeviceFrame.data() + EngineProgress.FrameBlockIndex * kFrameBlockBytes,
                                                     kFrameBlockBytes, mode.blockTimeoutMs, mode.flushBlocks);
            if (got != std::uint32_t(kFrameBlockBytes)) whole = false;
        }
        EngineProgress.FrameBlockIndex = kFrameBlocks - 1;
        if (!whole) {
            // Part of the frame never came: nothing of it is decoded, and
            // the next capture starts from a fresh arm instead of reading
            // after the end of this readout.
            if (DeviceLink.Open) ArmCapture();
            return false;
        }
        EngineProgress.RecordReady = kRecordInHand;
        return true;
    }
    return false;
}

void SetAcquisitionStatus(const std::string& text) {
    if (mainWindow) mainWindow->statusLabel->SetCaption(text);
    ControlPanelStatusText(text);
}
