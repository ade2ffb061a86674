// Add Text notes are not built yet: these do nothing.
#include "scope/notes.h"

void DrawScopeNotes() {}
void SetNoteParametersButtonEnabled(bool) {}
