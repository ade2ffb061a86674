// The channel switches' shared colour. Switching a channel off and on is
// VerticalPanel's (channel_switches.cpp, channel_on_buttons.cpp).
#pragma once
#include "platform/ui/graphics.h"

// Colour of a switched-off channel's label.
constexpr ui::Color kSwitchedOffGrey = 0x808080;
