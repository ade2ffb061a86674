// The Math menu's routines the other panel features call (math_menu.cpp).
#pragma once

// The math result button (mathResultButton) is visible.
bool MathResultButtonShown();

// Unticks the Math menu's Add, Subtract, Invert CH2 and XY Plot items.
void UntickMathMenuItems();
// Hides the math result button (mathResultButton).
void HideMathResultButton();
// Enables or disables the "Ch1 + Ch2" button on both windows.
void SetMathViewButtonEnabled(bool enabled);
// Puts an active math view's button up on both windows and returns to the
// plain channel view.
void ReturnToPlainChannelView();
// Items usable only in the scope view that belong to the math functions:
// the six Math items and the grabber button, on the main window and the
// control panel (SetOtherScopeOnlyItemsEnabled runs it).
void SetMathScopeOnlyItemsEnabled(bool scopeView);
