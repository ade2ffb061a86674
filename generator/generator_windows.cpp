/*
 * Defines the About and port-speed dialog pointers, each kept by module_state, and their
 * constructors, which only name their form and set the caption "Function Generator".
 */
#include "generator/generator_windows.h"

#include "common/module_state.h"

GeneratorAboutDialog* generatorAboutDialog = nullptr;
const bool kGeneratorAboutDialogKept = module_state::Keep(generatorAboutDialog);

GeneratorAboutDialog::GeneratorAboutDialog(ui::Component* owner) : ui::Form(owner, "generatorAboutDialog") {
    SetCaption("Function Generator");
}

PortSpeedDialog* portSpeedDialog = nullptr;
const bool kPortSpeedDialogKept = module_state::Keep(portSpeedDialog);

PortSpeedDialog::PortSpeedDialog(ui::Component* owner) : ui::Form(owner, "portSpeedDialog") {
    SetCaption("Function Generator");
}
