// Persistence options are not built yet: the dialog's OK does nothing.
#include "scope/scope_windows.h"

void TOKRightDlg::OKBtnClick(ui::Object*) {}
