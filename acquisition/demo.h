// Demo-mode simulator tables.
#pragma once

void tee_demo_taulut();
void tee_demo();
