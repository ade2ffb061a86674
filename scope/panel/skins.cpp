// Options "Skins...": eight items, one checked; the choice is kept in
// SelectedSkin (Orvex.ini [Menu] Skin) and applied to every window.
#include <array>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "platform/ui/application.h"
#include "scope/panel/panel_startup.h"

namespace {

constexpr int kNoSkin = 8;

void Choose(TForm1& f, int skin) {
    const std::array<ui::MenuItem*, 8> items{f.Skin11, f.Skin21, f.Skin31, f.Skin41,
                                             f.Skin51, f.Skin61, f.Skin71, f.Skin81};
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->SetChecked(int(i) + 1 == skin);
    SelectedSkin = skin;
    // Items 1..7 are the program's own skins; "No Skin" is the native look.
    ui::App().GetBackend().SetSkin(skin == kNoSkin ? 0 : skin);
}

}  // namespace

void TForm1::Skin11Click(ui::Object*) { Choose(*this, 1); }
void TForm1::Skin21Click(ui::Object*) { Choose(*this, 2); }
void TForm1::Skin31Click(ui::Object*) { Choose(*this, 3); }
void TForm1::Skin41Click(ui::Object*) { Choose(*this, 4); }
void TForm1::Skin51Click(ui::Object*) { Choose(*this, 5); }
void TForm1::Skin61Click(ui::Object*) { Choose(*this, 6); }
void TForm1::Skin71Click(ui::Object*) { Choose(*this, 7); }
void TForm1::Skin81Click(ui::Object*) { Choose(*this, kNoSkin); }

// The start-up runs the item of the kept skin; a number without an item
// changes nothing.
void ApplySkin(int skin) {
    if (!Form1) return;
    using Handler = void (TForm1::*)(ui::Object*);
    static constexpr std::array<Handler, 8> kItems{&TForm1::Skin11Click, &TForm1::Skin21Click, &TForm1::Skin31Click,
                                                   &TForm1::Skin41Click, &TForm1::Skin51Click, &TForm1::Skin61Click,
                                                   &TForm1::Skin71Click, &TForm1::Skin81Click};
    if (skin < 1 || skin > int(kItems.size())) return;
    (Form1->*kItems[std::size_t(skin - 1)])(Form1);
}
