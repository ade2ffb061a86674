// The Persist button, the three persistence modes and the "Persistence
// Options" dialog: what the button clears, the colour ramps it builds from
// the channel colours, the colour bar it paints over and under the
// graticule, and the readers of the dialog's numbers.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/types.h"
#include "scope/display/picture.h"

// ---- colour walks and ramps ----
// The colours one step after another from `base` toward the walk's end:
// mode 2 walks toward white, CH1 raising blue, then red, then green, CH2
// red, then green, then blue; mode 3 walks every byte toward white when
// the background is brighter than 0x808080, else toward black. The base
// colour itself is not part of the walk; an empty walk means the base is
// already at the end.
std::vector<ui::Color> PersistenceColourWalk(ui::Color base, int mode, int channel, ui::Color background);
// Samples `walk` into ramp[0..top]: ramp[k] = walk[k (n - 1) div top].
// The ramp is first filled with the background; a walk of fewer than two
// colours leaves it so.
void SampleColourWalk(const std::vector<ui::Color>& walk, int top, ui::Color background, ui::Color* ramp,
                      int rampSize);

// The colour bar of the ramps above and below the picture's graticule.
void PaintPersistenceColourBar(ScopePicture& pic);

// ---- the Persist button from other handlers ----
// Puts "Persist" up on both windows and runs its handler.
void ReleasePersist();
// Releases Persist and presses it again when it is down, so the picture
// restarts with new options.
void RepressPersist();
// Applies the "Persistence Options" fields restored together from a file
// (start-up, settings recall) as OK does, except that the two colour
// limits are taken as a pair: the low colour is held against the high
// colour restored with it, not against the one in force before.
void ApplyRestoredPersistenceFields();
// Enables or disables "Persist" (both windows).
void SetPersistButtonEnabled(bool enabled);
// Enables or disables "Color Graded Persistence" and "Variable
// Persistence" (both windows).
void SetGradedPersistenceItemsEnabled(bool enabled);

// ---- the dialog's numbers ----
// A number typed into the dialog: a decimal comma counts as a point; the
// whole text (blanks around it aside) must be a finite number, else 0.
double ReadDialogNumber(const std::string& text);
// Selects the dialog's radio buttons for PersistenceSettings.VariableDuration and
// GradedDuration (none of a group when the value has no button).
void SelectPersistenceRadioButtons();
