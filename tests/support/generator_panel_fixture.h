// A stand-in for a generator front panel: a bare window with the panel's
// controls, registered as the main window's (or the recorder's) panel copy
// and wired to the generator window's handlers the way the panels are. A
// real window that builds its copy afterwards takes the registration over;
// panel() and ApplyFftWindow() then give the real copy.
#pragma once
#include <memory>

#include "generator/gen_panel.h"

namespace test {

class GeneratorPanelFixture {
public:
    enum class Copy { Main, Recorder };
    explicit GeneratorPanelFixture(Copy copy = Copy::Main);
    ~GeneratorPanelFixture();
    GeneratorPanelFixture(const GeneratorPanelFixture&) = delete;
    GeneratorPanelFixture& operator=(const GeneratorPanelFixture&) = delete;

    GenPanel& panel() { return Registered().Window ? Registered() : panel_; }
    ui::Form& window() { return Registered().Window ? *Registered().Window : *window_; }
    // Types `text` into an entry box and presses Enter.
    void Enter(ui::Edit* box, const std::string& text);
    // The newest text drawn on a display image, or "" when none.
    static std::string LastText(ui::Image* image);

private:
    GenPanel& Registered() { return copy_ == Copy::Main ? MainGenCopy() : RecorderGenCopy(); }
    Copy copy_;
    std::unique_ptr<ui::Form> window_;
    GenPanel panel_;
};

}  // namespace test
