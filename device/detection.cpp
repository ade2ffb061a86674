// Detection and opening of the instrument, common to DetectInstrument, DetectInstrumentAndCalibrate, DetectInstrumentAgain.
#include "common/scope_state.h"
#include "device/fpga_upload.h"
#include "device/link_main_window.h"
#include "device/usb_link.h"

namespace {

// Finds, opens and configures the device. On any failure DeviceLink.Failed
// is set and nothing stays open.
void OpenAndConfigure() {
    LoadDeviceSettings();
    DeviceLink.UsingInterfaceApi = 0;
    bool openedOnSecondPath = false;
    if (mpusbapi::GetDeviceCount(DeviceIdentity.IdString) == 0) {
        DeviceLink.Failed = 1;
        if (OpenDeviceW() == -1) return;
        openedOnSecondPath = true;
    }
    DeviceLink.Failed = 0;
    ShowLoadingPanels(true);
    if (!openedOnSecondPath && OpenDeviceH() == -1) {
        DeviceLink.Failed = 1;
        ShowLoadingPanels(false);
        return;
    }
    if (SendFPGAdata() == -1) {
        // An unconfigured device is not used: the link is closed, so the
        // next detection opens it and uploads again.
        DeviceLink.Failed = 1;
        CloseLinkHandles();
        ShowLoadingPanels(false);
        return;
    }
    ShowLoadingPanels(false);
}

void Detect(bool calibrate) {
    // An open device is neither opened nor configured again.
    if (!DeviceLink.Open) {
        OpenAndConfigure();
        if (DeviceLink.Failed) return;
    }
    if (calibrate && SelfCalibration.Pending) CalibrateAfterLink();
    PressStartRanges();
}

}  // namespace

void DetectInstrument() { Detect(false); }

void DetectInstrumentAndCalibrate() { Detect(true); }

void DetectInstrumentAgain() {
    DeviceLink.Failed = 0;
    Detect(false);
}
