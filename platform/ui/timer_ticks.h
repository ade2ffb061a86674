// How the timer tick now being handled stands to the timer's schedule.
// Timers keep their phase: each tick is due one interval after the
// previous one was due, however late that one ran, so a late tick is
// neither lost nor delays the ones after it; periods that pass entirely
// while the thread is held up get no tick of their own but are merged into
// the next one, which counts them.
#pragma once
#include <cstdint>

namespace ui {

// While a timer's OnTimer runs: the periods of its interval that fell due
// after this tick's own and before the tick was delivered, merged into it
// (0 when it came in time), so the tick stands for 1 + MissedByThisTick()
// periods. A re-entrant tick inside the handler has its own count until it
// returns.
std::int64_t MissedByThisTick();

}  // namespace ui
