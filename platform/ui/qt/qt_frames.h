// Top-level windows placed by their outer frame's corner, as the window
// layer's Left and Top mean it.
#pragma once
#include <QPoint>

class QWidget;

namespace ui::qt {

// Puts the outer frame's top-left corner of top-level window `w` at `p`.
// Until the window manager has framed a window, Qt does not know the
// frame's size and may put the client area there instead: the wanted corner
// is kept and the window moved again once the frame is known.
void PlaceFrame(QWidget* w, QPoint p);
// True while a placement waits for the window manager's frame (moves the
// window reports meanwhile are not the user's).
bool FramePending(const QWidget* w);

}  // namespace ui::qt
