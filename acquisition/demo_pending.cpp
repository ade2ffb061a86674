// The demo simulator is not built yet: these do nothing (the trigger
// search never finds a record).
#include "acquisition/demo.h"

void tee_demo_taulut() {}
void tee_demo() {}
void triggaa_demo() {}
void luedemo() {}
