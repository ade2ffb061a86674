// Add Text notes are not built yet: this does nothing.
#include "scope/notes.h"

void DrawScopeNotes() {}
