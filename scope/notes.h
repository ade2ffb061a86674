// Add Text notes on the scope image.
#pragma once

// Draws the Add Text note and the parameter table when they are enabled.
void DrawScopeNotes();
