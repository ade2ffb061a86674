#include "bridge/bridge_window.h"

TFormx1* Formx1 = nullptr;

TFormx1::TFormx1(ui::Component* owner) : ui::Form(owner, "Formx1") {
    SetCaption("Vantor-I/O");
}
