// Bode plotter features not built yet: each is a named function that does
// nothing yet (bode_options_pending.cpp) but note its call.
#pragma once

// The "Add Text" memo's Copy, Paste (text only) and Select All.
void BodeNoteMemoCopy();
void BodeNoteMemoPaste();
void BodeNoteMemoSelectAll();
