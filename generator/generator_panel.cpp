#include "generator/generator_panel.h"

#include "generator/gen_panel_copy.h"
#include "scope/panel/front_panel_controls.h"

GeneratorPanel::~GeneratorPanel() { UnregisterMainGenCopy(this); }

void GeneratorPanel::Build(ui::Form& window, int left, int top, int width, int height) {
    using panel::Place;
    groupBox = Place<ui::GroupBox>(window, "GroupBoxGenerator", &window, left, top, width, height, "Function Generator");
    // The waveform buttons stand in a column from (8, 22) of the box, the
    // "Frequency" and "Output" boxes beside them from y = 16.
    constexpr int kButtonsX = 8, kButtonsY = 16;
    auto* frequency = Place<ui::GroupBox>(window, "GroupBox2", groupBox, kButtonsX + 62, kButtonsY, 520, 152, "Frequency");
    auto* output = Place<ui::GroupBox>(window, "GroupBox3", groupBox, kButtonsX + 590, kButtonsY, 390, 152, "Output");
    BuildGenPanelControls(window, GenPanelPlace{frequency, output, groupBox, kButtonsX, kButtonsY + 6, false}, *this);
    RegisterMainGenCopy(this);
    BindGenPanelHandlers(*this);
}
