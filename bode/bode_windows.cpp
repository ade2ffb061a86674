#include "bode/bode_windows.h"

#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "common/module_state.h"
#include "platform/ui/application.h"

namespace {

template <class T>
T* Place(T* c, ui::Control* parent, int x, int y, int w, int h, const std::string& caption = {}) {
    c->SetParent(parent);
    c->SetBounds(x, y, w, h);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
}

ui::Button* DialogButton(ui::Form& f, const char* name, int x, int y, const char* caption, int result) {
    ui::Button* b = Place(f.Make<ui::Button>(name), &f, x, y, 90, 25, caption);
    b->SetModalResult(result);
    return b;
}

// A dialog of the given client size in the middle of the primary screen.
void Centre(ui::Form& f, int width, int height) {
    const ui::Rect s = ui::App().GetBackend().ScreenRect();
    f.SetBounds(s.left + (s.right - s.left - width) / 2, s.top + (s.bottom - s.top - height) / 2, width, height);
}

// Picks a colour starting from `colour`; true with the pick in `colour`.
bool Pick(ui::ColorDialog& dialog, ui::Color& colour) {
    dialog.SetColor(colour);
    if (!dialog.Execute()) return false;
    colour = dialog.GetColor() & 0xFFFFFF;
    return true;
}

// A preview line across the picture.
void PreviewLine(ui::Image& image, int y, ui::Color colour, ui::PenMode mode = ui::PenMode::Copy) {
    ui::Canvas& c = image.GetCanvas();
    c.pen.color = colour;
    c.pen.mode = mode;
    c.MoveTo(0, y);
    c.LineTo(image.Width(), y);
    c.pen.mode = ui::PenMode::Copy;
}

void FillPreview(ui::Image& image, ui::Color background) {
    ui::Canvas& c = image.GetCanvas();
    c.brush.color = background;
    c.brush.style = ui::BrushStyle::Solid;
    c.FillRect({0, 0, image.Width(), image.Height()});
}

}  // namespace

TPreview_1Form* Preview_1Form = nullptr;
const bool kPreview_1FormKept = module_state::Keep(Preview_1Form);

TPreview_1Form::TPreview_1Form(ui::Component* owner) : ui::Form(owner, "Preview_1Form") {
    SetCaption("Print Preview");
}

// ---- "Color" for the plot ----

TBtnBottomDlg_2* BtnBottomDlg_2 = nullptr;
const bool kBtnBottomDlg_2Kept = module_state::Keep(BtnBottomDlg_2);

TBtnBottomDlg_2::TBtnBottomDlg_2(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg_2") {
    SetCaption("Color");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(320, 160, 350, 300);
    static constexpr const char* kCaptions[] = {"Volt. Markers", "Freq. Marker", "Text",      "Grid",
                                                "Grid Border",   "Trace",        "Background"};
    static constexpr ui::Color BodeColorsT::*kFields[] = {
        &BodeColorsT::VMarker, &BodeColorsT::FMarker, &BodeColorsT::Text,      &BodeColorsT::Grid,
        &BodeColorsT::Border,  &BodeColorsT::Trace,   &BodeColorsT::Background};
    ColorDialog1 = Make<ui::ColorDialog>("ColorDialog1");
    for (size_t i = 0; i < ColorButtons.size(); ++i) {
        ColorButtons[i] = Place(Make<ui::Button>("ColorButton" + std::to_string(i + 1)), this, 8,
                                8 + int(i) * 28, 110, 25, kCaptions[i]);
        ui::Color BodeColorsT::*field = kFields[i];
        ColorButtons[i]->OnClick = [this, field](ui::Object*) {
            if (Pick(*ColorDialog1, BodeColors.*field)) DrawPreview();
        };
    }
    Image1 = Place(Make<ui::Image>("Image1"), this, 128, 8, 89, 165);
    const char* notes[] = {"Please note:", "Full color selection ", "is possible only if ", "True Color (24 bit)",
                           "display mode is used."};
    for (int i = 0; i < 5; ++i)
        Place(Make<ui::Label>("Label" + std::to_string(i + 1)), this, 226, 8 + i * 16, 116, 16, notes[i]);
    OKBtn = DialogButton(*this, "OKBtn", 8, 212, "OK", ui::mrOk);
    OKBtn->SetDefault(true);
    CancelBtn = DialogButton(*this, "CancelBtn", 104, 212, "Cancel", ui::mrCancel);
    CancelBtn->SetCancel(true);
    DefaultBtn = DialogButton(*this, "DefaultBtn", 200, 212, "Default Colors", ui::mrAll);
    OKBtn->OnClick = [this](ui::Object*) { Accepted = true; };
    DefaultBtn->OnClick = [this](ui::Object*) { DefaultsRequested = true; };
    OnShow = ui::Bind(this, &TBtnBottomDlg_2::FormShow);
}

void TBtnBottomDlg_2::FormShow(ui::Object*) {
    Accepted = false;
    DefaultsRequested = false;
    DrawPreview();
}

void TBtnBottomDlg_2::DrawPreview() {
    FillPreview(*Image1, BodeColors.Background);
    ui::Image& c = *Image1;
    const ui::Color vPen = BodeXorPen(BodeColors.VMarker, BodeColors.Background);
    const ui::Color fPen = BodeXorPen(BodeColors.FMarker, BodeColors.Background);
    PreviewLine(c, 10, BodeColors.Trace);
    PreviewLine(c, 34, vPen, ui::PenMode::NotXor);
    PreviewLine(c, 58, fPen, ui::PenMode::NotXor);
    PreviewLine(c, 82, BodeColors.Grid);
    PreviewLine(c, 106, BodeColors.Border);
    PreviewLine(c, 130, BodeColors.Text);
}

// ---- "Color" for the multiple traces ----

TBtnBottomDlg_21* BtnBottomDlg_21 = nullptr;
const bool kBtnBottomDlg_21Kept = module_state::Keep(BtnBottomDlg_21);

TBtnBottomDlg_21::TBtnBottomDlg_21(ui::Component* owner) : ui::Form(owner, "BtnBottomDlg_21") {
    SetCaption("Color");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(320, 160, 240, 190);
    ColorDialog1 = Make<ui::ColorDialog>("ColorDialog1");
    for (size_t i = 0; i < TraceButtons.size(); ++i) {
        TraceButtons[i] = Place(Make<ui::Button>("TraceButton" + std::to_string(i + 1)), this, 8,
                                8 + int(i) * 24, 90, 22, "Trace " + std::to_string(i + 1));
        TraceButtons[i]->OnClick = [this, i](ui::Object*) {
            if (Pick(*ColorDialog1, Working[i])) DrawPreview();
        };
    }
    Image1 = Place(Make<ui::Image>("Image1"), this, 108, 8, 120, 120);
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

void TBtnBottomDlg_21::DrawPreview() {
    FillPreview(*Image1, BodeColors.Background);
    ui::Image& c = *Image1;
    for (size_t i = 0; i < Working.size(); ++i) PreviewLine(c, 10 + 24 * int(i), Working[i]);
}

// ---- automatic voltage scale notice ----

TOKBottomDlg_1* OKBottomDlg_1 = nullptr;
const bool kOKBottomDlg_1Kept = module_state::Keep(OKBottomDlg_1);

TOKBottomDlg_1::TOKBottomDlg_1(ui::Component* owner) : ui::Form(owner, "OKBottomDlg_1") {
    SetCaption("Bode Plotter");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBorderStyle(ui::BorderStyle::Dialog);
    Centre(*this, 380, 170);
    Label1 = Place(Make<ui::Label>("Label1"), this, 12, 10, 356, 110,
                   "Automatic Voltage Scale Mode is now enabled.\n\n"
                   "Before measuring, set the oscilloscope input coupling\n"
                   "of CH1 to AC and centre the trace vertically on the screen.");
    OKBtn = DialogButton(*this, "OKBtn", 145, 132, "OK", ui::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->SetCancel(true);
    OKBtn->OnClick = [this](ui::Object*) {
        if (!Modal()) Hide();
    };
}

// ---- "Wait Time" ----

TOKRightDlg_1* OKRightDlg_1 = nullptr;
const bool kOKRightDlg_1Kept = module_state::Keep(OKRightDlg_1);

namespace {
constexpr int kWaitSeconds[] = {0, 1, 2, 5, 10, 20, 50, 100};
}

TBodeListDialog::TBodeListDialog(ui::Component* owner, const Layout& layout, std::vector<std::string> items)
    : ui::Form(owner, layout.name) {
    SetCaption(layout.caption);
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(400, 200, 230, 110);
    Label1 = Place(Make<ui::Label>("Label1"), this, 12, 12, 120, 16, layout.label);
    ComboBox1 = Place(Make<ui::ComboBox>("ComboBox1"), this, 12, 32, layout.listWidth, 22);
    ComboBox1->SetItems(std::move(items));
    ComboBox1->SetItemIndex(0);
    ComboBox1->OnChange = ui::Bind(this, &TBodeListDialog::ComboBox1Change);
    OKBtn = Place(Make<ui::Button>("OKBtn"), this, layout.okLeft, 30, layout.okWidth, 25, "OK");
    OKBtn->SetModalResult(ui::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->SetCancel(true);
    OKBtn->OnClick = [this](ui::Object*) {
        if (!Modal()) Hide();
    };
}

TOKRightDlg_1::TOKRightDlg_1(ui::Component* owner)
    : TBodeListDialog(owner, {"OKRightDlg_1", "Wait Time", "Wait time:", 110, 132, 90},
                      {"0s", "1s", "2s", "5s", "10s", "20s", "50s", "100s"}) {}

void TOKRightDlg_1::ComboBox1Change(ui::Object*) {
    const int item = ComboBox1->ItemIndex();
    if (item < 0 || item >= int(std::size(kWaitSeconds))) return;
    BodeWaitSeconds = kWaitSeconds[item];
    if (!Bode_plot) return;
    Bode_plot->Timer2->SetInterval(BodeWaitSeconds * 1000);
    if (BodeWaitSeconds == 0) {
        Bode_plot->Timer2->SetEnabled(false);
        BodeWaitElapsed = 1;
    }
}

int BodeWaitItemOf(int seconds) {
    for (size_t i = 0; i < std::size(kWaitSeconds); ++i)
        if (kWaitSeconds[i] == seconds) return int(i);
    return -1;
}

// ---- wiring helps ----

TBodeWiringHelp::TBodeWiringHelp(ui::Component* owner, const std::string& name, const std::string& caption,
                                 const std::string& text)
    : ui::Form(owner, name) {
    SetCaption(caption);
    // Above the Bode plotter, which itself stays on top.
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBorderStyle(ui::BorderStyle::Dialog);
    Centre(*this, 440, 260);
    Label1 = Place(Make<ui::Label>("Label1"), this, 12, 10, 416, 180, text);
    CheckBox1 = Place(Make<ui::CheckBox>("CheckBox1"), this, 12, 196, 200, 18, "Do not show this again");
    OKBtn = DialogButton(*this, "OKBtn", 338, 222, "OK", ui::mrOk);
    OKBtn->SetDefault(true);
    OKBtn->SetCancel(true);
}

TOKBottomDlg1* OKBottomDlg1 = nullptr;
const bool kOKBottomDlg1Kept = module_state::Keep(OKBottomDlg1);

TOKBottomDlg1::TOKBottomDlg1(ui::Component* owner)
    : TBodeWiringHelp(owner, "OKBottomDlg1", "Phase Plot",
                      "To get the Phase Plot:\n\n"
                      "Connect the generator output to the input of the device under test\nand to CH2.\n"
                      "Connect the output of the device under test to CH1.\n\n"
                      "Set the CH2 volts/div so that its trace is large on the screen:\n"
                      "too small CH2 levels give noisy results, too large ones\n"
                      "are clipped and give wrong results.") {}

TOKBottomDlg* OKBottomDlg = nullptr;
const bool kOKBottomDlgKept = module_state::Keep(OKBottomDlg);

TOKBottomDlg::TOKBottomDlg(ui::Component* owner)
    : TBodeWiringHelp(owner, "OKBottomDlg", "Bode Plot",
                      "To get the ampltude plot:\n"
                      "Connect the generator output to the input of the device under test\n"
                      "and its output to CH1.\n\n"
                      "For the phase plot also connect the generator output to CH2\n"
                      "and switch on View / Phase Plot.\n\n"
                      "With Options / Normalize Output by Input the output (CH1) is divided\n"
                      "by the input (CH2): connect the input of the device under test\n"
                      "to CH2 as well.") {}
