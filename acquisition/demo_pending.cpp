// The demo simulator is not built yet: these do nothing.
#include "acquisition/demo.h"

void tee_demo_taulut() {}
void tee_demo() {}
