// Message boxes and the file and colour dialogs. Each runs its own event
// loop, during which the program's timers keep firing.
#pragma once
#include <QStringList>
#include <string>

#include "platform/ui/backend.h"

namespace ui::qt {

int RunMessageBox(const MessageRequest& req);
bool RunFileDialog(FileDialogRequest& req);
bool RunColorDialog(Color& color);

// The "Text files (*.txt)|*.txt|All files (*.*)|*.*" filter as a list of
// Qt name filters ("Text files (*.txt)", "All files (*)").
QStringList NameFilters(const std::string& filter);

}  // namespace ui::qt
