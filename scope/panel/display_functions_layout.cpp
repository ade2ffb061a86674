// The display box's function buttons: "Persist" and the math result button.
#include "scope/windows/main_form.h"
#include "scope/panel/front_panel_controls.h"

void MainWindow::BuildDisplayFunctionControls() {
    using panel::PlaceButton;
    persistButton = PlaceButton(*this, "persistButton", GroupBoxDisplay, 8, 18, 80, 24, "Persist", panel::kGroupPersist);
    persistButton->SetAllowAllUp(true);
    persistButton->OnClick = ui::Bind(this, &MainWindow::OnPersistClick);
}
