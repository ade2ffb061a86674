// The Autoset buttons are not built yet: this does nothing.
#include "scope/autoset.h"

void SetAutosetButtonsEnabled(bool) {}
