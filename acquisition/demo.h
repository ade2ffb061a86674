// Demo-mode simulator tables.
#pragma once
#include <cstdint>

void tee_demo_taulut();
void tee_demo();
// Per engine poll in demo mode: the trigger search (sets DemoTriggerFound).
void triggaa_demo();
// Per record in demo mode: builds the record from the display tables.
void luedemo();

// A record can be taken (the trigger search succeeded).
inline std::uint16_t DemoTriggerFound = 0;
// Pacing of the Run engine in demo mode, counted up by Timer4.
inline std::uint16_t DemoPaceCounter = 0;
