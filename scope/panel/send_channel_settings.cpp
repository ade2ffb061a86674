// SendChannelSettings, the common tail of every front-panel handler that
// changes a hardware setting: the channel's range text on the image, the
// offset DACs and the settings packet. The vertical controls' handlers are
// VerticalPanel's (vertical_panel.cpp).
#include <string>

#include "acquisition/demo.h"
#include "acquisition/engines.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "device/scope_commands.h"
#include "scope/display/cursors.h"
#include "scope/display/display.h"
#include "scope/panel/front_panel.h"
#include "scope/display/view_state.h"

// ---- SendChannelSettings ----

void MainWindow::SendChannelSettings(const std::string& text, int channel) {
    // Channel 0 always zeroes the noise-reject count; channels 1 and 2 zero it further down only
    // when that channel is the trigger source.
    if (channel == 0) RecordPipeline.NoiseReject.Count = 0;
    ::ClearScreenIfRequested(MainPicture);
    // In spectrum mode the level-marker readout is drawn again after a possible screen clear.
    if (RecordPipeline.FftMode) DrawLevelMarkerReadout(MainPicture);
    const int x0 = MainPicture.Origin.X;
    const ui::Color background = UserColors.Scope.Background;
    if (channel == 1) {
        if (instrument.settings.TriggerSource == kTriggerSourceCh1) RecordPipeline.NoiseReject.Count = 0;
        // The stored Ch1Range still holds the previous label here, so drawing it in the background
        // colour erases it; the new label must be stored only after this erase.
        DrawScreenText(MainPicture, ScopeScreen.Texts.Ch1Range, x0 + kCh1RangeX, kTopTextRow, background);
        StoreScreenText(ScopeScreen.Texts.Ch1RangePlain, text);
        // AC coupling appends "~" to the drawn label, while Ch1RangePlain keeps the text without
        // it; for example, "2V" with AC coupling is drawn as "2V~".
        const std::string label = text + (instrument.settings.Ch1AcCoupled ? "~" : "");
        if (instrument.scopeChannelsOn.Ch1) DrawScreenText(MainPicture, label, x0 + kCh1RangeX, kTopTextRow, UserColors.Scope.Ch1);
        // The label is stored even when CH1 is off, so the next call can still erase whatever was
        // last drawn.
        StoreScreenText(ScopeScreen.Texts.Ch1Range, label);
    } else if (channel == 2) {
        if (instrument.settings.TriggerSource == kTriggerSourceCh2) RecordPipeline.NoiseReject.Count = 0;
        DrawScreenText(MainPicture, ScopeScreen.Texts.Ch2Range, x0 + kCh2RangeX, kTopTextRow, background);
        StoreScreenText(ScopeScreen.Texts.Ch2RangePlain, text);
        const std::string label = text + (instrument.settings.Ch2AcCoupled ? "~" : "");
        if (instrument.scopeChannelsOn.Ch2) {
            DrawScreenText(MainPicture, label, x0 + kCh2RangeX, kTopTextRow, UserColors.Scope.Ch2);
            // With CH2 inverted and NormalView 0, the label is drawn a second time in the Math2
            // colour over the CH2-coloured one.
            if (ScopeView.Math.InvertCh2 && ScopeView.Math.NormalView == 0)
                DrawScreenText(MainPicture, label, x0 + kCh2RangeX, kTopTextRow, UserColors.Scope.Math2);
        }
        StoreScreenText(ScopeScreen.Texts.Ch2Range, label);
    }
    Set_DACs();
    // A set Changed flag makes RunSpectrumRecordSteps skip RMS averaging and peak hold for the
    // next record, so spectra taken under the old settings are not mixed in.
    ProgramLife.LastSettings.Changed = 1;
    // In demo mode the demo display tables are rebuilt from the new settings.
    if (DeviceLink.Demo) BuildDemoDisplayTables();
    // A readout that is switched off must not stay on the image.
    if (!ScopeOptions.RmsReadoutOn) DrawScreenText(MainPicture, ScopeScreen.Texts.Rms, x0 + kRmsX, MainPicture.TextRow, background);
    if (!ScopeOptions.DbmReadoutOn) DrawScreenText(MainPicture, ScopeScreen.Texts.Dbm, x0 + kDbmX, MainPicture.TextRow, background);
}
