// What the main window's controls reach of the Big Screen window.
#pragma once
#include "platform/ui/types.h"

// Pen colour of the Big Screen's image (the main image's is set directly).
void SetBigScreenPen(ui::Color colour);
// The Big Screen's horizontal bar: its range, its position (no handler runs).
void SetBigScreenHorizontalRange(int min, int max);
void SetBigScreenHorizontalPosition(int position);
// Starts the Big Screen's one-shot timer that gives it the focus back.
void EnableBigScreenFocusTimer();
