// Features the front panel calls that are not built yet: each does nothing
// but note the call.
#include "scope/front_panel_pending.h"

#include "common/pending_calls.h"

namespace {
void Note(std::string call) { NotePendingCall(std::move(call), PendingSeam::FrontPanel); }
std::string Args(int a) { return "(" + std::to_string(a) + ")"; }
std::string Args(int a, int b) { return "(" + std::to_string(a) + "," + std::to_string(b) + ")"; }
}  // namespace

void SetBigScreenPen(ui::Color) {}
void SetBigScreenHorizontalRange(int min, int max) { Note("SetBigScreenHorizontalRange" + Args(min, max)); }
void SetBigScreenHorizontalPosition(int position) { Note("SetBigScreenHorizontalPosition" + Args(position)); }

