/*
 * Walks a control tree and reports layout faults as text: shown controls that leave their parent's
 * client area, pairs of shown siblings that overlap, and captions wider than the room their
 * control type leaves. Caption width is measured with a scratch bitmap's canvas in the control's
 * font.
 */
#include "tests/support/layout_check.h"

#include <algorithm>

#include "platform/ui/graphics.h"
#include "platform/ui/stdctrls.h"

namespace test {

namespace {

// The comparisons are strict, so touching edges do not count: a control spanning 0..80 and one
// spanning 80..160 do not overlap.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Text width of a caption in the control's font: its widest line.
int CaptionWidth(const ui::Control& c) {
    // The scratch bitmap is created once and reused for every measurement; only its canvas font
    // matters.
    static ui::Bitmap scratch(8, 8);
    ui::Canvas& canvas = scratch.GetCanvas();
    canvas.font = c.GetFont();
    const std::string& caption = c.Caption();
    int widest = 0;
    // Runs up to and including the caption's end, so text after the last '\n' is measured. For
    // "ab\ncd" it measures "ab" (0..2), then "cd" (3..5), and stops once from reaches 6.
    for (std::size_t from = 0; from <= caption.size();) {
        std::size_t end = caption.find('\n', from);
        if (end == std::string::npos) end = caption.size();
        widest = std::max(widest, canvas.TextWidth(caption.substr(from, end - from)));
        from = end + 1;
    }
    return widest;
}

// Room for the caption, or -1 for a control whose caption is not checked.
int CaptionRoom(const ui::Control& c, const LayoutRules& rules) {
    // The caption room is the width less a margin per type: 4 for speed buttons, 16 for group
    // boxes, none for labels and 20 for check boxes and radio buttons.
    if (dynamic_cast<const ui::SpeedButton*>(&c)) return c.Width() - 4;
    if (dynamic_cast<const ui::GroupBox*>(&c)) return c.Width() - 16;
    if (dynamic_cast<const ui::Label*>(&c)) return c.Width();
    // The box or circle and its gap come before the caption.
    if (rules.checkBoxes && (dynamic_cast<const ui::CheckBox*>(&c) || dynamic_cast<const ui::RadioButton*>(&c)))
        return c.Width() - 20;
    return -1;
}

}  // namespace

// Hidden children are skipped together with their subtrees. Each pair is compared once (j > i), so
// an overlap is reported only once.
void CheckLayout(const ui::Control& parent, std::vector<std::string>& faults, LayoutRules rules) {
    std::vector<const ui::Control*> shown;
    for (const ui::Control* c : parent.Children())
        if (c->Visible()) shown.push_back(c);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const ui::Control& c = *shown[i];
        const ui::Rect r = c.BoundsRect();
        if (r.left < 0 || r.top < 0 || r.right > parent.ClientWidth() || r.bottom > parent.ClientHeight())
            faults.push_back(c.Name() + " leaves " + parent.Name());
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (Overlap(r, shown[j]->BoundsRect())) faults.push_back(c.Name() + " overlaps " + shown[j]->Name());
        if (!c.Caption().empty()) {
            const int room = CaptionRoom(c, rules);
            if (room >= 0 && CaptionWidth(c) > room)
                faults.push_back(c.Name() + " caption \"" + c.Caption() + "\" too wide");
        }
        CheckLayout(c, faults, rules);
    }
}

}  // namespace test
