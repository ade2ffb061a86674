// The recorder's controls that the main window reaches are not built yet:
// each does nothing but note the call.
#include <string>

#include "common/pending_calls.h"
#include "recorder/recorder_entry.h"

namespace {
const char* Name(RecorderCoupling c) {
    switch (c) {
        case RecorderCoupling::AC: return "AC";
        case RecorderCoupling::DC: return "DC";
        case RecorderCoupling::GND: return "GND";
    }
    return "?";
}
}  // namespace

void RecorderTrackBar1Change() { NotePendingCall("Recorder.TrackBar1Change"); }
void RecorderTrackBar2Change() { NotePendingCall("Recorder.TrackBar2Change"); }
void RecorderRunDownVoltsHandler(int channel) {
    NotePendingCall("Recorder.RunDownVoltsHandler(" + std::to_string(channel) + ")");
}
void RecorderRunDownCouplingHandler(RecorderCoupling coupling, int channel) {
    std::string call = "Recorder.RunDownCouplingHandler(";
    call += Name(coupling);
    call += "," + std::to_string(channel) + ")";
    NotePendingCall(std::move(call));
}
void RecorderSetChannelLabelColours(ui::Color ch1, ui::Color ch2) {
    NotePendingCall("Recorder.SetChannelLabelColours(" + std::to_string(ch1) + "," + std::to_string(ch2) + ")");
}
void RecorderSetBrightGridChecked(bool checked) {
    NotePendingCall("Recorder.SetBrightGridChecked(" + std::to_string(int(checked)) + ")");
}
void RecorderBrightGrid1Click() { NotePendingCall("Recorder.BrightGrid1Click"); }
void RecorderSetModeButtonDown() { NotePendingCall("Recorder.SetModeButtonDown"); }
void RecorderBuildDemoTables() { NotePendingCall("Recorder.BuildDemoTables"); }
void RecorderStartDemoSource() { NotePendingCall("Recorder.StartDemoSource"); }
// No way back to the scope exists on the recorder window yet.
bool RecorderHandsBackToScope() { return false; }
