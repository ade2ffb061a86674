// What the main window's "Transient Recorder" button reaches of the
// recorder window besides showing it: its position sliders, its input
// buttons, its label colours and grid, its mode button and its demo source.
#pragma once
#include "platform/ui/types.h"

// The recorder's position slider handlers (OnCh1PositionChange, OnCh2PositionChange).
void RecorderCh1PositionChange();
void RecorderCh2PositionChange();
// Runs the handler of the channel's recorder volts/div button that is down.
void RecorderRunDownVoltsHandler(int channel);
// Runs the handler of the channel's recorder coupling button of that kind
// when it is down.
enum class RecorderCoupling { AC, DC, GND };
void RecorderRunDownCouplingHandler(RecorderCoupling coupling, int channel);
// The recorder's CH1 and CH2 labels take these font colours.
void RecorderSetChannelLabelColours(ui::Color ch1, ui::Color ch2);
// The recorder's View "Bright Grid" check mark, and its click handler.
void RecorderSetBrightGridChecked(bool checked);
void RecorderBrightGridClick();
// Puts the recorder's own "Transient Recorder" mode button down.
void RecorderSetModeButtonDown();
// The recorder's demo tables (built once) and its demo signal source.
void RecorderBuildDemoTables();
void RecorderStartDemoSource();
// The recorder's "Colors..." applied with UserColors.Recorder (its OnColorsChanged).
void RecorderColorsChanged();
