// Finds the shown controls whose native widgets stick out of their parent's
// rectangle: the part outside is cut off on the screen.
#pragma once
#include <QRect>
#include <QWidget>

#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/qt/qt_common.h"

namespace test {

// Adds one line per shown control under `c` (at any depth) that leaves its
// parent, each starting with `where`.
inline void CollectControlsOutsideTheirParent(ui::Control& c, const std::string& where, std::vector<std::string>& out) {
    for (ui::Control* child : c.Children()) {
        if (!child->Visible()) continue;
        ui::qt::ControlPeer* p = ui::qt::PeerOf(child);
        QWidget* w = p ? p->widget() : nullptr;
        if (!w || !w->parentWidget()) continue;
        const QRect r = w->geometry();
        const QRect room = w->parentWidget()->rect();
        if (!room.contains(r)) {
            std::ostringstream s;
            s << where << ": " << child->Name() << " at " << r.x() << "," << r.y() << " size " << r.width() << "x"
              << r.height() << " leaves its parent of " << room.width() << "x" << room.height();
            out.push_back(s.str());
        }
        CollectControlsOutsideTheirParent(*child, where, out);
    }
}

}  // namespace test
