// Ground-level markers are not built yet: this does nothing.
#include "scope/ground_markers.h"

void y_viivat() {}
