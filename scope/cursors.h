// Markers and cursors drawn with the not-xor pens on the scope image: the
// trigger-position tick, the trigger-level mark, the scope cursors and the
// spectrum markers. Drawing one a second time removes it.
#pragma once

// Trigger-position tick under the trigger point, in the trigger source's pen.
void viiva();
// Trigger-level mark at the left edge; the caller sets the pen colour.
void t_viiva();
// The two voltage and two time cursors (scope mode with the cursors shown).
void kursorit();
// Spectrum frequency marker (draws it when it is not on the image).
void fft_viiva_on();
// The two spectrum level markers.
void fft_kursorit();
