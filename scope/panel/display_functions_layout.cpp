// The display box's function buttons: "Persist" and the math result button.
#include "scope/windows/main_form.h"
#include "scope/panel/front_panel_controls.h"

void TForm1::BuildDisplayFunctionControls() {
    using panel::PlaceButton;
    SpeedButton23 = PlaceButton(*this, "SpeedButton23", GroupBoxDisplay, 8, 18, 80, 24, "Persist", panel::kGroupPersist);
    SpeedButton23->SetAllowAllUp(true);
    SpeedButton23->OnClick = ui::Bind(this, &TForm1::SpeedButton23Click);
}
