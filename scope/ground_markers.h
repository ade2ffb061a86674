// Ground-level markers of the two channels at the left edge of the graticule.
#pragma once

// Computes both ground levels and draws (or, drawn again, removes) both markers.
void y_viivat();
