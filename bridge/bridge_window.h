// The hidden window that carries out commands of the control library. Each window grows its controls and handlers as its features are built.
#pragma once
#include <string>

#include "platform/ui/form.h"

class TFormx1 : public ui::Form {
public:
    explicit TFormx1(ui::Component* owner);
};
extern TFormx1* Formx1;
