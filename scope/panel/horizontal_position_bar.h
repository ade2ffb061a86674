// The horizontal position bar horizontalPositionBar of the main window, and
// its settings on the main window and the Big Screen, for the features that
// move it (horizontal_controls.cpp).
#pragma once

int HorizontalSliderPosition();
void SetHorizontalSliders(int min, int max, int position);
void SetHorizontalSliderMax(int max);
void SetHorizontalSliderPosition(int position);
