/*
 * Builds the Bode plotter's dialogs: a print preview form, two colour dialogs, an auto-scale
 * notice, a list dialog used for the settle wait time, and two wiring help texts. Each dialog has
 * a global pointer, registered with module_state::Keep next to its definition. The Place and
 * DialogButton helpers set parent, bounds, caption and modal result, so each constructor is a list
 * of layout calls. The plot colour dialog writes its picks straight into UserColors.Bode, while
 * the trace colour dialog edits its Working copy. Both report OK through Accepted, and both redraw
 * a preview of coloured lines after every pick.
 */
#include "bode/bode_windows.h"

#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "common/module_state.h"
#include "platform/ui/application.h"

namespace {

// Sets parent and bounds, and sets the caption only when one is given. It returns the same control
// with its own type, so a caller can store the result directly in a typed member.
template <class T>
T* Place(T* c, ui::Control* parent, int x, int y, int w, int h, const std::string& caption = {}) {
    c->SetParent(parent);
    c->SetBounds(x, y, w, h);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
}

// Every dialog button is 90 by 25 pixels. The modal result closes a modal form with that result
// when the button is clicked.
ui::Button* DialogButton(ui::Form& f, const char* name, int x, int y, const char* caption, int result) {
    ui::Button* b = Place(f.Make<ui::Button>(name), &f, x, y, 90, 25, caption);
    b->SetModalResult(result);
    return b;
}

// A dialog of the given client size in the middle of the primary screen.
void Centre(ui::Form& f, int width, int height) {
    const ui::Rect s = ui::App().GetBackend().ScreenRect();
    // The form is placed at half the free space on each axis. Example: a 1920 pixel wide screen
    // starting at 0 and a 380 pixel dialog give a left edge of (1920 - 380) / 2 = 770.
    f.SetBounds(s.left + (s.right - s.left - width) / 2, s.top + (s.bottom - s.top - height) / 2, width, height);
}

// Picks a colour starting from `colour`; true with the pick in `colour`.
bool Pick(ui::ColorDialog& dialog, ui::Color& colour) {
    dialog.SetColor(colour);
    if (!dialog.Execute()) return false;
    // Only the low 24 bits of the pick are kept. When the dialog is cancelled, `colour` is left as
    // it was.
    colour = dialog.GetColor() & 0xFFFFFF;
    return true;
}

// A preview line across the picture.
void PreviewLine(ui::Image& image, int y, ui::Color colour, ui::PenMode mode = ui::PenMode::Copy) {
    ui::Canvas& c = image.GetCanvas();
    c.pen.color = colour;
    // The mode is set for this one line and put back to Copy below, so later drawing on the same
    // canvas is not affected.
    c.pen.mode = mode;
    c.MoveTo(0, y);
    c.LineTo(image.Width(), y);
    c.pen.mode = ui::PenMode::Copy;
}

void FillPreview(ui::Image& image, ui::Color background) {
    ui::Canvas& c = image.GetCanvas();
    c.brush.color = background;
    c.brush.style = ui::BrushStyle::Solid;
    // Covers the whole image, so lines from an earlier preview do not remain.
    c.FillRect({0, 0, image.Width(), image.Height()});
}

}  // namespace

BodePrintPreviewWindow* bodePrintPreviewWindow = nullptr;
const bool kBodePrintPreviewWindowKept = module_state::Keep(bodePrintPreviewWindow);

BodePrintPreviewWindow::BodePrintPreviewWindow(ui::Component* owner) : ui::Form(owner, "bodePrintPreviewWindow") {
    SetCaption("Print Preview");
}

// ---- "Color" for the plot ----

BodeColorsDialog* bodeColorsDialog = nullptr;
const bool kBodeColorsDialogKept = module_state::Keep(bodeColorsDialog);

BodeColorsDialog::BodeColorsDialog(ui::Component* owner) : ui::Form(owner, "bodeColorsDialog") {
    SetCaption("Color");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(320, 160, 350, 300);
    // kCaptions and kFields are paired by index. The loop below runs over ColorButtons.size(), so
    // that size must not exceed these seven entries.
    static constexpr const char* kCaptions[] = {"Volt. Markers", "Freq. Marker", "Text",      "Grid",
                                                "Grid Border",   "Trace",        "Background"};
    static constexpr ui::Color BodeColorsT::*kFields[] = {
        &BodeColorsT::VMarker, &BodeColorsT::FMarker, &BodeColorsT::Text,      &BodeColorsT::Grid,
        &BodeColorsT::Border,  &BodeColorsT::Trace,   &BodeColorsT::Background};
    colorDialog = Make<ui::ColorDialog>("colorDialog");
    for (size_t i = 0; i < ColorButtons.size(); ++i) {
        ColorButtons[i] = Place(Make<ui::Button>("ColorButton" + std::to_string(i + 1)), this, 8,
                                8 + int(i) * 28, 110, 25, kCaptions[i]);
        ui::Color BodeColorsT::*field = kFields[i];
        // Each button changes its own UserColors.Bode field as soon as a colour is picked, not
        // when OK is pressed. The preview is redrawn only when a colour was actually picked.
        ColorButtons[i]->OnClick = [this, field](ui::Object*) {
            if (Pick(*colorDialog, UserColors.Bode.*field)) DrawPreview();
        };
    }
    previewImage = Place(Make<ui::Image>("previewImage"), this, 128, 8, 89, 165);
    const char* notes[] = {"Please note:", "Full color selection ", "is possible only if ", "True Color (24 bit)",
                           "display mode is used."};
    for (int i = 0; i < 5; ++i)
        Place(Make<ui::Label>("Label" + std::to_string(i + 1)), this, 226, 8 + i * 16, 116, 16, notes[i]);
    OKBtn = DialogButton(*this, "OKBtn", 8, 212, "OK", ui::mrOk);
    OKBtn->SetDefault(true);
    CancelBtn = DialogButton(*this, "CancelBtn", 104, 212, "Cancel", ui::mrCancel);
    CancelBtn->SetCancel(true);
    DefaultBtn = DialogButton(*this, "DefaultBtn", 200, 212, "Default Colors", ui::mrAll);
    // OK and Default Colors only raise flags here; their modal results close the form. FormShow
    // clears both flags each time the dialog is shown.
    OKBtn->OnClick = [this](ui::Object*) { Accepted = true; };
    DefaultBtn->OnClick = [this](ui::Object*) { DefaultsRequested = true; };
    OnShow = ui::Bind(this, &BodeColorsDialog::FormShow);
}

void BodeColorsDialog::FormShow(ui::Object*) {
    Accepted = false;
    DefaultsRequested = false;
    DrawPreview();
}

void BodeColorsDialog::DrawPreview() {
    FillPreview(*previewImage, UserColors.Bode.Background);
    ui::Image& c = *previewImage;
    // The two marker lines use the header's xor pens in NotXor mode, as the marker pens are
    // defined. The other lines use their plain colours. Each row is 24 pixels below the one before
    // it.
    const ui::Color vPen = BodeXorPen(UserColors.Bode.VMarker, UserColors.Bode.Background);
    const ui::Color fPen = BodeXorPen(UserColors.Bode.FMarker, UserColors.Bode.Background);
    PreviewLine(c, 10, UserColors.Bode.Trace);
    PreviewLine(c, 34, vPen, ui::PenMode::NotXor);
    PreviewLine(c, 58, fPen, ui::PenMode::NotXor);
    PreviewLine(c, 82, UserColors.Bode.Grid);
    PreviewLine(c, 106, UserColors.Bode.Border);
    PreviewLine(c, 130, UserColors.Bode.Text);
}

// ---- "Color" for the multiple traces ----

BodeTraceColorsDialog* bodeTraceColorsDialog = nullptr;
const bool kBodeTraceColorsDialogKept = module_state::Keep(bodeTraceColorsDialog);

BodeTraceColorsDialog::BodeTraceColorsDialog(ui::Component* owner) : ui::Form(owner, "bodeTraceColorsDialog") {
    SetCaption("Color");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(320, 160, 240, 190);
    colorDialog = Make<ui::ColorDialog>("colorDialog");
    for (size_t i = 0; i < TraceButtons.size(); ++i) {
        TraceButtons[i] = Place(Make<ui::Button>("TraceButton" + std::to_string(i + 1)), this, 8,
                                8 + int(i) * 24, 90, 22, "Trace " + std::to_string(i + 1));
        // Each button edits Working[i], not UserColors. The caller decides what to do with Working
        // once Accepted is set.
        TraceButtons[i]->OnClick = [this, i](ui::Object*) {
            if (Pick(*colorDialog, Working[i])) DrawPreview();
        };
    }
    previewImage = Place(Make<ui::Image>("previewImage"), this, 108, 8, 120, 120);
    OKBtn = DialogButton(*this, "OKBtn", 8, 150, "OK", ui::mrOk);
    OKBtn->SetDefault(true);
    CancelBtn = DialogButton(*this, "CancelBtn", 108, 150, "Cancel", ui::mrCancel);
    CancelBtn->SetCancel(true);
    OKBtn->OnClick = [this](ui::Object*) { Accepted = true; };
    OnShow = [this](ui::Object*) {
        Accepted = false;
        DrawPreview();
    };
}

void BodeTraceColorsDialog::DrawPreview() {
    FillPreview(*previewImage, UserColors.Bode.Background);
    ui::Image& c = *previewImage;
    // One line per working colour, 24 pixels apart and starting at y = 10. Example: the third
    // colour (i = 2) is drawn at y = 58.
    for (size_t i = 0; i < Working.size(); ++i) PreviewLine(c, 10 + 24 * int(i), Working[i]);
}

// ---- automatic voltage scale notice ----

BodeAutoScaleNoticeDialog* bodeAutoScaleNoticeDialog = nullptr;
const bool kBodeAutoScaleNoticeDialogKept = module_state::Keep(bodeAutoScaleNoticeDialog);

BodeAutoScaleNoticeDialog::BodeAutoScaleNoticeDialog(ui::Component* owner) : ui::Form(owner, "bodeAutoScaleNoticeDialog") {
    SetCaption("Bode Plotter");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBorderStyle(ui::BorderStyle::Dialog);
    Centre(*this, 380, 170);
    noticeLabel = Place(Make<ui::Label>("noticeLabel"), this, 12, 10, 356, 110,
                   "Automatic Voltage Scale Mode is now enabled.\n\n"
                   "Before measuring, set the oscilloscope input coupling\n"
                   "of CH1 to AC and centre the trace vertically on the screen.");
    OKBtn = DialogButton(*this, "OKBtn", 145, 132, "OK", ui::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->SetCancel(true);
    // When the notice is shown without ShowModal, OK has to hide it itself; when modal, its mrOk
    // result closes it.
    OKBtn->OnClick = [this](ui::Object*) {
        if (!Modal()) Hide();
    };
}

// ---- "Wait Time" ----

BodeWaitTimeDialog* bodeWaitTimeDialog = nullptr;
const bool kBodeWaitTimeDialogKept = module_state::Keep(bodeWaitTimeDialog);

namespace {
// Seconds for each item of the Wait Time list, in the same order as its captions ("0s" .. "100s").
// The two lists must be kept in step.
constexpr int kWaitSeconds[] = {0, 1, 2, 5, 10, 20, 50, 100};
}

// Layout gives the form name, caption, prompt, list width, and the OK button's left edge and
// width. The first item is selected at creation, and item changes go to OnItemChange.
BodeListDialog::BodeListDialog(ui::Component* owner, const Layout& layout, std::vector<std::string> items)
    : ui::Form(owner, layout.name) {
    SetCaption(layout.caption);
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(400, 200, 230, 110);
    promptLabel = Place(Make<ui::Label>("promptLabel"), this, 12, 12, 120, 16, layout.label);
    itemComboBox = Place(Make<ui::ComboBox>("itemComboBox"), this, 12, 32, layout.listWidth, 22);
    itemComboBox->SetItems(std::move(items));
    itemComboBox->SetItemIndex(0);
    itemComboBox->OnChange = ui::Bind(this, &BodeListDialog::OnItemChange);
    OKBtn = Place(Make<ui::Button>("OKBtn"), this, layout.okLeft, 30, layout.okWidth, 25, "OK");
    OKBtn->SetModalResult(ui::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->SetCancel(true);
    OKBtn->OnClick = [this](ui::Object*) {
        if (!Modal()) Hide();
    };
}

BodeWaitTimeDialog::BodeWaitTimeDialog(ui::Component* owner)
    : BodeListDialog(owner, {"bodeWaitTimeDialog", "Wait Time", "Wait time:", 110, 132, 90},
                      {"0s", "1s", "2s", "5s", "10s", "20s", "50s", "100s"}) {}

// An index outside kWaitSeconds leaves the setting unchanged. When the window exists, the settle
// timer's interval is updated at once. Choosing 0 also stops the timer and marks the wait as over,
// because MeasureAc keeps looping while WaitElapsed is 0 and no timer would come to set it.
void BodeWaitTimeDialog::OnItemChange(ui::Object*) {
    const int item = itemComboBox->ItemIndex();
    if (item < 0 || item >= int(std::size(kWaitSeconds))) return;
    Bode.Settings.WaitSeconds = kWaitSeconds[item];
    if (!bodeWindow) return;
    bodeWindow->settleTimer->SetInterval(Bode.Settings.WaitSeconds * 1000);
    if (Bode.Settings.WaitSeconds == 0) {
        bodeWindow->settleTimer->SetEnabled(false);
        Bode.Sweep.WaitElapsed = 1;
    }
}

// Maps seconds back to their list item, for selecting the matching item. Seconds not in the table
// give -1; for example, 3 gives -1 and 5 gives 3.
int BodeWaitItemOf(int seconds) {
    for (size_t i = 0; i < std::size(kWaitSeconds); ++i)
        if (kWaitSeconds[i] == seconds) return int(i);
    return -1;
}

// ---- wiring helps ----

BodeWiringHelpDialog::BodeWiringHelpDialog(ui::Component* owner, const std::string& name, const std::string& caption,
                                 const std::string& text)
    : ui::Form(owner, name) {
    SetCaption(caption);
    // Above the Bode plotter, which itself stays on top.
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBorderStyle(ui::BorderStyle::Dialog);
    Centre(*this, 440, 260);
    helpTextLabel = Place(Make<ui::Label>("helpTextLabel"), this, 12, 10, 416, 180, text);
    dontShowAgainCheckBox = Place(Make<ui::CheckBox>("dontShowAgainCheckBox"), this, 12, 196, 200, 18, "Do not show this again");
    OKBtn = DialogButton(*this, "OKBtn", 338, 222, "OK", ui::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->SetCancel(true);
}

BodePhasePlotHelpDialog* bodePhasePlotHelpDialog = nullptr;
const bool kBodePhasePlotHelpDialogKept = module_state::Keep(bodePhasePlotHelpDialog);

BodePhasePlotHelpDialog::BodePhasePlotHelpDialog(ui::Component* owner)
    : BodeWiringHelpDialog(owner, "bodePhasePlotHelpDialog", "Phase Plot",
                      "To get the Phase Plot:\n\n"
                      "Connect the generator output to the input of the device under test\nand to CH2.\n"
                      "Connect the output of the device under test to CH1.\n\n"
                      "Set the CH2 volts/div so that its trace is large on the screen:\n"
                      "too small CH2 levels give noisy results, too large ones\n"
                      "are clipped and give wrong results.") {}

BodePlotHelpDialog* bodePlotHelpDialog = nullptr;
const bool kBodePlotHelpDialogKept = module_state::Keep(bodePlotHelpDialog);

BodePlotHelpDialog::BodePlotHelpDialog(ui::Component* owner)
    : BodeWiringHelpDialog(owner, "bodePlotHelpDialog", "Bode Plot",
                      "To get the ampltude plot:\n"
                      "Connect the generator output to the input of the device under test\n"
                      "and its output to CH1.\n\n"
                      "For the phase plot also connect the generator output to CH2\n"
                      "and switch on View / Phase Plot.\n\n"
                      "With Options / Normalize Output by Input the output (CH1) is divided\n"
                      "by the input (CH2): connect the input of the device under test\n"
                      "to CH2 as well.") {}
