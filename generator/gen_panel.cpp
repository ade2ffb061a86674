/*
 * Null-tolerant helpers that the generator handlers use to set controls on either panel copy,
 * prepare display images, and read texts from whichever copy is on screen. Each setter does
 * nothing for a control that was not built.
 */
#include "generator/gen_panel.h"

namespace genpanel {

void Show(ui::Control* c, bool visible) {
    if (c) c->SetVisible(visible);
}

void SetCaption(ui::Control* c, const std::string& text) {
    if (c) c->SetCaption(text);
}

void SetText(ui::Edit* e, const std::string& text) {
    if (e) e->SetText(text);
}

void SetPosition(ui::TrackBar* t, int position) {
    if (t) t->SetPosition(position);
}

void DrawText(ui::Image* image, int x, int y, const std::string& text) {
    if (!image) return;
    image->GetCanvas().TextOut(x, y, text);
}

void PrepareDisplay(ui::Image* image, int size, bool bold) {
    if (!image) return;
    ui::Canvas& c = image->GetCanvas();
    c.brush.color = 0xECE3E3;
    c.brush.style = ui::BrushStyle::Solid;
    // Surface fill repaints the area connected to (5, 5) that has that pixel's current colour.
    c.FloodFill(5, 5, c.Pixel(5, 5), ui::FillStyle::Surface);
    c.font.name = "MS Sans Serif";
    c.font.color = ui::colors::Navy;
    c.font.size = size;
    c.font.bold = bold;
}

void ShowDutyControls(bool visible) {
    // Both copies change together, main first, so the two windows always show the same duty
    // controls.
    for (GenPanel* p : GenPanels()) {
        Show(p->dutyCaptionLabel, visible);
        Show(p->dutyValueLabel, visible);
        Show(p->dutyPercentLabel, visible);
        Show(p->dutySlider, visible);
    }
}

std::string EntryText(ui::Edit* GenPanel::*box) {
    // The recorder's copy wins only while its window is visible. Otherwise the main copy is read,
    // even when it is hidden too.
    const GenPanel& p = RecorderGenCopy().WindowVisible() ? RecorderGenCopy() : MainGenCopy();
    return p.*box ? (p.*box)->Text() : std::string();
}

std::string SweepFieldText(ui::Edit* GenPanel::*box) {
    // With neither window shown (a sweep asked for by another program) the
    // main window's fields hold the sweep.
    const GenPanel* p = RecorderGenCopy().WindowVisible() ? &RecorderGenCopy() : &MainGenCopy();
    // A box that was not built gives an empty string.
    return p && p->*box ? (p->*box)->Text() : std::string();
}

}  // namespace genpanel
