/*
 * Edits the eight scope display colours in UserColors.Scope and shows them on a small sample
 * picture, and offers the two built-in schemes as ScopeColorsT values. A colour button opens the
 * system colour picker on the live value, writes the result straight back and repaints the sample.
 * OK, Cancel and both scheme buttons close the dialog and leave accepted_, blackScheme_ and
 * ScopeOptions.UseDefaultColors set, and the caller reads these through Accepted() and
 * BlackSchemeChosen() once it has closed.
 */
#include "scope/windows/color_dialog.h"

#include "common/scope_state.h"
#include "common/module_state.h"
#include "scope/display/display.h"

ColorsDialog* colorsDialog = nullptr;
const bool kColorsDialogKept = module_state::Keep(colorsDialog);

namespace {

// Packs red in the low byte, green in the next and blue above: Rgb(0, 0, 128) is 0x800000.
constexpr ui::Color Rgb(int r, int g, int b) { return ui::Color(r | (g << 8) | (b << 16)); }

// The colour of UserColors.Scope that button i sets.
ui::Color& Slot(int i) {
    ScopeColorsT& c = UserColors.Scope;
    ui::Color* slots[8] = {&c.Background, &c.Ch1,      &c.Ch2,        &c.Math1,
                           &c.Math2,      &c.DarkGrid, &c.BrightGrid, &c.TimeMarker};
    return *slots[i];
}

constexpr const char* kButtonCaptions[8] = {"Background", "Ch1",       "Ch2",         "Math 1",
                                            "Math 2",     "Dark Grid", "Bright Grid", "Time Marker"};
constexpr int kSampleWidth = 120;
constexpr int kSampleHeight = 168;

void SampleLine(ui::Canvas& c, int y, ui::Color pen, ui::PenMode mode) {
    c.pen.color = pen;
    c.pen.mode = mode;
    c.MoveTo(0, y);
    c.LineTo(kSampleWidth, y);
}

}  // namespace

ScopeColorsT BlackScreenColors() {
    // Values listed in ScopeColorsT's member order, which is the same order as the buttons.
    return {Rgb(0, 0, 0),   Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(255, 255, 255),
            Rgb(255, 0, 255), Rgb(0, 0, 128),   Rgb(0, 0, 255), Rgb(0, 255, 255)};
}

ScopeColorsT BrightScreenColors() {
    return {Rgb(255, 255, 245), Rgb(0, 0, 220),     Rgb(220, 0, 0),   Rgb(128, 0, 255),
            Rgb(255, 0, 255),   Rgb(192, 192, 192), Rgb(128, 128, 128), Rgb(128, 0, 64)};
}

ColorsDialog::ColorsDialog(ui::Component* owner) : ui::Form(owner, "colorsDialog") {
    SetCaption("Color");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(0, 0, 390, 300);
    for (int i = 0; i < 8; ++i) {
        ui::SpeedButton* b = Make<ui::SpeedButton>("ColorButton" + std::to_string(i + 1));
        b->SetParent(this);
        b->SetBounds(8, 8 + 24 * i, 100, 22);
        b->SetCaption(kButtonCaptions[i]);
        // All eight buttons share group 1 and may all be up, so at most one shows as pressed.
        b->SetGroupIndex(1);
        b->SetAllowAllUp(true);
        b->OnClick = ui::Bind(this, &ColorsDialog::ColorButtonClick);
        ColorButtons[size_t(i)] = b;
    }
    sampleImage = Make<ui::Image>("sampleImage");
    sampleImage->SetParent(this);
    sampleImage->SetBounds(116, 8, kSampleWidth, kSampleHeight);

    // Note lines are 14 px apart from y = 8, and each label's name comes from its y (Note8,
    // Note22, ...), which keeps the names distinct.
    int y = 8;
    for (const char* line : {"Please note:", "Full color selection ", "is possible only if ", "True Color (24 bit)",
                             "display mode is used."}) {
        ui::Label* l = Make<ui::Label>("Note" + std::to_string(y));
        l->SetParent(this);
        l->SetBounds(244, y, 140, 14);
        l->SetCaption(line);
        y += 14;
    }
    ui::Label* schemes = Make<ui::Label>("Label6");
    schemes->SetParent(this);
    schemes->SetBounds(8, 206, 150, 16);
    schemes->SetCaption("Select Default Colors:");

    auto button = [this](const char* name, const char* caption, int left, int top,
                         void (ColorsDialog::*handler)(ui::Object*)) {
        ui::Button* b = Make<ui::Button>(name);
        b->SetParent(this);
        b->SetBounds(left, top, 96, 25);
        b->SetCaption(caption);
        b->OnClick = ui::Bind(this, handler);
        return b;
    };
    BlackBtn = button("BlackBtn", "Black Screen", 8, 226, &ColorsDialog::BlackBtnClick);
    BrightBtn = button("BrightBtn", "Bright Screen", 112, 226, &ColorsDialog::BrightBtnClick);
    OKBtn = button("OKBtn", "OK", 180, 264, &ColorsDialog::OKBtnClick);
    // OK is the default button and Cancel the cancel button of the dialog.
    OKBtn->SetDefault(true);
    CancelBtn = button("CancelBtn", "Cancel", 284, 264, &ColorsDialog::CancelBtnClick);
    CancelBtn->SetCancel(true);

    colorPickerDialog = Make<ui::ColorDialog>("colorPickerDialog");
    OnCreate = ui::Bind(this, &ColorsDialog::FormCreate);
}

// Every new opening starts out not accepted.
void ColorsDialog::FormCreate(ui::Object*) { accepted_ = false; }

void ColorsDialog::DrawSample() {
    ui::Canvas& c = sampleImage->GetCanvas();
    const ScopeColorsT& col = UserColors.Scope;
    c.brush.color = col.Background;
    c.brush.style = ui::BrushStyle::Solid;
    c.pen.mode = ui::PenMode::Copy;
    c.FillRect({0, 0, kSampleWidth, kSampleHeight});
    const std::pair<int, ui::Color> xorLines[] = {
        {10, col.Ch1}, {34, col.Ch2}, {58, col.Math1}, {82, col.Math2}, {154, col.TimeMarker}};
    // Trace-like lines are drawn in NotXor mode with the pen that XorPenFor gives for that colour
    // on the background. The two grid lines are copied plainly at y 106 and 130.
    for (const auto& [y, colour] : xorLines) SampleLine(c, y, XorPenFor(colour, col.Background), ui::PenMode::NotXor);
    SampleLine(c, 106, col.DarkGrid, ui::PenMode::Copy);
    SampleLine(c, 130, col.BrightGrid, ui::PenMode::Copy);
    // The canvas is left in Copy mode for any drawing that comes after.
    c.pen.mode = ui::PenMode::Copy;
    sampleImage->Picture().Touch();
}

void ColorsDialog::ColorButtonClick(ui::Object* Sender) {
    // Finds the index of the button that was clicked and keeps it pressed while the picker is
    // open.
    for (int i = 0; i < 8; ++i) {
        if (ColorButtons[size_t(i)] != Sender) continue;
        ColorButtons[size_t(i)]->SetDown(true);
        colorPickerDialog->SetColor(Slot(i));
        // Only the low 24 bits of the chosen colour are stored. If the picker is cancelled the
        // colour stays as it was, and the sample is repainted either way.
        if (colorPickerDialog->Execute()) Slot(i) = colorPickerDialog->GetColor() & 0xFFFFFF;
        DrawSample();
    }
}

void ColorsDialog::OKBtnClick(ui::Object*) {
    accepted_ = true;
    // Closing with OK means the user's own colours are in use, not a built-in scheme.
    ScopeOptions.UseDefaultColors = 0;
    Close();
}

void ColorsDialog::CancelBtnClick(ui::Object*) {
    accepted_ = false;
    Close();
}

void ColorsDialog::BlackBtnClick(ui::Object*) {
    // A scheme choice is not an OK: Accepted() is false, UseDefaultColors is 1 and blackScheme_
    // tells which scheme was picked.
    accepted_ = false;
    ScopeOptions.UseDefaultColors = 1;
    blackScheme_ = true;
    Close();
}

void ColorsDialog::BrightBtnClick(ui::Object*) {
    accepted_ = false;
    ScopeOptions.UseDefaultColors = 1;
    blackScheme_ = false;
    Close();
}
