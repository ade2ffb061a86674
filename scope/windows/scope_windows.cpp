/*
 * Builds three dialogs in code: the About dialog, the probe-factor warning, and a dialog with only
 * a caption. It also defines the global pointers of these and of the persistence options dialog,
 * each registered with module_state::Keep. The dialogs share two helpers: one adds a 16-pixel-high
 * label, the other an OK button that closes its form.
 */
#include "scope/windows/scope_windows.h"

#include "acquisition/calibration_windows.h"

#include "common/scope_state.h"
#include "common/module_state.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/stdctrls.h"
#include "scope/panel/help_links.h"

AboutDialog* aboutDialog = nullptr;
const bool kAboutDialogKept = module_state::Keep(aboutDialog);

namespace {

ui::Label* AddLabel(ui::Form& f, const char* name, const std::string& caption, int left, int top, int width) {
    ui::Label* l = f.Make<ui::Label>(name);
    l->SetParent(&f);
    l->SetBounds(left, top, width, 16);
    l->SetCaption(caption);
    return l;
}

// The button is set as both default and cancel, and a click closes the form it was made on; the
// lambda holds a reference to that form.
ui::Button* AddOkButton(ui::Form& f, int left, int top) {
    ui::Button* b = f.Make<ui::Button>("OKButton");
    b->SetParent(&f);
    b->SetBounds(left, top, 75, 25);
    b->SetCaption("OK");
    b->SetDefault(true);
    b->SetCancel(true);
    b->OnClick = [&f](ui::Object*) { f.Close(); };
    return b;
}

// The program's mark: a scope trace on a dark screen.
void PaintProgramIcon(ui::Image& image) {
    // Draws a square wave. The trace starts at mid-height and, every 8 pixels, switches between 8
    // pixels from the bottom and 8 from the top. On the 32 by 32 icon, x runs from 2 to 29 and the
    // levels are y 24 and 8.
    ui::Canvas& c = image.GetCanvas();
    c.brush.color = 0x202020;
    c.FillRect({0, 0, image.Width(), image.Height()});
    c.pen.color = 0x00FFFF;
    c.pen.mode = ui::PenMode::Copy;
    c.MoveTo(2, image.Height() / 2);
    for (int x = 2; x < image.Width() - 2; ++x) {
        const int phase = (x / 8) % 2;
        c.LineTo(x, phase ? 8 : image.Height() - 8);
    }
}

}  // namespace

AboutDialog::AboutDialog(ui::Component* owner) : ui::Form(owner, "aboutDialog") {
    SetCaption("Oscilloscope");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(0, 0, 320, 240);
    ProgramIcon = Make<ui::Image>("ProgramIcon");
    ProgramIcon->SetParent(this);
    ProgramIcon->SetBounds(16, 16, 32, 32);
    PaintProgramIcon(*ProgramIcon);
    ProductName = AddLabel(*this, "ProductName", "Oscilloscope", 64, 16, 240);
    descriptionLabel = AddLabel(*this, "descriptionLabel", "Software for Tarnwick Orvex", 64, 36, 240);
    Version = AddLabel(*this, "Version", "Version 1.05", 64, 56, 240);
    firmwareVersionLabel = AddLabel(*this, "firmwareVersionLabel", "", 16, 80, 280);
    Comments = AddLabel(*this, "Comments", "For Windows\u00AE XP/Vista/7", 16, 104, 280);
    webSiteLabel = AddLabel(*this, "webSiteLabel", "Visit the Tarnwick web site", 16, 132, 280);
    ui::Font link = webSiteLabel->GetFont();
    link.color = 0xFF0000;  // blue
    webSiteLabel->SetFont(link);
    // A click on the label calls OpenWebPage with the MakerSite link name.
    webSiteLabel->OnClick = ui::Bind(this, &AboutDialog::OnWebSiteClick);
    OKButton = AddOkButton(*this, 122, 200);
    // Centred on the screen.
    OnShow = [this](ui::Object*) {
        // Centres the dialog on the screen each time it is shown: a 320-wide dialog on a 1920-wide
        // screen starting at 0 gets left 800.
        const ui::Rect screen = ui::App().GetBackend().ScreenRect();
        SetBounds(screen.left + (screen.Width() - Width()) / 2, screen.top + (screen.Height() - Height()) / 2,
                  Width(), Height());
    };
}

void AboutDialog::OnWebSiteClick(ui::Object*) { OpenWebPage("MakerSite", "maker's web site"); }

UnusedDialog* unusedDialog = nullptr;
const bool kUnusedDialogKept = module_state::Keep(unusedDialog);

UnusedDialog::UnusedDialog(ui::Component* owner) : ui::Form(owner, "unusedDialog") {
    SetCaption("Oscilloscope");
}

ProbeWarningDialog* probeWarningDialog = nullptr;
const bool kProbeWarningDialogKept = module_state::Keep(probeWarningDialog);

ProbeWarningDialog::ProbeWarningDialog(ui::Component* owner) : ui::Form(owner, "probeWarningDialog") {
    SetCaption("Warnings");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(0, 0, 360, 190);
    warningImage = Make<ui::Image>("warningImage");
    warningImage->SetParent(this);
    warningImage->SetBounds(12, 12, 336, 90);
    ui::Canvas& c = warningImage->GetCanvas();
    c.brush.color = ui::colors::BtnFace;
    c.FillRect({0, 0, 336, 90});
    c.font.color = 0x0000C0;
    c.font.bold = true;
    c.TextOut(4, 4, "Warning: the probe factors differ.");
    c.font.bold = false;
    c.font.color = ui::colors::Black;
    c.TextOut(4, 28, "One channel is set for a x10 probe and the");
    c.TextOut(4, 44, "other for x1. Check that each setting matches");
    c.TextOut(4, 60, "the probe connected to its input.");
    dontShowAgainCheckBox = Make<ui::CheckBox>("dontShowAgainCheckBox");
    dontShowAgainCheckBox->SetParent(this);
    dontShowAgainCheckBox->SetBounds(12, 112, 336, 20);
    dontShowAgainCheckBox->SetCaption("Don't show this warning again during this session.");
    dontShowAgainCheckBox->OnClick = ui::Bind(this, &ProbeWarningDialog::OnDontShowAgainClick);
    okButton = AddOkButton(*this, 142, 150);
}

// Each click copies the box's state, so unticking it turns the warning back on.
void ProbeWarningDialog::OnDontShowAgainClick(ui::Object*) { ScopeOptions.X10WarningOff = dontShowAgainCheckBox->Checked() ? 1 : 0; }

PersistenceOptionsDialog* persistenceOptionsDialog = nullptr;
const bool kPersistenceOptionsDialogKept = module_state::Keep(persistenceOptionsDialog);
